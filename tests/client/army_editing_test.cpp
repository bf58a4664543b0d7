// The army editor's rules: hiring limits, trimming and refunds, unequipping, class change and
// the lists of hireable troops and hero classes.
#include "army_fixture.h"

#include <climits>
#include <cstdint>

namespace {

// The first class whose command range is exactly range.
int classWithRange(int range) {
    // Looks the class up in the rules so that the tests need not name one. The result is -1 when
    // no class fits, which callers must rule out before using it.
    for (int cls = 100; cls <= 214; ++cls) {
        if (GameLogic::cmdBasePty(cls, "rng") == range) return cls;
    }
    return -1;
}

} // namespace

using Hiring = ArmyTest;

// Two limits are told apart here: the number of different types may not exceed the range, and the
// number of troops may not exceed the range plus 2.
TEST_F(Hiring, CapAndDistinctTypesFollowTheRange) {
    const int cls = classWithRange(2);
    ASSERT_NE(cls, -1);
    addCommander(0, cls);
    // With this much gold a refusal below cannot come from the cost.
    ClientLogic::set_G(INT_MAX);
    // Two types fill the range; a third is refused while either of the two is still welcome.
    EXPECT_TRUE(ClientLogic::canHire(0, 1));
    addTroop(0, 1);
    addTroop(0, 2);
    EXPECT_FALSE(ClientLogic::canHire(0, 3));
    EXPECT_TRUE(ClientLogic::canHire(0, 1));
    addTroop(0, 1);
    addTroop(0, 2);
    // Type 1 is already in the squad, so the type limit cannot be the reason; the four troops are.
    EXPECT_FALSE(ClientLogic::canHire(0, 1)) << "range 2 leads at most 4 troops";

    // Ornament 6 widens the range by 2: 6 troops of up to 4 types.
    client.editCommanders.at(0)["om"] = 6;
    EXPECT_TRUE(ClientLogic::canHire(0, 3));
    addTroop(0, 3);
    addTroop(0, 4);
    // Type 5 breaks both limits at once, as a fifth type and a seventh troop. Type 1 in the next
    // check breaks the troop limit alone.
    EXPECT_FALSE(ClientLogic::canHire(0, 5));
    EXPECT_FALSE(ClientLogic::canHire(0, 1)) << "range 4 leads at most 6 troops";
}

TEST_F(Hiring, CapNeverExceedsEight) {
    // The strict comparison keeps the first of several equally wide classes; any of them would
    // serve.
    int widest = 100;
    for (int cls = 100; cls <= 214; ++cls) {
        if (GameLogic::cmdBasePty(cls, "rng") > GameLogic::cmdBasePty(widest, "rng")) widest = cls;
    }
    addCommander(0, widest)["om"] = 6;
    // A range of 7 would allow 9 troops by the range rule, so the refusal after the eighth must
    // come from the fixed limit of 8.
    ASSERT_GE(GameLogic::getMaxRNG(widest, 6), 7);
    ClientLogic::set_G(INT_MAX);
    for (int i = 0; i < 8; ++i) {
        // Alternating 1 and 2 keeps the squad at two types, far from the type limit.
        ASSERT_TRUE(ClientLogic::canHire(0, 1 + i % 2)) << i;
        addTroop(0, 1 + i % 2);
    }
    EXPECT_FALSE(ClientLogic::canHire(0, 1));
}

TEST_F(Hiring, GoldMustCoverTheCost) {
    addCommander(0, 149, 501);
    const int cost = troopCost(10);
    // A free troop would make the gold one below the cost negative and the boundary meaningless.
    ASSERT_GT(cost, 0);
    ClientLogic::set_G(cost - 1);
    EXPECT_FALSE(ClientLogic::canHire(0, 10));
    ClientLogic::set_G(cost);
    EXPECT_TRUE(ClientLogic::canHire(0, 10));
    // canHire just answers: it takes no gold and adds no troop, even when the answer is yes.
    EXPECT_EQ(ClientLogic::get_G(), cost);
    EXPECT_TRUE(client.editTroops.empty());
}

TEST_F(Hiring, MissingSlotIsRefusedAndNothingIsAdded) {
    addCommander(0, 149, 501);
    ClientLogic::set_G(INT_MAX);
    EXPECT_FALSE(ClientLogic::canHire(1, 10));
    EXPECT_FALSE(ClientLogic::canHire(-1, 10));
    // Asking about a slot must not create it, so the one commander is still the only entry.
    EXPECT_EQ(client.editCommanders.size(), 1u);
}

using Trimming = ArmyTest;

// Ornament 6 gives range 4 and room for 6 troops; without it range 2 leaves room for 4. The last
// two, types 1 and 2, go and are refunded. The four kept are of four types, more than range 2 lets
// a player hire: trimming goes by number and order, not by type.
TEST_F(Trimming, ShrunkRangeKeepsTheFirstTroopsAndRefundsTheRest) {
    const int cls = classWithRange(2);
    ASSERT_NE(cls, -1);
    addCommander(0, cls)["om"] = 6;
    const std::vector<int> squad = {1, 2, 3, 4, 1, 2};
    for (int troop : squad) addTroop(0, troop);
    addTroop(1, 9); // another slot's troop stays where it is
    addCommander(1, 149, 501);
    ClientLogic::set_G(1000);
    // 99 is the value of an empty equipment place.
    client.editCommanders.at(0)["om"] = 99;
    ClientLogic::clearTroops(0, false);
    EXPECT_EQ(troopsOf(0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(troopsOf(1), (std::vector<int>{9}));
    EXPECT_EQ(ClientLogic::get_G(), 1000 + troopCost(1) + troopCost(2));
}

// With the flag true the range plays no part: both troops would fit, yet both go.
TEST_F(Trimming, AllDismissesEveryTroopWithFullRefund) {
    addCommander(0, 149, 501);
    addTroop(0, 10);
    addTroop(0, 8);
    ClientLogic::set_G(50);
    ClientLogic::clearTroops(0, true);
    EXPECT_TRUE(troopsOf(0).empty());
    EXPECT_EQ(ClientLogic::get_G(), 50 + troopCost(10) + troopCost(8));
}

TEST_F(Trimming, ARefundPastTheIntMaximumIsRefusedAndATrimCostsNothing) {
    const int cls = classWithRange(2);
    ASSERT_NE(cls, -1);
    // Range 2 keeps the first four, so a trim removes the last two, both of type 1, while a full
    // dismissal pays for all six. The sums are 64-bit because some of them pass the int maximum.
    const std::vector<int> squad = {10, 8, 1, 1, 1, 1};
    const std::int64_t beyondCap = 2 * troopCost(1);
    const std::int64_t whole = troopCost(10) + troopCost(8) + 4 * troopCost(1);
    struct Case {
        std::int64_t gold;
        bool all;
        bool done;
        std::vector<int> troops;
    };
    // Each kind of call is tried one gold piece over the limit and exactly on it: over it, nothing
    // at all changes; on it, the gold ends at INT_MAX. The INT_MIN row guards the limit check
    // itself, since INT_MAX minus INT_MIN does not fit in an int.
    const Case cases[] = {
        {INT_MAX - beyondCap + 1, false, false, squad},
        {INT_MAX - beyondCap, false, true, {10, 8, 1, 1}},
        {INT_MAX - whole + 1, true, false, squad},
        {INT_MAX - whole, true, true, {}},
        {INT_MIN, true, true, {}},
    };
    for (const Case& c : cases) {
        // The case before may have dismissed troops and changed the gold, so each one starts from
        // a fresh army.
        reset();
        addCommander(0, cls);
        for (int troop : squad) addTroop(0, troop);
        ClientLogic::set_G(static_cast<int>(c.gold));
        EXPECT_EQ(ClientLogic::clearTroops(0, c.all), c.done) << c.gold;
        EXPECT_EQ(troopsOf(0), c.troops) << c.gold;
        // A refused call pays nothing, so the gold must be exactly what it was.
        const std::int64_t refund = c.done ? (c.all ? whole : beyondCap) : 0;
        EXPECT_EQ(ClientLogic::get_G(), c.gold + refund) << c.gold;
    }

    // A trim that keeps every troop refunds nothing, so it never refuses.
    reset();
    addCommander(0, cls);
    addTroop(0, 10);
    addTroop(0, 8);
    ClientLogic::set_G(INT_MAX);
    EXPECT_TRUE(ClientLogic::clearTroops(0, false));
    EXPECT_EQ(troopsOf(0), (std::vector<int>{10, 8}));
    EXPECT_EQ(ClientLogic::get_G(), INT_MAX);
}

// Even a full dismissal of slot 3, which does not exist, leaves slot 0, its troop and the gold
// alone.
TEST_F(Trimming, MissingSlotChangesNothing) {
    addCommander(0, 149, 501);
    addTroop(0, 10);
    ClientLogic::set_G(5);
    ClientLogic::clearTroops(3, true);
    EXPECT_EQ(client.editCommanders.size(), 1u);
    EXPECT_EQ(troopsOf(0), (std::vector<int>{10}));
    EXPECT_EQ(ClientLogic::get_G(), 5);
}

using Unequip = ArmyTest;

TEST_F(Unequip, NaturalWeaponsStayAndRealItemsGoToANewStockKey) {
    // Weapon 5 is a natural one: it cannot be taken off and does not enter the stock.
    addCommander(0, 149, 501)["wp"] = 5;
    ClientLogic::clearWP(0);
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 5);
    EXPECT_TRUE(client.weaponStock.empty());
    // 7 is the last natural weapon, 8 the first real one.
    client.editCommanders.at(0)["wp"] = 7;
    ClientLogic::clearWP(0);
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 7);
    EXPECT_TRUE(client.weaponStock.empty());
    client.editCommanders.at(0)["wp"] = 8;
    ClientLogic::clearWP(0);
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 99);
    // An empty stock hands out key 0.
    EXPECT_EQ(client.weaponStock, (std::map<int, int>{{0, 8}}));
    client.weaponStock.clear();

    client.editCommanders.at(0)["wp"] = 12;
    // The gap between the keys tells the numbering rules apart: the new key is the highest plus
    // one, 7 + 1 = 8, not the first free key 1 nor the entry count 2.
    client.weaponStock = {{0, 9}, {7, 20}};
    ClientLogic::clearWP(0);
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 99);
    EXPECT_EQ(client.weaponStock, (std::map<int, int>{{0, 9}, {7, 20}, {8, 12}}));
    // The place already holds 99, so a second call must not put an item in stock.
    ClientLogic::clearWP(0);
    EXPECT_EQ(client.weaponStock.size(), 3u);
}

// Unlike weapons, armour has no natural items at the low end: 0 goes to stock like any other
// piece, so a zero test cannot stand for "nothing fitted".
TEST_F(Unequip, ArmorZeroIsARealItemAndNothingFittedStaysOut) {
    UnitProps& c = addCommander(0, 149, 501);
    c["ar"] = 0;
    c["om"] = 99;
    ClientLogic::clearAR(0);
    ClientLogic::clearOM(0);
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}}));
    EXPECT_TRUE(client.ornamentStock.empty());
    EXPECT_EQ(client.editCommanders.at(0).at("ar"), 99);
    // A negative number counts as no ornament, just as 99 does.
    client.editCommanders.at(0)["om"] = -2;
    ClientLogic::clearOM(0);
    EXPECT_TRUE(client.ornamentStock.empty());
}

// Four calls on a slot without a commander; each would leave an entry behind if it looked the slot
// up by inserting it.
TEST_F(Unequip, MissingSlotAddsNoPhantomCommander) {
    ClientLogic::clearWP(4);
    ClientLogic::clearAR(4);
    ClientLogic::clearOM(4);
    ClientLogic::updateProperty(4);
    EXPECT_TRUE(client.editCommanders.empty());
    EXPECT_TRUE(client.weaponStock.empty() && client.armorStock.empty() &&
                client.ornamentStock.empty());
}

TEST_F(ArmyTest, UpdatePropertyAppliesEquipmentToCurrentValues) {
    UnitProps& c = addCommander(0, 149, 501);
    c["wp"] = 8;
    c["om"] = 6;
    // A marker value, far from the others, to show that updateProperty leaves mv_c alone.
    c["mv_c"] = 1234;
    ClientLogic::updateProperty(0);
    const UnitProps& r = client.editCommanders.at(0);
    EXPECT_EQ(r.at("at_c"), r.at("at") + 6);
    EXPECT_EQ(r.at("rng_c"), r.at("rng") + 2);
    // From here the expected values come from the rule functions themselves, so these checks cover
    // which arguments are passed and which field takes the result, not the formulas.
    EXPECT_EQ(r.at("mp_c"), GameLogic::getMaxMP(149, 0, 8, 6));
    const auto ad = GameLogic::getReviseAD(149, 8, 6, 10);
    EXPECT_EQ(std::make_pair(r.at("a_c"), r.at("d_c")), ad);
    const auto df = GameLogic::getDF(149, 0, 8, 99, 6);
    // The rule returns the defence in two parts, and the field holds their sum.
    EXPECT_EQ(r.at("df_c"), df.first + df.second);
    UnitProps resistances;
    GameLogic::getResis(149, 0, 8, 99, 6, resistances);
    EXPECT_EQ(r.at("hr_c"), resistances.at("hr"));
    EXPECT_EQ(r.at("wr_c"), resistances.at("wr"));
    EXPECT_EQ(r.at("mv_c"), 1234);
}

using ClassChange = ArmyTest;

TEST_F(ClassChange, HeroTakesTheNextClassWithRefundsAndItemsInStock) {
    UnitProps& c = addCommander(0, 149, 501);
    c["wp"] = 20;
    c["ar"] = 2;
    c["om"] = 6;
    c["lv"] = 3;
    addTroop(0, 10);
    addTroop(0, 8);
    // The armour stock starts with key 4 taken, so the armour taken off must land under 5, while
    // weapon and ornament open their empty stocks at 0.
    client.armorStock = {{4, 1}};
    ClientLogic::set_G(100);
    EXPECT_TRUE(ClientLogic::changeEditRole(0));
    const UnitProps& r = client.editCommanders.at(0);
    // The class changes from 149 to 153 but the hero, 501, stays the same; the level goes from 3
    // to 10.
    EXPECT_EQ(r.at("num"), 153);
    EXPECT_EQ(r.at("role"), 501);
    EXPECT_EQ(r.at("lv"), 10);
    EXPECT_EQ(r.at("wp"), 99);
    EXPECT_EQ(r.at("ar"), 99);
    EXPECT_EQ(r.at("om"), 99);
    EXPECT_EQ(r.at("hp_c"), GameLogic::cmdBasePty(153, "hp"));
    EXPECT_TRUE(troopsOf(0).empty());
    EXPECT_EQ(ClientLogic::get_G(), 100 + troopCost(10) + troopCost(8));
    EXPECT_EQ(client.weaponStock, (std::map<int, int>{{0, 20}}));
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{4, 1}, {5, 2}}));
    EXPECT_EQ(client.ornamentStock, (std::map<int, int>{{0, 6}}));
}

TEST_F(ClassChange, ARefundPastTheIntMaximumRefusesTheChange) {
    UnitProps& c = addCommander(0, 149, 501);
    c["wp"] = 20;
    c["om"] = 6;
    addTroop(0, 10);
    // One more than leaves room for the refund.
    ClientLogic::set_G(INT_MAX - troopCost(10) + 1);
    // A copy, not a reference: it has to keep the values from before the call. Comparing all of it
    // shows that the refusal comes before any item is taken off or any property changed.
    const UnitProps before = c;
    EXPECT_FALSE(ClientLogic::changeEditRole(0));
    EXPECT_EQ(client.editCommanders.at(0), before);
    EXPECT_EQ(troopsOf(0), std::vector<int>{10});
    EXPECT_TRUE(client.weaponStock.empty() && client.ornamentStock.empty());
    EXPECT_EQ(ClientLogic::get_G(), INT_MAX - troopCost(10) + 1);

    // The same army with one gold piece less: the refund now fits exactly and the change goes
    // through.
    ClientLogic::set_G(INT_MAX - troopCost(10));
    EXPECT_TRUE(ClientLogic::changeEditRole(0));
    EXPECT_EQ(ClientLogic::get_G(), INT_MAX);
}

TEST_F(ClassChange, LastClassWrapsToTheFirst) {
    addCommander(0, 152, 501);
    EXPECT_TRUE(ClientLogic::changeEditRole(0));
    EXPECT_EQ(client.editCommanders.at(0).at("num"), 149);
}

TEST_F(ClassChange, GenericCommanderAndMissingSlotChangeNothing) {
    // Role -1 means no hero, hence no next class. Weapon 20 could be taken off, so finding it
    // still fitted shows that the refusal precedes the unequipping.
    addCommander(0, 132, -1)["wp"] = 20;
    addTroop(0, 10);
    ClientLogic::set_G(100);
    EXPECT_FALSE(ClientLogic::changeEditRole(0));
    EXPECT_FALSE(ClientLogic::changeEditRole(1));
    EXPECT_EQ(client.editCommanders.size(), 1u);
    EXPECT_EQ(client.editCommanders.at(0).at("num"), 132);
    EXPECT_EQ(client.editCommanders.at(0).at("wp"), 20);
    EXPECT_EQ(troopsOf(0), (std::vector<int>{10}));
    EXPECT_TRUE(client.weaponStock.empty());
    EXPECT_EQ(ClientLogic::get_G(), 100);
}

TEST(ClassLists, NextClassOfAHero) {
    struct Case {
        int hero, cls, next;
    };
    // The next class follows the hero's own order, not the numbers: for 501, 150 leads to 152 and
    // 152 back to 149. The answer is -1 when the pair of hero and class has no successor.
    const Case cases[] = {{501, 149, 153}, {501, 150, 152}, {501, 152, 149},
                          {501, 100, -1},  {510, 102, -1},  {400, 149, -1},
                          {500, 149, -1},  {515, 207, 204}, {509, 196, 199}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClientLogic::getNextPro(c.hero, c.cls), c.next) << c.hero << " " << c.cls;
    }
}

// The caller's list is kept and added to: hero 510 adds nothing, hero 508 adds two classes behind
// the 1.
TEST(ClassLists, OnlineClassesAppend) {
    std::vector<int> classes = {1};
    ClientLogic::getOnlinePro(510, classes);
    EXPECT_EQ(classes, (std::vector<int>{1}));
    ClientLogic::getOnlinePro(508, classes);
    EXPECT_EQ(classes, (std::vector<int>{1, 192, 193}));
}

// The map goes from troop to the level it needs. A class with a row replaces the whole content, so
// the entry for 1 is gone at the end, whereas the list functions append.
TEST(ClassLists, ProTroopLeavesTheMapForAClassWithoutARow) {
    std::map<int, int> table = {{1, 1}};
    ClientLogic::getProTroop(100, table);
    EXPECT_EQ(table, (std::map<int, int>{{1, 1}}));
    ClientLogic::getProTroop(108, table);
    EXPECT_EQ(table, (std::map<int, int>{{18, 5}, {21, 1}}));
}

// Class 108 shows both halves: its own table gives 21 from level 1 and 18 from level 5, so 18 is
// missing at level 1, while 25 and 17 come from junior classes at either level. The order of the
// list is checked too.
TEST(TroopList, OwnTableByLevelThenPredecessorsWithoutLevelTest) {
    struct Case {
        int cls, level;
        std::vector<int> troops;
    };
    const Case cases[] = {
        {108, 1, {21, 25, 17}},
        {108, 5, {21, 18, 25, 17}},
        {149, 5, {10, 8, 5, 4, 3, 9, 2, 1}},
        {139, 5, {34, 33, 59, 41, 40, 36}},
        {120, 1, {55, 27}},
        {100, 10, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> troops;
        ClientLogic::getTroopList(c.cls, c.level, troops);
        EXPECT_EQ(troops, c.troops) << c.cls << " at " << c.level;
    }
    // Classes without a hiring row have no junior class either: they hire nothing.
    for (int cls : {100, 103, 104, 105, 106, 107, 111, 118, 122, 123, 130, 144, 145, 146, 208, 209,
                    210, 211}) {
        std::vector<int> troops;
        ClientLogic::getTroopList(cls, 10, troops);
        EXPECT_TRUE(troops.empty()) << cls;
    }
    // The 7 stays in front, so a caller that wants just this class's troops has to pass an empty
    // list.
    std::vector<int> appended = {7};
    ClientLogic::getTroopList(120, 1, appended);
    EXPECT_EQ(appended, (std::vector<int>{7, 55, 27}));
}
