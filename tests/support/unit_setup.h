// A battle unit's record for tests, made from the master tables as the server's would be, and
// what a unit's sprite tells of the unit.
#pragma once

#include "engine/node.h"
#include "rules/game_logic.h"

namespace support {

// Rank 0 is a commander of class `num`, any other rank a troop of type `num`.
inline UnitProps unitRecord(int rank, int num, int tag, int tile, int hp, int faction, int order) {
    UnitProps unit;
    if (rank == 0) {
        GameLogic::createCMD(num, unit);
    } else {
        GameLogic::createTRP(num, unit);
    }
    unit["tag"] = tag;
    unit["gid"] = tile;
    unit["hp_c"] = hp;
    unit["rank"] = rank;
    unit["fac"] = faction;
    unit["order"] = order;
    return unit;
}

// The class or troop type ("num") a unit sprite stands for, which the kit keeps as its z-order
// "num" + 100; -1 without a sprite.
inline int numShown(const engine::Node* sprite) {
    return sprite ? sprite->getLocalZOrder() - 100 : -1;
}

} // namespace support
