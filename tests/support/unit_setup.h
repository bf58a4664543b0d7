// A battle unit's record for tests, made from the master tables as the server's would be.
#pragma once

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

} // namespace support
