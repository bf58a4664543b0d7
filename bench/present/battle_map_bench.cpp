// The battle map's steady cost on the asset pack's largest map (24 x 30 tiles):
//   BM_BattleFrame:        one frame of the map with its overlays (580 pulsing markers, 720
//                          covers) and 40 units with idle animations and HP counters
//                          (goal: 0.5 ms at most);
//   BM_ShowReachableRange: darkening all but a move range of 60 tiles (goal: 50 us at most);
//   BM_ShowRange:          a command range of radius 8 on its pool (goal: 20 us at most).
#include "bench/goal_report.h"

#include "present/game_effect.h"

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"

#include <set>

namespace {

constexpr int kUnits = 40;

// A running scene whose layer holds the fortress map with its overlays and units.
engine::Layer* battle() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->setAssetRoot(VARNHOLD_ASSET_DIR);
    GameEffect::initRes();
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    engine::Layer* raw = layer.get();
    scene->addChild(layer);
    director->runWithScene(scene);
    GameEffect::createMap(raw, "map/fortress.tmx");
    engine::TileMap* map = GameEffect::getMap(raw);
    GameEffect::initRange(map);
    for (int i = 0; i < kUnits; ++i) {
        UnitProps unit;
        GameLogic::createTRP(i % 60, unit);
        unit["tag"] = 100 + i;
        unit["gid"] = 1 + i * 17;
        unit["hp_c"] = 30;
        unit["rank"] = 1;
        unit["fac"] = i % 4;
        unit["order"] = 5;
        GameEffect::createUnit(unit, map);
    }
    return raw;
}

void BM_BattleFrame(benchmark::State& state) {
    battle();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->step();
    director->reset();
}

void BM_ShowReachableRange(benchmark::State& state) {
    engine::Layer* layer = battle();
    std::set<int> range;
    for (int i = 0; i < 60; ++i) range.insert(300 + (i / 6) * 24 + i % 6);
    for (auto _ : state) GameEffect::showReachableRange(layer, range);
    engine::Director::getInstance()->reset();
}

void BM_ShowRange(benchmark::State& state) {
    engine::Layer* layer = battle();
    for (auto _ : state) {
        GameEffect::hideRange(layer, "BlueFade");
        GameEffect::showRange(layer, 350, 8, "BlueFade");
    }
    engine::Director::getInstance()->reset();
}

} // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowReachableRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowRange)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return benchgoal::runAndReport(
        argc, argv,
        {benchgoal::milliseconds("a frame of the map, its overlays and 40 units", "BM_BattleFrame",
                                 0.5),
         benchgoal::microseconds("darkening all but a move range of 60 tiles",
                                 "BM_ShowReachableRange", 50),
         benchgoal::microseconds("a command range of radius 8", "BM_ShowRange", 20)});
}
