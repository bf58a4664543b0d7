// Work that falls due inside the frame that caused it: timers scheduled or entering from an
// action step, actions started or entering from a later step, all within one long step.
#include "engine_fixture.h"

#include "engine/actions.h"

using namespace engine;

class FramePasses : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    std::function<void(float)> recordTimer() {
        return [this](float) { calls.push_back(director().getTicks()); };
    }
    std::unique_ptr<CallFunc> mark() {
        return CallFunc::create([this] { calls.push_back(director().getTicks()); });
    }
    static std::vector<Ticks> every(double from, double to, double by) {
        std::vector<Ticks> due;
        for (Ticks t = toTicks(from); t <= toTicks(to); t += toTicks(by)) due.push_back(t);
        return due;
    }

    Scene* scene = nullptr;
    std::vector<Ticks> calls;
};

TEST_F(FramePasses, TimerScheduledByAnActionStepFiresWithinTheSameStep) {
    scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] {
                                          scene->schedule(recordTimer(), 0.1f, "t");
                                      })));
    director().step(1.0);
    EXPECT_EQ(calls, every(0.2, 1.0, 0.1));
    calls.clear();
    director().step(0.1); // nothing left over from the long step
    EXPECT_EQ(calls, (std::vector<Ticks>{toTicks(1.1)}));
}

TEST_F(FramePasses, TimerOfANodeAddedByAnActionStepFiresWithinTheSameStep) {
    auto layer = Layer::create();
    layer->schedule(recordTimer(), 0.1f, "t"); // before the layer is added
    scene->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([this, layer] { scene->addChild(layer); })));
    director().step(0.5);
    EXPECT_EQ(calls, every(0.2, 0.5, 0.1));
    calls.clear();
    director().step(0.1);
    EXPECT_EQ(calls, (std::vector<Ticks>{toTicks(0.6)}));
}

// The action of a node made earlier (so started earlier) than the one whose step adds it.
TEST_F(FramePasses, ActionOfANodeAddedByALaterActionStepRunsWithinTheSameStep) {
    auto early = Node::create();
    early->runAction(Sequence::create(DelayTime::create(0.1f), mark()));
    auto adder = Node::create();
    scene->addChild(adder);
    adder->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([this, early] { scene->addChild(early); })));
    director().step(1.0);
    EXPECT_EQ(calls, (std::vector<Ticks>{toTicks(0.2)}));
}

// An action step schedules a timer, whose call starts an action, whose step schedules another.
TEST_F(FramePasses, ChainsOfTimersAndActionsRunToTheFramesEnd) {
    auto chain = [this] {
        scene->schedule(
            [this](float) {
                calls.push_back(director().getTicks());
                scene->unschedule("first");
                scene->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] {
                                                      scene->schedule(recordTimer(), 0.25f, "then");
                                                  })));
            },
            0.3f, "first");
    };
    scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(chain)));
    director().step(1.5);
    // first at 0.4, its action's step at 0.6, then every 0.25 s from 0.85
    EXPECT_EQ(calls,
              (std::vector<Ticks>{toTicks(0.4), toTicks(0.85), toTicks(1.1), toTicks(1.35)}));
}

// Passes run again only for what became due: an endless instant step still runs once a frame,
// and work due at the frame's very end still runs in it.
TEST_F(FramePasses, LaterPassesRunOnlyWhatBecameDue) {
    int perFrame = 0;
    scene->runAction(RepeatForever::create(CallFunc::create([&] { ++perFrame; })));
    scene->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([this] {
                                          scene->schedule(
                                              [this](float) {
                                                  calls.push_back(director().getTicks());
                                                  scene->runAction(mark());
                                              },
                                              0.05f, "t");
                                      })));
    director().step(0.1);
    EXPECT_EQ(perFrame, 1);
    EXPECT_EQ(calls, (std::vector<Ticks>{toTicks(0.1), toTicks(0.1)}));
    director().step();
    EXPECT_EQ(perFrame, 2);
}

// Work that falls due at once, made during a pass (an interval-0 timer scheduling the next, an
// instant step running the next), waits for the next round: a chain of it never keeps a frame
// from returning, and goes on in the next frame.
TEST_F(FramePasses, ChainsOfWorkDueAtOnceEndWithTheFrame) {
    constexpr int kGuard = 5000; // ends the chain should a frame not end it first
    int timerLinks = 0, actionLinks = 0;
    std::function<void(float)> nextTimer = [&](float) {
        if (++timerLinks < kGuard)
            scene->schedule(nextTimer, 0, "link" + std::to_string(timerLinks));
    };
    std::function<void()> nextAction = [&] {
        if (++actionLinks < kGuard) scene->runAction(CallFunc::create(nextAction));
    };
    scene->schedule(nextTimer, 0, "link0");
    scene->runAction(CallFunc::create(nextAction));
    director().step();
    EXPECT_GE(timerLinks, 2);
    EXPECT_LE(timerLinks, 100);
    EXPECT_GE(actionLinks, 2);
    EXPECT_LE(actionLinks, 100);
    const int timersThen = timerLinks, actionsThen = actionLinks;
    director().step();
    EXPECT_GT(timerLinks, timersThen);
    EXPECT_GT(actionLinks, actionsThen);
}

// Across frames every call carries a due time no earlier than the previous frame's end.
TEST_F(FramePasses, DueTimesNeverFallBeforeThePreviousFramesEnd) {
    scene->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.07f), CallFunc::create([this] {
            auto n = Node::create();
            n->schedule(recordTimer(), 0.03f, "t");
            n->runAction(Sequence::create(DelayTime::create(0.02f), mark(),
                                          DelayTime::create(0.08f),
                                          CallFunc::create([n] { n->removeFromParent(); })));
            scene->addChild(n);
        }))));
    Ticks frameStart = 0;
    for (double dt : {0.25, 0.01, 0.4, 1.0 / 60, 0.33}) {
        calls.clear();
        director().step(dt);
        for (Ticks t : calls) {
            EXPECT_GE(t, frameStart);
            EXPECT_LE(t, director().getTicks());
        }
        frameStart = director().getTicks();
    }
}
