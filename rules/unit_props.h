// The two record types of the rules: a unit's integer properties and a spell's text fields.
#pragma once

#include <map>
#include <string>

// Short property name ("hp", "hp_c", "wp", ...) to integer: a master record or a unit record.
using UnitProps = std::map<std::string, int>;

// Short field name ("en", "mp", "target", "pow", "round") to text; numbers as decimal text.
using MagicProps = std::map<std::string, std::string>;
