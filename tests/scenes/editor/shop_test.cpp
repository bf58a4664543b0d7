// The shop and selling: the rows on sale, what the open shop hides, buying and selling with
// their questions above 10000, and the price of a stock entry.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "engine/director.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

#include <algorithm>
#include <functional>

namespace {

// The order matters: the numbers index the prefixes in pictureOf and are passed as the kind to
// setPrice and getItemName.
constexpr int kWeapon = 0;
constexpr int kArmor = 1;
constexpr int kOrnament = 2;

// The shop's rows are the unnamed children; each shows its item's picture "img".
std::vector<std::string> rowPictures(const engine::Node& shop) {
    std::vector<std::string> out;
    for (const auto& child : shop.getChildren()) {
        // The buy buttons are children of the shop as well, but named, so this leaves only the
        // rows.
        if (!child->getName().empty()) continue;
        auto img = child->getChildByName<engine::ImageView>("img");
        // A row without a picture gives an empty entry instead of being left out, so an index in
        // the result stays the row's number, which buy() relies on.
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

    // Buys the item whose row shows the picture, dragging the shop first as a player does until
    // the row is in view; with asked, answers the question "yes".
    void buy(const std::string& picture, bool asked) {
        const std::vector<std::string> rows = rowPictures(driver.get("shop"));
        const auto row = std::find(rows.begin(), rows.end(), picture);
        // A failed ASSERT returns from this helper only, not from the calling case; the callers
        // check the stock or the list afterwards.
        ASSERT_NE(row, rows.end()) << picture;
        // Buttons and rows come in the same order, so the row's index is also the button's: with
        // armor 0 and 1 on sale, ar1 is row 1 and gives shop/buyItem[1].
        const std::string path = "shop/buyItem[" + std::to_string(row - rows.begin()) + "]";
        // whyNotPressable gives an empty text once the button can be pressed. The limit of 20
        // drags ends the loop for a button that does not get there.
        for (int drags = 0; drags < 20 && !driver.whyNotPressable(path).empty(); ++drags) {
            const engine::Node& button = driver.get(path);
            // The button's position is relative to its parent while the drag works in world
            // coordinates, so it is converted anew in each round.
            const float y = button.getParent()->convertToWorldSpace(button.getPosition()).y;
            // The distance that would bring the button to height 276, at most 300 in one drag. A
            // button at y = -524 is 800 away: the finger goes from 126 to 426, and about 500 is
            // left for the next rounds. One at y = 176 needs a single drag from 226 to 326.
            const float by = std::clamp(276 - y, -300.0f, 300.0f);
            driver.drag({400, 276 - by / 2}, {400, 276 + by / 2}, 6);
        }
        driver.press(path);
        if (asked) driver.press("questionDialog/dialogYes");
    }
    // The picture of an item in its shop row.
    static std::string pictureOf(int kind, int id) {
        const char* prefix[] = {"wp", "ar", "om"};
        return prefix[kind] + std::to_string(id) + ".gif";
    }
    // Back to the lobby, for a case that opens the editor afresh.
    void leaveEditor() {
        // The first round of a loop has no editor open yet, and popping then would take away the
        // scene below it.
        if (!editor()) return;
        engine::Director::getInstance()->popScene();
        driver.step();
    }
    // The items of the list that show their cursor.
    std::size_t cursorsIn(const std::string& list) const {
        std::size_t shown = 0;
        for (const auto& child : driver.get(list).getChildren()) shown += cursorShown(child.get());
        return shown;
    }
};

TEST_F(Shop, ListsThePricedItemsArmorFirstFromTheBottomAndHidesThePanels) {
    // A price of 0 takes armor 2 off sale, which is why row 2 shows ar3 and the armor fills only 5
    // rows.
    setPrice(kArmor, 2, 0);
    openWith(0);
    pressCommand("trade");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kCancelSound),
                                                      sound(GameEffect::kCommandSound)}));
    EXPECT_FALSE(client.inputLocked);

    engine::Node& shop = driver.get("shop");
    EXPECT_EQ(shop.getPosition(), engine::Vec2(168, 72));
    EXPECT_EQ(shop.getLocalZOrder(), 20);
    const std::vector<std::string> pictures = rowPictures(shop);
    // Armor, weapons and ornaments follow each other from the bottom up: rows 0 to 4, 5 to 21 and
    // 22 to 37.
    ASSERT_EQ(pictures.size(), 5u + 17u + 16u);
    EXPECT_EQ(pictures[0], "ar0.gif");
    EXPECT_EQ(pictures[2], "ar3.gif");
    EXPECT_EQ(pictures[5], "wp8.gif");
    EXPECT_EQ(pictures.back(), "om15.gif");
    EXPECT_EQ(countNamed("shop", "buyItem"), pictures.size());
    // Rows are 64 high and a button sits 32 above the base of its row, so row 3 starts at 192 and
    // its button is at 224. The 38 rows make an inner height of 2432.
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
    // classHiring looks up a class by its number of troop types and gives -1 when there is none.
    // Six types need the arrow, five fit without it.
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
    // Closing the shop shows hidden nodes again and must not create an arrow that was missing when
    // it opened.
    EXPECT_EQ(driver.find("mercRight"), nullptr);
}

TEST_F(Shop, StockArrowsStayHiddenWhileTheShopIsOpen) {
    emptyArmy(5000);
    addCommander(0, 132);
    // Ten weapons are one more than fits, so their arrow is there; the nine armors below have none
    // until a tenth is bought.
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
    // The tap goes by coordinates instead of by name, so a hidden arrow that still took touches
    // would give itself away by scrolling the list.
    driver.tap(704, 228);
    driver.runFor(0.1);
    EXPECT_EQ(armor.getInnerContainerPosition().x, 0);

    pressCommand("trade");
    EXPECT_TRUE(driver.get("WPRight").isVisible());
    driver.press("ARRight");
    driver.runFor(0.1);
    // The ten armors take 560 and the view 528, so the end of the list is reached at -32.
    EXPECT_EQ(armor.getInnerContainerPosition().x, 528 - 560);
}

TEST_F(Shop, UpTo10000BuysAtOnceAndAboveAsksFirst) {
    setPrice(kArmor, 0, 10000);
    setPrice(kArmor, 1, 10001);
    emptyArmy(30000);
    addCommander(0, 132);
    client.weaponStock[0] = 16;
    openEditor();
    // A weapon chosen before the shop opens stays chosen when armor is bought.
    driver.press("WeaponList/Weapon#0");
    engine::Node* weapon = selection();
    ASSERT_NE(weapon, nullptr);
    openShop();
    showArmorRows();
    newEffects();

    driver.press("shop/buyItem[0]");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kConfirmSound)});
    EXPECT_EQ(selection(), weapon);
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
    // A buy button answers with the refused sound, "home" with silence: two different responses to
    // the same lock.
    driver.press("shop/buyItem[2]");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kRefusedSound)});
    pressCommand("home");
    EXPECT_EQ(newEffects(), std::vector<std::string>{});

    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCancelSound)});
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    EXPECT_FALSE(client.inputLocked);
    EXPECT_EQ(ClientLogic::get_G(), 20000);
    EXPECT_EQ(client.armorStock.size(), 1u);

    driver.press("shop/buyItem[1]");
    driver.press("questionDialog/dialogYes");
    // The record was last read after the "no", so it also covers opening the question: only the
    // "yes" makes a sound.
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kConfirmSound)});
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
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kRefusedSound)});
    EXPECT_EQ(ClientLogic::get_G(), 1199);
    EXPECT_TRUE(client.armorStock.empty());
    // Gold of exactly the price buys it.
    ClientLogic::set_G(1200);
    // The gold changed while the shop stayed open, so the price check has to use the gold at the
    // moment of the press, not a value kept from opening.
    driver.press("shop/buyItem[0]");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kConfirmSound)});
    EXPECT_EQ(ClientLogic::get_G(), 0);
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}}));
}

TEST_F(Shop, OrnamentsPulseTheGoldAlsoWhenTheQuestionOpens) {
    setPrice(kOrnament, 15, 12000);
    openWith(50000);
    openShop();
    const std::size_t last = countNamed("shop", "buyItem") - 1;
    // The ornaments end the list with 15 on the last row, so the row before it is ornament 14.
    driver.press("shop/buyItem[" + std::to_string(last - 1) + "]"); // Buckler, 700
    // An ornament starts two pulses, one for the press and one for the purchase, where the armor
    // bought at once in the case on the 10000 limit starts one.
    EXPECT_EQ(pulses(), 2u);
    // A pulse lasts 0.4 seconds, so after one second none is running and the next count starts
    // from zero.
    driver.runFor(1);
    driver.press("shop/buyItem[" + std::to_string(last) + "]");
    EXPECT_EQ(pulses(), 1u);
    driver.press("questionDialog/dialogYes");
    // The pulse from opening the question is still running when the "yes" adds its own.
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
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kRefusedSound)});
    EXPECT_EQ(client.armorStock.size(), 3u);
    EXPECT_FALSE(client.inputLocked);

    // Exactly 10000 sells without a question, and the full price is added to the 500, giving
    // 10500.
    driver.press("ArmorList/Armor#0");
    driver.press("sellIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kGoldSound)});
    EXPECT_EQ(ClientLogic::get_G(), 10500);
    EXPECT_EQ(goldShown(), "10500");
    EXPECT_EQ(selection(), nullptr);
    for (const char* button : {"addIt", "removeIt", "sellIt"}) EXPECT_FALSE(isOn(button));

    // Entry 1 keeps its key after entry 0 is sold, so it is still found as Armor#1.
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
    // An armor is chosen first and then replaced by the troop, so a sale that still went by the
    // older choice would show up in the stock.
    driver.press("ArmorList/Armor#0");
    driver.press("CurrentMercenary/merc#0");
    // The button is on for a troop, so the refusal has to come from the sale itself.
    EXPECT_TRUE(isOn("sellIt"));
    const int gold = ClientLogic::get_G();
    newEffects();
    driver.press("sellIt");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kRefusedSound)});
    EXPECT_EQ(ClientLogic::get_G(), gold);
    EXPECT_EQ(troopsOf(0).size(), 1u);
    EXPECT_EQ(client.armorStock.size(), 1u);
}

TEST_F(Shop, AStockEntryIsPricedByItsKindText) {
    // The keys differ from the item ids, so the lookup has to go from key to id: key 3 holds
    // weapon 9, and the price is that of 9, not of 3.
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
    // The last three cases give 0: weapon key 4 is not in stock, and "merc" and "RoleWP" are not
    // stock kinds, even though key 3 exists among the weapons.
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigScene::getItemCost(c.kind, c.key), c.price) << c.kind << " " << c.key;
    }
    // Asking for the missing key 4 must not add it, as operator[] on a map would.
    EXPECT_EQ(client.weaponStock.size(), 1u);
}

// A choice made before the shop opened, in another list than the one a purchase rebuilds, stays
// chosen after the shop closes, and its button acts on it.
TEST_F(Shop, APurchaseKeepsAChoiceElsewhereForItsButton) {
    const struct {
        const char* what;
        // A function, because the path of a troop type depends on the army, which is set up only
        // inside the loop.
        std::function<std::string()> chosen;
        const char* button;
        int kind;
        int id;
        bool asked;
        // Called after the button press to tell whether it acted on the kept choice: the worn
        // armor becomes 3, the squad grows from 1 to 2, or the armor or troop comes off.
        std::function<bool()> acted;
    } cases[] = {
        {"a stock armor", [] { return std::string("ArmorList/Armor#0"); }, "addIt", kWeapon, 22,
         false, [this] { return client.editCommanders.at(0).at("ar") == 3; }},
        {"a stock armor, bought through the question",
         [] { return std::string("ArmorList/Armor#0"); }, "addIt", kOrnament, 0, true,
         [this] { return client.editCommanders.at(0).at("ar") == 3; }},
        {"a troop type", [] { return candidate(hireable(0).front()); }, "addMcn", kArmor, 0, false,
         [] { return troopsOf(0).size() == 2; }},
        {"a troop type, bought through the question", [] { return candidate(hireable(0).front()); },
         "addMcn", kWeapon, 20, true, [] { return troopsOf(0).size() == 2; }},
        {"a worn armor", [] { return std::string("RoleItem/RoleAR#5"); }, "removeIt", kOrnament, 14,
         false,
         [this] {
             return ids(client.armorStock) == std::vector<int>{3, 5};
         }},
        {"a hired troop", [] { return std::string("CurrentMercenary/merc#0"); }, "removeMcn",
         kArmor, 2, true, [] { return troopsOf(0).empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        leaveEditor();
        emptyArmy(100000);
        addCommander(0, 132)["ar"] = 5;
        addTroop(0, hireable(0).front());
        client.armorStock = {{0, 3}};
        openEditor();
        // The path is kept rather than the node, since panels may be rebuilt; it is looked up
        // again once the shop is closed.
        const std::string chosen = c.chosen();
        driver.press(chosen);
        ASSERT_TRUE(isOn(c.button));
        openShop();
        buy(pictureOf(c.kind, c.id), c.asked);
        ASSERT_EQ(ids(*(c.kind == kWeapon  ? &client.weaponStock
                        : c.kind == kArmor ? &client.armorStock
                                           : &client.ornamentStock))
                      .back(),
                  c.id);
        pressCommand("trade");

        EXPECT_EQ(selection(), &driver.get(chosen));
        EXPECT_TRUE(cursorShown(&driver.get(chosen)));
        EXPECT_TRUE(isOn(c.button));
        driver.press(c.button);
        EXPECT_TRUE(c.acted());
    }
}

// A choice in the list a purchase rebuilds goes: no cursor in the new list, and its buttons off.
TEST_F(Shop, APurchaseDropsTheChoiceOfTheKindItBought) {
    const struct {
        const char* list;
        const char* item;
        int kind;
        int id;
        bool asked;
    } cases[] = {
        {"WeaponList", "Weapon", kWeapon, 22, false},
        {"WeaponList", "Weapon", kWeapon, 20, true},
        {"ArmorList", "Armor", kArmor, 0, false},
        {"ArmorList", "Armor", kArmor, 2, true},
        {"OrnamentList", "Ornament", kOrnament, 14, false},
        {"OrnamentList", "Ornament", kOrnament, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.asked ? ", through the question" : ""));
        leaveEditor();
        emptyArmy(100000);
        addCommander(0, 132);
        // Each stock starts with one item, so a purchase brings its list to two. Buying ornament
        // 14 adds a second entry with the same id, and the choice has to go there too.
        client.weaponStock = {{0, 16}};
        client.armorStock = {{0, 3}};
        client.ornamentStock = {{0, 14}};
        openEditor();
        driver.press(std::string(c.list) + "/" + c.item + "#0");
        ASSERT_TRUE(isOn("sellIt"));
        openShop();
        buy(pictureOf(c.kind, c.id), c.asked);
        pressCommand("trade");

        EXPECT_EQ(selection(), nullptr);
        EXPECT_EQ(countNamed(c.list, c.item), 2u);
        EXPECT_EQ(cursorsIn(c.list), 0u);
        for (const char* button : {"addIt", "removeIt", "sellIt"})
            EXPECT_FALSE(isOn(button)) << button;
    }
}

// While a question is open the screen keeps showing the choice it asks about: no other choice is
// taken, in any panel, and "yes" sells the item that the cursor and the item panel show.
TEST_F(Shop, WhileAQuestionIsOpenNoOtherChoiceIsTaken) {
    emptyArmy(0);
    addCommander(0, 132)["ar"] = 5;
    addCommander(1, 132);
    addTroop(0, hireable(0).front());
    client.armorStock = {{0, 0}, {1, 1}}; // Chain Mail, then Dragon Scale at 10500
    client.weaponStock = {{0, 16}};
    client.ornamentStock = {{0, 14}};
    openEditor();
    // One target in each place that takes a choice: the three stock lists, troop types, squad,
    // worn items and roster. None of them is the armor the question is asked about.
    const std::string touched[] = {"ArmorList/Armor#0",
                                   "WeaponList/Weapon#0",
                                   "OrnamentList/Ornament#0",
                                   candidate(hireable(0).front()),
                                   "CurrentMercenary/merc#0",
                                   "RoleItem/RoleAR#5",
                                   "RoleList/#1"};
    auto itemPanel = [this] {
        const engine::Node* panel = driver.find("ItemInfo");
        // A missing panel gets its own text, so its disappearance counts as a change too instead
        // of failing the lookup.
        return panel ? driver.dump("ItemInfo") : std::string("(gone)");
    };
    const struct {
        const char* question;
        std::function<void()> open;
    } questions[] = {
        {"sell", [this] { driver.press("sellIt"); }},
        {"home", [this] { pressCommand("home"); }},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.question);
        driver.press("ArmorList/Armor#1");
        engine::Node* asked = selection();
        // The panel's content is taken after the choice and before the question opens; it is what
        // has to stay unchanged through the touches below.
        const std::string shown = itemPanel();
        q.open();
        ASSERT_TRUE(client.inputLocked);
        newEffects();
        for (const std::string& path : touched) {
            driver.press(path);
            EXPECT_EQ(selection(), asked) << path;
            EXPECT_EQ(itemPanel(), shown) << path;
            EXPECT_FALSE(cursorShown(&driver.get(path))) << path;
        }
        EXPECT_TRUE(cursorShown(asked));
        EXPECT_EQ(chosenSlot(), 0);
        EXPECT_EQ(newEffects(), std::vector<std::string>{});
        driver.press("questionDialog/dialogNo");
    }

    driver.press("ArmorList/Armor#1");
    driver.press("sellIt");
    // This touch comes between the question and the answer. Had it moved the choice, the "yes"
    // would sell armor 0 and leave entry 1; instead armor 1 goes and brings 10500.
    driver.press("ArmorList/Armor#0");
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}}));
    EXPECT_EQ(ClientLogic::get_G(), 10500);
}
