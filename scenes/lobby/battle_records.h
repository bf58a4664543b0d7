// Unit records and tile sets made from the members of battle messages.
//
// Engine thread. Members are read with the fixed defaults of server messages; nothing here
// throws or inserts into a table.
#pragma once

#include "rules/unit_props.h"

#include <json/value.h>

#include <initializer_list>
#include <set>

namespace engine {
class Layer;
} // namespace engine

namespace battle {

// The master record of a commander class ("rank" 0) or of a troop type (any other rank); an
// empty record for a class or type the tables do not know.
UnitProps masterRecord(int rank, int num);

// The master record of the element's "rank" and "num", with the keys copied from the element.
UnitProps unitRecord(const Json::Value& entry, std::initializer_list<const char*> keys);

// Sets each key in the record from the integer member of the same name (absent: 0).
void copyMembers(const Json::Value& from, UnitProps& to, std::initializer_list<const char*> keys);

// Sets each key the element has as an integer; the others are left as the record has them.
void copyPresentMembers(const Json::Value& from, UnitProps& to,
                        std::initializer_list<const char*> keys);

// The status counters the element carries, copied into the record; absent ones are left out.
void copyStatusCounters(const Json::Value& from, UnitProps& to);

// How many elements of a battle message's tile or unit list can be used: one a tile of the
// layer's battle map, so none without one.
Json::ArrayIndex mapTiles(engine::Layer* layer);

// The "gid" of each of the first `limit` elements of the array member; none when it is absent
// or not an array.
std::set<int> tilesOf(const Json::Value& message, const char* key, Json::ArrayIndex limit);

} // namespace battle
