// The roster, the commander card, the gold panel, choosing a commander and the class change.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "engine/director.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

#include <algorithm>

namespace {

// The texts of the card, wherever they hang in it.
void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
    // The node itself is tested before its children, so a Text passed as the root counts too;
    // other node types fail the cast and are only walked through.
    if (auto text = dynamic_cast<const engine::Text*>(node)) out.push_back(text->getString());
    for (const auto& child : node->getChildren()) collectTexts(child.get(), out);
}

// Compares whole strings: "LV10" matches only a text that reads exactly that, not one that
// contains it.
bool cardShows(const engine::Node& card, const std::string& text) {
    std::vector<std::string> texts;
    collectTexts(&card, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

using Roster = EditorTest;

TEST_F(Roster, ScrollsOverAllTilesButNeverLessThanElevenTiles) {
    // A tile is 72 wide, so 13 tiles give 936. Five would give 360 and get the floor of 11 * 72 =
    // 792 instead; the case with 11 sits exactly on that floor.
    for (const auto& [count, width] : {std::pair{13, 936.0f}, {5, 792.0f}, {11, 792.0f}}) {
        emptyArmy(0);
        for (int slot = 0; slot < count; ++slot) addCommander(slot, 132);
        ConfigScene::showRoleList(openEditor());
        auto& roster = driver.getAs<engine::ScrollView>("RoleList");
        EXPECT_EQ(roster.getInnerContainerSize().width, width) << count;
        EXPECT_EQ(roster.getChildrenCount(), static_cast<std::size_t>(count));
        // No case has fewer than five tiles, so tile #4 exists in each; it stands at x = 288 even
        // where the list is wider than its tiles.
        EXPECT_EQ(driver.get("RoleList/#4").getPosition(), engine::Vec2(4 * 72, 0));
        // The editor is popped and a step run before the next army is set up, so the next round
        // opens a new editor.
        engine::Director::getInstance()->popScene();
        driver.step();
    }
}

TEST_F(Roster, TouchingATileChoosesItsCommander) {
    loadFaction(0);
    ClientLogic::set_G(50000);
    // A weapon put on the fourth commander after its values were computed: its attack is
    // stale until its tile is touched.
    client.editCommanders.at(3)["wp"] = 16;
    // The attack to expect is the base value plus the power of weapon 16. The assertion below
    // makes sure that the stored at_c differs from it, or the check after the touch would pass
    // without any recomputing.
    const int attack = client.editCommanders.at(3).at("at") + GameLogic::getWeaponPow(16);
    ASSERT_NE(client.editCommanders.at(3).at("at_c"), attack);
    openEditor();
    ASSERT_FALSE(hireable(0).empty());
    ASSERT_FALSE(hireable(3).empty());
    // A troop type and a stock item selected on the first commander.
    driver.press(candidate(hireable(0).front()));
    EXPECT_TRUE(isOn("addMcn"));
    // Choosing another tile rebuilds the panels and may drop this node; the counted reference
    // keeps it alive so that its cursor can still be read afterwards.
    engine::RefPtr<engine::Node> picked(selection());
    ASSERT_NE(picked, nullptr);
    // Takes the sounds made so far out of the record, so the next call returns just those of the
    // touch.
    newEffects();

    driver.press("RoleList/#3");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kChooseSound)});
    EXPECT_EQ(chosenSlot(), 3);
    EXPECT_TRUE(cursorShown(&driver.get("RoleList/#3")));
    EXPECT_FALSE(cursorShown(&driver.get("RoleList/#0")));
    EXPECT_EQ(selection(), nullptr);
    EXPECT_FALSE(cursorShown(picked.get()));
    for (const char* button : {"addMcn", "removeMcn", "addIt", "removeIt"}) {
        EXPECT_FALSE(isOn(button)) << button;
    }
    EXPECT_TRUE(cardShows(driver.get("RoleInfo"),
                          GameEffect::getCommanderName(client.editCommanders.at(3).at("num"))));
    // The commander's current values are recomputed for the card.
    EXPECT_EQ(client.editCommanders.at(3).at("at_c"), attack);

    // The chosen tile again rebuilds its panels and clears the selection.
    driver.press(candidate(hireable(3).front()));
    ASSERT_NE(selection(), nullptr);
    driver.press("RoleList/#3");
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(chosenSlot(), 3);
}

TEST_F(Roster, TouchingATileClosesTheShopAndBringsBackWhatItHid) {
    loadFaction(0);
    openEditor();
    pressCommand("trade");
    ASSERT_NE(driver.find("shop"), nullptr);
    EXPECT_FALSE(driver.get("CurrentMercenary").isVisible());
    driver.press("RoleList/#1");
    EXPECT_EQ(driver.find("shop"), nullptr);
    EXPECT_EQ(driver.find("arrowShop"), nullptr);
    for (const char* name : {"MercenaryList", "CurrentMercenary", "addMcn", "removeMcn", "addIt",
                             "removeIt", "sellIt", "RoleItem", "ItemInfo"}) {
        EXPECT_TRUE(driver.get(name).isVisible()) << name;
    }
}

TEST_F(Roster, WhileAQuestionIsOpenTilesDoNothing) {
    loadFaction(0);
    openEditor();
    // "home" opens a question, and the tile then gives neither a choice nor a refusal sound.
    pressCommand("home");
    newEffects();
    driver.press("RoleList/#1");
    EXPECT_EQ(chosenSlot(), 0);
    EXPECT_EQ(newEffects(), std::vector<std::string>{});
}

TEST_F(Roster, TheGoldPanelShowsTheGoldAndPulses) {
    loadFaction(0);
    ClientLogic::set_G(4321);
    openEditor();
    auto& text = driver.getAs<engine::Text>("grossG/grossG");
    EXPECT_EQ(text.getString(), "4321");
    EXPECT_EQ(text.getPosition(), engine::Vec2(108, 24));
    EXPECT_EQ(driver.get("grossG").getPosition(), engine::Vec2(0, 72));
    ClientLogic::set_G(99);
    // The text reference taken above is read again after the redraw, so the panel has to update
    // that node in place; the count rules out a second panel beside it.
    ConfigScene::showGold(editor());
    EXPECT_EQ(text.getString(), "99");
    EXPECT_EQ(countNamed("layer", "grossG"), 1u);

    ConfigScene::pulseGold(editor());
    // The pulse takes 0.2 seconds up to 1.6 and another 0.2 back to 1.0, so the two reads fall on
    // its peak and its end.
    driver.runFor(0.2);
    EXPECT_FLOAT_EQ(text.getScale(), 1.6f);
    driver.runFor(0.2);
    EXPECT_FLOAT_EQ(text.getScale(), 1.0f);
}

TEST_F(Roster, ChangeRefusesACommanderWithoutHero) {
    loadFaction(3);
    openEditor();
    driver.press("RoleList/#3"); // class 132, no hero
    newEffects();
    // A copy, not a reference, so that the comparison below would notice a property changed by the
    // refused command.
    const UnitProps before = client.editCommanders.at(3);
    pressCommand("change");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kCommandSound),
                                                      sound(GameEffect::kRefusedSound)}));
    EXPECT_EQ(client.editCommanders.at(3), before);
    EXPECT_FALSE(client.inputLocked);
}

TEST_F(Roster, ChangeMovesAHeroToItsNextClassAndEmptiesItsSquadAndSlots) {
    emptyArmy(10000);
    UnitProps& hero = addCommander(0, 149, 501);
    hero["wp"] = 12;
    // Armor 0 is a real item, not an empty slot: it shows as equipped and later lands in the
    // stock.
    hero["ar"] = 0;
    hero["om"] = 9;
    addTroop(0, 1);
    const int refund = GameLogic::trpBasePty(1, "cost");
    client.weaponStock[0] = 16;
    openEditor();
    ASSERT_EQ(countNamed("RoleItem", ConfigScene::kEquippedArmor), 1u);
    // A stock weapon chosen before the change stays chosen, with selling on, and the rebuilt
    // list shows it chosen.
    driver.press("WeaponList/Weapon#0");
    ASSERT_NE(selection(), nullptr);
    ASSERT_TRUE(isOn("sellIt"));
    newEffects();

    pressCommand("change");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCommandSound)});
    // The list has been rebuilt, so the selection has to point at the new node of entry 0 and not
    // at the item pressed before the change.
    EXPECT_EQ(selection(), &driver.get("WeaponList/Weapon#0"));
    EXPECT_TRUE(cursorShown(selection()));
    EXPECT_TRUE(isOn("sellIt"));
    const UnitProps& now = client.editCommanders.at(0);
    EXPECT_EQ(now.at("num"), 153);
    EXPECT_EQ(now.at("lv"), 10);
    EXPECT_EQ(now.at("role"), 501);
    EXPECT_TRUE(troopsOf(0).empty());
    EXPECT_EQ(ClientLogic::get_G(), 10000 + refund);
    EXPECT_EQ(goldShown(), std::to_string(10000 + refund));
    // The weapon taken off, 12, gets an entry after the stocked 16, so entry 0 and the choice on
    // it keep their meaning.
    EXPECT_EQ(ids(client.weaponStock), (std::vector<int>{16, 12}));
    EXPECT_EQ(ids(client.armorStock), std::vector<int>{0});
    EXPECT_EQ(ids(client.ornamentStock), std::vector<int>{9});
    EXPECT_EQ(countNamed("WeaponList", ConfigScene::kWeaponItem), 2u);
    EXPECT_EQ(countNamed("RoleItem", ConfigScene::kEquippedArmor), 0u);
    EXPECT_EQ(countNamed("CurrentMercenary", ConfigScene::kHiredTroop), 0u);
    EXPECT_TRUE(cardShows(driver.get("RoleInfo"), GameEffect::getCommanderName(153)));
    EXPECT_TRUE(cardShows(driver.get("RoleInfo"), "LV10"));
    // The card's command corrections carry the level, as after choosing the tile.
    const std::pair<int, int> ad = GameLogic::getReviseAD(153, 99, 99, 10);
    EXPECT_EQ(now.at("a_c"), ad.first);
    EXPECT_EQ(now.at("d_c"), ad.second);
    EXPECT_FALSE(client.inputLocked);

    // Selling removes 16 and leaves 12: the kept choice still stands for entry 0, not for the
    // weapon just taken off.
    driver.press("sellIt");
    EXPECT_EQ(ids(client.weaponStock), std::vector<int>{12});
}

TEST_F(Roster, AClassChangeWhileTheShopIsOpenKeepsThePanelsUnderIt) {
    emptyArmy(0);
    addCommander(0, 149, 501);
    openEditor();
    pressCommand("trade");
    pressCommand("change");
    ASSERT_EQ(client.editCommanders.at(0).at("num"), 153);
    // The change rebuilds these panels, and the rebuilt ones have to stay hidden while the shop is
    // open.
    for (const char* name : {"MercenaryList", "CurrentMercenary", "RoleItem"}) {
        EXPECT_FALSE(driver.get(name).isVisible()) << name;
    }
    if (engine::Node* arrow = driver.find("mercRight")) {
        EXPECT_FALSE(arrow->isVisible());
    }
    // Closing the shop must show the panels as rebuilt by the change, not just those that were
    // there when it opened.
    pressCommand("trade");
    for (const char* name : {"MercenaryList", "CurrentMercenary", "RoleItem"}) {
        EXPECT_TRUE(driver.get(name).isVisible()) << name;
    }
}
