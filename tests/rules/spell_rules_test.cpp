// Spell rules: what a commander casts by class, level, junior classes and equipment; a troop
// type's spell; the number readers and the fixed lookups.
#include "rules/game_logic.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kNone = 99;

std::vector<int> spellsOf(int cls, int lv, int wp = kNone, int om = kNone) {
    std::vector<int> out;
    GameLogic::getMagicList(cls, lv, wp, om, out);
    return out;
}

struct ListCase {
    int cls, lv, wp, om;
    std::vector<int> expected;
};

} // namespace

TEST(MagicList, CombinesOwnLevelsTwoJuniorClassesAndEquipment) {
    const ListCase cases[] = {
        {116, 1, kNone, kNone, {21, 25}}, // from junior 114 at any level
        {116, 5, kNone, kNone, {11, 21, 25, 26}},
        {116, 9, kNone, kNone, {5, 11, 21, 22, 25, 26}},
        {128, 1, kNone, kNone, {6}}, // 104, a third step down, never counts
        {128, 6, kNone, kNone, {1, 6, 7}},
        {108, 1, kNone, kNone, {}},
        {139, 1, kNone, kNone, {8, 13, 21, 22, 29}}, // juniors 115 and 107
        {153, 1, kNone, kNone, {6}},                 // no list of its own
        {201, 3, kNone, 4, {15, 16, 33}},            // the ornament ahead of level 7
        {103, 10, 24, 0, {0, 24, 33}},
        {103, 10, 11, 11, {9, 34}},
        {103, 10, kNone, kNone, {}},
        {125, 1, kNone, kNone, {16, 32}},
        {125, 7, kNone, kNone, {16, 24, 32}},
        {99, 10, 17, 12, {5, 20}}, // a missing class: equipment only
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.cls << " level " << c.lv);
        EXPECT_EQ(spellsOf(c.cls, c.lv, c.wp, c.om), c.expected);
    }
}

TEST(MagicList, AppendsAfterWhatTheListHeld) {
    std::vector<int> list{-7, 40};
    GameLogic::getMagicList(116, 1, kNone, kNone, list);
    EXPECT_EQ(list, (std::vector<int>{-7, 40, 21, 25}));
}

TEST(HaveMagic, SpellThreeIsNeverCastable) {
    for (int troop : {0, 1, 2}) {
        for (int om : {kNone, 0, 15}) {
            EXPECT_FALSE(GameLogic::haveMagic(117, 10, 24, om, troop, 3));
            EXPECT_FALSE(GameLogic::haveMagic(35, 10, 11, om, troop, 3));
        }
    }
}

// Every item against every spell, for a class that has no spells of its own: each grant row is
// read, and nothing else is granted.
TEST(HaveMagic, EachItemGrantsExactlyItsOwnSpells) {
    const std::map<int, std::set<int>> ornaments = {
        {0, {24, 33}}, {1, {33}}, {2, {33}},  {3, {33}}, {4, {16, 33}}, {5, {32, 33}},
        {7, {6}},      {8, {33}}, {11, {34}}, {12, {5}}, {13, {15}},    {15, {11, 33}}};
    const std::map<int, std::set<int>> weapons = {{11, {9}}, {13, {9}}, {17, {20}}, {24, {0}}};
    auto granted = [](const std::map<int, std::set<int>>& table, int item, int spell) {
        auto it = table.find(item);
        return it != table.end() && it->second.count(spell) > 0;
    };
    for (int spell = 0; spell < 36; ++spell) {
        for (int om = 0; om <= 16; ++om) {
            EXPECT_EQ(GameLogic::haveMagic(103, 1, kNone, om, 0, spell),
                      granted(ornaments, om, spell))
                << "ornament " << om << " spell " << spell;
        }
        for (int wp = 0; wp <= 25; ++wp) {
            EXPECT_EQ(GameLogic::haveMagic(103, 1, wp, kNone, 0, spell),
                      granted(weapons, wp, spell))
                << "weapon " << wp << " spell " << spell;
        }
    }
}

// A class's own spell from exactly its level; spell 4 is castable (only 3 never is).
TEST(HaveMagic, OwnSpellsFromExactlyTheirLevel) {
    EXPECT_FALSE(GameLogic::haveMagic(101, 5, kNone, kNone, 0, 4));
    EXPECT_TRUE(GameLogic::haveMagic(101, 6, kNone, kNone, 0, 4));
    EXPECT_FALSE(GameLogic::haveMagic(116, 5, kNone, kNone, 0, 22));
    EXPECT_TRUE(GameLogic::haveMagic(116, 6, kNone, kNone, 0, 22));
}

TEST(HaveMagic, TroopModePassesOnlyTheTypesOwnSpellPlusEquipment) {
    EXPECT_TRUE(GameLogic::haveMagic(31, 1, kNone, kNone, 1, 31));
    EXPECT_FALSE(GameLogic::haveMagic(31, 1, kNone, kNone, 1, 17));
    EXPECT_TRUE(GameLogic::haveMagic(31, 1, kNone, kNone, 5, 31)); // any nonzero flag
    EXPECT_FALSE(GameLogic::haveMagic(0, 10, kNone, kNone, 1, -1));
    EXPECT_TRUE(GameLogic::haveMagic(0, 1, 13, kNone, 1, 9));
    EXPECT_TRUE(GameLogic::haveMagic(0, 1, kNone, 5, 1, 32));
    // Troop mode never reads the class tables: 116 is a class id, not a troop type.
    EXPECT_FALSE(GameLogic::haveMagic(116, 10, kNone, kNone, 1, 21));
}

TEST(ProMagic, ReadsOnlyTheClassesOwnList) {
    EXPECT_EQ(GameLogic::getProMagic(116, 22), 6);
    EXPECT_EQ(GameLogic::getProMagic(116, 21), -1);
    for (int spell = 0; spell < 36; ++spell) EXPECT_EQ(GameLogic::getProMagic(103, spell), -1);

    std::map<int, int> list{{1, 1}};
    GameLogic::getProMagic(116, list);
    EXPECT_EQ(list, (std::map<int, int>{{5, 9}, {11, 4}, {22, 6}, {26, 2}}));
    std::map<int, int> untouched{{1, 1}};
    GameLogic::getProMagic(103, untouched);
    EXPECT_EQ(untouched, (std::map<int, int>{{1, 1}}));
}

TEST(MagicFields, TextAndNumbersWithZeroOrEmptyForMisses) {
    EXPECT_EQ(GameLogic::getMagicInfo(28, "pow"), "24");
    EXPECT_EQ(GameLogic::getMagicInfo(28, "round"), "");
    EXPECT_EQ(GameLogic::getMagicInfo(36, "en"), "");
    EXPECT_EQ(GameLogic::getMagicInfo(11, "en"), "Restraint");
    for (int id = 0; id < 36; ++id) EXPECT_FALSE(GameLogic::getMagicInfo(id, "en").empty());
    EXPECT_EQ(GameLogic::getMagicCost(30), 16);
    EXPECT_EQ(GameLogic::getMagicCost(33), 0);
    EXPECT_EQ(GameLogic::getMagicCost(-1), 0);
    EXPECT_EQ(GameLogic::getMagicPow(12, 28), 26);
    EXPECT_EQ(GameLogic::getMagicPow(-7, 28), 23);
    EXPECT_EQ(GameLogic::getMagicPow(9, 9), 1);
    EXPECT_EQ(GameLogic::getMagicRound(12), 3);
    EXPECT_EQ(GameLogic::getMagicRound(0), 0);
}

TEST(TroopMagic, TheOneSpellOfATroopTypeAndItsCost) {
    EXPECT_EQ(GameLogic::getTroopMagic(31), 31);
    EXPECT_EQ(GameLogic::getTroopMagic(0), -1);
    EXPECT_EQ(GameLogic::getTroopMagicCost(31), 2);
    EXPECT_EQ(GameLogic::getTroopMagicCost(0), 0);
}

TEST(FixedLookups, CodesAndSummonedTroops) {
    const std::pair<int, int> codes[] = {
        {3, -1},  {4, 29},  {5, 24},  {6, 30},    {7, 25},       {8, 31},
        {9, -1},  {10, -1}, {11, 26}, {12, 32},   {13, 27},      {14, 33},
        {15, 28}, {16, 34}, {17, -1}, {-100, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    for (auto [code, spell] : codes) EXPECT_EQ(GameLogic::matchEnumM(code), spell) << code;
    const std::pair<int, int> summons[] = {{0, 45}, {1, 44}, {2, 12},  {3, 49},  {4, 43}, {5, 48},
                                           {6, 53}, {8, 46}, {15, 47}, {99, 53}, {-1, 53}};
    for (auto [om, troop] : summons) EXPECT_EQ(GameLogic::getSummonEnum(om), troop) << om;
    // The ornaments with a troop of their own are exactly those that grant the summon spell.
    for (int om = 0; om <= 15; ++om) {
        EXPECT_EQ(GameLogic::getSummonEnum(om) != 53,
                  GameLogic::haveMagic(103, 1, kNone, om, 0, 33))
            << om;
    }
}
