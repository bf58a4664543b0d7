// Removal cost: many children leaving one parent at once, in milliseconds per removal of all.
//   BM_RemoveAllChildren:       removeAllChildren of a running node's 100,000 children
//                               (goal: 20 ms at most);
//   BM_NodesLeavingInOneFrame:  100,000 sprites whose last step removes them, all in one frame
//                               (goal: 50 ms at most);
//   BM_EffectsEndingInOneFrame: one-shot "spiral" effects over as many units on the largest
//                               battle map, all ending in one frame: 720, a summon onto every
//                               tile (goal: 1 ms at most), and 13,000, as a hostile summon once
//                               made (goal: 20 ms at most);
//   BM_StopActionsOfOneNode:    stopAllActions of one node running 30,000 actions
//                               (goal: 2 ms at most), and 10,000 stopped one at a time, first
//                               started first, the order the game's stops take (goal: 1 ms at
//                               most; a stop looks its action up from the oldest, since the
//                               pointer may be of one that has ended, so newest first is not
//                               linear);
//   BM_ActionsOfOneNodeEnding:  30,000 actions of one node all ending in one frame (goal: 5 ms
//                               at most).
#include "bench/goal_report.h"

#include "present/game_effect.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Director;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A running scene with one layer, from a fresh engine.
engine::Layer* freshLayer() {
    Director* director = Director::getInstance();
    director->reset();
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    return layer.get();
}

void BM_RemoveAllChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Layer* layer = freshLayer();
        for (int i = 0; i < count; ++i) layer->addChild(engine::Sprite::create());
        const auto start = Clock::now();
        layer->removeAllChildren();
        state.SetIterationTime(secondsSince(start));
    }
    Director::getInstance()->reset();
}

void BM_NodesLeavingInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Layer* layer = freshLayer();
        for (int i = 0; i < count; ++i) {
            auto sprite = engine::Sprite::create();
            engine::Sprite* raw = sprite.get();
            sprite->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f),
                engine::CallFunc::create([raw] { raw->removeFromParent(); })));
            layer->addChild(sprite);
        }
        const auto start = Clock::now();
        Director::getInstance()->step(0.1);
        state.SetIterationTime(secondsSince(start));
    }
    Director::getInstance()->reset();
}

// A running node with `count` long delays, answered in the order started.
std::vector<engine::Action*> busyNode(int count, engine::RefPtr<engine::Node>& node, float delay) {
    engine::Layer* layer = freshLayer();
    node = engine::Node::create();
    layer->addChild(node);
    std::vector<engine::Action*> actions;
    actions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        actions.push_back(node->runAction(engine::DelayTime::create(delay)));
    return actions;
}

void BM_StopActionsOfOneNode(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool oneByOne = state.range(1) != 0;
    for (auto _ : state) {
        engine::RefPtr<engine::Node> node;
        const auto actions = busyNode(count, node, 1000);
        const auto start = Clock::now();
        if (oneByOne)
            for (engine::Action* a : actions) node->stopAction(a);
        else
            node->stopAllActions();
        state.SetIterationTime(secondsSince(start));
    }
    Director::getInstance()->reset();
}

void BM_ActionsOfOneNodeEnding(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::RefPtr<engine::Node> node;
        busyNode(count, node, 0.1f);
        const auto start = Clock::now();
        Director::getInstance()->step(0.1);
        state.SetIterationTime(secondsSince(start));
    }
    Director::getInstance()->reset();
}

// The fortress map with `count` units, each under a summon's spiral that ends at 0.6 s.
engine::Layer* summoned(int count) {
    engine::Layer* layer = freshLayer();
    engine::FileUtils::getInstance()->setAssetRoot(VARNHOLD_ASSET_DIR);
    GameEffect::initRes();
    GameEffect::createMap(layer, "map/fortress.tmx");
    engine::TileMap* map = GameEffect::getMap(layer);
    const int tiles = 24 * 30;
    for (int i = 0; i < count; ++i) {
        UnitProps unit;
        GameLogic::createTRP(i % 60, unit);
        unit["tag"] = 100 + i;
        unit["gid"] = 1 + i % tiles;
        unit["hp_c"] = 30;
        unit["rank"] = 1;
        unit["fac"] = i % 4;
        GameEffect::createUnit(unit, map);
        GameEffect::runAnimationByPos(layer, unit["gid"], 0, "spiral", 6, 0.1f, 1, 0.5f, 600);
    }
    return layer;
}

void BM_EffectsEndingInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    for (auto _ : state) {
        summoned(count);
        director->step(0.55);
        const auto start = Clock::now();
        director->step(0.1);
        state.SetIterationTime(secondsSince(start));
    }
    director->reset();
}

} // namespace

BENCHMARK(BM_RemoveAllChildren)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodesLeavingInOneFrame)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectsEndingInOneFrame)
    ->Arg(720)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectsEndingInOneFrame)
    ->Arg(13000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StopActionsOfOneNode)
    ->Args({30000, 0})
    ->Args({10000, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActionsOfOneNodeEnding)
    ->Arg(30000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    using benchgoal::milliseconds;
    return benchgoal::runAndReport(
        argc, argv,
        {milliseconds("removeAllChildren, 100,000 children",
                      "BM_RemoveAllChildren/100000/iterations:5/manual_time", 20),
         milliseconds("100,000 nodes removing themselves in one frame",
                      "BM_NodesLeavingInOneFrame/100000/iterations:5/manual_time", 50),
         milliseconds("720 effects ending in one frame",
                      "BM_EffectsEndingInOneFrame/720/iterations:20/manual_time", 1),
         milliseconds("13,000 effects ending in one frame",
                      "BM_EffectsEndingInOneFrame/13000/iterations:3/manual_time", 20),
         milliseconds("stopAllActions of one node's 30,000 actions",
                      "BM_StopActionsOfOneNode/30000/0/iterations:5/manual_time", 2),
         milliseconds("10,000 actions of one node stopped one at a time",
                      "BM_StopActionsOfOneNode/10000/1/iterations:5/manual_time", 1),
         milliseconds("30,000 actions of one node ending in one frame",
                      "BM_ActionsOfOneNodeEnding/30000/iterations:5/manual_time", 5)});
}
