// The army under edit and its gold as one value: a copy of the working model, to compare it
// before and after an operation that must leave it as it was.
#pragma once

#include "client/client_logic.h"

#include <map>

struct ArmyModel {
    std::map<int, UnitProps> commanders;
    std::multimap<int, UnitProps> troops;
    std::map<int, int> weapons, armor, ornaments;
    int gold = 0;

    static ArmyModel current() {
        const ClientLogic& c = *ClientLogic::getInstance();
        return {c.editCommanders, c.editTroops,    c.weaponStock,
                c.armorStock,     c.ornamentStock, ClientLogic::get_G()};
    }

    bool operator==(const ArmyModel& o) const {
        return commanders == o.commanders && troops == o.troops && weapons == o.weapons &&
               armor == o.armor && ornaments == o.ornaments && gold == o.gold;
    }
};
