// Timers: when the first call comes, catch-up in long frames, keys, and their place in a frame.
#include "engine_fixture.h"

#include "engine/actions.h"

#include <limits>

using namespace engine;

class Timers : public EngineTest {
protected:
    std::vector<Ticks> calls;
    std::function<void(float)> record() {
        return [this](float) { calls.push_back(director().getTicks()); };
    }
};

TEST_F(Timers, FirstCallComesOneIntervalAfterSchedulingOnARunningNode) {
    Scene* scene = runScene();
    director().runFor(0.05); // 30000
    scene->schedule(record(), 0.16f, "pump");
    director().runFor(0.5);
    EXPECT_EQ(calls, (std::vector<Ticks>{126000, 222000, 318000}));
}

TEST_F(Timers, FirstCallComesOneIntervalAfterTheNodeEnters) {
    Scene* scene = runScene();
    // The lobby schedules its ticker and pump before its layer is added.
    auto layer = Layer::create();
    layer->schedule(record(), 1.0f, "quit");
    director().runFor(0.5);
    scene->addChild(layer);
    director().runFor(2.0);
    EXPECT_EQ(calls, (std::vector<Ticks>{toTicks(1.5), toTicks(2.5)}));
}

TEST_F(Timers, LongFrameCallsOncePerElapsedIntervalAtEachDueTime) {
    Scene* scene = runScene();
    std::vector<float> intervals;
    scene->schedule(
        [&](float dt) {
            calls.push_back(director().getTicks());
            intervals.push_back(dt);
        },
        0.3f, "t");
    director().step(1.0);
    EXPECT_EQ(calls, (std::vector<Ticks>{180000, 360000, 540000}));
    EXPECT_EQ(intervals, (std::vector<float>{0.3f, 0.3f, 0.3f}));
    director().step(0.2);
    EXPECT_EQ(calls.back(), 720000);
}

// An interval beyond the tick range is the longest one: the timer waits, it does not fire each
// frame.
TEST_F(Timers, IntervalBeyondTheTickRangeNeverFallsDue) {
    Scene* scene = runScene();
    const float inf = std::numeric_limits<float>::infinity();
    for (float interval : {inf, 1e14f, 2e13f})
        scene->schedule(record(), interval, "t" + std::to_string(interval));
    director().runFor(1.0);
    director().step(3600.0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Timers, UnscheduleByKeyAndAll) {
    Scene* scene = runScene();
    int a = 0, b = 0;
    scene->schedule([&](float) { ++a; }, 0.1f, "a");
    scene->schedule([&](float) { ++b; }, 0.1f, "b");
    director().runFor(0.1);
    scene->unschedule("a");
    EXPECT_FALSE(scene->isScheduled("a"));
    EXPECT_TRUE(scene->isScheduled("b"));
    director().runFor(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    scene->unscheduleAllCallbacks();
    director().runFor(1.0);
    EXPECT_EQ(b, 2);
}

TEST_F(Timers, CallbackThatUnschedulesItselfIsNotCalledAgainInTheSameFrame) {
    Scene* scene = runScene();
    int n = 0;
    scene->schedule(
        [&](float) {
            ++n;
            scene->unscheduleAllCallbacks();
        },
        0.032f, "hpSchedule105");
    director().step(1.0);
    EXPECT_EQ(n, 1);
}

TEST_F(Timers, SchedulingAKeyAgainReplacesTheTimer) {
    Scene* scene = runScene();
    int old = 0;
    scene->schedule([&](float) { ++old; }, 0.1f, "k");
    scene->schedule(record(), 0.25f, "k");
    director().runFor(0.5);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(calls, (std::vector<Ticks>{150000, 300000}));
}

TEST_F(Timers, MemberFunctionsCanBeScheduled) {
    struct Ticker : Layer {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    Scene* scene = runScene();
    RefPtr<Ticker> t = makeNode<Ticker>();
    t->schedule(&Ticker::tick, 1.0f, "quit");
    scene->addChild(t);
    director().runFor(3.0);
    EXPECT_EQ(t->ticks, 3);
}

// Within a frame, timers run before actions, each in the order created: the pump's tick sees
// a release step that falls due at the same instant only on its next tick.
TEST_F(Timers, TimersRunBeforeActionsAtTheSameInstant) {
    Scene* scene = runScene();
    auto layer = Layer::create();
    scene->addChild(layer);
    std::vector<std::string> order;
    layer->schedule([&](float) { order.push_back("tick 1"); }, 0.16f, "pump");
    scene->schedule([&](float) { order.push_back("tick 2"); }, 0.16f, "other");
    layer->runAction(Sequence::create(DelayTime::create(0.16f),
                                      CallFunc::create([&] { order.push_back("release"); })));
    director().runFor(0.16);
    EXPECT_EQ(order, (std::vector<std::string>{"tick 1", "tick 2", "release"}));
}
