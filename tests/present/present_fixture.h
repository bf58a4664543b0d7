// The presentation kit tests' fixture: the engine driver on the asset pack with the eight sprite
// sheets loaded, a running scene with one layer, a seeded random generator and a fresh shared
// scene state, plus helpers that put a battle map and units on the layer.
#pragma once

#include "tools/harness/engine_driver.h"

#include "engine/scene.h"
#include "engine/ticks.h"
#include "rules/unit_props.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
class TileMap;
} // namespace engine

class PresentTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Puts "map/<name>.tmx" on the layer as the battle map, with its overlays and a cursor.
    engine::TileMap* stage(const std::string& name = "fortress");
    // A troop (rank 1) or commander (rank 0) record of the type, as the battle start builds it.
    static UnitProps unitRecord(int rank, int num, int tag, int tile, int hp, int faction,
                                int order = 5);
    // createUnit of the record on the layer's map.
    engine::Sprite* addUnit(const UnitProps& unit);
    // The unit's "hp" label, or null.
    engine::Label* hpLabel(int tag) const;

    // One frame of exactly n ticks.
    static void advanceTicks(engine::Ticks n);
    // The engine's clock.
    static engine::Ticks ticksNow();
    // Runs the engine on to sinceStart ticks after start.
    void runTo(engine::Ticks sinceStart);

    // The engine times, in ticks, at which the effect was played.
    std::vector<engine::Ticks> effectTicks(const std::string& path) const;

    harness::EngineDriver driver;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    // What runTo counts from: the end of SetUp unless a test moves it.
    engine::Ticks start = 0;
};

// Seconds to engine ticks, as the engine rounds durations.
inline engine::Ticks ticks(double seconds) {
    return engine::toTicks(seconds);
}
