// Actions: sequences across large steps, start times, each kind's end state, repeats and tags.
#include "engine_fixture.h"

#include "engine/actions.h"
#include "engine/animation_cache.h"
#include "engine/grid_node.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

#include <limits>

using namespace engine;

// Runs actions on nodes while moving the director's clock by hand, then checks positions, pictures
// and times. SetUp starts a scene holding one node, and most tests put mark calls between timed
// actions, so that log shows which steps ran, in what order and at which tick. A tick logged
// inside a large step is the moment the call fell due, not the end of the step. Actions are handed
// over to the node by runAction, which gives back a plain pointer for finding and stopping them.
class Actions : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Frames "<prefix>1.png" ... of sizes 10x10, 20x10 ..., in the sprite-frame cache.
    static std::vector<const SpriteFrame*> addFrames(const std::string& prefix, int count) {
        std::vector<const SpriteFrame*> frames;
        for (int i = 1; i <= count; ++i) {
            SpriteFrame f;
            f.name = prefix + std::to_string(i) + ".png";
            f.originalSize = {10.0f * i, 10};
            // The pointer kept is the one the cache returns; f itself ends with each pass of the
            // loop.
            frames.push_back(SpriteFrameCache::getInstance()->addSpriteFrame(f));
        }
        return frames;
    }
    std::unique_ptr<CallFunc> mark(const std::string& what) {
        // The name is captured by value, because the call runs long after the caller's string has
        // gone.
        return CallFunc::create([this, what] { log.push_back({what, director().getTicks()}); });
    }

    Scene* scene = nullptr;
    RefPtr<Node> node;
    std::vector<std::pair<std::string, Ticks>> log;
};

TEST_F(Actions, SequenceRunsEveryDueStepInOrderAcrossOneLargeStep) {
    node->runAction(Sequence::create(mark("a"), DelayTime::create(0.24f), mark("b"),
                                     MoveTo::create(0.24f, {100, 0}), mark("c"),
                                     DelayTime::create(0.16f), mark("d")));
    // The due times are 0, 0.24, 0.48 and 0.64 s, so this one step passes the first three marks
    // and stops short of "d".
    director().step(0.6);
    using L = std::vector<std::pair<std::string, Ticks>>;
    // A second has 600000 ticks, so 0.24 s is 144000. Times taken from the end of the step would
    // all read 360000.
    EXPECT_EQ(log, (L{{"a", 0}, {"b", 144000}, {"c", 288000}}));
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    director().step(0.04);
    EXPECT_EQ(log.back(), (std::pair<std::string, Ticks>{"d", 384000}));
}

TEST_F(Actions, LeftoverTimeCarriesIntoTheNextStep) {
    node->runAction(Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.2f, {100, 0})));
    director().step(0.25);
    // The delay uses 0.1 s of the step and the move gets the other 0.15 s, three quarters of its
    // 0.2 s.
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
}

TEST_F(Actions, ActionCountsFromTheEngineTimeAtWhichItWasRun) {
    // The clock stands at 0.5 s when the action is run, so its delay ends at 0.8 s and not at 0.3
    // s.
    director().runFor(0.5);
    node->runAction(Sequence::create(DelayTime::create(0.3f), mark("done")));
    director().step(0.29);
    EXPECT_TRUE(log.empty());
    // The step ends exactly on the due time, and a call due at that moment still belongs to it.
    director().step(0.01);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, toTicks(0.8));
}

TEST_F(Actions, ActionRunInsideAStepCountsFromThatStepsDueTime) {
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] {
                                         node->runAction(
                                             Sequence::create(DelayTime::create(0.1f), mark("x")));
                                     })));
    // The outer call falls due at 0.1 s and starts the inner sequence from there, so "x" is due at
    // 0.2 s, within the same step. Counted from the end of the step it would be due at 0.35 s and
    // the log would be empty.
    director().step(0.25);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, toTicks(0.2));
}

TEST_F(Actions, ActionOnANodeOutsideTheRunningSceneStartsWhenItEnters) {
    auto later = Node::create();
    later->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
                                          log.push_back({"x", director().getTicks()});
                                      })));
    auto walker = Node::create();
    walker->runAction(MoveTo::create(0.2f, {200, 0}));
    walker->setPosition(100, 0); // placed after the move was run, before it entered
    // Time spent outside the running scene uses up none of the delay or the move.
    director().runFor(1.0);
    scene->addChild(later);
    scene->addChild(walker);
    director().runFor(0.1);
    // Half of the way from 100 to 200. A start position read when the move was run would be 0 and
    // give 100 here.
    EXPECT_NEAR(walker->getPositionX(), 150, 1e-3) << "from where it stood when it entered";
    director().runFor(0.4);
    ASSERT_EQ(log.size(), 1u);
    // The node enters at 1.0 s, and the delay of 0.2 s counts from then.
    EXPECT_EQ(log[0].second, toTicks(1.2));
}

// Each move has to add its own change to the current position. If it wrote a position worked out
// from its own start, moves that overlap would wipe out each other's progress.
TEST_F(Actions, OverlappingMoveBysAddUp) {
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(0.2f, {0, -8}));
    node->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.2f, {0, 8})));
    node->runAction(MoveBy::create(0.4f, {40, 0}));
    director().step(0.1);
    // Half of the first move is done: 10 - 4 = 6. From here until 0.2 s both vertical moves run at
    // once.
    EXPECT_NEAR(node->getPositionY(), 6, 1e-3);
    director().runFor(0.3);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
}

TEST_F(Actions, TimedChangesEndOnTheirTargets) {
    node->setColor({255, 255, 255});
    node->runAction(FadeTo::create(0.48f, 0));
    node->runAction(TintTo::create(0.3f, 255, 127, 0));
    node->runAction(ScaleTo::create(0.3f, 0.8f));
    node->runAction(RotateBy::create(3.0f, 360));
    director().runFor(0.24);
    // Half of the fade from 255 is 127.5, hence the tolerance of 1.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    director().runFor(3.0);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(255, 127, 0));
    EXPECT_FLOAT_EQ(node->getScale(), 0.8f);
    // A full turn stays 360 and is not wrapped to 0.
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Durations beyond the tick range take the longest time, and sums of them stay there.
TEST_F(Actions, DurationsBeyondTheTickRangeSaturate) {
    const float inf = std::numeric_limits<float>::infinity();
    auto frames = addFrames("slow", 3);
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    // At 600000 ticks a second even 2e13 s makes 1.2e19 ticks, more than a signed 64-bit number
    // can hold. Adding up the parts must stay at kMaxTicks as well, or the sum could turn negative
    // and "never" would run at once.
    auto longSequence = Sequence::create(DelayTime::create(inf), MoveTo::create(1e14f, {100, 0}),
                                         DelayTime::create(2e13f), mark("never"));
    // Read before the sequence is moved into runAction, which leaves the pointer empty.
    EXPECT_EQ(longSequence->getDuration(), kMaxTicks);
    node->runAction(std::move(longSequence));
    node->runAction(Sequence::create(MoveTo::create(inf, {0, 100}), mark("never")));
    auto slow = Animation::create(frames, 1e14f, 1000);
    EXPECT_EQ(slow->getDuration(), kMaxTicks);
    sprite->runAction(Sequence::create(Animate::create(slow), mark("never")));
    director().runFor(1.0);
    director().step(1e6);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    EXPECT_EQ(sprite->getPictureName(), "slow1.png");
}

TEST_F(Actions, ShowAndHideTakeNoTime) {
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(1.68f), Show::create()));
    director().step();
    EXPECT_FALSE(node->isVisible());
    // The hide counts from the start, so one default step plus 1.66 s must still fall short of
    // 1.68 s, and the next step must reach it.
    director().runFor(1.66);
    EXPECT_FALSE(node->isVisible());
    director().step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, RepeatForeverRestartsWithTheLeftoverTime) {
    node->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(0.96f, 0), FadeTo::create(0.96f, 127), mark("cycle"))));
    // One cycle lasts 1.92 s. Two fit into 4.0 s, the second starting at 1.92 s, and the third
    // gets the 0.16 s left over.
    director().step(4.0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].second, toTicks(1.92));
    EXPECT_EQ(log[1].second, toTicks(3.84));
    // The repeat counts as one action, however many cycles it has run.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, TagsFindAndStopOneActionAtATime) {
    auto a = DelayTime::create(1);
    auto b = DelayTime::create(1);
    a->setTag(10);
    b->setTag(10);
    Action* first = node->runAction(std::move(a));
    Action* second = node->runAction(std::move(b));
    // Both actions carry tag 10, and the one started first is found.
    EXPECT_EQ(node->getActionByTag(10), first);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    // Stops a single match, so the second action with this tag is found next.
    node->stopActionByTag(10);
    EXPECT_EQ(node->getActionByTag(10), second);
    node->stopActionByTag(2); // none: nothing happens
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->runAction(DelayTime::create(1));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Time goes on after everything was stopped, so an entry left behind would still be stepped
    // here.
    director().runFor(2);
}

TEST_F(Actions, StoppingAllByTagStopsEveryMatchEvenFromInsideAStep) {
    auto tagged = [this](const std::string& what, int tag) {
        auto steps = Sequence::create(DelayTime::create(0.2f), mark(what));
        steps->setTag(tag);
        return steps;
    };
    // The first action stops the tagged ones started after it, during the same pass.
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([this] { node->stopAllActionsByTag(10); })));
    node->runAction(tagged("a", 10));
    node->runAction(tagged("b", 3));
    node->runAction(tagged("c", 10));
    node->runAction(tagged("d", 3));
    node->stopAllActionsByTag(2); // none: nothing happens
    // The stopping action and the four tagged ones.
    EXPECT_EQ(node->getNumberOfRunningActions(), 5u);
    director().runFor(0.1);
    EXPECT_EQ(node->getActionByTag(10), nullptr);
    // The stopping action has ended and "a" and "c" were stopped in mid-pass, which leaves "b" and
    // "d". Taking entries out during the pass must not make it skip those two.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    director().runFor(0.2);
    using L = std::vector<std::pair<std::string, Ticks>>;
    EXPECT_EQ(log, (L{{"b", toTicks(0.2)}, {"d", toTicks(0.2)}}));
}

TEST_F(Actions, FrameAnimationShowsFramesByDelayForItsLoops) {
    auto frames = addFrames("Explosion", 3);
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    // Three frames of 0.08 s shown twice last 0.48 s, after which "end" is due.
    sprite->runAction(
        Sequence::create(Animate::create(Animation::create(frames, 0.08f, 2)), mark("end")));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        // The first step takes no time and shows frame 1; the others land on each frame change,
        // from 0.08 to 0.40 s.
        director().step(i == 0 ? 0.0 : 0.08);
        seen.push_back(sprite->getPictureName());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Explosion1.png", "Explosion2.png", "Explosion3.png",
                                        "Explosion1.png", "Explosion2.png", "Explosion3.png"}));
    // The sprite takes on the size of the frame it shows; the third is 30 wide.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 10));
    EXPECT_TRUE(log.empty());
    director().step(0.08);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, toTicks(0.48));
    EXPECT_EQ(sprite->getPictureName(), "Explosion3.png") << "the last frame stays";
}

TEST_F(Actions, FrameAnimationCatchesUpInALongStepAndAfterAPause) {
    auto frames = addFrames("levelUp", 4);
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    // Four frames of 0.12 s make a round of 0.48 s. At 0.75 s the second round is 0.27 s old,
    // which lies in the third frame, from 0.24 to 0.36 s.
    sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.12f, 1))));
    director().step(0.25); // third frame from 0.24 s
    EXPECT_EQ(sprite->getPictureName(), "levelUp3.png");
    director().step(0.5); // 0.75 s: the second round shows its third frame from 0.72 s
    EXPECT_EQ(sprite->getPictureName(), "levelUp3.png");
    director().step(0.01);
    EXPECT_EQ(sprite->getPictureName(), "levelUp3.png");
    director().step(0.02); // 0.78 s
    EXPECT_EQ(sprite->getPictureName(), "levelUp3.png");
    // Covered by another scene for 10 s: the animation keeps the time it had run.
    director().pushScene(Scene::create());
    director().step(0); // scene changes apply at the end of a frame
    // If these 10 s counted, the animation would stand at 10.84 s after the last step, 0.28 s into
    // a round, and show the third frame instead of the fourth.
    director().runFor(10.0);
    director().popScene();
    director().step(0);
    director().step(0.06); // 0.84 s of its own time: the fourth frame (0.84 to 0.96)
    EXPECT_EQ(sprite->getPictureName(), "levelUp4.png");
}

TEST_F(Actions, FrameAnimationRunOnItsOwnShowsItsFrames) {
    auto frames = addFrames("crystal", 3);
    // Covers both orders: the animation run on a sprite already in the scene, and on one that
    // enters afterwards.
    for (bool addedLater : {false, true}) {
        auto sprite = Sprite::create();
        if (!addedLater) scene->addChild(sprite);
        sprite->runAction(Animate::create(Animation::create(frames, 0.1f, 1)));
        if (addedLater) scene->addChild(sprite);
        director().step(0);
        EXPECT_EQ(sprite->getPictureName(), "crystal1.png") << addedLater;
        director().step(0.15);
        EXPECT_EQ(sprite->getPictureName(), "crystal2.png") << addedLater;
        // The time is now 0.35 s, past the end at 0.3 s, and the last frame stays.
        director().step(0.2);
        EXPECT_EQ(sprite->getPictureName(), "crystal3.png") << addedLater;
    }
}

TEST_F(Actions, AnimationWithoutFramesTakesNoTime) {
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(
        Sequence::create(Animate::create(Animation::create({}, 0.1f, 1)), mark("end")));
    // A repeat of something that takes no time could restart without end inside one step. That
    // step() returns at all shows that it doesn't.
    sprite->runAction(RepeatForever::create(Animate::create(Animation::create({}, 0.1f, 1))));
    director().step();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Actions, CatmullRomMovePassesThroughItsPointsAndEndsOnTheLast) {
    PointArray points{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    node->runAction(CatmullRomTo::create(3.0f, points));
    // Four points make three stretches of 1 s each, so after 1 s the node is on the second point.
    director().runFor(1.0);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    director().runFor(0.5);
    // Halfway between the points at x 100, the usual Catmull-Rom weights give (9 * 100 + 9 * 100)
    // / 16 = 112.5.
    EXPECT_GT(node->getPositionX(), 100) << "the curve bulges out between points";
    director().runFor(1.5);
    EXPECT_EQ(node->getPosition(), Vec2(0, 100));
}

TEST_F(Actions, GridShakeSetsTheGridUntilItIsRemoved) {
    auto stage = GridNode::create();
    scene->addChild(stage, 0, "ngStage");
    // The end of the shake leaves the grid in place; it is the call after it that takes the grid
    // away.
    stage->runAction(Sequence::create(GridShake::create(3.0f, {10, 10}, 5, false),
                                      CallFunc::create([&] { stage->removeGrid(); })));
    director().step();
    EXPECT_TRUE(stage->hasGrid());
    EXPECT_EQ(stage->getGridSize(), Size(10, 10));
    director().runFor(3.0);
    EXPECT_FALSE(stage->hasGrid());
}

TEST_F(Actions, ActionsRunInTheOrderStarted) {
    auto other = Node::create();
    scene->addChild(other);
    // SetUp added node to the scene before other, so going by scene order would log "second"
    // first.
    other->runAction(Sequence::create(DelayTime::create(0.1f), mark("first")));
    node->runAction(Sequence::create(DelayTime::create(0.1f), mark("second")));
    director().runFor(0.1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "first");
    EXPECT_EQ(log[1].first, "second");
}

TEST_F(Actions, StopsOfMostOfANodesActionsKeepTheRestInOrder) {
    // Stopped from the front, in the middle and by tag, past the point where the node's list
    // closes up its empty slots: the rest still run in the order started and are found first.
    std::vector<Action*> started;
    for (int i = 0; i < 12; ++i) {
        auto steps = Sequence::create(DelayTime::create(0.1f), mark(std::to_string(i)));
        steps->setTag(i % 3);
        started.push_back(node->runAction(std::move(steps)));
    }
    // Tags repeat as 0, 1, 2. After this line and the next, 4, 7, 9 and 10 are left, so tag 1
    // finds 4 first and tag 0 finds only 9.
    for (int i : {0, 1, 2, 3, 6}) node->stopAction(started[i]);
    node->stopAllActionsByTag(2); // 5, 8 and 11
    node->stopAction(started[0]); // ended already: nothing happens
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(node->getActionByTag(1), started[4]);
    EXPECT_EQ(node->getActionByTag(0), started[9]);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    // An action started after the stops has to run last, not in a slot that a stopped one left
    // free.
    node->runAction(Sequence::create(DelayTime::create(0.1f), mark("later")));
    director().runFor(0.1);
    std::vector<std::string> order;
    for (const auto& entry : log) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<std::string>{"4", "7", "9", "10", "later"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
