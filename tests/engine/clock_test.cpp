// The clock and the frame: ticks, default and exact steps, a stopped loop, the phase order.
#include "engine_fixture.h"

#include "engine/actions.h"
#include "engine/texture_cache.h"

#include <cmath>
#include <limits>

using namespace engine;

// Checks the conversion from seconds to whole ticks, then steps the director and watches when
// timers, actions, queued functions and scene changes run. Time is counted in integers at 600000
// ticks a second, which lets the tests compare clock readings exactly. The director tests share
// the fixture's director() and runScene(), and time moves on in them through step() or runFor().
TEST(Ticks, GameDurationsAreWholeTicks) {
    struct Case {
        float seconds;
        Ticks ticks;
    } cases[] = {{1.0f / 60, 10000}, {0.02f, 12000},   {0.032f, 19200}, {0.048f, 28800},
                 {0.16f, 96000},     {0.3f, 180000},   {0.24f, 144000}, {0.08f, 48000},
                 {0.12f, 72000},     {1.68f, 1008000}, {0.0f, 0},       {-1.0f, 0}};
    // One frame of 1/60 s is 10000 ticks and 0.02 s is 12000. A negative duration becomes 0.
    for (const auto& c : cases) EXPECT_EQ(toTicks(c.seconds), c.ticks) << c.seconds;
}

TEST(Ticks, FloatDurationsRoundToTheNearestTick) {
    EXPECT_EQ(toTicks(0.02f * std::sqrt(2.0f)), 16971); // 16970.56...
    // This is exactly half a tick and rounds up to 1, while the next is about 0.46 of a tick and
    // rounds down to 0.
    EXPECT_EQ(toTicks(1.0 / 1200000), 1);
    EXPECT_EQ(toTicks(1.0 / 1300000), 0);
}

TEST(Ticks, DurationsBeyondTheTickRangeClampToTheLongest) {
    const double inf = std::numeric_limits<double>::infinity();
    // The smallest of these, 1.6e13 s, would be 9.6e18 ticks, already past the signed 64-bit limit
    // of about 9.22e18.
    for (double seconds : {inf, 1e300, 1e14, 1.6e13}) EXPECT_EQ(toTicks(seconds), kMaxTicks);
    // NaN has no order, so it needs its own answer; it counts as no time, like a negative
    // duration.
    for (double seconds : {-inf, std::nan(""), -1e14}) EXPECT_EQ(toTicks(seconds), 0);
    EXPECT_EQ(addTicks(kMaxTicks, kMaxTicks), kMaxTicks);
    // A sum that still fits near the limit stays exact: 5 below plus 3 is 2 below.
    EXPECT_EQ(addTicks(kMaxTicks - 5, 3), kMaxTicks - 2);
    EXPECT_EQ(mulTicks(kMaxTicks, 3), kMaxTicks);
    EXPECT_EQ(mulTicks(7, 6), 42);
}

class Clock : public EngineTest {};

// The clock stops at its last tick; frames after it still run, nothing overflows, and what
// is scheduled there waits for ever.
TEST_F(Clock, AStepBeyondTheTickRangeEndsAtTheLastTick) {
    Scene* scene = runScene();
    int calls = 0;
    scene->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([&] { ++calls; })));
    // The endless step passes the 2 second delay on its way, so the callback runs once.
    director().step(std::numeric_limits<double>::infinity());
    EXPECT_EQ(director().getTicks(), kMaxTicks);
    EXPECT_EQ(calls, 1);
    director().step(1e14);
    director().step();
    EXPECT_EQ(director().getTicks(), kMaxTicks);
    scene->schedule([&](float) { ++calls; }, 1.0f, "late");
    scene->runAction(MoveBy::create(1.0f, {10, 0}));
    director().runFor(2.0);
    EXPECT_EQ(director().getTicks(), kMaxTicks);
    EXPECT_EQ(calls, 1);
}

TEST_F(Clock, DefaultStepIsTheFrameInterval) {
    director().step();
    EXPECT_EQ(director().getTicks(), 10000);
    director().setAnimationInterval(1.0 / 30);
    director().step();
    // The new interval of 1/30 s adds 20000 ticks to the 10000 already there.
    EXPECT_EQ(director().getTicks(), 30000);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
}

TEST_F(Clock, RunForTakesDefaultStepsAndEndsExactlyOnItsTarget) {
    Scene* scene = runScene();
    std::vector<Ticks> frameEnds;
    // A timer of no interval is called once a frame, at the frame's end.
    scene->schedule([&](float) { frameEnds.push_back(director().getTicks()); }, 0, "frame");
    // 0.05 s is 30000 ticks, which is three whole frames.
    director().runFor(0.05);
    EXPECT_EQ(frameEnds, (std::vector<Ticks>{10000, 20000, 30000}));
    frameEnds.clear();
    // 0.025 s is 15000 ticks: one full frame of 10000, then a last one cut to 5000 so the clock
    // lands on 45000.
    director().runFor(0.025);
    EXPECT_EQ(frameEnds, (std::vector<Ticks>{40000, 45000}));
    EXPECT_EQ(director().getTicks(), 45000);
}

TEST_F(Clock, StoppedFrameLoopMakesStepDoNothing) {
    Scene* scene = runScene();
    int calls = 0, queued = 0;
    scene->schedule([&](float) { ++calls; }, 0.1f, "t");
    director().stopAnimation();
    // Queued while the loop is stopped, this is held back rather than dropped, and runs after the
    // restart.
    director().runOnEngineThread([&] { ++queued; });
    director().runFor(1.0);
    EXPECT_EQ(director().getTicks(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(queued, 0);
    director().startAnimation();
    // The clock stood still during the stop, so the timer has no missed second to catch up on and
    // fires once at 60000 ticks.
    director().runFor(0.1);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Clock, FramePhasesRunInOrder) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    auto next = Scene::create();
    // Reports the moment its scene is entered, which is how the test sees the scene change happen.
    struct Watch : Node {
        std::vector<std::string>* order;
        void onEnter() override {
            Node::onEnter();
            order->push_back("scene change");
        }
    };
    RefPtr<Watch> watch = makeNode<Watch>();
    // Must be set before the scene is entered, because onEnter() writes through this pointer.
    watch->order = &order;
    next->addChild(watch);

    // The delay and the timer below both last one frame, so they fall due in the same step and
    // their order shows.
    scene->runAction(Sequence::create(DelayTime::create(1.0f / 60), CallFunc::create([&] {
                                          order.push_back("action");
                                          // The push is asked for during the action phase but
                                          // takes effect at the end of the frame, so "scene
                                          // change" comes last.
                                          director().pushScene(next);
                                      })));
    scene->schedule([&](float) { order.push_back("timer"); }, 1.0f / 60, "t");
    TextureCache::getInstance()->addImageAsync("none.png",
                                               [&](Texture2D*) { order.push_back("texture"); });
    director().runOnEngineThread([&] { order.push_back("queued"); });
    director().step();
    EXPECT_EQ(order,
              (std::vector<std::string>{"queued", "texture", "timer", "action", "scene change"}));
}

TEST_F(Clock, ResetForgetsEveryActionAndTimer) {
    Scene* scene = runScene();
    std::vector<RefPtr<Node>> kept;
    for (int i = 0; i < 10; ++i) {
        auto n = Node::create();
        n->runAction(DelayTime::create(1));
        n->schedule([](float) {}, 0.1f, "t");
        // Odd nodes join the scene and even ones stay loose, so the reset must reach nodes outside
        // the scene tree too.
        if (i % 2) scene->addChild(n);
        // Holding a reference keeps the nodes alive after the reset, so they can be questioned
        // below.
        kept.push_back(n);
    }
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getTicks(), 0);
    for (const auto& n : kept) {
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(n->isScheduled("t"));
    }
}
