// The shop and selling: the rows on sale, what the open shop hides, buying and selling with
// their questions above 10000, and the price of a stock entry.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

namespace {

constexpr int kArmor = 1;
constexpr int kOrnament = 2;

// The shop's rows are the unnamed children; each shows its item's picture "img".
std::vector<std::string> rowPictures(const engine::Node& shop) {
    std::vector<std::string> out;
    for (const auto& child : shop.getChildren()) {
        if (!child->getName().empty()) continue;
        auto img = child->getChildByName<engine::ImageView>("img");
        out.push_back(img ? img->getPicture().name : "");
    }
    return out;
}

} // namespace

class Shop : public EditorTest {
protected:
    // An army of one generic commander with the gold, the editor open.
    void openWith(int gold) {
        emptyArmy(gold);
        addCommander(0, 132);
        openEditor();
    }
    void openShop() {
        pressCommand("trade");
        newEffects();
    }
    // The shop's lowest rows, the armor, brought into view.
    void showArmorRows() {
        driver.press("arrowShop");
        driver.runFor(0.1);
    }
    std::size_t pulses() const { return driver.get("grossG/grossG").getNumberOfRunningActions(); }
};

TEST_F(Shop, ListsThePricedItemsArmorFirstFromTheBottomAndHidesThePanels) {
    setPrice(kArmor, 2, 0);
    openWith(0);
    pressCommand("trade");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(35), sound(34)}));
    EXPECT_FALSE(client.inputLocked);

    engine::Node& shop = driver.get("shop");
    EXPECT_EQ(shop.getPosition(), engine::Vec2(168, 72));
    EXPECT_EQ(shop.getLocalZOrder(), 20);
    const std::vector<std::string> pictures = rowPictures(shop);
    ASSERT_EQ(pictures.size(), 5u + 17u + 16u);
    EXPECT_EQ(pictures[0], "ar0.gif");
    EXPECT_EQ(pictures[2], "ar3.gif");
    EXPECT_EQ(pictures[5], "wp8.gif");
    EXPECT_EQ(pictures.back(), "om15.gif");
    EXPECT_EQ(countNamed("shop", "buyItem"), pictures.size());
    EXPECT_EQ(driver.get("shop/buyItem[3]").getPosition(), engine::Vec2(28, 64 * 3 + 32));
    EXPECT_EQ(driver.get("shop/[3]").getPosition(), engine::Vec2(56, 64 * 3));
    EXPECT_EQ(driver.getAs<engine::ScrollView>("shop").getInnerContainerSize().height,
              64 * pictures.size());
    engine::Node& arrow = driver.get("arrowShop");
    EXPECT_EQ(arrow.getPosition(), engine::Vec2(444, 64));
    EXPECT_EQ(arrow.getRotation(), 90);

    for (const char* name : {"MercenaryList", "CurrentMercenary", "addMcn", "removeMcn", "addIt",
                             "removeIt", "sellIt", "RoleItem", "ItemInfo"}) {
        EXPECT_FALSE(driver.get(name).isVisible()) << name;
    }
    EXPECT_TRUE(driver.get("WeaponList").isVisible());
    pressCommand("trade");
    EXPECT_EQ(driver.find("shop"), nullptr);
    EXPECT_EQ(driver.find("arrowShop"), nullptr);
    EXPECT_TRUE(driver.get("RoleItem").isVisible());
}

TEST_F(Shop, TheTroopArrowHidesWithTheShopAndComesBackOnlyIfItWasThere) {
    const int six = classHiring(6);
    const int five = classHiring(5);
    ASSERT_NE(six, -1);
    ASSERT_NE(five, -1);
    emptyArmy(0);
    addCommander(0, six);
    addCommander(1, five);
    openEditor();
    openShop();
    EXPECT_FALSE(driver.get("mercRight").isVisible());
    pressCommand("trade");
    EXPECT_TRUE(driver.get("mercRight").isVisible());

    driver.press("RoleList/#1");
    EXPECT_EQ(driver.find("mercRight"), nullptr);
    openShop();
    pressCommand("trade");
    EXPECT_EQ(driver.find("mercRight"), nullptr);
}

TEST_F(Shop, StockArrowsStayHiddenWhileTheShopIsOpen) {
    emptyArmy(5000);
    addCommander(0, 132);
    for (int key = 0; key < 10; ++key) client.weaponStock[key] = 8 + key;
    for (int key = 0; key < 9; ++key) client.armorStock[key] = key % 6;
    openEditor();
    ASSERT_TRUE(driver.get("WPRight").isVisible());
    ASSERT_EQ(driver.find("ARRight"), nullptr);
    openShop();
    EXPECT_FALSE(driver.get("WPRight").isVisible());

    // The tenth armor brings its arrow, which must not stand over the shop's rows.
    showArmorRows();
    driver.press("shop/buyItem[0]");
    ASSERT_EQ(client.armorStock.size(), 10u);
    EXPECT_FALSE(driver.get("ARRight").isVisible());
    auto& armor = driver.getAs<engine::ScrollView>("ArmorList");
    driver.tap(704, 228);
    driver.runFor(0.1);
    EXPECT_EQ(armor.getInnerContainerPosition().x, 0);

    pressCommand("trade");
    EXPECT_TRUE(driver.get("WPRight").isVisible());
    driver.press("ARRight");
    driver.runFor(0.1);
    EXPECT_EQ(armor.getInnerContainerPosition().x, 528 - 560);
}

TEST_F(Shop, UpTo10000BuysAtOnceAndAboveAsksFirst) {
    setPrice(kArmor, 0, 10000);
    setPrice(kArmor, 1, 10001);
    emptyArmy(30000);
    addCommander(0, 132);
    client.weaponStock[0] = 16;
    openEditor();
    // A stock item chosen before the shop opens is no longer chosen once something is bought.
    driver.press("WeaponList/Weapon#0");
    ASSERT_NE(selection(), nullptr);
    openShop();
    showArmorRows();
    newEffects();

    driver.press("shop/buyItem[0]");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(38)});
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(ClientLogic::get_G(), 20000);
    EXPECT_EQ(goldShown(), "20000");
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}}));
    EXPECT_EQ(countNamed("ArmorList", ConfigScene::kArmorItem), 1u);
    EXPECT_EQ(pulses(), 1u);

    driver.press("shop/buyItem[1]");
    EXPECT_TRUE(client.inputLocked);
    const std::string name = GameEffect::getItemName(kArmor, 1, 1, 0);
    EXPECT_EQ(questionText(), GameEffect::getQuestion(1) + " " + name + "?");
    EXPECT_EQ(ClientLogic::get_G(), 20000);

    // While the question is open every buy button refuses, and "home" does nothing.
    newEffects();
    driver.press("shop/buyItem[2]");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(0)});
    pressCommand("home");
    EXPECT_EQ(newEffects(), std::vector<std::string>{});

    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(35)});
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    EXPECT_FALSE(client.inputLocked);
    EXPECT_EQ(ClientLogic::get_G(), 20000);
    EXPECT_EQ(client.armorStock.size(), 1u);

    driver.press("shop/buyItem[1]");
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(38)});
    EXPECT_EQ(ClientLogic::get_G(), 20000 - 10001);
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}, {1, 1}}));
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    EXPECT_FALSE(client.inputLocked);
}

TEST_F(Shop, TooLittleGoldRefusesTheBuy) {
    openWith(1199);
    openShop();
    showArmorRows();
    newEffects();
    driver.press("shop/buyItem[0]"); // Chain Mail, 1200
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(0)});
    EXPECT_EQ(ClientLogic::get_G(), 1199);
    EXPECT_TRUE(client.armorStock.empty());
    // Gold of exactly the price buys it.
    ClientLogic::set_G(1200);
    driver.press("shop/buyItem[0]");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(38)});
    EXPECT_EQ(ClientLogic::get_G(), 0);
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}}));
}

TEST_F(Shop, OrnamentsPulseTheGoldAlsoWhenTheQuestionOpens) {
    setPrice(kOrnament, 15, 12000);
    openWith(50000);
    openShop();
    const std::size_t last = countNamed("shop", "buyItem") - 1;
    driver.press("shop/buyItem[" + std::to_string(last - 1) + "]"); // Buckler, 700
    EXPECT_EQ(pulses(), 2u);
    driver.runFor(1);
    driver.press("shop/buyItem[" + std::to_string(last) + "]");
    EXPECT_EQ(pulses(), 1u);
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(pulses(), 2u);
    EXPECT_EQ(ids(client.ornamentStock), (std::vector<int>{14, 15}));
    EXPECT_EQ(ClientLogic::get_G(), 50000 - 700 - 12000);
}

TEST_F(Shop, SellingPaysTheFullPriceAndAsksAbove10000) {
    setPrice(kArmor, 0, 10000);
    setPrice(kArmor, 1, 10001);
    setPrice(kArmor, 2, 0);
    emptyArmy(500);
    addCommander(0, 132);
    client.armorStock = {{0, 0}, {1, 1}, {2, 2}};
    openEditor();

    // Priced 0: refused and kept.
    driver.press("ArmorList/Armor#2");
    newEffects();
    driver.press("sellIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(0)});
    EXPECT_EQ(client.armorStock.size(), 3u);
    EXPECT_FALSE(client.inputLocked);

    driver.press("ArmorList/Armor#0");
    driver.press("sellIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(64)});
    EXPECT_EQ(ClientLogic::get_G(), 10500);
    EXPECT_EQ(goldShown(), "10500");
    EXPECT_EQ(selection(), nullptr);
    for (const char* button : {"addIt", "removeIt", "sellIt"}) EXPECT_FALSE(isOn(button));

    driver.press("ArmorList/Armor#1");
    driver.press("sellIt");
    EXPECT_EQ(questionText(), GameEffect::getQuestion(2));
    EXPECT_TRUE(client.inputLocked);
    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(ClientLogic::get_G(), 10500);
    EXPECT_EQ(client.armorStock.count(1), 1u);
    EXPECT_FALSE(client.inputLocked);

    driver.press("ArmorList/Armor#1");
    driver.press("sellIt");
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(ClientLogic::get_G(), 20501);
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{2, 2}}));
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    EXPECT_FALSE(client.inputLocked);
}

TEST_F(Shop, BuyingAndSellingBackLeavesTheGold) {
    openWith(5000);
    openShop();
    showArmorRows();
    driver.press("shop/buyItem[0]");
    pressCommand("trade");
    driver.press("ArmorList/Armor#0");
    driver.press("sellIt");
    EXPECT_EQ(ClientLogic::get_G(), 5000);
    EXPECT_TRUE(client.armorStock.empty());
}

TEST_F(Shop, SellingAHiredTroopIsRefused) {
    loadFaction(0);
    addTroop(0, hireable(0).front());
    client.armorStock[0] = 0;
    openEditor();
    driver.press("ArmorList/Armor#0");
    driver.press("CurrentMercenary/merc#0");
    EXPECT_TRUE(isOn("sellIt"));
    const int gold = ClientLogic::get_G();
    newEffects();
    driver.press("sellIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(0)});
    EXPECT_EQ(ClientLogic::get_G(), gold);
    EXPECT_EQ(troopsOf(0).size(), 1u);
    EXPECT_EQ(client.armorStock.size(), 1u);
}

TEST_F(Shop, AStockEntryIsPricedByItsKindText) {
    client.weaponStock = {{3, 9}};
    client.armorStock = {{0, 5}};
    client.ornamentStock = {{7, 14}};
    const struct {
        const char* kind;
        int key;
        float price;
    } cases[] = {
        {"Weapon", 3, static_cast<float>(ClientLogic::getCost(0, 9))},
        {"Armor", 0, static_cast<float>(ClientLogic::getCost(1, 5))},
        {"Ornament", 7, static_cast<float>(ClientLogic::getCost(2, 14))},
        {"Weapon", 4, 0},
        {"merc", 0, 0},
        {"RoleWP", 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigScene::getItemCost(c.kind, c.key), c.price) << c.kind << " " << c.key;
    }
    EXPECT_EQ(client.weaponStock.size(), 1u);
}
