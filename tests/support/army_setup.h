// Building the army under edit for a test: the default army text with an empty working model,
// commanders and troops as the army text's reader makes them, and the troops of a slot.
#pragma once

#include "client/client_logic.h"
#include "client/default_armies.h"
#include "client/unit_record.h"
#include "rules/game_logic.h"
#include "rules/unit_props.h"

#include <vector>

namespace support {

// The default army text, no commanders, troops or stocks, and no gold text; the rest of the
// client state as it is.
inline void emptyArmy() {
    ClientLogic& c = *ClientLogic::getInstance();
    c.factionsJson = default_armies::text();
    c.editCommanders.clear();
    c.editTroops.clear();
    c.weaponStock.clear();
    c.armorStock.clear();
    c.ornamentStock.clear();
    c.goldText.clear();
}

// A commander of level 10 with nothing fitted, in the slot of the working model.
inline UnitProps& addCommander(int slot, int cls, int hero = -1) {
    UnitProps record;
    GameLogic::createCMD(cls, record);
    record["role"] = hero;
    record["wp"] = unit_record::kNone;
    record["ar"] = unit_record::kNone;
    record["om"] = unit_record::kNone;
    record["lv"] = 10;
    return ClientLogic::getInstance()->editCommanders[slot] = record;
}

inline void addTroop(int slot, int troop) {
    UnitProps record;
    GameLogic::createTRP(troop, record);
    ClientLogic::getInstance()->editTroops.emplace(slot, record);
}

// The troop types of the slot, in the order they were hired.
inline std::vector<int> troopsOf(int slot) {
    std::vector<int> types;
    const auto squad = ClientLogic::getInstance()->editTroops.equal_range(slot);
    for (auto t = squad.first; t != squad.second; ++t) types.push_back(t->second.at("num"));
    return types;
}

} // namespace support
