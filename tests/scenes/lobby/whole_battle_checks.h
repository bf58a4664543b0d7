// What every whole battle is held to once it has been played, besides each request being one of
// the catalogue (tools/harness/request_catalogue.h): each change of the battle phase is one the
// phase machine has; and no message held the pump longer, or shorter, than its own animation
// takes. Expected times are worked out here from the game's timings, not asked of
// the code under test.
#pragma once

#include "support/battle_player.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace wholebattle {

// The battle's own messages, which find nothing to act on once its map has gone: the pump
// drops them at once while no battle map stands.
bool needsMap(const std::string& code);

// A battle map's size in tiles, as the asset pack's maps have it; 0 x 0 for an unknown name.
struct MapTiles {
    int width = 0;
    int height = 0;
};
MapTiles mapTiles(const std::string& name);

// The seconds a message holds the pump, from its earliest to its latest, when the pump takes
// it in `state` with or without a battle map of the size on the layer.
struct Hold {
    double least = 0;
    double most = 0;
};
Hold expectedHold(const Json::Value& message, int state, bool onMap, MapTiles map);

// Straight-line tiles between two tiles of a map of that size; tiles off the map count from
// its edge.
double tilesApart(MapTiles map, int a, int b);

// Each change is a row of the phase machine for what made it. Empty when all are.
std::vector<std::string> phaseFaults(const support::BattlePlayer& player);

// Each message held the pump as long as its animation, give or take a frame, and the pump was
// free again within two of its ticks. Empty when all did.
std::vector<std::string> holdFaults(const support::BattlePlayer& player);

} // namespace wholebattle
