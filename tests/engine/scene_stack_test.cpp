// The scene stack: run, push, pop, pop to a level, end; life-cycle calls and pausing.
#include "engine_fixture.h"

#include "engine/actions.h"

using namespace engine;

namespace {

// A scene that writes its life-cycle calls into a shared log.
struct LoggedScene : Scene {
    std::string label;
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(label + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(label + " entered");
    }
    void onExit() override {
        log->push_back(label + " exit");
        Scene::onExit();
    }
};

} // namespace

class SceneStack : public EngineTest {
protected:
    std::vector<std::string> log;
    RefPtr<LoggedScene> make(const std::string& label) {
        RefPtr<LoggedScene> s = makeNode<LoggedScene>();
        s->label = label;
        s->log = &log;
        return s;
    }
};

TEST_F(SceneStack, FirstSceneEntersAtOnce) {
    auto a = make("a");
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a entered"}));
}

TEST_F(SceneStack, PushExitsTheCoveredSceneAndPopBringsItBack) {
    auto a = make("a");
    auto b = make("b");
    director().runWithScene(a);
    log.clear();
    director().pushScene(b);
    EXPECT_EQ(director().getRunningScene(), a.get()) << "applied at the end of the frame";
    director().step();
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a exit", "b enter", "b entered"}));
    EXPECT_FALSE(a->isRunning());
    log.clear();
    director().popScene();
    director().step();
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(log, (std::vector<std::string>{"b exit", "a enter", "a entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(SceneStack, CoveredSceneKeepsTheTimeItsTimersAndActionsHadRun) {
    auto a = make("a");
    director().runWithScene(a);
    std::vector<Ticks> ticks;
    a->schedule([&](float) { ticks.push_back(director().getTicks()); }, 1.0f, "quit");
    Ticks moved = -1;
    a->runAction(Sequence::create(DelayTime::create(1.5f),
                                  CallFunc::create([&] { moved = director().getTicks(); })));
    director().runFor(0.6);
    director().pushScene(make("b"));
    director().runFor(5.0); // pushed at the end of the frame at 0.6 + 1/60
    director().popScene();
    director().step(); // a enters again at 5.6 + 2/60
    Ticks back = director().getTicks();
    director().runFor(2.0);
    Ticks paused = back - toTicks(0.6) - 10000;
    EXPECT_EQ(ticks, (std::vector<Ticks>{toTicks(1.0) + paused, toTicks(2.0) + paused}));
    EXPECT_EQ(moved, toTicks(1.5) + paused);
}

TEST_F(SceneStack, ChangesRequestedInAHandlerTakeEffectAtTheEndOfTheFrame) {
    auto a = make("a");
    auto b = make("b");
    director().runWithScene(a);
    Scene* seenAfterPush = nullptr;
    a->runAction(CallFunc::create([&] {
        director().pushScene(b);
        seenAfterPush = director().getRunningScene();
    }));
    director().step();
    EXPECT_EQ(seenAfterPush, a.get());
    EXPECT_EQ(director().getRunningScene(), b.get());
}

TEST_F(SceneStack, PopToLevelZeroEndsWithTheRunningScenesExitCall) {
    auto a = make("a");
    director().runWithScene(a);
    director().pushScene(make("b"));
    director().step();
    log.clear();
    director().popToSceneStackLevel(0);
    director().step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b exit"}));
    Ticks t = director().getTicks();
    director().step();
    EXPECT_EQ(director().getTicks(), t) << "no frames after the end";
}

TEST_F(SceneStack, PopToALevelLeavesThatManyScenes) {
    auto a = make("a");
    director().runWithScene(a);
    director().pushScene(make("b"));
    director().pushScene(make("c"));
    director().step();
    EXPECT_EQ(director().getSceneStackSize(), 3u);
    log.clear();
    director().popToSceneStackLevel(1);
    director().step();
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(log, (std::vector<std::string>{"c exit", "a enter", "a entered"}));
    director().popToSceneStackLevel(5); // above the stack: nothing
    director().step();
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(SceneStack, EndSendsTheRunningSceneItsExitCallAndStopsItsTimers) {
    auto a = make("a");
    director().runWithScene(a);
    int calls = 0;
    a->schedule([&](float) { ++calls; }, 0.1f, "t");
    director().end();
    director().step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(log.back(), "a exit");
    EXPECT_FALSE(a->isScheduled("t"));
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneStack, PoppingTheLastSceneEndsTheApplication) {
    director().runWithScene(make("a"));
    director().popScene();
    director().step();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(SceneStack, RunInPlaceOfTheRunningSceneExitsAndCleansItUp) {
    auto a = make("a");
    director().runWithScene(a);
    a->schedule([](float) {}, 0.1f, "t");
    director().runWithScene(make("b"));
    director().step();
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_FALSE(a->isScheduled("t"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"a enter", "a entered", "a exit", "b enter", "b entered"}));
}
