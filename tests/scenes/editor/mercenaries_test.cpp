// Mercenaries: hired-troop slots, hireable troops with their arrow, the troop card, hiring and
// dismissing.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

#include <climits>

namespace {

int price(int troop) {
    return GameLogic::trpBasePty(troop, "cost");
}

// A class that may hire more types than its command range, or -1.
int classWithMoreTypesThanRange() {
    for (int cls = 100; cls <= 214; ++cls) {
        std::vector<int> types;
        // The list is taken at level 10, the level the fixture's hireable lists use, so that
        // types[range] in the refusal test is a type the commander can really be offered.
        ClientLogic::getTroopList(cls, 10, types);
        const int range = GameLogic::cmdBasePty(cls, "rng");
        // The lower bound drops ids that give no usable range. Without it a negative range would
        // be smaller than even an empty list and the id would be returned.
        if (range >= 1 && static_cast<int>(types.size()) > range) return cls;
    }
    return -1;
}

} // namespace

using Mercenaries = EditorTest;

TEST_F(Mercenaries, SlotFramesFollowTheCommandRangeUpToEight) {
    const int narrow = classWithRange(2);
    const int wide = classWithRange(5);
    ASSERT_NE(narrow, -1);
    ASSERT_NE(wide, -1);
    emptyArmy(0);
    addCommander(0, narrow);
    // Range 5 with ornament 6 would allow more than eight troops by the two slots per point of
    // range seen with the narrow class, so this commander tests the upper limit.
    addCommander(1, wide)["om"] = 6;
    addTroop(1, 1);
    openEditor();
    EXPECT_EQ(countNamed("CurrentMercenary", "frame"), 4u);
    EXPECT_EQ(driver.get("CurrentMercenary").getPosition(), engine::Vec2(168, 424));
    driver.press("RoleList/#1");
    EXPECT_EQ(countNamed("CurrentMercenary", "frame"), 8u);
    EXPECT_EQ(driver.get("CurrentMercenary/merc#0").getPosition(), engine::Vec2(140, 28));
    EXPECT_FLOAT_EQ(driver.get("CurrentMercenary/merc#0").getScale(), 1.4f);
    EXPECT_FLOAT_EQ(driver.get("CurrentMercenary/merc#0/cursor").getScale(), 0.9f);
    // The index in brackets counts namesakes from 0, so frame[7] is the eighth and last one, at x
    // 140 + 56 * 7 = 532.
    EXPECT_EQ(driver.get("CurrentMercenary/frame[7]").getPosition(),
              engine::Vec2(140 + 56 * 7, 28));
}

TEST_F(Mercenaries, SixHireableTypesBringTheArrowThatScrollsToTheEnd) {
    const int five = classHiring(5);
    const int six = classHiring(6);
    ASSERT_NE(five, -1);
    ASSERT_NE(six, -1);
    emptyArmy(0);
    addCommander(0, five);
    addCommander(1, six);
    openEditor();
    EXPECT_EQ(driver.find("mercRight"), nullptr);
    driver.press("RoleList/#1");
    auto& list = driver.getAs<engine::ScrollView>("MercenaryList");
    // Six cards of 102 make 612, wider than the view of 540; five make 510 and fit, so the first
    // commander gets no arrow.
    EXPECT_EQ(list.getInnerContainerSize().width, 6 * 102);
    EXPECT_EQ(driver.get("mercRight").getPosition(), engine::Vec2(704, 396));
    EXPECT_EQ(driver.get("mercRight").getLocalZOrder(), 20);
    EXPECT_FLOAT_EQ(driver.get("mercRight").getScale(), 0.5f);
    driver.press("mercRight");
    driver.runFor(0.1);
    // The right end of the list is at 540 - 612 = -72.
    EXPECT_EQ(list.getInnerContainerPosition().x, 540 - 6 * 102);
    // Going back to the commander with five types has to remove the arrow again, not merely leave
    // it unused.
    driver.press("RoleList/#0");
    EXPECT_EQ(driver.find("mercRight"), nullptr);
}

TEST_F(Mercenaries, HiringAndDismissingReturnTheGold) {
    loadFaction(0);
    // The gold is set after loading, which brings the faction's own gold, and before the editor
    // opens, so that the panel starts from 50000.
    ClientLogic::set_G(50000);
    openEditor();
    const int type = hireable(0).front();
    driver.press(candidate(type));
    EXPECT_EQ(driver.find("ItemInfo"), nullptr);
    EXPECT_EQ(driver.get("MercenaryFocus").getPosition(), engine::Vec2(168, 74));
    EXPECT_TRUE(cursorShown(selection()));
    EXPECT_TRUE(isOn("addMcn"));
    newEffects();

    driver.press("addMcn");
    // The candidate stays chosen after a hire, so a second press hires the same type again without
    // another choice.
    driver.press("addMcn");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kConfirmSound),
                                                      sound(GameEffect::kConfirmSound)}));
    EXPECT_EQ(troopsOf(0), (std::vector<int>{type, type}));
    EXPECT_EQ(ClientLogic::get_G(), 50000 - 2 * price(type));
    EXPECT_EQ(goldShown(), std::to_string(50000 - 2 * price(type)));
    EXPECT_TRUE(isOn("addMcn"));
    EXPECT_FALSE(isOn("removeMcn"));

    // Choosing a hired troop replaces the candidate as the selection, and the buttons switch from
    // hiring to dismissing.
    driver.press("CurrentMercenary/merc#0");
    EXPECT_TRUE(isOn("removeMcn"));
    EXPECT_FALSE(isOn("addMcn"));
    driver.press("removeMcn");
    // The last remaining troop is chosen, without its cursor; a second press dismisses it.
    EXPECT_EQ(troopsOf(0).size(), 1u);
    ASSERT_NE(selection(), nullptr);
    // The troops move up after a dismissal: the one that was second now has tag 0.
    EXPECT_EQ(selection()->getTag(), 0);
    EXPECT_FALSE(cursorShown(selection()));
    EXPECT_TRUE(isOn("removeMcn"));
    driver.press("removeMcn");
    EXPECT_TRUE(troopsOf(0).empty());
    EXPECT_EQ(selection(), nullptr);
    EXPECT_FALSE(isOn("removeMcn"));
    EXPECT_FALSE(isOn("addMcn"));
    // Two hires and two dismissals at the same full price cancel out, so the gold is back at its
    // start.
    EXPECT_EQ(ClientLogic::get_G(), 50000);
    EXPECT_FALSE(client.inputLocked);
}

TEST_F(Mercenaries, ARefusedHireChangesNothing) {
    const int cls = classWithMoreTypesThanRange();
    ASSERT_NE(cls, -1);
    emptyArmy(0);
    addCommander(0, cls);
    const std::vector<int> types = hireable(0);
    const std::size_t range = static_cast<std::size_t>(GameLogic::cmdBasePty(cls, "rng"));
    openEditor();

    // Too little gold.
    ClientLogic::set_G(price(types[0]) - 1);
    driver.press(candidate(types[0]));
    newEffects();
    driver.press("addMcn");
    // The confirm sound answers the press itself and the refused sound follows from the failed
    // check; under an open question only the first is heard.
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kConfirmSound),
                                                      sound(GameEffect::kRefusedSound)}));
    EXPECT_TRUE(troopsOf(0).empty());
    EXPECT_EQ(ClientLogic::get_G(), price(types[0]) - 1);

    // One distinct type more than the range.
    ClientLogic::set_G(1000000);
    // The troops go straight into the model, one of each of the first range types, so the next
    // type is the first one too many.
    for (std::size_t i = 0; i < range; ++i) addTroop(0, types[i]);
    driver.press(candidate(types[range]));
    newEffects();
    driver.press("addMcn");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kConfirmSound),
                                                      sound(GameEffect::kRefusedSound)}));
    EXPECT_EQ(troopsOf(0).size(), range);
    EXPECT_EQ(ClientLogic::get_G(), 1000000);
    EXPECT_FALSE(client.inputLocked);

    // Every slot filled with one type.
    client.editTroops.clear();
    const int cap = GameLogic::getMaxMercCount(GameLogic::getMaxRNG(cls, 99));
    // A single type repeated keeps the number of distinct types at one, and the gold is still
    // 1000000, so only the full squad can cause this refusal.
    for (int i = 0; i < cap; ++i) addTroop(0, types[0]);
    driver.press(candidate(types[0]));
    newEffects();
    driver.press("addMcn");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kConfirmSound),
                                                      sound(GameEffect::kRefusedSound)}));
    EXPECT_EQ(troopsOf(0), std::vector<int>(static_cast<std::size_t>(cap), types[0]));
    EXPECT_EQ(ClientLogic::get_G(), 1000000);
    EXPECT_FALSE(client.inputLocked);
}

TEST_F(Mercenaries, WhileAQuestionIsOpenHireAndDismissOnlySound) {
    loadFaction(0);
    ClientLogic::set_G(50000);
    // One troop is in the squad before the editor opens, so the dismissal below has something to
    // act on even though the hire must not go through.
    addTroop(0, hireable(0).front());
    openEditor();
    driver.press(candidate(hireable(0).front()));
    pressCommand("home");
    newEffects();
    driver.press("addMcn");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kConfirmSound)});
    // Answering no closes the question, which is needed before the hired troop can be chosen.
    driver.press("questionDialog/dialogNo");
    driver.press("CurrentMercenary/merc#0");
    pressCommand("home");
    newEffects();
    driver.press("removeMcn");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCancelSound)});
    EXPECT_EQ(troopsOf(0).size(), 1u);
    EXPECT_EQ(ClientLogic::get_G(), 50000);
    // The second question is still open here, and the input stays locked for as long as it is.
    EXPECT_TRUE(client.inputLocked);
}

TEST_F(Mercenaries, ADismissalIsRefundedWholeOrRefused) {
    loadFaction(0);
    const int type = hireable(0).front();
    addTroop(0, type);
    // One gold too much: adding the refund would give INT_MAX + 1. The subtraction comes first so
    // that the expression itself does not overflow.
    ClientLogic::set_G(INT_MAX - price(type) + 1);
    openEditor();
    driver.press("CurrentMercenary/merc#0");
    newEffects();
    driver.press("removeMcn");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kCancelSound),
                                                      sound(GameEffect::kRefusedSound)}));
    EXPECT_EQ(troopsOf(0), std::vector<int>{type});
    EXPECT_EQ(ClientLogic::get_G(), INT_MAX - price(type) + 1);
    EXPECT_EQ(goldShown(), std::to_string(INT_MAX - price(type) + 1));
    // The refused troop stays chosen, which lets the press below try again without choosing it
    // anew.
    EXPECT_TRUE(isOn("removeMcn"));
    EXPECT_FALSE(client.inputLocked);

    // With one gold less the refund lands exactly on INT_MAX, the largest amount that must still
    // be accepted.
    ClientLogic::set_G(INT_MAX - price(type));
    driver.press("removeMcn");
    EXPECT_TRUE(troopsOf(0).empty());
    EXPECT_EQ(ClientLogic::get_G(), INT_MAX);
}
