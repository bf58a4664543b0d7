// Inventory and equipment: the three stock lists with their arrows, the equipped-item slots,
// the item panel, equipping and taking off.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "engine/director.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

namespace {

// The first class that may not use the weapon and one that may, or -1.
int classUsing(int weapon, bool usable) {
    for (int cls = 100; cls <= 214; ++cls) {
        // An id whose "num" reads -1 is skipped; otherwise a gap in the numbering could pass for a
        // class that may not use the weapon.
        if (GameLogic::cmdBasePty(cls, "num") == -1) continue;
        if (GameLogic::canUseWP(cls, weapon) == usable) return cls;
    }
    return -1;
}

} // namespace

using Inventory = EditorTest;

TEST_F(Inventory, TenItemsBringTheArrowThatScrollsToTheEnd) {
    emptyArmy(0);
    addCommander(0, 132);
    // Nine armors under keys 0 to 8; the codes repeat after 5, so keys 6, 7 and 8 hold armor 0, 1
    // and 2 again. The list has to show an entry per key, not per code.
    for (int key = 0; key < 9; ++key) client.armorStock[key] = key % 6;
    for (int key = 0; key < 10; ++key) client.ornamentStock[key] = key;
    openEditor();
    EXPECT_EQ(driver.find("ARRight"), nullptr);
    EXPECT_EQ(driver.find("WPRight"), nullptr);
    EXPECT_EQ(countNamed("ArmorList", ConfigScene::kArmorItem), 9u);
    EXPECT_EQ(driver.get("ArmorList/Armor#8").getPosition(), engine::Vec2(28 + 56 * 8, 28));
    EXPECT_EQ(driver.get("OMRight").getPosition(), engine::Vec2(704, 172));
    auto& list = driver.getAs<engine::ScrollView>("OrnamentList");
    EXPECT_EQ(list.getPosition(), engine::Vec2(168, 130));
    driver.press("OMRight");
    driver.runFor(0.1);
    // Ten items of 56 make 560 against a view of 528, so the end of the list lies at -32. Nine
    // items make 504 and fit, which is why the armor list has no arrow.
    EXPECT_EQ(list.getInnerContainerPosition().x, 528 - 560);
}

TEST_F(Inventory, AnUnusableItemIsGreyAndCanOnlyBeSold) {
    const int cls = classUsing(9, false);
    ASSERT_NE(cls, -1);
    emptyArmy(0);
    addCommander(0, cls);
    client.weaponStock[0] = 9;
    openEditor();
    engine::Node& item = driver.get("WeaponList/Weapon#0");
    EXPECT_EQ(item.getColor(), engine::Color3B(166, 166, 166));
    driver.press("WeaponList/Weapon#0");
    EXPECT_TRUE(isOn("sellIt"));
    EXPECT_FALSE(isOn("addIt"));
    EXPECT_TRUE(cursorShown(&item));
    auto& panel = driver.getAs<engine::Layout>("ItemInfo");
    EXPECT_EQ(panel.getBackGroundImage().name, "frame4.png");
    EXPECT_NE(panel.getChildByName("img"), nullptr);
}

TEST_F(Inventory, ANaturalWeaponIsLostForGoodWhenAStockWeaponIsTakenOff) {
    const int cls = classUsing(16, true);
    ASSERT_NE(cls, -1);
    emptyArmy(0);
    // Weapon 3 is a natural weapon: the commander has it, yet the slot must not draw it as
    // equipped.
    addCommander(0, cls)["wp"] = 3;
    // A stock widget's number is its key, so this one is Weapon#4 although it holds weapon 16. An
    // equipped widget carries the item's code instead, hence RoleWP#16 further down.
    client.weaponStock[4] = 16;
    openEditor();
    EXPECT_EQ(countNamed("RoleItem", ConfigScene::kEquippedWeapon), 0u);
    driver.press("WeaponList/Weapon#4");
    EXPECT_TRUE(isOn("addIt"));
    newEffects();
    driver.press("addIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kConfirmSound)});
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 16);
    // Weapon 16 has left the stock and the natural weapon 3 has not taken its place there.
    EXPECT_TRUE(client.weaponStock.empty());
    EXPECT_EQ(selection(), nullptr);
    for (const char* button : {"addIt", "removeIt", "sellIt"}) EXPECT_FALSE(isOn(button));
    // The derived attack has to be recomputed on equipping: the class's base value plus the power
    // of weapon 16, with nothing left over from weapon 3.
    EXPECT_EQ(client.editCommanders.at(0).at("at_c"),
              GameLogic::cmdBasePty(cls, "at") + GameLogic::getWeaponPow(16));

    driver.press("RoleItem/RoleWP#16");
    EXPECT_TRUE(isOn("removeIt"));
    EXPECT_FALSE(isOn("sellIt"));
    driver.press("removeIt");
    // 99 marks the empty weapon slot; the 3 that was there at the start does not come back.
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 99);
    // The first item into an empty stock takes key 0.
    EXPECT_EQ(client.weaponStock, (std::map<int, int>{{0, 16}}));
    EXPECT_EQ(countNamed("RoleItem", ConfigScene::kEquippedWeapon), 0u);
    EXPECT_EQ(countNamed("RoleItem", "frameWP"), 1u);
    EXPECT_FALSE(client.inputLocked);
}

// Weapon 7 is the last natural weapon, which the weapon slot does not show; 8 is the first
// real one.
TEST_F(Inventory, TheWeaponSlotShowsRealWeaponsFrom8) {
    emptyArmy(0);
    addCommander(0, 132)["wp"] = 7;
    addCommander(1, 132)["wp"] = 8;
    openEditor();
    EXPECT_EQ(countNamed("RoleItem", ConfigScene::kEquippedWeapon), 0u);
    // The editor opens on the commander in slot 0, so the one with weapon 8 has to be chosen
    // before its slot can be checked.
    driver.press("RoleList/#1");
    EXPECT_EQ(countNamed("RoleItem", ConfigScene::kEquippedWeapon), 1u);
    EXPECT_FLOAT_EQ(driver.get("RoleItem/RoleWP#8").getScale(), 3);
    // The cursor is a child of the icon and inherits its scale, so 0.4 under 3 is drawn at 1.2.
    EXPECT_FLOAT_EQ(driver.get("RoleItem/RoleWP#8/cursor").getScale(), 0.4f);
}

TEST_F(Inventory, ArmorOverArmorGoesToTheRightEndOfTheList) {
    emptyArmy(0);
    addCommander(0, 132)["ar"] = 5;
    // The keys have a gap at 1, and the item under key 2 is armor 0, a real armor that must not be
    // mistaken for an empty slot.
    client.armorStock = {{0, 3}, {2, 0}, {3, 1}};
    openEditor();
    driver.press("ArmorList/Armor#2");
    driver.press("addIt");
    EXPECT_EQ(client.editCommanders.at(0).at("ar"), 0);
    // The armor taken off gets the highest remaining key plus one, 3 + 1 = 4. Neither the gap at 1
    // nor the key 2 just freed is reused, which keeps the newcomer last in key order.
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 3}, {3, 1}, {4, 5}}));
    // Position follows the place in the list, not the key: key 4 is the third entry, so x is 28 +
    // 56 * 2 = 140.
    EXPECT_EQ(driver.get("ArmorList/Armor#4").getPosition(), engine::Vec2(28 + 56 * 2, 28));
    EXPECT_EQ(driver.get("RoleItem/RoleAR#0").getPosition(), engine::Vec2(84, 28));
}

TEST_F(Inventory, LosingOrnamentSixDismissesTheTroopsBeyondTheNewLimit) {
    const int cls = classWithRange(2);
    ASSERT_NE(cls, -1);
    // Both ways of losing the ornament, taking it off and fitting another over it, have to dismiss
    // the same troops and pay the same refund.
    for (const bool replace : {false, true}) {
        emptyArmy(100);
        addCommander(0, cls)["om"] = 6;
        for (int i = 0; i < 6; ++i) addTroop(0, 1);
        client.ornamentStock[0] = 9;
        ConfigScene* layer = openEditor();
        ASSERT_EQ(countNamed("CurrentMercenary", "frame"), 6u);
        if (replace) {
            driver.press("OrnamentList/Ornament#0");
            driver.press("addIt");
            EXPECT_EQ(ids(client.ornamentStock), std::vector<int>{6});
        } else {
            driver.press("RoleItem/RoleOM#6");
            driver.press("removeIt");
            // Ornament 9 stays under key 0 and the returned 6 is stored behind it, so key order
            // gives 9, then 6.
            EXPECT_EQ(ids(client.ornamentStock), (std::vector<int>{9, 6}));
        }
        EXPECT_EQ(troopsOf(0).size(), 4u) << replace;
        // Ornament 6 allowed six troops and range 2 alone allows four, so two are dismissed, each
        // refunded at its full cost.
        const int refund = 2 * GameLogic::trpBasePty(1, "cost");
        EXPECT_EQ(ClientLogic::get_G(), 100 + refund);
        EXPECT_EQ(goldShown(), std::to_string(100 + refund));
        EXPECT_EQ(countNamed("CurrentMercenary", "frame"), 4u);
        EXPECT_EQ(countNamed("CurrentMercenary", ConfigScene::kHiredTroop), 4u);
        EXPECT_EQ(client.editCommanders.at(0).at("rng_c"), 2);
        ASSERT_NE(layer, nullptr);
        engine::Director::getInstance()->popScene();
        driver.step();
    }
}

TEST_F(Inventory, WhileAQuestionIsOpenEquipAndUnequipOnlySound) {
    emptyArmy(0);
    addCommander(0, 132)["ar"] = 5;
    client.armorStock[0] = 3;
    openEditor();
    // The item is chosen before the question opens, because a choice made under an open question
    // is not taken. Below, the fitted armor is chosen only after the question is answered, for the
    // same reason.
    driver.press("ArmorList/Armor#0");
    pressCommand("home");
    newEffects();
    driver.press("addIt");
    // One sound and no refusal: the button still answers the press, but the model has to stay as
    // it was.
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kConfirmSound)});
    driver.press("questionDialog/dialogNo");
    driver.press("RoleItem/RoleAR#5");
    pressCommand("home");
    newEffects();
    driver.press("removeIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCancelSound)});
    EXPECT_EQ(client.editCommanders.at(0).at("ar"), 5);
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 3}}));
}
