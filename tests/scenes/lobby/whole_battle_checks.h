// What every whole battle is held to once it has been played, besides each request the server
// got being one of the catalogue (tools/harness/request_catalogue.h): the battle phase is, after
// every frame, what the phase machine makes of the phase before it, the message taken and the
// steps that end animations in that frame, and a player's step changes it only as the machine
// allows; and every message was taken on the pump's first tick at which it could be, and held
// the pump to the frame as long as its animation takes. Expected times are worked out here from the
// game's timings and the clock's grid of frames and ticks, not asked of the code under test.
#pragma once

#include "tools/harness/battle_player.h"

#include "engine/ticks.h"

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

// The seconds the message of the take holds the pump, the pump taking it in the state, with
// the map and the units the take records, on a map of that size.
double expectedHold(const harness::BattlePlayer::Take& take, MapTiles map);

// Straight-line tiles between two tiles of a map of that size; tiles off the map count from
// its edge.
double tilesApart(MapTiles map, int a, int b);

// The scene entered the running scene at engine time `entered`: its pump ticks every 0.16 s and
// its ticker every second from there.
//
// Each phase after a frame is the one the machine gives, and each change by a player's step is
// one of the machine's rows. Empty when all are.
std::vector<std::string> phaseFaults(const harness::BattlePlayer& player, engine::Ticks entered);

// The frames in which the countdown ended the idle player's turn, as the machine has them.
std::vector<engine::Ticks> countdownEnds(const harness::BattlePlayer& player,
                                         engine::Ticks entered);

// Each message was taken on the first tick of the pump at which the pump was free and the text
// waiting, and held the pump to the frame as long as its animation. Empty when all were.
std::vector<std::string> holdFaults(const harness::BattlePlayer& player, engine::Ticks entered);

} // namespace wholebattle
