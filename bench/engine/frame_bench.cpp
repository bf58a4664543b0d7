// Frame cost: one step of a scene whose sprites each run a repeating frame animation and a
// move, in nanoseconds per node per frame.
//   BM_FrameStep:     the battle map's load: a unit's idle animation (two frames, 0.3 s each,
//                     repeated) and a walk (one move-by). The goal is for this case: 20 at
//                     most, never beyond 50.
//   BM_FrameStepBusy: a new frame every frame and a move that repeats as a sequence of two
//                     move-bys; reported beside the main case for information, with no goal.
//   BM_IdleFrame:     a frame of a scene with nothing due, in allocations per frame (goal: 0).
#include "bench/goal_report.h"

#include "engine/actions.h"
#include "engine/animation_cache.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

#include <atomic>
#include <cstdlib>
#include <new>

using namespace engine;

// Allocations are counted while a benchmark asks for it, so that the others pay no atomic
// count. Not inlined, so that the compiler pairs each delete with this new rather than with
// malloc.
static std::atomic<bool> countingAllocations{false};
static std::atomic<long long> allocations{0};

__attribute__((noinline)) void* operator new(std::size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed)) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

std::shared_ptr<Animation> walkAnimation(float delay) {
    std::vector<const SpriteFrame*> frames;
    for (int i = 1; i <= 2; ++i) {
        SpriteFrame f;
        f.name = "map_units_01_0" + std::to_string(i) + ".png";
        f.originalSize = {48, 48};
        frames.push_back(SpriteFrameCache::getInstance()->addSpriteFrame(f));
    }
    return Animation::create(frames, delay, 1);
}

void runFrames(benchmark::State& state, bool busy) {
    const int nodes = static_cast<int>(state.range(0));
    Director& director = *Director::getInstance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    auto animation = walkAnimation(busy ? 1.0f / 60 : 0.3f);
    for (int i = 0; i < nodes; ++i) {
        auto sprite = Sprite::createWithSpriteFrame(animation->frames[0]);
        sprite->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        sprite->runAction(RepeatForever::create(Animate::create(animation)));
        if (busy)
            sprite->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, {16, 0}), MoveBy::create(0.5f, {-16, 0}))));
        else
            sprite->runAction(MoveBy::create(100000.0f, {1000, 0})); // lasts the whole run
        scene->addChild(sprite, i % 300);
    }
    for (auto _ : state) director.step();
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nodes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director.reset();
}

void BM_FrameStep(benchmark::State& state) {
    runFrames(state, false);
}
void BM_FrameStepBusy(benchmark::State& state) {
    runFrames(state, true);
}

// The lobby between messages: a scene of nodes whose only action lasts the whole run.
void BM_IdleFrame(benchmark::State& state) {
    Director& director = *Director::getInstance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < 100; ++i) {
        auto node = Node::create();
        node->runAction(DelayTime::create(100000.0f));
        scene->addChild(node);
    }
    director.step(); // settles what the first frame does once
    allocations = 0;
    countingAllocations = true;
    for (auto _ : state) director.step();
    countingAllocations = false;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    director.reset();
}

} // namespace

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepBusy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    using benchgoal::counter;
    return benchgoal::runAndReport(
        argc, argv,
        {counter("allocations in an idle frame", "BM_IdleFrame", "allocations_per_frame", "", 0, 0),
         counter("frame step, 1,000 nodes", "BM_FrameStep/1000", "ns_per_node", "ns", 20, 50, 1e9),
         counter("frame step, 10,000 nodes", "BM_FrameStep/10000", "ns_per_node", "ns", 20, 50,
                 1e9)});
}
