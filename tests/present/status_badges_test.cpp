// Status badges: letters for hindering statuses, colour cycles for helping ones.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"

#include <set>
#include <string>
#include <vector>

using engine::Color3B;
using engine::Label;
using engine::Node;
using engine::Sprite;

namespace {

// Tells badges from the unit's other children, such as "hp" and "star", which an update has to
// leave alone.
const std::set<std::string> kBadgeNames{"Restraint", "Sleep", "Mute", "Blind", "Seduce", "Confuse"};

// The parts of a badge that differ from case to case; font, scale and z are the same for all and
// are checked while collecting.
struct Shown {
    std::string name;
    std::string letter;
    Color3B colour;
    float x;
    float y;
};

} // namespace

class BadgeTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        stage();
        unit = addUnit(unitRecord(1, 3, 120, 30, 18, 0));
        ASSERT_NE(unit, nullptr);
        // Badge places are fractions of the sprite's size, so the expected values are built from
        // it. A size of 0 would make all rows fall together.
        w = unit->getContentSize().width;
        h = unit->getContentSize().height;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
    }

    // The badges on the sprite, in the order they were added.
    std::vector<Shown> badges(Node* sprite) const {
        std::vector<Shown> out;
        for (const auto& child : sprite->getChildren()) {
            if (!kBadgeNames.count(child->getName())) continue;
            auto* label = dynamic_cast<Label*>(child.get());
            EXPECT_NE(label, nullptr) << child->getName();
            // A failed EXPECT does not stop the helper, so a child of the wrong kind is skipped
            // here before it is used.
            if (!label) continue;
            EXPECT_EQ(label->getFontKind(), Label::FontKind::Bitmap);
            EXPECT_EQ(label->getFontName(), "fonts/futura-48.fnt");
            EXPECT_FLOAT_EQ(label->getScale(), 0.4f);
            EXPECT_EQ(label->getLocalZOrder(), 10);
            out.push_back({label->getName(), label->getString(), label->getColor(),
                           label->getPositionX(), label->getPositionY()});
        }
        return out;
    }

    static UnitProps record(int tag,
                            std::initializer_list<std::pair<const std::string, int>> more) {
        UnitProps unit(more);
        // Set last, so it wins over a "tag" in the list. Keys not listed stay absent, which the
        // updates must take as no status.
        unit["tag"] = tag;
        return unit;
    }

    void expectBadges(const std::vector<Shown>& expected) const {
        const std::vector<Shown> shown = badges(unit);
        // The sizes must match before the lists are indexed together. The ASSERT leaves just this
        // helper; the calling test goes on.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(shown[i].name, expected[i].name);
            EXPECT_EQ(shown[i].letter, expected[i].letter);
            EXPECT_EQ(shown[i].colour, expected[i].colour);
            EXPECT_FLOAT_EQ(shown[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(shown[i].y, expected[i].y);
        }
    }

    Sprite* unit = nullptr;
    float w = 0;
    float h = 0;
};

TEST_F(BadgeTest, ActiveCountersStackFromTheTop) {
    // Counters at 0 or below count as absent and take no row.
    GameEffect::updateFacade(
        layer,
        record(120, {{"fac", 0}, {"Restraint", 0}, {"Sleep", 2}, {"Mute", -1}, {"Blind", 1}}));
    // Rows lie a third of the height apart, from 5/6 down. With Restraint at 0 and Mute at -1 left
    // out, Sleep takes row 0 and Blind row 1 at 3/6.
    expectBadges({{"Sleep", "H", {0, 255, 0}, w * 5 / 6, h * 5 / 6},
                  {"Blind", "B", {255, 127, 0}, w * 5 / 6, h * 3 / 6}});
    // Hindering statuses give letters and no colour cycle, so neither the pulse action nor a tint
    // may appear.
    EXPECT_EQ(unit->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    EXPECT_EQ(unit->getColor(), Color3B::white());
    // The unit keeps its own children and its idle animation.
    EXPECT_NE(unit->getChildByName("hp"), nullptr);
    EXPECT_NE(unit->getChildByName("star"), nullptr);
    EXPECT_NE(unit->getActionByTag(GameEffect::kIdleActionTag), nullptr);

    GameEffect::updateFacade(layer, record(120, {{"Restraint", 1},
                                                 {"Sleep", 1},
                                                 {"Mute", 1},
                                                 {"Blind", 1},
                                                 {"Seduce", 1},
                                                 {"Confuse", 1}}));
    const float x = w * 5 / 6;
    // With six rows the heights go 5/6, 3/6, 1/6, -1/6, -3/6, -5/6, so the last three hang below
    // the sprite's lower edge. The order is fixed and does not depend on how the record lists its
    // counters.
    expectBadges({{"Restraint", "R", {255, 0, 255}, x, h * 5 / 6},
                  {"Sleep", "H", {0, 255, 0}, x, h * 3 / 6},
                  {"Mute", "M", {255, 255, 0}, x, h * 1 / 6},
                  {"Blind", "B", {255, 127, 0}, x, -h * 1 / 6},
                  {"Seduce", "S", {166, 166, 166}, x, -h * 3 / 6},
                  {"Confuse", "T", {0, 0, 255}, x, -h * 5 / 6}});

    // Fewer counters: the gone ones leave, the rest move up.
    GameEffect::updateFacade(layer, record(120, {{"Mute", 3}, {"Confuse", 1}}));
    expectBadges(
        {{"Mute", "M", {255, 255, 0}, x, h * 5 / 6}, {"Confuse", "T", {0, 0, 255}, x, h * 3 / 6}});

    // Each update replaces the badges of the one before, so a record without counters clears them.
    GameEffect::updateFacade(layer, record(120, {}));
    expectBadges({});
}

TEST_F(BadgeTest, TheColumnFollowsTheFaction) {
    // Set to something other than 0, so that a record with "fac" 0 is an enemy and a missing "fac"
    // cannot pass for faction 0.
    ClientLogic::getInstance()->ownFaction = 2;
    struct Case {
        const char* what;
        UnitProps unit;
        float x;
    };
    // A record with no "fac" is placed as one of the player's own. An enemy's column is a sixth as
    // far in: 5/36 of the width instead of 5/6.
    const Case cases[] = {
        {"own faction", record(120, {{"fac", 2}, {"Restraint", 1}}), w * 5 / 6},
        {"no faction", record(120, {{"Restraint", 1}}), w * 5 / 6},
        {"enemy", record(120, {{"fac", 0}, {"Restraint", 1}}), w * 5 / 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEffect::updateFacade(layer, c.unit);
        expectBadges({{"Restraint", "R", {255, 0, 255}, c.x, h * 5 / 6}});
    }
}

TEST_F(BadgeTest, HelpingCountersCycleTheirColours) {
    GameEffect::updateFacade(layer, record(120, {{"Bless", 3}, {"Incite", 1}, {"Encourage", 0}}));
    // The cycle starts from white; the first colour is reached only after 0.48 s.
    EXPECT_EQ(unit->getColor(), Color3B::white());
    const Color3B yellow{255, 255, 0};
    const Color3B red{255, 0, 0};
    // Encourage is at 0 and adds no step. Bless gives yellow and Incite red, and two rounds show
    // that the cycle repeats.
    for (const Color3B& colour : {yellow, red, yellow, red}) {
        advanceTicks(ticks(0.48));
        EXPECT_EQ(unit->getColor(), colour);
    }
    expectBadges({});

    // One colour: the unit turns grey and stays grey.
    GameEffect::updateFacade(layer, record(120, {{"StoneSkin", 1}}));
    // A new update puts the unit back to white at once, whatever colour the old cycle had reached.
    EXPECT_EQ(unit->getColor(), Color3B::white());
    advanceTicks(ticks(0.48));
    EXPECT_EQ(unit->getColor(), Color3B(166, 166, 166));
    driver.runFor(2);
    EXPECT_EQ(unit->getColor(), Color3B(166, 166, 166));

    // All five in their order; then none clears the tint.
    GameEffect::updateFacade(
        layer,
        record(
            120,
            {{"Beatitude", 1}, {"Bless", 1}, {"Incite", 1}, {"Encourage", 1}, {"StoneSkin", 1}}));
    // Incite and Encourage are both red but keep a step each, so red lasts two steps. The sixth
    // entry is the first colour again, 6 x 0.48 = 2.88 s after the update.
    const std::vector<Color3B> cycle{{100, 149, 237}, yellow,         red, red,
                                     {166, 166, 166}, {100, 149, 237}};
    for (const Color3B& colour : cycle) {
        advanceTicks(ticks(0.48));
        EXPECT_EQ(unit->getColor(), colour);
    }
    // Sleep is no helping status, so this update must stop the old cycle as well as add its badge.
    GameEffect::updateFacade(layer, record(120, {{"Sleep", 1}}));
    EXPECT_EQ(unit->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    driver.runFor(1);
    EXPECT_EQ(unit->getColor(), Color3B::white());
    EXPECT_EQ(badges(unit).size(), 1u);
}

TEST_F(BadgeTest, WithoutAUnitNothingChanges) {
    GameEffect::updateFacade(layer, record(120, {{"Sleep", 1}, {"Bless", 1}}));
    // Written out by hand because record() would put a tag in.
    const UnitProps noTag{{"Restraint", 1}, {"StoneSkin", 1}};
    GameEffect::updateFacade(layer, noTag);
    GameEffect::updateFacade(layer, record(121, {{"Restraint", 1}}));
    GameEffect::updateFacade(nullptr, record(120, {{"Restraint", 1}}));
    // The three calls before had no tag, an unknown tag and no layer; the unit must still show
    // what the first update gave it.
    expectBadges({{"Sleep", "H", {0, 255, 0}, w * 5 / 6, h * 5 / 6}});
    advanceTicks(ticks(0.48));
    // Yellow after one step shows that the Bless cycle was neither stopped nor started again.
    EXPECT_EQ(unit->getColor(), Color3B(255, 255, 0));

    // A layer without a battle map.
    GameEffect::removeMap(layer);
    // Need only return. The unit hung on the removed map, so nothing may read it from here on.
    GameEffect::updateFacade(layer, record(120, {{"Restraint", 1}}));
}
