// Reading a unit record of the army under edit without ever adding a key to it.
#pragma once

#include "rules/unit_props.h"

#include <string>

namespace unit_record {

// Equipment slot value for nothing fitted.
inline constexpr int kNone = 99;
// Weapon ids up to this one are natural weapons: never stocked, never shown as fitted.
inline constexpr int kLastNaturalWeapon = 7;

// The value under key, or fallback when the record has no such key.
inline int get(const UnitProps& record, const std::string& key, int fallback) {
    const auto value = record.find(key);
    return value == record.end() ? fallback : value->second;
}

} // namespace unit_record
