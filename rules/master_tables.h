// The compiled-in master data turned into the rules object's tables (used by its constructor).
#pragma once

#include "rules/unit_props.h"

#include <map>

namespace master_tables {

std::map<int, UnitProps> troopTypes();
std::map<int, UnitProps> commanderClasses();
std::map<int, int> juniorClasses();
std::map<int, MagicProps> magicTable();
std::map<int, std::map<int, int>> classMagic();
std::map<int, int> troopMagic();

} // namespace master_tables
