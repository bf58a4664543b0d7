// Unit records and tile sets made from the members of battle messages.
#include "scenes/lobby/battle_records.h"

#include "present/game_effect.h"
#include "present/kit_helpers.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"

namespace battle {

namespace {

// In the order the records take them.
constexpr const char* kStatusCounters[] = {"Restraint", "Sleep",     "Mute",      "Blind",
                                           "Confuse",   "Seduce",    "Beatitude", "Bless",
                                           "Incite",    "Encourage", "StoneSkin"};

} // namespace

UnitProps masterRecord(int rank, int num) {
    UnitProps unit;
    if (rank == 0) {
        GameLogic::createCMD(num, unit);
    } else {
        GameLogic::createTRP(num, unit);
    }
    return unit;
}

void copyMembers(const Json::Value& from, UnitProps& to, std::initializer_list<const char*> keys) {
    // The write is unconditional: a key the element lacks replaces the master record's value with
    // 0. Where the record's own value must survive, copyPresentMembers does the copying.
    for (const char* key : keys) to[key] = safe_json::intMember(from, key);
}

UnitProps unitRecord(const Json::Value& entry, std::initializer_list<const char*> keys) {
    UnitProps unit =
        masterRecord(safe_json::intMember(entry, "rank"), safe_json::intMember(entry, "num"));
    // Copied after the master record is filled, so that the element's value wins where both have
    // the key; in the other order the table would overwrite the battle's own numbers.
    copyMembers(entry, unit, keys);
    return unit;
}

void copyPresentMembers(const Json::Value& from, UnitProps& to,
                        std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // The test tells a member sent as 0, which is stored, from one not sent, which leaves the
        // record alone.
        if (safe_json::hasIntMember(from, key)) to[key] = safe_json::intMember(from, key);
    }
}

void copyStatusCounters(const Json::Value& from, UnitProps& to) {
    for (const char* counter : kStatusCounters) copyPresentMembers(from, to, {counter});
}

Json::ArrayIndex mapTiles(engine::Layer* layer) {
    return static_cast<Json::ArrayIndex>(kit::tileTotal(GameEffect::getMap(layer)));
}

std::set<int> tilesOf(const Json::Value& message, const char* key, Json::ArrayIndex limit) {
    std::set<int> tiles;
    for (const Json::Value& element : safe_json::firstElementsOf(message, key, limit)) {
        // Repeated numbers collapse, so the set can be smaller than the list. An element without a
        // "gid" adds 0, which inRange in battle_touch.cpp treats as no tile.
        tiles.insert(safe_json::intMember(element, "gid"));
    }
    return tiles;
}

} // namespace battle
