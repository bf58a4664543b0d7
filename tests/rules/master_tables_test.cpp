// The compiled master tables against reference figures worked out apart from them: counts,
// key sets, bounds, partitions, line shapes and per-column sums.
#include "rules/game_logic.h"

#include "id_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Reads the rule tables of the GameLogic singleton directly and through its static lookups.
// Helpers reduce a column to something comparable, such as a set of ids, a pair of bounds or a
// sum, and ids() parses the expected id lists from text. The checks complement one another: sums
// notice a changed figure, while bounds and partitions tell which ids hold a value. The lookup
// tests cover misses, which must answer -1 and add nothing. rules() returns a const reference, so
// a test cannot insert an entry through operator[].
const GameLogic& rules() {
    return *GameLogic::getInstance();
}

// The order matters: ColumnSumsMatchReferenceSums pairs these keys with its sums by index, so a
// key moved here needs its sum moved too.
const std::vector<std::string> kCommanderKeys = {"num",  "ctg", "mv",  "hp", "at", "df",  "mp",
                                                 "hr",   "fr",  "cr",  "lr", "wr", "plv", "xseq",
                                                 "yseq", "wp",  "rng", "a",  "d",  "mm"};
// Paired by index with the troop sums as well. "rng1" and "rng2" are left out because just four
// troop types have them; they are checked separately.
const std::vector<std::string> kTroopKeys = {"num",  "ctg",  "mv",   "hp", "at", "df",
                                             "mp",   "hr",   "fr",   "cr", "lr", "wr",
                                             "cost", "xseq", "yseq", "wp", "mm"};

std::set<int> keysOf(const std::map<int, UnitProps>& table) {
    std::set<int> out;
    for (const auto& entry : table) out.insert(entry.first);
    return out;
}

std::set<std::string> keySet(const UnitProps& record) {
    std::set<std::string> out;
    for (const auto& entry : record) out.insert(entry.first);
    return out;
}

// Ids whose value under key equals value.
std::set<int> idsWith(const std::map<int, UnitProps>& table, const std::string& key, int value) {
    std::set<int> out;
    for (const auto& [id, record] : table) {
        auto it = record.find(key);
        // A record without the key is left out rather than read as 0, which matters for "rng1" and
        // "rng2".
        if (it != record.end() && it->second == value) out.insert(id);
    }
    return out;
}

std::pair<int, int> boundsOf(const std::map<int, UnitProps>& table, const std::string& key) {
    // If no record holds the key, these start values come back as they are, with the low one above
    // the high one, and match no bounds expected here.
    int lo = INT32_MAX, hi = INT32_MIN;
    for (const auto& entry : table) {
        auto it = entry.second.find(key);
        if (it == entry.second.end()) continue;
        lo = std::min(lo, it->second);
        hi = std::max(hi, it->second);
    }
    return {lo, hi};
}

int columnSum(const std::map<int, UnitProps>& table, const std::string& key) {
    int sum = 0;
    for (const auto& entry : table) {
        auto it = entry.second.find(key);
        // A sum shows a single changed figure but not two changes that cancel out, so it does not
        // replace the bounds and partition checks.
        if (it != entry.second.end()) sum += it->second;
    }
    return sum;
}

// One column's smallest and largest value, each with the complete list of ids that hold it,
// written in the form ids() reads.
struct Bound {
    const char* key;
    int lowest;
    const char* atLowest; // "" when the summary gives only a count or another list
    int highest;
    const char* atHighest;
};

void expectBounds(const std::map<int, UnitProps>& table, const Bound& b) {
    // Names the column in a failure message, since the callers run this in a loop over many
    // columns.
    SCOPED_TRACE(b.key);
    EXPECT_EQ(boundsOf(table, b.key), std::make_pair(b.lowest, b.highest));
    // An empty list skips the id check, and the value itself is still compared. Where a list is
    // given, the sets must be equal, so an extra id at the bound fails too.
    if (*b.atLowest) {
        EXPECT_EQ(idsWith(table, b.key, b.lowest), ids(b.atLowest));
    }
    if (*b.atHighest) {
        EXPECT_EQ(idsWith(table, b.key, b.highest), ids(b.atHighest));
    }
}

void expectPartition(const std::map<int, UnitProps>& table, const std::string& key,
                     const std::map<int, const char*>& groups) {
    // Collects the ids of the groups as they are checked, for the coverage test at the end.
    std::set<int> seen;
    for (const auto& [value, list] : groups) {
        SCOPED_TRACE(key + " " + std::to_string(value));
        std::set<int> expected = *list ? ids(list) : std::set<int>{};
        EXPECT_EQ(idsWith(table, key, value), expected);
        seen.insert(expected.begin(), expected.end());
    }
    // Without this, an id whose value has no group would go unnoticed. Ids cannot fall into two
    // groups, because a record holds one value per key.
    EXPECT_EQ(seen, keysOf(table)) << key << " groups cover every id";
}

} // namespace

TEST(MasterTables, HoldTheirEntryCountsInMemberOrder) {
    // 60 troop types are ids 0 to 59, and 115 classes are ids 100 to 214.
    EXPECT_EQ(rules().troopTypes.size(), 60u);
    EXPECT_EQ(rules().commanderClasses.size(), 115u);
    EXPECT_EQ(rules().juniorClasses.size(), 54u);
    EXPECT_EQ(rules().magicTable.size(), 36u);
    EXPECT_EQ(rules().classMagic.size(), 89u);
    EXPECT_EQ(rules().troopMagic.size(), 16u);
}

TEST(MasterTables, MissesInsertNothing) {
    // Both outputs start with an entry, so a lookup that cleared them on a miss would show.
    UnitProps record{{"tag", 1}};
    std::map<int, int> spells{{1, 1}};
    // 60 lies just past the troop types, and 99 and 215 lie on either side of the classes. A
    // lookup that used operator[] would add an empty record for such an id.
    for (int id : {-1, 60, 99, 215, 300}) {
        GameLogic::cmdBasePty(id, "hp");
        GameLogic::trpBasePty(id, "hp");
        GameLogic::cmdBasePty(id, record);
        GameLogic::trpBasePty(id, record);
        GameLogic::getJuniorPro(id);
        GameLogic::getMagicInfo(id, "en");
        GameLogic::getProMagic(id, 1);
        GameLogic::getProMagic(id, spells);
        GameLogic::getTroopMagic(id);
    }
    // Here the id exists and the inner key does not, so it is the inner maps that must not grow:
    // 20 keys for class 100, 4 fields for spell 0 and 2 spells for class 100.
    GameLogic::cmdBasePty(100, "nokey");
    GameLogic::getMagicInfo(0, "round");
    GameLogic::getProMagic(100, 35);
    EXPECT_EQ(record, (UnitProps{{"tag", 1}}));
    EXPECT_EQ(spells, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(rules().troopTypes.size(), 60u);
    EXPECT_EQ(rules().commanderClasses.size(), 115u);
    EXPECT_EQ(rules().commanderClasses.at(100).size(), 20u);
    EXPECT_EQ(rules().juniorClasses.size(), 54u);
    EXPECT_EQ(rules().magicTable.size(), 36u);
    EXPECT_EQ(rules().magicTable.at(0).size(), 4u);
    EXPECT_EQ(rules().classMagic.size(), 89u);
    EXPECT_EQ(rules().classMagic.at(100).size(), 2u);
    EXPECT_EQ(rules().troopMagic.size(), 16u);
}

TEST(BaseLookups, AnswerStoredValuesAndMinusOneOnMisses) {
    EXPECT_EQ(GameLogic::cmdBasePty(100, "hp"), 18);
    // A known class with an unknown key gives -1, the same answer as an unknown class.
    EXPECT_EQ(GameLogic::cmdBasePty(100, "cost"), -1);
    EXPECT_EQ(GameLogic::cmdBasePty(99, "hp"), -1);
    // 9 is a troop type, and the class lookup does not fall back on the troop table.
    EXPECT_EQ(GameLogic::cmdBasePty(9, "hp"), -1);
    EXPECT_EQ(GameLogic::cmdBasePty(100, "HP"), -1);
    EXPECT_EQ(GameLogic::trpBasePty(9, "rng1"), 2);
    EXPECT_EQ(GameLogic::trpBasePty(10, "rng2"), 7);
    EXPECT_EQ(GameLogic::trpBasePty(0, "rng1"), -1);
    EXPECT_EQ(GameLogic::trpBasePty(100, "cost"), -1);
    // A stored 0 must stay distinct from the -1 of a miss. That works because the tables hold no
    // negative values, which the table tests below check.
    EXPECT_EQ(GameLogic::trpBasePty(0, "cost"), 0);
    EXPECT_EQ(GameLogic::trpBasePty(45, "cost"), 256);
    for (const char* key : {"a", "d", "mm"}) EXPECT_EQ(GameLogic::cmdBasePty(100, key), 0);
    EXPECT_EQ(GameLogic::cmdBasePty(144, "ctg"), 0);
    for (const char* key : {"lv", "cost", "role", "hp_c"}) {
        EXPECT_EQ(GameLogic::cmdBasePty(150, key), -1) << key;
    }
    for (const std::string& key : kCommanderKeys) {
        EXPECT_EQ(GameLogic::cmdBasePty(99, key), -1);
        EXPECT_EQ(GameLogic::cmdBasePty(215, key), -1);
    }
    for (const std::string& key : kTroopKeys) {
        EXPECT_EQ(GameLogic::trpBasePty(60, key), -1);
        EXPECT_EQ(GameLogic::trpBasePty(-1, key), -1);
    }
    for (int t = 0; t < 60; ++t) {
        // These four types have both range keys, so they are skipped; the other 56 must answer -1
        // for each.
        if (t == 9 || t == 10 || t == 25 || t == 26) continue;
        EXPECT_EQ(GameLogic::trpBasePty(t, "rng1"), -1) << t;
        EXPECT_EQ(GameLogic::trpBasePty(t, "rng2"), -1) << t;
    }
}

TEST(BaseLookups, WholeRecordCopyReplacesTheMapOrLeavesItOnAMiss) {
    UnitProps record{{"tag", 103}, {"hp", 5}};
    // A miss leaves the caller's map untouched, so the caller cannot learn from the map alone
    // whether the id was found.
    GameLogic::cmdBasePty(99, record);
    EXPECT_EQ(record, (UnitProps{{"tag", 103}, {"hp", 5}}));
    GameLogic::cmdBasePty(100, record);
    EXPECT_EQ(record.size(), 20u);
    // A hit replaces the map instead of merging into it, so the old "tag" is gone.
    EXPECT_EQ(record.count("tag"), 0u);
    EXPECT_EQ(record.at("hp"), 18);

    GameLogic::cmdBasePty(133, record);
    EXPECT_EQ(record, (UnitProps{{"num", 133}, {"ctg", 13}, {"mv", 6},  {"hp", 38},  {"at", 28},
                                 {"df", 28},   {"mp", 36},  {"hr", 0},  {"fr", 30},  {"cr", 80},
                                 {"lr", 80},   {"wr", 80},  {"plv", 3}, {"xseq", 7}, {"yseq", 9},
                                 {"wp", 1},    {"rng", 4},  {"a", 1},   {"d", 3},    {"mm", 5}}));

    UnitProps troop;
    GameLogic::trpBasePty(9, troop);
    EXPECT_EQ(troop.size(), 19u);
    GameLogic::trpBasePty(8, troop);
    // Type 9 has 19 keys with its two ranges and type 8 has 17. Leftovers from the earlier record
    // would keep the count at 19.
    EXPECT_EQ(troop.size(), 17u);
    GameLogic::trpBasePty(60, troop);
    EXPECT_EQ(troop.size(), 17u);
    // The failed lookup of type 60 leaves the record of type 8 in place.
    EXPECT_EQ(troop.at("num"), 8);
}

TEST(CommanderClasses, HoldIds100To214WithExactlyTheTwentyKeys) {
    const auto& table = rules().commanderClasses;
    EXPECT_EQ(keysOf(table), ids("100-214"));
    std::set<std::string> expected(kCommanderKeys.begin(), kCommanderKeys.end());
    for (const auto& [id, record] : table) {
        EXPECT_EQ(keySet(record), expected) << id;
        // The record repeats its own map key under "num", and the two must agree.
        EXPECT_EQ(record.at("num"), id);
        // No value may be negative, since -1 is what a lookup answers on a miss.
        for (const auto& [key, value] : record) EXPECT_GE(value, 0) << id << " " << key;
        for (const char* key : {"hr", "fr", "cr", "lr", "wr"}) {
            // These five columns move in steps of 5, so a mistyped digit is likely to show here.
            EXPECT_EQ(record.at(key) % 5, 0) << id << " " << key;
        }
        EXPECT_EQ(record.at("mp") % 2, 0) << id;
    }
}

TEST(CommanderClasses, ColumnSumsMatchReferenceSums) {
    // One sum per entry of kCommanderKeys, in the same order. The first is easy to verify: ids 100
    // to 214 average 157, and 115 * 157 = 18055.
    const int sums[] = {18055, 835,  639, 2918, 2325, 1869, 1806, 5775, 4485, 4575,
                        4840,  6145, 307, 1300, 646,  410,  363,  108,  103,  141};
    for (size_t k = 0; k < kCommanderKeys.size(); ++k) {
        EXPECT_EQ(columnSum(rules().commanderClasses, kCommanderKeys[k]), sums[k])
            << kCommanderKeys[k];
    }
}

TEST(CommanderClasses, BoundsAndTheClassesAtThem) {
    // A row gives the key, the lowest value with its ids, then the highest with its ids. The blank
    // lists for "wp" and "mm" are covered by the partitions in the next test, and those for "a"
    // and "d" by the two counts after the loop.
    const Bound bounds[] = {
        {"ctg", 0, "144", 15, "212, 213"},
        {"mv", 4, "103, 123, 126, 144-146, 163, 197, 205", 8, "136"},
        {"hp", 16, "144, 160, 161, 194, 202, 203", 53, "134"},
        {"at", 2, "144", 39, "208"},
        {"df", 6, "105, 114, 160, 202", 30, "208"},
        {"mp", 0, "104, 106, 111, 113, 122, 123, 126, 130, 131, 144, 145, 169, 209-213", 48,
         "196, 208"},
        {"hr", 0, "132-134, 208", 100, "101, 102, 105, 117, 146, 160-165, 176, 184, 185, 188-190"},
        {"fr", 10, "111", 95, "124, 213"},
        {"cr", 15, "201", 90, "208"},
        {"lr", 0, "126", 90, "208"},
        {"wr", 10, "106, 171, 186, 210", 95, "126, 208"},
        {"plv", 1, "104, 107, 122, 123, 144, 147, 154, 160, 202", 5, "208"},
        {"xseq", 1, "113, 128, 164, 170, 188", 25, "214"},
        {"yseq", 2, "144-153, 160-163, 201", 9, "128-139, 141-143, 200, 208-214"},
        {"wp", 0, "", 7, ""},
        {"rng", 2, "100, 104, 105, 107, 114, 122, 123, 144, 146, 154, 160, 183, 194, 202", 5,
         "208"},
        {"a", 0, "", 5, "192"},
        {"d", 0, "", 4, "142, 181, 185, 208"},
        {"mm", 0, "", 5, ""},
    };
    for (const Bound& b : bounds) expectBounds(rules().commanderClasses, b);
    EXPECT_EQ(idsWith(rules().commanderClasses, "a", 0).size(), 67u);
    EXPECT_EQ(idsWith(rules().commanderClasses, "d", 0).size(), 70u);
}

TEST(CommanderClasses, CategoriesMovementTypesAndWeaponsPartitionTheClasses) {
    const auto& table = rules().commanderClasses;
    expectPartition(table, "ctg",
                    {{0, "144"},
                     {1, "103, 104, 108-110, 128, 143, 145, 147, 148, 169, 170, 180, 181"},
                     {3, "118, 119, 135, 137, 138, 151, 152, 166, 167, 209"},
                     {5, "106, 113, 120, 171-174, 186, 187, 210"},
                     {6, "111, 121, 125, 130, 142, 191, 192, 211"},
                     {7, "100, 107, 114, 116, 154-158, 194, 197-199"},
                     {8, "101, 102, 105, 112, 117, 146, 160, 161, 163-165, 175, 176, 183-185, "
                         "188-190, 195"},
                     {9, "136, 149, 150, 162, 177-179, 196, 201, 204"},
                     {10, "122, 123, 126, 131, 153, 168, 182, 193"},
                     {12, "124, 129, 132, 140, 202, 203, 205-207"},
                     {13, "115, 127, 133, 139, 159, 214"},
                     {14, "134, 141, 200, 208"},
                     {15, "212, 213"}});
    // A class must appear in exactly one group, so changing its "mm" means moving its id from one
    // list to the other.
    expectPartition(table, "mm",
                    {{0, "100, 103-105, 107-110, 112, 114-117, 126-128, 140-150, 154-156, "
                         "158-164, 169, 170, 175-177, 179-181, 183, 184, 188, 189, 194, 195, 197, "
                         "198, 201-203, 205, 206, 214"},
                     {1, "101, 102, 118, 119, 135-138, 151, 152, 157, 165-167, 185, 190, 199, "
                         "207, 209"},
                     {2, "106, 113, 120, 129, 132, 171-174, 186, 187, 210, 212"},
                     {3, "111, 121, 125, 130, 191, 192, 211"},
                     {4, "122-124, 131, 153, 168, 178, 182, 193, 213"},
                     {5, "133, 134, 139, 196, 200, 204, 208"}});
    // There is no group for 5 or 6: in the troop table those two values belong to the four types
    // that have "rng1" and "rng2".
    expectPartition(table, "wp",
                    {{0, "126, 142, 144, 179, 200, 201"},
                     {1, "122-125, 130, 133, 208, 212, 213"},
                     {2, "103, 104, 108-110, 128, 129, 132, 141, 145, 147, 149, 156, 164, 170, "
                         "172, 174, 176, 181, 187, 189, 198, 206, 214"},
                     {3, "101, 102, 106, 111, 113, 118-120, 135-138, 151-153, 157, 165-168, 171, "
                         "173, 178, 182, 185, 186, 190-193, 199, 207, 209-211"},
                     {4, "121, 131, 140, 143, 148, 155, 163, 169, 175, 180, 188, 197, 205"},
                     {7, "100, 105, 107, 112, 114-117, 127, 134, 139, 146, 150, 154, 158-162, "
                         "177, 183, 184, 194-196, 202-204"}});
}

TEST(CommanderClasses, TierAndRangeCounts) {
    const auto& table = rules().commanderClasses;
    // The counts add up to the whole table: 9 + 40 + 47 + 18 + 1 = 115.
    const std::pair<int, size_t> tiers[] = {{1, 9}, {2, 40}, {3, 47}, {4, 18}, {5, 1}};
    for (auto [tier, count] : tiers) EXPECT_EQ(idsWith(table, "plv", tier).size(), count) << tier;
    // Again complete: 14 + 70 + 30 + 1 = 115.
    const std::pair<int, size_t> ranges[] = {{2, 14}, {3, 70}, {4, 30}, {5, 1}};
    for (auto [rng, count] : ranges) EXPECT_EQ(idsWith(table, "rng", rng).size(), count) << rng;
    std::set<int> holy100 = idsWith(table, "hr", 100);
    EXPECT_EQ(holy100.size(), 17u);
    for (const auto& [id, record] : table) {
        if (!holy100.count(id)) {
            // There is a gap in this column: a class has either 100 or at most 80, and nothing in
            // between.
            EXPECT_LE(record.at("hr"), 80) << id;
        }
        // The check runs one way. Classes outside the list must stay at 38 or below, while those
        // in it are free to go higher.
        if (!ids("134, 208, 139, 141").count(id)) {
            EXPECT_LE(record.at("hp"), 38) << id;
        }
        if (record.at("xseq") > 20) {
            // "xseq" above 20 is reserved for classes 210 to 214, though not all of them need to
            // use it.
            EXPECT_TRUE(ids("210-214").count(id)) << id;
        }
    }
}

TEST(TroopTypes, HoldIds0To59WithSeventeenKeysAndRangesForFour) {
    const auto& table = rules().troopTypes;
    EXPECT_EQ(keysOf(table), ids("0-59"));
    std::set<std::string> plain(kTroopKeys.begin(), kTroopKeys.end());
    std::set<std::string> ranged = plain;
    // The four shooting types carry the 17 plain keys and these two, 19 in total.
    ranged.insert({"rng1", "rng2"});
    for (const auto& [id, record] : table) {
        bool shoots = ids("9, 10, 25, 26").count(id) > 0;
        // Key sets are compared whole, so a range key on a type that does not shoot fails as
        // surely as a missing one.
        EXPECT_EQ(keySet(record), shoots ? ranged : plain) << id;
        EXPECT_EQ(record.at("num"), id);
        for (const auto& [key, value] : record) EXPECT_GE(value, 0) << id << " " << key;
        for (const char* key : {"hr", "fr", "cr", "lr", "wr"}) {
            EXPECT_EQ(record.at(key) % 5, 0) << id << " " << key;
        }
        if (shoots) {
            // The lower limit must be strictly below the upper one; the pairs in the table are 2
            // to 5 and 3 to 7.
            EXPECT_LT(record.at("rng1"), record.at("rng2")) << id;
        }
    }
}

TEST(TroopTypes, ColumnSumsMatchReferenceSums) {
    // In the order of kTroopKeys. The first is the sum of ids 0 to 59: 59 * 60 / 2 = 1770.
    const int sums[] = {1770, 395,  324,  1321, 1129, 845, 198, 2870, 1755,
                        2020, 2695, 3255, 2970, 590,  258, 137, 90};
    for (size_t k = 0; k < kTroopKeys.size(); ++k) {
        EXPECT_EQ(columnSum(rules().troopTypes, kTroopKeys[k]), sums[k]) << kTroopKeys[k];
    }
    // Four types contribute: 2 + 2 + 3 + 3 = 10 here, and 5 + 5 + 7 + 7 = 24 for "rng2".
    EXPECT_EQ(columnSum(rules().troopTypes, "rng1"), 10);
    EXPECT_EQ(columnSum(rules().troopTypes, "rng2"), 24);
}

TEST(TroopTypes, BoundsAndTheTypesAtThem) {
    const Bound bounds[] = {
        {"ctg", 0, "0", 15, "32, 44, 57, 58"},
        {"mv", 3, "10, 26", 7, "6, 8, 11, 22, 24, 27, 46, 47, 54, 55"},
        {"hp", 10, "0", 30, "44"},
        {"at", 3, "34, 51", 27, "47"},
        {"df", 6, "0", 23, "30, 57"},
        {"mp", 0, "", 16, "43, 59"},
        {"hr", 10, "40, 42, 59", 100, "12, 15, 50, 51, 54"},
        {"fr", 0, "3, 5, 7, 18, 21, 23, 28, 29, 33, 37, 39, 41, 48, 49, 53", 95, "34, 52"},
        {"cr", 0, "7, 18, 21, 23, 29, 34, 49, 52", 95, "33, 45, 53"},
        {"lr", 0, "3, 5, 7, 18, 21, 23, 49", 95, "45"},
        {"wr", 0, "11, 27", 95, "46, 56"},
        {"cost", 0, "0", 256, "45"},
        {"xseq", 1, "4, 17, 34, 46", 20, "18, 36, 45"},
        {"yseq", 1, "0-15, 43-45, 53", 9, "49, 58"},
        {"wp", 0, "", 7, "14, 15, 51"},
        {"mm", 0, "", 5, "33, 34, 43, 53, 56, 59"},
        {"rng1", 2, "9, 25", 3, "10, 26"},
        {"rng2", 5, "9, 25", 7, "10, 26"},
    };
    for (const Bound& b : bounds) expectBounds(rules().troopTypes, b);
    // 60 - 44 leaves 16 types with magic points, the same as the number of entries in troopMagic.
    EXPECT_EQ(idsWith(rules().troopTypes, "mp", 0).size(), 44u);
}

TEST(TroopTypes, CategoriesMovementTypesAndWeaponsPartitionTheTypes) {
    const auto& table = rules().troopTypes;
    // The groups run from 0 to 13 and then 15. A type given 14 would fail the coverage check at
    // the end of expectPartition.
    expectPartition(table, "ctg",
                    {{0, "0"},
                     {1, "1-3, 16-19, 29, 49"},
                     {2, "4, 5, 20, 21, 30"},
                     {3, "6-8, 22-24"},
                     {4, "9, 10, 25, 26"},
                     {5, "11, 27, 35, 55"},
                     {6, "13, 28, 37"},
                     {7, "14"},
                     {8, "12, 15, 50, 51, 54"},
                     {9, "43, 45, 46"},
                     {10, "38, 39, 47, 48"},
                     {11, "33, 34, 52, 53, 56"},
                     {12, "31, 42, 59"},
                     {13, "36, 40, 41"},
                     {15, "32, 44, 57, 58"}});
    expectPartition(table, "mm",
                    {{0, "0-5, 9, 10, 14-21, 25, 26, 29, 30, 39-41, 49-52"},
                     {1, "6-8, 22-24, 46, 54"},
                     {2, "11, 12, 27, 35, 36, 42, 44, 45, 55, 58"},
                     {3, "13, 28, 37, 48"},
                     {4, "31, 32, 38, 47, 57"},
                     {5, "33, 34, 43, 53, 56, 59"}});
    // Values 5 and 6 mark the same four types that carry the range keys, so a new shooting type
    // has to be entered here as well as in that test.
    expectPartition(table, "wp",
                    {{0, "0, 41, 43, 46, 49, 59"},
                     {1, "31-34, 36-39, 44, 47, 48, 52, 53, 55-58"},
                     {2, "1, 3, 6-8, 11, 12, 16, 18, 19, 22-24, 27, 40, 45, 50"},
                     {3, "4, 5, 13, 20, 21, 28, 30, 35, 54"},
                     {4, "2, 17, 29, 42"},
                     {5, "9, 25"},
                     {6, "10, 26"},
                     {7, "14, 15, 51"}});
}

TEST(TroopTypes, PricesAndMagicPointsStandOutWhereTheGameSays) {
    for (const auto& [id, record] : rules().troopTypes) {
        int cost = record.at("cost");
        if (ids("43-48, 57, 58").count(id)) {
            // Prices fall into two bands with a gap: 128 to 256 for the listed types and at most
            // 90 for the others.
            EXPECT_TRUE(cost >= 128 && cost <= 256) << id;
        } else {
            EXPECT_LE(cost, 90) << id;
        }
        bool carriesSpell = rules().troopMagic.count(id) > 0;
        // This holds in both directions: a type with a spell needs magic points, and a type
        // without one must have none.
        EXPECT_EQ(record.at("mp") > 0, carriesSpell) << id;
        // 12 is the usual amount. The exceptions are 43 and 59 with 16, checked among the bounds,
        // and 51 with 10, checked after the loop.
        if (carriesSpell && !ids("43, 51, 59").count(id)) {
            EXPECT_EQ(record.at("mp"), 12) << id;
        }
    }
    EXPECT_EQ(GameLogic::trpBasePty(51, "mp"), 10);
}

TEST(PictureCells, NoTwoClassesOrTroopTypesShareOne) {
    std::set<std::pair<int, int>> cells;
    size_t count = 0;
    // The list holds pointers, so the two maps are walked in turn without being copied.
    for (const auto* table : {&rules().commanderClasses, &rules().troopTypes}) {
        for (const auto& entry : *table) {
            cells.insert({entry.second.at("xseq"), entry.second.at("yseq")});
            ++count;
        }
    }
    // The set drops repeated pairs, so it is as large as the count just when no cell is used
    // twice, neither within a table nor across the two.
    EXPECT_EQ(cells.size(), count);
    EXPECT_EQ(count, 175u);
}

TEST(JuniorClasses, ColumnSumsMatchReferenceSums) {
    // Keys and values are summed apart, so these totals do not notice two classes swapping
    // juniors; the next test looks at the lines themselves.
    int classes = 0, juniors = 0;
    for (const auto& [cls, junior] : rules().juniorClasses) {
        classes += cls;
        juniors += junior;
    }
    EXPECT_EQ(classes, 8661);
    EXPECT_EQ(juniors, 8435);
}

TEST(JuniorClasses, FormTheLinesThatTheGameDescribes) {
    const auto& junior = rules().juniorClasses;
    std::set<int> inLine, lowest, hasJunior, isJunior;
    std::map<int, int> juniorOf; // class -> number of classes whose junior it is
    for (const auto& [cls, j] : junior) {
        // Both ends of a link must exist in the class table, or a lookup made with the junior's id
        // would answer -1.
        EXPECT_TRUE(rules().commanderClasses.count(cls)) << cls;
        EXPECT_TRUE(rules().commanderClasses.count(j)) << j;
        hasJunior.insert(cls);
        isJunior.insert(j);
        ++juniorOf[j];
    }
    inLine = hasJunior;
    inLine.insert(isJunior.begin(), isJunior.end());
    for (int j : isJunior) {
        // A class that is somebody's junior but has none itself is the bottom of a line.
        if (!hasJunior.count(j)) lowest.insert(j);
    }
    // 54 classes with a junior and 34 at the bottom of a line make 88.
    EXPECT_EQ(inLine.size(), 88u);
    std::set<int> alone;
    for (int cls = 100; cls <= 214; ++cls) {
        if (!inLine.count(cls)) alone.insert(cls);
    }
    // The remaining 115 - 88 = 27 classes belong to no line.
    EXPECT_EQ(alone, ids("122-127, 129-134, 141-146, 150, 201, 208-214"));
    EXPECT_EQ(lowest, ids("100, 101, 103-107, 111, 114, 118, 135, 137, 140, 147, 151, 154, 155, "
                          "160, 163, 166, 169, 171, 173, 175, 178, 180, 183, 186, 188, 191, 194, "
                          "197, 202, 205"));
    EXPECT_EQ(lowest.size(), 34u);

    std::set<int> forks;
    for (auto [j, n] : juniorOf) {
        // A class is the junior of at most two others. 151, for example, is the junior of both 152
        // and 153.
        EXPECT_LE(n, 2);
        if (n == 2) forks.insert(j);
    }
    EXPECT_EQ(forks, ids("151, 155, 163, 166, 175, 180, 183, 188, 191, 205"));

    std::map<int, std::set<int>> byDepth;
    for (int cls : hasJunior) {
        int steps = 0;
        // Starts with the class itself, so a line that led back to its own start would be caught
        // too.
        std::set<int> passed{cls};
        for (int c = GameLogic::getJuniorPro(cls); c != -1; c = GameLogic::getJuniorPro(c)) {
            // Without this stop, a line that ran in a circle would never reach -1 and the loop
            // would not end.
            ASSERT_TRUE(passed.insert(c).second) << "line of " << cls << " returns to " << c;
            ++steps;
        }
        byDepth[steps].insert(cls);
    }
    // The longest line takes three steps: 128 to 108, to 110, to 104.
    EXPECT_EQ(byDepth[3], ids("128"));
    EXPECT_EQ(byDepth[2], ids("108, 120, 139, 149, 159, 162, 196, 199, 204"));
    EXPECT_EQ(byDepth[1].size(), 44u);
    // Together with the sizes above this accounts for all 54 classes, 1 + 9 + 44. A fourth key
    // would mean a line longer than three steps.
    EXPECT_EQ(byDepth.size(), 3u);

    int byOne = 0, byTwo = 0;
    for (const auto& [cls, j] : junior) {
        int step = GameLogic::cmdBasePty(cls, "plv") - GameLogic::cmdBasePty(j, "plv");
        byOne += step == 1;
        byTwo += step == 2;
        // A class may match the range of its junior but not fall below it.
        EXPECT_GE(GameLogic::cmdBasePty(cls, "rng"), GameLogic::cmdBasePty(j, "rng")) << cls;
    }
    // 48 + 6 = 54, so no link rises by anything other than one or two tiers.
    EXPECT_EQ(byOne, 48);
    EXPECT_EQ(byTwo, 6);
}

TEST(JuniorClasses, LookupFollowsTheLinesAndMissesWithMinusOne) {
    EXPECT_EQ(GameLogic::getJuniorPro(128), 108);
    EXPECT_EQ(GameLogic::getJuniorPro(108), 110);
    EXPECT_EQ(GameLogic::getJuniorPro(110), 104);
    // -1 ends a line, but it is also the answer for a class without a line and for an id that is
    // no class, as with 5 below.
    EXPECT_EQ(GameLogic::getJuniorPro(104), -1);
    EXPECT_EQ(GameLogic::getJuniorPro(214), -1);
    EXPECT_EQ(GameLogic::getJuniorPro(100), -1);
    EXPECT_EQ(GameLogic::getJuniorPro(5), -1);
    EXPECT_EQ(GameLogic::getJuniorPro(152), 151);
    EXPECT_EQ(GameLogic::getJuniorPro(153), 151);
}

TEST(SpellTable, RecordsHoldTheirFieldsAsTheGameLists) {
    const auto& spells = rules().magicTable;
    std::map<std::string, std::set<int>> byTarget;
    std::set<int> withPow, withRound;
    int mp = 0, pow = 0, round = 0;
    size_t nameLength = 0;
    for (int id = 0; id < 36; ++id) {
        // The ids must run from 0 to 35 without a gap; stopping here keeps at() from throwing on a
        // missing one.
        ASSERT_TRUE(spells.count(id)) << id;
        const MagicProps& record = spells.at(id);
        for (const char* key : {"en", "mp", "target"}) {
            ASSERT_TRUE(record.count(key)) << id << " " << key;
        }
        for (const auto& [key, text] : record) {
            EXPECT_FALSE(text.empty()) << id << " " << key;
            // Fields other than "en" and "target" must be digits throughout. std::stoi would stop
            // quietly at the first other character and hide a typing error.
            bool numeric = text.find_first_not_of("0123456789") == std::string::npos;
            EXPECT_TRUE(key == "en" || key == "target" || numeric) << id << " " << key;
        }
        byTarget[record.at("target")].insert(id);
        nameLength += record.at("en").size();
        mp += GameLogic::getMagicCost(id);
        if (record.count("pow")) {
            withPow.insert(id);
            pow += std::stoi(record.at("pow"));
        }
        if (record.count("round")) {
            withRound.insert(id);
            round += GameLogic::getMagicRound(id);
        }
    }
    // This comes before the lookups below because operator[] on byTarget would add a missing
    // target and raise the size.
    EXPECT_EQ(byTarget.size(), 4u);
    EXPECT_EQ(byTarget["rng"], ids("0, 10-13, 15, 18, 20, 22, 24, 26-31, 35"));
    EXPECT_EQ(byTarget["cmd"], ids("1, 3-5, 9, 14, 16"));
    EXPECT_EQ(byTarget["one"], ids("2, 17, 19, 21, 23, 25"));
    EXPECT_EQ(byTarget["slf"], ids("6-8, 32-34"));
    // The four figures fit: 19 with "pow" plus 12 with "round", less 1 with both, plus 6 with
    // neither, makes 36.
    EXPECT_EQ(withPow.size(), 19u);
    EXPECT_EQ(withRound.size(), 12u);
    std::set<int> both, neither;
    for (int id = 0; id < 36; ++id) {
        if (withPow.count(id) && withRound.count(id)) both.insert(id);
        if (!withPow.count(id) && !withRound.count(id)) neither.insert(id);
    }
    EXPECT_EQ(both, ids("8"));
    EXPECT_EQ(neither, ids("9, 10, 32-35"));
    EXPECT_EQ(mp, 174);
    EXPECT_EQ(pow, 165);
    EXPECT_EQ(round, 25);
    // The total length of the names shows a letter lost or added, though not one exchanged for
    // another.
    EXPECT_EQ(nameLength, 253u);
    EXPECT_EQ(spells.at(33).at("mp"), "0");
    EXPECT_EQ(spells.at(34).at("mp"), "0");
    // Five pairs, 17 and 18 up to 25 and 26: the odd id aims at "one" for 2 points, and the id
    // after it at "rng" for 5.
    for (int first = 17; first <= 25; first += 2) {
        EXPECT_EQ(spells.at(first).at("target"), "one");
        EXPECT_EQ(spells.at(first + 1).at("target"), "rng");
        EXPECT_EQ(GameLogic::getMagicCost(first), 2);
        EXPECT_EQ(GameLogic::getMagicCost(first + 1), 5);
    }
}

TEST(ClassSpells, ListsMatchReferenceShapesAndSums) {
    const auto& lists = rules().classMagic;
    int classes = 0, spellIds = 0, levels = 0;
    size_t pairs = 0;
    std::set<int> learned;
    for (const auto& [cls, list] : lists) {
        EXPECT_TRUE(rules().commanderClasses.count(cls)) << cls;
        // A class without spells must be missing from the table rather than hold an empty list.
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), 4u);
        classes += cls;
        for (auto [spell, level] : list) {
            EXPECT_TRUE(spell >= 0 && spell <= 35) << cls;
            // The pair reads spell first, then level, and levels run from 1 to 10.
            EXPECT_TRUE(level >= 1 && level <= 10) << cls;
            spellIds += spell;
            levels += level;
            learned.insert(spell);
            ++pairs;
        }
    }
    // 182 pairs over 89 classes. The three sums that follow cover class ids, spell ids and levels
    // separately.
    EXPECT_EQ(pairs, 182u);
    EXPECT_EQ(classes, 14156);
    EXPECT_EQ(spellIds, 2428);
    EXPECT_EQ(levels, 747);
    std::set<int> without;
    for (int cls = 100; cls <= 214; ++cls) {
        if (!lists.count(cls)) without.insert(cls);
    }
    // The 26 classes without a list and the 89 with one make up the 115.
    EXPECT_EQ(without, ids("103, 104, 106, 110, 111, 113, 118, 122, 123, 126, 130, 131, 137, "
                           "144, 145, 147, 153, 168, 178, 182, 193, 209-213"));

    std::set<int> troopSpells;
    int troops = 0, troopSpellSum = 0;
    // A troop type has a single spell and no level, unlike the lists of the classes.
    for (auto [troop, spell] : rules().troopMagic) {
        EXPECT_TRUE(rules().troopTypes.count(troop)) << troop;
        troops += troop;
        troopSpellSum += spell;
        troopSpells.insert(spell);
    }
    EXPECT_EQ(troops, 672);
    EXPECT_EQ(troopSpellSum, 295);
    // These five spells belong to no class and no troop type. Giving one of them out means
    // removing it from this list.
    for (int spell : {3, 9, 12, 33, 34}) {
        EXPECT_FALSE(learned.count(spell)) << spell;
        EXPECT_FALSE(troopSpells.count(spell)) << spell;
    }
}
