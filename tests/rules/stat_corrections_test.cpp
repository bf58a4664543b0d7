// Stat corrections: command corrections, defence, magic points, range and troop limit,
// resistances, move points and movement type.
#include "rules/game_logic.h"

#include <gtest/gtest.h>

namespace {

// Passed where a weapon, armor or ornament id is expected, to mean that nothing is fitted; 99 is
// also what createTRP stores in "ar" and "om".
constexpr int kNone = 99;
// One past the last class id, 214. A table value asked for under this id reads as -1, so
// expectations of -1 below come from the lookup, not from a correction.
constexpr int kMissing = 215;

// Starts from an empty record, so comparing the result with a whole map also proves that getResis
// writes those five keys and no others.
UnitProps resistances(int num, int troop, int wp, int ar, int om) {
    UnitProps out;
    GameLogic::getResis(num, troop, wp, ar, om, out);
    return out;
}

} // namespace

TEST(ReviseAD, LevelTermDividedByTheCategoryDivisors) {
    using AD = std::pair<int, int>;
    EXPECT_EQ(GameLogic::getReviseAD(100, kNone, kNone, 10), AD(2, 2));
    // Ornament 7 adds 3 and 2 to the (2, 2) above. The weapon comes second in the argument list
    // and the ornament third, so swapping them changes the result.
    EXPECT_EQ(GameLogic::getReviseAD(100, kNone, 7, 10), AD(5, 4));
    EXPECT_EQ(GameLogic::getReviseAD(100, 14, kNone, 10), AD(2, 2));
    EXPECT_EQ(GameLogic::getReviseAD(144, kNone, kNone, 10), AD(1, 1));
    // A missing class: term -9 truncates to 0, not -1.
    EXPECT_EQ(GameLogic::getReviseAD(kMissing, kNone, kNone, 1), AD(-1, -1));
    // Weapon 14 adds 1 to the second value here but left class 100 at (2, 2), so a weapon's bonus
    // depends on the class that carries it.
    EXPECT_EQ(GameLogic::getReviseAD(kMissing, 14, kNone, 1), AD(-1, 0));
    // Outside the categories the divisor is 10: a term of exactly 10 adds 1.
    EXPECT_EQ(GameLogic::getReviseAD(kMissing, kNone, kNone, 20), AD(0, 0));
    // The tier also reads as -1, so the term is -1 * 10 + 19 = 9; 9 / 10 is 0 and the base of -1
    // stands. Level 20 above makes the term 10 and lifts both values to 0.
    EXPECT_EQ(GameLogic::getReviseAD(kMissing, kNone, kNone, 19), AD(-1, -1));
    // 192: "a" 5, "d" 0, category 6 (7 and 13), tier 3; weapon 8 and ornament 2.
    EXPECT_EQ(GameLogic::getReviseAD(192, 8, 2, 10), AD(5 + 4 + 40 / 7, 0 + 4 + 40 / 13));
    // At level 0 the tier alone makes the term: 3 * 10 = 30. The first value is 5 + 3 + 30 / 7 =
    // 12, the second 0 + 3 + 30 / 13 = 5. Each half is divided on its own and truncated before it
    // is added.
    EXPECT_EQ(GameLogic::getReviseAD(192, 18, 6, 0), AD(5 + 3 + 30 / 7, 3 + 30 / 13));
    EXPECT_EQ(GameLogic::getReviseAD(192, 20, kNone, 0).first, 5 + 4 + 30 / 7);
}

// One class of every category a class has (no class is of category 2, 4 or 11), with the game's
// divisors; levels 0 to 40 put an exact multiple of every divisor, and the term one below it,
// into each class's range of terms.
TEST(ReviseAD, EachCategoryDividesByItsOwnDivisors) {
    // The expected divisors are written out here instead of being read from the code under test. A
    // change to the game's divisors has to be repeated in the table below.
    struct Row {
        int category;
        int cls;
        int divisorA;
        int divisorD;
    };
    const Row rows[] = {{0, 144, 20, 20}, {1, 103, 9, 7},   {3, 118, 7, 10},   {5, 106, 8, 12},
                        {6, 111, 7, 13},  {7, 100, 11, 11}, {8, 101, 12, 8},   {9, 136, 8, 8},
                        {10, 122, 7, 15}, {12, 124, 8, 8},  {13, 115, 10, 11}, {14, 134, 6, 7},
                        {15, 212, 6, 12}};
    for (const Row& row : rows) {
        // Stops the test when a class is no longer of the category its row names, since the level
        // checks would then compare against the wrong pair of divisors.
        ASSERT_EQ(GameLogic::cmdBasePty(row.cls, "ctg"), row.category) << row.cls;
        int a = GameLogic::cmdBasePty(row.cls, "a");
        int d = GameLogic::cmdBasePty(row.cls, "d");
        int plv = GameLogic::cmdBasePty(row.cls, "plv");
        // A tier of 3 at level 5 gives a term of 35, and 35 / 7 = 5, while level 4 gives 34 / 7 =
        // 4. A divisor off by one in either direction would miss one of the two.
        for (int lv = 0; lv <= 40; ++lv) {
            int term = plv * 10 + lv;
            // The base values come from the same table that getReviseAD uses, so this pins the
            // divisors and the truncating division, not the table's contents.
            EXPECT_EQ(GameLogic::getReviseAD(row.cls, kNone, kNone, lv),
                      std::make_pair(a + term / row.divisorA, d + term / row.divisorD))
                << "class " << row.cls << " level " << lv;
        }
    }
}

// getDF returns the base defence and the equipment bonus as separate values, so a caller has to
// add them to get the total.
TEST(DefenceAndMagicPoints, EquipmentBonusesForClassesOnly) {
    using DF = std::pair<int, int>;
    EXPECT_EQ(GameLogic::getDF(100, 0, kNone, kNone, kNone), DF(7, 0));
    EXPECT_EQ(GameLogic::getDF(100, 0, 14, kNone, kNone), DF(7, 0));
    EXPECT_EQ(GameLogic::getDF(100, 0, 14, 2, 9), DF(7, 7));
    EXPECT_EQ(GameLogic::getDF(100, 0, kNone, 0, 14), DF(7, 5));
    EXPECT_EQ(GameLogic::getDF(kMissing, 0, kNone, 1, 8), DF(-1, 8));
    // The last two ids, 2 and 9, gave class 100 a bonus of 7 and give troop type 30 none. A flag
    // of 2 counts as a troop just as 1 does.
    EXPECT_EQ(GameLogic::getDF(30, 1, kNone, 2, 9), DF(23, 0));
    EXPECT_EQ(GameLogic::getDF(30, 2, kNone, 2, 9), DF(23, 0));

    EXPECT_EQ(GameLogic::getMaxMP(100, 0, 13, 1), 46);
    EXPECT_EQ(GameLogic::getMaxMP(100, 0, 17, 15), 30);
    EXPECT_EQ(GameLogic::getMaxMP(100, 0, 22, kNone), 20);
    EXPECT_EQ(GameLogic::getMaxMP(100, 0, 24, kNone), 24);
    // Both troop calls give 16 although their equipment differs; the same two sets give class 100
    // 46 and 30.
    EXPECT_EQ(GameLogic::getMaxMP(43, 1, 13, 1), 16);
    EXPECT_EQ(GameLogic::getMaxMP(43, 3, 17, 15), 16);
    EXPECT_EQ(GameLogic::getMaxMP(kMissing, 0, 11, kNone), 15);
}

TEST(WeaponPow, AttackBonusOfEachWeapon) {
    // The position is the weapon id: id 8 gives 6, id 14 gives 7, and ids 0 to 7 give nothing.
    const int bonus[25] = {0, 0, 0, 0, 0, 0, 0, 0, 6, 4, 5, 0, 4,
                           0, 7, 5, 4, 2, 6, 2, 5, 4, 0, 4, 0};
    for (int wp = 0; wp < 25; ++wp) EXPECT_EQ(GameLogic::getWeaponPow(wp), bonus[wp]) << wp;
    // Ids outside the table give 0, so callers can pass 99 for no weapon without testing for it
    // first.
    EXPECT_EQ(GameLogic::getWeaponPow(99), 0);
    EXPECT_EQ(GameLogic::getWeaponPow(-1), 0);
}

TEST(CommandRange, RangeAndTroopLimit) {
    // The limit is the range plus 2, capped at 8: 5 gives 7, 6 gives 8, and 7 still gives 8. A
    // missing class's range of -1 gives 1.
    const std::pair<int, int> limits[] = {{-1, 1}, {2, 4}, {5, 7}, {6, 8}, {7, 8}, {9, 8}};
    for (auto [rng, limit] : limits) EXPECT_EQ(GameLogic::getMaxMercCount(rng), limit) << rng;
    // Adding 2 before applying the cap would overflow an int here.
    EXPECT_EQ(GameLogic::getMaxMercCount(INT32_MAX), 8);
    EXPECT_EQ(GameLogic::getMaxRNG(100, kNone), 2);
    EXPECT_EQ(GameLogic::getMaxMercCount(GameLogic::getMaxRNG(100, kNone)), 4);
    // Id 6 lengthens the range by 2: class 100 goes from 2 to 4, so its limit rises from 4 to 6.
    // For class 208 the range reaches 7, where the cap holds the limit at 8 instead of 9.
    EXPECT_EQ(GameLogic::getMaxMercCount(GameLogic::getMaxRNG(100, 6)), 6);
    EXPECT_EQ(GameLogic::getMaxRNG(208, 6), 7);
    EXPECT_EQ(GameLogic::getMaxMercCount(GameLogic::getMaxRNG(208, 6)), 8);
    EXPECT_EQ(GameLogic::getMaxRNG(kMissing, kNone), -1);
    EXPECT_EQ(GameLogic::getMaxRNG(kMissing, 6), 1);
}

TEST(Resistances, EquipmentChangesThenOneClampTo95) {
    EXPECT_EQ(resistances(100, 0, 14, 2, 13),
              (UnitProps{{"hr", 0}, {"fr", 90}, {"cr", 90}, {"lr", 70}, {"wr", 80}}));
    EXPECT_EQ(resistances(109, 0, kNone, kNone, 13).at("wr"), 95);
    EXPECT_EQ(resistances(101, 0, kNone, kNone, kNone).at("hr"), 95);
    EXPECT_EQ(resistances(12, 1, 14, 2, 13),
              (UnitProps{{"hr", 95}, {"fr", 50}, {"cr", 50}, {"lr", 60}, {"wr", 50}}));
    // The base values are -1. Ornament 13 adds 30 to four of them, giving 29, and leaves "hr" at
    // -1, which the lower bound raises to 0.
    EXPECT_EQ(resistances(kMissing, 0, kNone, kNone, 13),
              (UnitProps{{"hr", 0}, {"fr", 29}, {"cr", 29}, {"lr", 29}, {"wr", 29}}));
    // Clamped once at the end: 126 has "lr" 0, armor 3 takes 30 and ornament 13 gives 30 back.
    EXPECT_EQ(resistances(126, 0, kNone, 3, 13).at("lr"), 0);
    EXPECT_EQ(resistances(126, 0, kNone, 1, kNone).at("lr"), 30);
    // Class 100 starts with "lr" 40 and "wr" 50, as the record at the end of this test shows.
    // Armor 0 and ornament 8 together take 15 from the first and add 40 to the second.
    EXPECT_EQ(resistances(100, 0, kNone, 0, 8).at("lr"), 25);
    EXPECT_EQ(resistances(100, 0, kNone, 0, 8).at("wr"), 90);
    EXPECT_EQ(resistances(100, 0, kNone, kNone, 0).at("cr"), 70);

    // A record already in use: the unrelated "tag" must survive, and the old "hr" of 1 must be
    // replaced by 50, not added to.
    UnitProps record{{"tag", 7}, {"hr", 1}};
    GameLogic::getResis(100, 0, kNone, kNone, kNone, record);
    EXPECT_EQ(record,
              (UnitProps{{"tag", 7}, {"hr", 50}, {"fr", 40}, {"cr", 40}, {"lr", 40}, {"wr", 50}}));
}

TEST(MovePoints, OrnamentTenCastersAndHeavyArmor) {
    // Armor 1 takes one more point from the caster that ornament 9 has already slowed to 4.
    EXPECT_EQ(GameLogic::getMaxMV(100, 1, 9, 0), 3);
    EXPECT_EQ(GameLogic::getMaxMV(100, kNone, 8, 0), 4); // ornaments 8 and 9 slow a caster
    EXPECT_EQ(GameLogic::getMaxMV(100, kNone, 9, 0), 4);
    EXPECT_EQ(GameLogic::getMaxMV(100, kNone, 10, 0), 7);
    EXPECT_EQ(GameLogic::getMaxMV(100, kNone, 10, 1), 7);
    EXPECT_EQ(GameLogic::getMaxMV(100, kNone, 10, 3), 7);
    // A last argument of 2 gives two points fewer than 0, 1 or 3 do with the same ornament.
    EXPECT_EQ(GameLogic::getMaxMV(100, kNone, 10, 2), 5);
    EXPECT_EQ(GameLogic::getMaxMV(106, 1, kNone, 0), 6);
    EXPECT_EQ(GameLogic::getMaxMV(106, 0, 8, 0), 7);
    EXPECT_EQ(GameLogic::getMaxMV(103, 3, 8, 0), 4);
    // Move points do not go below 0, so a missing class gives 0 here, not the -1 seen in the other
    // lookups.
    EXPECT_EQ(GameLogic::getMaxMV(kMissing, kNone, kNone, 0), 0);
    EXPECT_EQ(GameLogic::getMaxMV(kMissing, kNone, 10, 0), 1);
}

TEST(MovementType, OnlyATroopFlagOfOneReadsTheTroopTable) {
    // The id 4 replaces the class's type instead of adding to it: class 100 goes from 0 to 2, and
    // the missing class below goes from -1 to the same 2.
    EXPECT_EQ(GameLogic::getMM(100, 0, 4), 2);
    EXPECT_EQ(GameLogic::getMM(100, 0, kNone), 0);
    EXPECT_EQ(GameLogic::getMM(31, 1, 4), 4);
    EXPECT_EQ(GameLogic::getMM(31, 2, kNone), -1); // 31 is no class
    // With a flag of 2 the number is looked up as a class; 5 is the "mm" of class 133.
    EXPECT_EQ(GameLogic::getMM(133, 2, kNone), 5);
    EXPECT_EQ(GameLogic::getMM(kMissing, 0, kNone), -1);
    EXPECT_EQ(GameLogic::getMM(kMissing, 0, 4), 2);
    // The other operations take any nonzero flag as a troop.
    EXPECT_EQ(GameLogic::getMaxMP(31, 2, kNone, kNone), 12);
    EXPECT_EQ(resistances(31, 2, kNone, kNone, kNone).at("fr"), 70);
}
