// Unit records: fresh commander and troop records, and the 47-slot unit rows, which only read
// the unit they are given.
#include "rules/game_logic.h"

#include <gtest/gtest.h>

#include <vector>

// An existing class replaces the whole record: "tag" and "gid" are gone afterwards and the old
// "hp_c" of 4 becomes 38. Values belonging to the unit itself must therefore be set after this
// call.
TEST(CreateCMD, CopiesTheClassAndAddsFourteenCurrentValues) {
    UnitProps unit{{"tag", 105}, {"gid", 33}, {"hp_c", 4}};
    GameLogic::createCMD(133, unit);
    EXPECT_EQ(unit, (UnitProps{{"num", 133}, {"ctg", 13},  {"mv", 6},    {"hp", 38},   {"at", 28},
                               {"df", 28},   {"mp", 36},   {"hr", 0},    {"fr", 30},   {"cr", 80},
                               {"lr", 80},   {"wr", 80},   {"plv", 3},   {"xseq", 7},  {"yseq", 9},
                               {"wp", 1},    {"rng", 4},   {"a", 1},     {"d", 3},     {"mm", 5},
                               {"mv_c", 6},  {"hp_c", 38}, {"at_c", 28}, {"df_c", 28}, {"mp_c", 36},
                               {"hr_c", 0},  {"fr_c", 30}, {"cr_c", 80}, {"lr_c", 80}, {"wr_c", 80},
                               {"mm_c", 5},  {"rng_c", 4}, {"a_c", 1},   {"d_c", 3}}));
}

// The 32 entries are 17 values common to the types, the two ranges, "ar" and "om" at 99, and 11
// current values. Troops get no current value for range, "a" or "d", which is why there are three
// fewer than for a commander.
TEST(CreateTRP, CopiesTheTypeWithNothingFittedAndElevenCurrentValues) {
    UnitProps unit;
    GameLogic::createTRP(9, unit);
    EXPECT_EQ(unit, (UnitProps{{"num", 9},   {"ctg", 4},   {"mv", 5},    {"hp", 19},   {"at", 18},
                               {"df", 9},    {"mp", 0},    {"hr", 50},   {"fr", 35},   {"cr", 35},
                               {"lr", 55},   {"wr", 55},   {"cost", 25}, {"xseq", 9},  {"yseq", 1},
                               {"wp", 5},    {"mm", 0},    {"rng1", 2},  {"rng2", 5},  {"ar", 99},
                               {"om", 99},   {"mv_c", 5},  {"hp_c", 19}, {"at_c", 18}, {"df_c", 9},
                               {"mp_c", 0},  {"hr_c", 50}, {"fr_c", 35}, {"cr_c", 35}, {"lr_c", 55},
                               {"wr_c", 55}, {"mm_c", 0}}));
    // Type 1 has no "rng1" or "rng2", so the keys are absent instead of being 0. Code reading them
    // has to allow for that.
    UnitProps plain;
    GameLogic::createTRP(1, plain);
    EXPECT_EQ(plain.size(), 30u);
    for (const char* key : {"rng1", "rng2", "rng_c", "a_c", "d_c", "plv"}) {
        EXPECT_EQ(plain.count(key), 0u) << key;
    }
}

TEST(CreateRecords, EveryIdGivesCurrentValuesEqualToBaseValues) {
    for (int cls = 100; cls <= 214; ++cls) {
        UnitProps unit;
        GameLogic::createCMD(cls, unit);
        ASSERT_EQ(unit.size(), 34u) << cls;
        // A commander's record has no armor or ornament key at all, unlike a troop's, where both
        // are present as 99.
        EXPECT_EQ(unit.count("ar") + unit.count("om"), 0u);
        for (const auto& [key, value] : unit) {
            // The length test must come first: size() is unsigned, so for the key "a" the
            // subtraction would wrap round and compare would throw.
            if (key.size() > 2 && key.compare(key.size() - 2, 2, "_c") == 0) {
                // at() throws when the base key is absent, so this also requires a base value
                // behind every current one.
                EXPECT_EQ(value, unit.at(key.substr(0, key.size() - 2))) << cls << " " << key;
            }
        }
    }
    for (int t = 0; t < 60; ++t) {
        UnitProps unit;
        GameLogic::createTRP(t, unit);
        EXPECT_EQ(unit.size(), (t == 9 || t == 10 || t == 25 || t == 26) ? 32u : 30u) << t;
        EXPECT_EQ(unit.at("hp_c"), unit.at("hp"));
    }
}

// A missing id does not clear the record. Base values not yet there become 0, and the current
// values are then copied from the base ones.
TEST(CreateRecords, MissingIdsKeepTheRecordAndFillZeros) {
    UnitProps cmd;
    GameLogic::createCMD(215, cmd);
    // 14 base values and their 14 current ones. The id itself is not written, so "num" stays
    // absent.
    EXPECT_EQ(cmd.size(), 28u);
    for (const auto& entry : cmd) EXPECT_EQ(entry.second, 0) << entry.first;
    EXPECT_EQ(cmd.count("num") + cmd.count("ctg") + cmd.count("xseq"), 0u);

    UnitProps trp;
    GameLogic::createTRP(60, trp);
    // 11 base values, their 11 current ones, and the two empty equipment slots.
    EXPECT_EQ(trp.size(), 24u);
    EXPECT_EQ(trp.at("ar"), 99);
    EXPECT_EQ(trp.at("om"), 99);

    UnitProps kept{{"mv", 4}, {"tag", 101}};
    GameLogic::createCMD(215, kept);
    // "mv" is already one of the 28 keys, so only "tag" adds to them. The existing 4 is kept and
    // carried into "mv_c".
    EXPECT_EQ(kept.size(), 29u);
    EXPECT_EQ(kept.at("tag"), 101);
    EXPECT_EQ(kept.at("mv"), 4);
    EXPECT_EQ(kept.at("mv_c"), 4);
    EXPECT_EQ(kept.at("hp"), 0);
    EXPECT_EQ(kept.at("d_c"), 0);
}

namespace {

// Holds no table values such as "hp" or "mv", so a row built from it must take them from the class
// table by "num".
UnitProps commander133() {
    return {{"num", 133}, {"role", 503}, {"team", 2},   {"lv", 7},    {"exp", 40}, {"gid", 12},
            {"fac", 1},   {"ofac", 3},   {"target", 9}, {"order", 4}, {"tag", 130}};
}

} // namespace

// Slots 2 to 15 and 19 to 22 hold table values. Fitted equipment does not change them: slot 19
// keeps the class's range of 4 although ornament 6 is fitted. Slots 24 to 35 are 0, and the unit's
// own values resume at slot 36 with the level.
TEST(UnitRows, CommanderRowHasItsFortySevenSlots) {
    UnitProps unit = commander133();
    unit["wp"] = 12;
    unit["ar"] = 2;
    unit["om"] = 6;
    std::vector<int> row;
    GameLogic::createCMD(row, unit);
    EXPECT_EQ(row, (std::vector<int>{133, 503, 13, 6, 38, 28, 28, 36, 0, 30, 80, 80, 80,  5,  7, 9,
                                     12,  2,   6,  4, 1,  3,  3,  2,  0, 0,  0,  0,  0,   0,  0, 0,
                                     0,   0,   0,  0, 7,  40, 12, 1,  3, 9,  4,  0,  130, -1, 0}));
}

TEST(UnitRows, CommanderWeaponSlotFallsBackToTheClassWeapon) {
    // The value -2 is not a weapon id; it marks the round in which the "wp" key is left out
    // altogether. An absent weapon and a weapon of 99 must both give class 133's own weapon, 1.
    for (int wp : {99, -2}) {
        UnitProps unit = commander133();
        if (wp != -2) unit["wp"] = wp;
        std::vector<int> row;
        GameLogic::createCMD(row, unit);
        ASSERT_EQ(row.size(), 47u);
        EXPECT_EQ(row[16], 1) << "unit weapon " << wp;
    }
}

TEST(UnitRows, ReadTheUnitWithoutAddingKeys) {
    // A fresh commander has no armor, ornament or experience: they read as none and 0.
    UnitProps fresh;
    GameLogic::createCMD(133, fresh);
    // Reading an absent key with operator[] would insert it. Comparing with a copy catches that
    // even when the row comes out right.
    const UnitProps before = fresh;
    std::vector<int> row;
    GameLogic::createCMD(row, fresh);
    EXPECT_EQ(fresh, before);
    EXPECT_EQ(row[17], 99);
    EXPECT_EQ(row[18], 99);
    EXPECT_EQ(row[37], 0);
    EXPECT_EQ(row[1], 0);

    UnitProps troop{{"num", 9}};
    GameLogic::createTRP(row, troop);
    EXPECT_EQ(troop, (UnitProps{{"num", 9}}));
}

// Some slots differ from a commander's row: 43 is 1 instead of 0, 45 holds "cmd" instead of -1,
// and 46 holds the cost. Slots 19 to 22 stay 0, so the type's own two ranges do not appear in the
// row.
TEST(UnitRows, TroopRowHasItsFortySevenSlots) {
    UnitProps unit{{"num", 9},  {"cmd", 104}, {"gid", 50}, {"fac", 2},
                   {"ofac", 0}, {"order", 3}, {"tag", 141}};
    std::vector<int> row;
    GameLogic::createTRP(row, unit);
    EXPECT_EQ(row, (std::vector<int>{9, -1, 4,  5, 19, 18, 9,  0,  50, 35, 35, 55, 55,  0,   9, 1,
                                     5, 99, 99, 0, 0,  0,  0,  -1, 0,  0,  0,  0,  0,   0,   0, 0,
                                     0, 0,  0,  0, 1,  0,  50, 2,  0,  0,  3,  1,  141, 104, 25}));
}

TEST(UnitRows, RowsAppendAndMissingTypesGiveZeros) {
    std::vector<int> row;
    UnitProps first = commander133();
    GameLogic::createCMD(row, first);
    // Copied before the second call, because that call appends to the same vector and must leave
    // the first 47 values alone.
    const std::vector<int> firstRow = row;
    UnitProps second{{"num", 60}};
    GameLogic::createTRP(row, second);
    ASSERT_EQ(row.size(), 94u);
    EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 47), firstRow);
    // Slot n of the second unit is at 47 + n. Slot 16 is 0 too: a missing type has no weapon to
    // fall back on.
    for (int slot = 2; slot < 17; ++slot) EXPECT_EQ(row[47 + slot], 0) << slot;
    EXPECT_EQ(row.back(), 0);

    UnitProps missingClass{{"num", 215}, {"wp", 12}};
    std::vector<int> cmdRow;
    GameLogic::createCMD(cmdRow, missingClass);
    for (int slot = 2; slot < 16; ++slot) EXPECT_EQ(cmdRow[slot], 0) << slot;
    // The unit's own weapon is used even though its class is missing.
    EXPECT_EQ(cmdRow[16], 12);
    // Rows store 0 for a missing class's values, whereas the stat corrections start from -1.
    for (int slot = 19; slot < 23; ++slot) EXPECT_EQ(cmdRow[slot], 0) << slot;
}
