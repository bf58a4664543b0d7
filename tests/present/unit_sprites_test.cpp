// Unit sprites: how a unit is built, its HP counter and death, its idle animation and its order.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/ui_text.h"
#include "rules/game_logic.h"

#include <set>
#include <string>

using engine::Color3B;
using engine::Label;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr Color3B kOrange{255, 127, 0};
constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kWhite{255, 255, 255};
// The HP counter moves one point a step, so a death is due at a whole multiple of this.
const engine::Ticks kStep = ticks(0.032);

// The sound of a unit's death.
std::string explosion() {
    return GameEffect::getSound(GameEffect::kUnitDeathSound);
}

std::pair<std::string, std::string> walkFrames(const UnitProps& unit) {
    // Answers the two pictures of the idle walk. at() throws if the record lacks either key, so it
    // needs a full record.
    return ClientLogic::getMapUnitImg(unit.at("xseq"), unit.at("yseq"));
}

// Counts the idle animations by stopping them one by one.
int stopIdleAnimations(Node* sprite) {
    int n = 0;
    // Stopping by tag takes off one action at a time, which makes the count possible. The sprite
    // is left with none.
    for (; sprite->getActionByTag(GameEffect::kIdleActionTag); ++n) {
        sprite->stopActionByTag(GameEffect::kIdleActionTag);
    }
    return n;
}

} // namespace

class UnitTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        map = stage();
    }
    // Runs the game on, in frames of 1/60 s, for n steps of the counter.
    void countSteps(int n) { driver.runFor(0.032 * n); }
    std::string shown(int tag) const {
        Label* label = hpLabel(tag);
        // Separates a unit whose label is no longer there from one that shows a number.
        return label ? label->getString() : "(gone)";
    }
    engine::TileMap* map = nullptr;
};

TEST_F(UnitTest, AnOwnUnitCarriesItsRecord) {
    const UnitProps record = unitRecord(1, 3, 105, 30, 18, 0, 2);
    Sprite* unit = addUnit(record);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getParent(), map);
    EXPECT_EQ(unit->getTag(), 105);
    // The z carries the unit's class, which resumeSprite later reads back from it.
    EXPECT_EQ(unit->getLocalZOrder(), 103); // "num" + 100
    EXPECT_EQ(unit->getUserInt(), 1);
    EXPECT_EQ(unit->getPosition(), GameEffect::convertTileToPostion(map, 30));
    EXPECT_FLOAT_EQ(unit->getScale(), 0.5f);
    EXPECT_FALSE(unit->isFlippedX());
    EXPECT_EQ(unit->getPictureName(), walkFrames(record).first);
    EXPECT_NE(unit->getActionByTag(GameEffect::kIdleActionTag), nullptr);

    Node* star = unit->getChildByName("star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getLocalZOrder(), 10);
    EXPECT_EQ(star->getPosition(), Vec2(8, 0));
    // The star pulses even while hidden, so showing it needs no new action.
    EXPECT_NE(star->getActionByTag(GameEffect::kPulseActionTag), nullptr);

    Label* hp = unit->getChildByName<Label>("hp");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getString(), "18");
    // The tag holds the HP the counter is heading for and the text the HP shown. A new unit has
    // both equal and so stands still.
    EXPECT_EQ(hp->getTag(), 18);
    EXPECT_EQ(hp->getLocalZOrder(), 10);
    EXPECT_EQ(hp->getFontName(), "fonts/konqa32.fnt");
    EXPECT_FLOAT_EQ(hp->getScale(), 0.45f);
    EXPECT_EQ(hp->getPosition(), Vec2(unit->getContentSize().width / 2, 0));
    // Orange is the colour of order 2, given as the record's last value.
    EXPECT_EQ(hp->getColor(), kOrange);
    // The unit's tag is part of the schedule's name, so each unit's counter has its own.
    EXPECT_TRUE(hp->isScheduled("hpSchedule105"));
}

TEST_F(UnitTest, AnEnemyFacesTheOtherWayWithItsOwnFont) {
    // Order 3 would be green on an own unit, which makes the white label below a real check.
    Sprite* unit = addUnit(unitRecord(0, 105, 100, 31, 40, 3, 3));
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isFlippedX());
    EXPECT_EQ(unit->getLocalZOrder(), 205); // "num" + 100
    EXPECT_EQ(unit->getUserInt(), 0);
    EXPECT_EQ(unit->getChildByName("star")->getPosition(), Vec2(40, 0));
    Label* hp = unit->getChildByName<Label>("hp");
    EXPECT_EQ(hp->getFontName(), "fonts/futura-48.fnt");
    EXPECT_FLOAT_EQ(hp->getScale(), 0.333f);
    EXPECT_EQ(hp->getColor(), kWhite); // whatever its order
}

TEST_F(UnitTest, AUnitOffTheMapIsNotMade) {
    // Tiles run from 1 to 24 x 30 = 720, so 0 and 721 are the nearest misses. The last valid tile
    // is tried further down.
    for (int tile : {0, -1, 24 * 30 + 1}) {
        EXPECT_EQ(addUnit(unitRecord(1, 3, 100, tile, 10, 0)), nullptr) << tile;
    }
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 100), nullptr);
    EXPECT_NE(addUnit(unitRecord(1, 3, 100, 24 * 30, 10, 0)), nullptr);
    EXPECT_EQ(GameEffect::createUnit(unitRecord(1, 3, 101, 5, 10, 0), nullptr), nullptr);
    // A record that lacks keys reads them as 0: tile 0 is off the map.
    EXPECT_EQ(addUnit(UnitProps{}), nullptr);
}

TEST_F(UnitTest, AUnitWithoutAPictureIsAnEmptySpriteThatStillWorks) {
    UnitProps record = unitRecord(1, 3, 100, 30, 2, 0);
    // The unit is still made, because its HP, its idle animation and its death must go on working
    // without a picture.
    record["xseq"] = 99; // a cell the unit sheet lacks, as a bad server record could name
    Sprite* unit = addUnit(record);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getPictureName(), "");
    EXPECT_EQ(unit->getContentSize(), engine::Size(0, 0));
    GameEffect::resumeSprite(layer, 100);
    GameEffect::reduceHP(layer, 0, 100, 0);
    // Two HP at one a step bring the death at the second step.
    countSteps(2);
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 100), nullptr);
    driver.runFor(1);
    // The explosion must also clear away its sprite, though that had no size to begin with.
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag), nullptr);
}

TEST_F(UnitTest, AUnitCountsDownToZeroAndExplodes) {
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 30, 18, 0));
    // The arguments are delay in seconds, unit tag and new HP.
    GameEffect::reduceHP(layer, 0, 100, 0);
    for (int hp = 17; hp >= 1; --hp) {
        countSteps(1);
        ASSERT_EQ(shown(100), std::to_string(hp));
    }
    // At 1 HP the unit still lives; the sound belongs to the step that reaches 0.
    EXPECT_TRUE(effectTicks(explosion()).empty());
    countSteps(1);

    // 18 points at one a step: the explosion comes at 18 x 0.032 s, with sound 4.
    EXPECT_EQ(effectTicks(explosion()), std::vector<engine::Ticks>{18 * kStep});
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 100), nullptr);
    // The dying sprite is the same object under a one-shot tag, so its old tag finds nothing from
    // this moment, before the explosion has played.
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag), unit);
    EXPECT_EQ(unit->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(unit->getScale(), 0.64f);
    EXPECT_EQ(unit->getActionByTag(GameEffect::kIdleActionTag), nullptr);
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 1);
    // The unit's tag is gone, so this must not stop the explosion that now runs on the sprite.
    GameEffect::stopSprite(layer, 100);

    advanceTicks(1);
    EXPECT_EQ(unit->getPictureName(), "Explosion1.png");
    // Seven frames of 0.08 s, then the sprite leaves the map.
    advanceTicks(ticks(7 * 0.08) - 2);
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag), unit);
    advanceTicks(1);
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag), nullptr);
}

TEST_F(UnitTest, AHealCountsUpAndStops) {
    addUnit(unitRecord(1, 3, 100, 30, 5, 0));
    GameEffect::reduceHP(layer, 0.1f, 100, 9);
    countSteps(3); // 0.096 s: the new target is not set yet
    EXPECT_EQ(shown(100), "5");
    // The tag still holds the old target until the 0.1 s delay is over, so the counter has nowhere
    // to go.
    EXPECT_EQ(hpLabel(100)->getTag(), 5);
    // The fourth step, at 0.128 s, is the first to see the target 9. The count then goes up by one
    // a step and holds at 9.
    const char* expected[] = {"6", "7", "8", "9", "9", "9"};
    for (const char* hp : expected) {
        countSteps(1);
        EXPECT_EQ(shown(100), hp);
    }
}

TEST_F(UnitTest, ANegativeTargetCountsToZero) {
    addUnit(unitRecord(1, 3, 100, 30, 3, 0));
    // The target is held at 0, so 3 HP take three steps. Without that limit the count would run on
    // below zero.
    GameEffect::reduceHP(layer, 0, 100, -7);
    countSteps(2);
    EXPECT_EQ(shown(100), "1");
    countSteps(1);
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 100), nullptr);
    EXPECT_EQ(effectTicks(explosion()), std::vector<engine::Ticks>{3 * kStep});
}

TEST_F(UnitTest, AUnitMadeWithNoHpOrLessExplodesAtTheFirstStep) {
    addUnit(unitRecord(1, 3, 100, 30, 0, 0));
    // Neither 0 nor -5 has anything to count down, yet the counter must notice them at its first
    // step. The unit with 1 HP is already at its target and stays.
    addUnit(unitRecord(1, 3, 101, 31, -5, 0));
    addUnit(unitRecord(1, 3, 102, 32, 1, 0));
    countSteps(1);
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 100), nullptr);
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 101), nullptr);
    EXPECT_NE(GameEffect::getSPbyTag(layer, 102), nullptr);
    EXPECT_EQ(effectTicks(explosion()), (std::vector<engine::Ticks>{kStep, kStep}));
    // Each death takes its own one-shot tag.
    EXPECT_NE(map->getChildByTag(GameEffect::kTopTag), nullptr);
    // The second death takes the next tag down, so the two explosions don't share one.
    EXPECT_NE(map->getChildByTag(GameEffect::kTopTag - 1), nullptr);
}

TEST_F(UnitTest, ALateHpStepForAGoneUnitDoesNothing) {
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    GameEffect::reduceHP(layer, 0.2f, 100, 0);
    // Removed before the 0.2 s delay ends, so the late step has to look the unit up again and find
    // none. The pointer is not used after this line.
    map->removeChild(unit);
    driver.runFor(1.0);
    EXPECT_TRUE(effectTicks(explosion()).empty());
    GameEffect::reduceHP(nullptr, 0, 100, 0);
}

TEST_F(UnitTest, ResumeThenStopLeavesNoIdleAnimation) {
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    GameEffect::resumeSprite(layer, 100);
    // A second resume must replace the running idle animation and not stack another on it, or one
    // stop could leave one behind.
    GameEffect::resumeSprite(layer, 100);
    GameEffect::stopSprite(layer, 100);
    EXPECT_EQ(unit->getActionByTag(GameEffect::kIdleActionTag), nullptr);

    GameEffect::resumeSprite(layer, 100);
    GameEffect::resumeSprite(layer, 100);
    // Exactly one: two calls neither double the animation nor cancel each other.
    EXPECT_EQ(stopIdleAnimations(unit), 1);
    GameEffect::resumeSprite(layer, 555);
    GameEffect::stopSprite(layer, 555);
}

TEST_F(UnitTest, StopStopsEveryIdleAnimationOfTheUnit) {
    const UnitProps record = unitRecord(1, 3, 100, 30, 10, 0);
    Sprite* unit = addUnit(record);
    // With the animation the unit was made with, three now run under the same tag.
    unit->runAction(GameEffect::createAnimate(record, 0.3f));
    unit->runAction(GameEffect::createAnimate(record, 0.3f));
    GameEffect::stopSprite(layer, 100);
    EXPECT_EQ(unit->getActionByTag(GameEffect::kIdleActionTag), nullptr);
    const std::string shown = unit->getPictureName();
    // Longer than an idle frame lasts, so an animation left running would have changed the
    // picture.
    driver.runFor(1.0);
    EXPECT_EQ(unit->getPictureName(), shown);
}

TEST_F(UnitTest, ResumeShowsTheClassTheSpriteHoldsNow) {
    Sprite* unit = addUnit(unitRecord(0, 105, 100, 30, 10, 0));
    // resumeSprite has no record to go by and takes the class from the z: 220 - 100 = 120.
    unit->setLocalZOrder(120 + 100); // promoted to class 120
    GameEffect::resumeSprite(layer, 100);
    UnitProps promoted;
    // Fills the record with the values of class 120, from which the expected pictures are worked
    // out.
    GameLogic::createCMD(120, promoted);
    const auto frames = walkFrames(promoted);
    std::set<std::string> seen;
    // Looks every 0.2 s for 1.6 s, often enough to meet both frames. The set must hold these two
    // alone, so a picture of the old class would fail it.
    for (int i = 0; i < 8; ++i) {
        driver.runFor(0.2);
        seen.insert(unit->getPictureName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{frames.first, frames.second}));
}

TEST_F(UnitTest, IdleAnimationsWalkInTwoPhases) {
    // Each unit shows its first walk frame; the idle animation then changes it after 0.3 s
    // (first frame first) or shows the second frame at once and changes after 0.4 s.
    std::set<std::string> phases;
    // A dozen units, so that both phases can be expected to turn up among them.
    for (int i = 0; i < 12; ++i) {
        const UnitProps record = unitRecord(1, 3, 100 + i, 30 + i, 10, 0);
        Sprite* unit = addUnit(record);
        const auto frames = walkFrames(record);
        advanceTicks(1);
        const bool swapped = unit->getPictureName() == frames.second;
        // With the tick before the loop's first look, this stops one tick short of the change; the
        // next single tick must bring it.
        advanceTicks(ticks(swapped ? 0.4 : 0.3) - 2);
        EXPECT_EQ(unit->getPictureName(), swapped ? frames.second : frames.first);
        advanceTicks(1);
        EXPECT_EQ(unit->getPictureName(), swapped ? frames.first : frames.second);
        phases.insert(swapped ? "swapped" : "plain");
        GameEffect::stopSprite(layer, 100 + i);
    }
    EXPECT_EQ(phases.size(), 2u);
}

TEST_F(UnitTest, OrdersColourAndNameTheirWidgets) {
    auto node = engine::Node::create();
    const struct {
        int order;
        Color3B colour;
    } colours[] = {{2, kOrange}, {3, kGreen}, {5, kWhite}, {4, kWhite}, {0, kWhite}};
    for (const auto& c : colours) {
        // A colour no order uses, so a call that did nothing would be noticed.
        node->setColor({1, 2, 3});
        GameEffect::switchOrderColor(node, c.order);
        EXPECT_EQ(node->getColor(), c.colour) << c.order;
    }

    auto text = engine::Text::create("Order", "", 20);
    text->setColor({1, 2, 3});
    GameEffect::switchOrderText(text, 4);
    // Order 4 leaves this text and its colour untouched, while switchOrderColor above paints the
    // same order white.
    EXPECT_EQ(text->getString(), "Order");
    EXPECT_EQ(text->getColor(), Color3B(1, 2, 3));
    const struct {
        int order;
        const char* text;
        Color3B colour;
    } texts[] = {{3, "Auto", kGreen}, {2, "Move", kOrange}, {5, "Stay", kWhite}};
    for (const auto& t : texts) {
        GameEffect::switchOrderText(text, t.order);
        EXPECT_EQ(text->getString(), t.text);
        EXPECT_EQ(text->getColor(), t.colour);
    }
    // A missing widget is accepted by both functions.
    GameEffect::switchOrderColor(nullptr, 2);
    GameEffect::switchOrderText(nullptr, 2);
}

TEST_F(UnitTest, FlipSpriteTogglesTheChild) {
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    GameEffect::flipSprite(100, map);
    EXPECT_TRUE(unit->isFlippedX());
    GameEffect::flipSprite(100, map);
    EXPECT_FALSE(unit->isFlippedX());
    // An unknown tag and a missing parent must both be passed over quietly.
    GameEffect::flipSprite(4242, map);
    GameEffect::flipSprite(100, nullptr);
}
