// The spell list in a running battle: the row of listed spells in the spell panel, its arrow,
// and a picked spell casting at once or asking the server for its range. The commander is
// selected, its move previewed and the list asked for as a player does.
#include "support/played_test.h"

#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"

using namespace support;
using engine::Vec2;

namespace {

class SpellList : public PlayedTest {
protected:
    void SetUp() override {
        PlayedTest::SetUp();
        startBattleAsHost(0, threeUnits());
        driver.runFor(1.0); // the turn banner is gone
    }

    engine::ScrollView& panel() const { return driver.getAs<engine::ScrollView>("magicInfo"); }
    engine::Node* button(int spell) const { return panel().getChildByTag(spell); }
    int arrows() const {
        int count = 0;
        for (const auto& child : panel().getChildren()) count += child->getName() == "moreMac";
        return count;
    }
    std::vector<int> shownSpells() const {
        std::vector<int> ids;
        for (const auto& child : panel().getChildren())
            if (child->getName() == "castMagic" && child->isVisible())
                ids.push_back(child->getTag());
        return ids;
    }

    // The commander selected with its move previewed to tile 124, "magic" pressed and the
    // server's list of the spells taken: each list afresh, the one before undone.
    void listSpells(const std::vector<int>& spells) {
        if (logic()->battlePhase == PhaseMagicList) driver.press("menu/undo/undo");
        ASSERT_EQ(logic()->battlePhase, PhaseIdle);
        tapUnit(100);
        answer("get_mv_rng", json(R"({"code":"show_mv_rng","tag":100,"fac":0,"rank":0,
                                      "num":112,"data":[{"gid":100},{"gid":124}]})"));
        tapTile(124);
        driver.press("menu/magic/magic");
        Json::Value list = message("show_mac_list");
        for (int spell : spells) list["data"].append(listOf("magic_num", {spell})[0]);
        answer("get_mac_list", list);
        ASSERT_EQ(logic()->battlePhase, PhaseMagicList);
    }
};

TEST_F(SpellList, SpellsStandInCellsAndFiveOrMoreShowTheArrow) {
    struct Case {
        std::vector<int> spells;
        float width;
        int arrows;
    } cases[] = {
        {{12}, 552, 0},
        {{0, 1, 2, 4}, 552, 0},
        {{0, 1, 2, 4, 5}, 690, 1},
        {{0, 1, 2, 4, 5, 6}, 828, 1},
        {{20, 21, 22}, 552, 0},
        {{7, 8, 9, 10, 11}, 690, 1},
        {{13}, 552, 0},
    };
    for (const Case& c : cases) {
        listSpells(c.spells);
        EXPECT_TRUE(panel().isVisible());
        EXPECT_EQ(panel().getInnerContainerSize(), engine::Size(c.width, 128)) << c.width;
        EXPECT_EQ(shownSpells().size(), c.spells.size()) << "earlier lists stay hidden";
        for (std::size_t i = 0; i < c.spells.size(); ++i) {
            ASSERT_NE(button(c.spells[i]), nullptr);
            EXPECT_TRUE(button(c.spells[i])->isVisible());
            EXPECT_EQ(button(c.spells[i])->getPosition(),
                      Vec2(static_cast<float>(i) * 138 + 69, 80));
        }
        ASSERT_EQ(arrows(), c.arrows) << c.spells.size();
        if (c.arrows == 0) continue;
        engine::Node* arrow = panel().getChildByName("moreMac");
        EXPECT_EQ(arrow->getPosition(), Vec2(544, 64));
        EXPECT_EQ(arrow->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
        const std::uint8_t before = arrow->getOpacity();
        driver.runFor(0.5);
        EXPECT_NE(arrow->getOpacity(), before) << "it blinks";
    }
}

TEST_F(SpellList, ASpellWithoutAButtonKeepsItsCellEmpty) {
    listSpells({3, 9, -1, 99, 12});
    EXPECT_EQ(shownSpells(), (std::vector<int>{9, 12}));
    EXPECT_EQ(button(9)->getPosition(), Vec2(207, 80));
    EXPECT_EQ(button(12)->getPosition(), Vec2(4 * 138 + 69, 80));
    EXPECT_EQ(panel().getInnerContainerSize().width, 690);
    // The arrow carries no spell: a listed -1 leaves it where it stands.
    EXPECT_EQ(panel().getChildByName("moreMac")->getPosition(), Vec2(544, 64));
}

TEST_F(SpellList, AnInstantSpellIsCastWhereTheCasterStands) {
    listSpells({1, 9});
    ASSERT_GT(shownMarkers("black"), 0) << "the move range's cover";
    ASSERT_TRUE(GameEffect::getSPbyTag(layer(), 100)->getActionByTag(GameEffect::kIdleActionTag));
    driver.press("magicInfo/castMagic#1");

    std::string text;
    nextRequest(*connection, &text);
    EXPECT_EQ(text, R"({"code":"casting_mac","magic_num":1,"move_to":124,"tag":100,"target":124})"
                    "\n");
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitCast);
    EXPECT_EQ(logic()->selectedMagic, 1);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(shownSpells().empty());
    for (const char* batch : {"black", "Red"}) EXPECT_EQ(shownMarkers(batch), 0) << batch;
    EXPECT_FALSE(GameEffect::getSPbyTag(layer(), 100)->getActionByTag(GameEffect::kIdleActionTag));
    EXPECT_TRUE(shown("menu")) << "the command menu stays while the cast plays";
}

TEST_F(SpellList, AnyOtherSpellAsksForItsRange) {
    listSpells({1, 9});
    driver.press("magicInfo/castMagic#9");
    std::string text;
    nextRequest(*connection, &text);
    EXPECT_EQ(text, R"({"code":"get_mac_rng","magic_num":9,"move_to":124,"tag":100})"
                    "\n");
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitMagicRange);
    EXPECT_EQ(logic()->selectedMagic, 9);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(GameEffect::getSPbyTag(layer(), 100)->getActionByTag(GameEffect::kIdleActionTag));
}

TEST_F(SpellList, OnlyATouchThatEndsOnTheButtonPicks) {
    listSpells({9});
    // Down on the button, moved off it and lifted there: begun, moved and cancelled.
    driver.touchDown("magicInfo/castMagic#9");
    driver.touchMove(engine::Vec2(360, 400));
    driver.touchUp();
    EXPECT_EQ(logic()->battlePhase, PhaseMagicList);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(sentCodes().empty());
}

} // namespace
