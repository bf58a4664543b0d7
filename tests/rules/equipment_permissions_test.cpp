// Equipment permissions over the whole class table, and the cases that stand apart.
#include "rules/game_logic.h"

#include <gtest/gtest.h>

namespace {

// Checks which class may use which weapon, ornament or armour by calling GameLogic's static rules.
// Counts over classes 100 to 214 guard the size of each group, while the later tests name
// particular classes, because a count alone would not notice two classes trading places. No state
// is shared between the tests.
template <typename Rule> int permittedClasses(Rule rule, int item) {
    int count = 0;
    for (int cls = 100; cls <= 214; ++cls) count += rule(cls, item) ? 1 : 0;
    return count;
}

} // namespace

TEST(EquipmentPermissions, CountsOfPermittedClassesPerItem) {
    const std::pair<int, int> weapons[] = {
        {8, 6},   {9, 9},   {10, 36},  {23, 36},  {11, 8}, {12, 73}, {16, 73}, {13, 7}, {14, 23},
        {21, 23}, {15, 39}, {17, 115}, {22, 115}, {18, 8}, {20, 8},  {19, 13}, {24, 40}};
    // Weapons 17 and 22 are open to all 115 classes.
    for (auto [wp, count] : weapons) {
        EXPECT_EQ(permittedClasses(GameLogic::canUseWP, wp), count) << "weapon " << wp;
    }
    const std::pair<int, int> ornaments[] = {{2, 30}, {4, 33}, {5, 81}, {10, 85}};
    for (auto [om, count] : ornaments) {
        EXPECT_EQ(permittedClasses(GameLogic::canUseOM, om), count) << "ornament " << om;
    }
    for (int om : {0, 1, 3, 6, 7, 8, 9, 11, 12, 13, 14, 15}) {
        EXPECT_EQ(permittedClasses(GameLogic::canUseOM, om), 115) << "ornament " << om;
    }
    // 109 is 115 less the six classes that the last loop of ClassesThatStandApart names as
    // refused.
    for (int ar = 0; ar <= 5; ++ar) EXPECT_EQ(permittedClasses(GameLogic::canUseAR, ar), 109);
}

TEST(EquipmentPermissions, BuiltInAndUnknownItemsGoOnlyToTheAllRounder) {
    for (int cls = 100; cls <= 214; ++cls) {
        for (int wp : {0, 1, 2, 3, 4, 5, 6, 7, 25, 99, -1}) {
            // Comparing with `cls == 201` checks both sides at once: 201 is allowed and the other
            // 114 classes are refused.
            EXPECT_EQ(GameLogic::canUseWP(cls, wp), cls == 201) << cls << " weapon " << wp;
        }
        for (int om : {16, 99, -1}) {
            EXPECT_EQ(GameLogic::canUseOM(cls, om), cls == 201) << cls << " ornament " << om;
        }
    }
    for (int ar : {0, 5, 99}) EXPECT_FALSE(GameLogic::canUseAR(201, ar));
}

TEST(EquipmentPermissions, ClassesOutsideTheTable) {
    for (int cls : {99, 300, -1}) {
        for (int wp = 0; wp <= 25; ++wp) {
            // An unknown class gets the two weapons that are open to everyone, and nothing else.
            EXPECT_EQ(GameLogic::canUseWP(cls, wp), wp == 17 || wp == 22) << cls << " " << wp;
        }
        for (int om = 0; om <= 15; ++om) {
            bool refused = om == 2 || om == 4 || om == 5 || om == 10;
            EXPECT_EQ(GameLogic::canUseOM(cls, om), !refused) << cls << " " << om;
        }
        // Armour is granted to an unknown class, so a yes from canUseAR does not show that the
        // class exists.
        EXPECT_TRUE(GameLogic::canUseAR(cls, 3));
    }
}

TEST(EquipmentPermissions, ClassesThatStandApart) {
    EXPECT_TRUE(GameLogic::canUseWP(143, 14));
    EXPECT_TRUE(GameLogic::canUseWP(143, 21));
    EXPECT_TRUE(GameLogic::canUseWP(172, 15));
    EXPECT_FALSE(GameLogic::canUseWP(172, 10));
    EXPECT_FALSE(GameLogic::canUseWP(172, 23));
    EXPECT_TRUE(GameLogic::canUseWP(142, 19));
    EXPECT_TRUE(GameLogic::canUseWP(142, 24));
    EXPECT_TRUE(GameLogic::canUseOM(142, 4));
    EXPECT_TRUE(GameLogic::canUseOM(142, 5));
    for (int cls : {125, 191, 192}) EXPECT_TRUE(GameLogic::canUseOM(cls, 5)) << cls;
    // Four classes are refused ornament 5 yet allowed ornament 10, so the two rules cannot share
    // one class list.
    for (int cls : {111, 121, 130, 211}) EXPECT_FALSE(GameLogic::canUseOM(cls, 5)) << cls;
    for (int cls : {111, 121, 125, 130, 191, 192, 211}) EXPECT_TRUE(GameLogic::canUseOM(cls, 10));
    EXPECT_FALSE(GameLogic::canUseAR(208, 0));
    EXPECT_TRUE(GameLogic::canUseWP(208, 13));
    EXPECT_FALSE(GameLogic::canUseWP(208, 12));
    EXPECT_FALSE(GameLogic::canUseWP(208, 16));
    for (int cls : {122, 123, 124, 144, 201, 208}) EXPECT_FALSE(GameLogic::canUseAR(cls, 1));
}

TEST(WeaponType, KindsOfShopWeaponsAndEverythingElseUnchanged) {
    const std::pair<int, int> kinds[] = {{17, 2}, {8, 2}, {15, 3}, {23, 3},  {21, 4},
                                         {14, 4}, {9, 9}, {0, 0},  {24, 24}, {99, 99}};
    // The result is a kind for the mapped weapons but the id itself for the rest: 17 gives 2,
    // while 9 and 99 come back as they are.
    for (auto [wp, kind] : kinds) EXPECT_EQ(GameLogic::getWeaponType(wp), kind) << wp;
}
