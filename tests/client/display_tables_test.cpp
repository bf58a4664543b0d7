// The display tables: sizes, texts kept byte for byte, and the invented rows' constraints.
#include "client/client_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

namespace {

// The const reference keeps these tests from changing the shared tables, for example by inserting
// a row through operator[].
const ClientLogic& tables() {
    return *ClientLogic::getInstance();
}

// Keys come in the table's own iteration order, so one comparison with idRange checks the order,
// the gaps and both ends.
template <typename Table> std::vector<int> keysOf(const Table& table) {
    std::vector<int> keys;
    for (const auto& row : table) keys.push_back(row.first);
    return keys;
}

// Both ends are included: idRange(8, 24) gives 17 ids. A first above last gives an empty list.
std::vector<int> idRange(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

} // namespace

TEST(DisplayTables, HaveEveryRow) {
    EXPECT_EQ(keysOf(tables().commanderNames), idRange(100, 214));
    EXPECT_EQ(keysOf(tables().troopNames), idRange(0, 59));
    EXPECT_EQ(keysOf(tables().terrainNames), idRange(0, 25));
    EXPECT_EQ(keysOf(tables().heroInfo), idRange(501, 542));
    EXPECT_EQ(keysOf(tables().weaponInfo), idRange(8, 24));
    EXPECT_EQ(keysOf(tables().armorInfo), idRange(0, 5));
    EXPECT_EQ(keysOf(tables().ornamentInfo), idRange(0, 15));
    EXPECT_EQ(tables().heroClasses.size(), 32u);
    EXPECT_EQ(tables().classTroops.size(), 97u);
    std::size_t pairs = 0;
    // This sums the troop rows over all classes, so a row lost from one class is noticed even when
    // the class itself remains.
    for (const auto& row : tables().classTroops) pairs += row.second.size();
    EXPECT_EQ(pairs, 183u);
    EXPECT_EQ(tables().battleSheets.size(), 176u);
}

// The trailing spaces in two of these names and the missing space in another belong to the stored
// text, so trimming or tidying them would fail here.
TEST(DisplayTables, KeepNamesByteForByte) {
    EXPECT_EQ(ClientLogic::getCommanderDisplay(112, "en"), "Arch Mage");
    EXPECT_EQ(ClientLogic::getCommanderDisplay(214, "en"), "UndeadWarrior");
    EXPECT_EQ(ClientLogic::getTroopDisplay(4, "en"), "Velites ");
    EXPECT_EQ(ClientLogic::getTroopDisplay(19, "en"), "Royal Guard");
    EXPECT_EQ(ClientLogic::getOrnament(6, "en"), "Necklace of Harmonia ");
    EXPECT_EQ(ClientLogic::getOrnament(1, "en"), "Carbuncle's Ring");
    EXPECT_EQ(ClientLogic::getTerrainDisplay(25, "en"), "Shore");
    EXPECT_EQ(ClientLogic::getWeapon(14, "en2"),
              "AT+7 DF-3 D-3 +10 ice damage absorb 6 ice damage -50 holy resistance");
    // Some troops and classes share one display name, so a name cannot serve as a key back to its
    // id.
    for (const auto& [a, b] : {std::pair{9, 25}, {16, 22}, {44, 58}}) {
        EXPECT_EQ(ClientLogic::getTroopDisplay(a, "en"), ClientLogic::getTroopDisplay(b, "en"));
    }
    for (int cls : {151, 166, 209})
        EXPECT_EQ(ClientLogic::getCommanderDisplay(cls, "en"), "KnightLord");
}

TEST(DisplayTables, EveryClassHasAnEmptyLocalName) {
    for (const auto& row : tables().commanderNames) {
        const auto cn = row.second.find("cn");
        // The check must be fatal and come first, because an end iterator may not be dereferenced
        // on the next line.
        ASSERT_NE(cn, row.second.end()) << row.first;
        EXPECT_EQ(cn->second, "");
    }
}

TEST(DisplayTables, HeroFacesAndClassOrder) {
    int faces = 0;
    // Faces are stored as text, so std::stoi also fails the test, by throwing, if an entry does
    // not start with a number. The sum over the 42 heroes is 99.
    for (const auto& row : tables().heroInfo) faces += std::stoi(row.second.at("face"));
    EXPECT_EQ(faces, 99);
    const std::map<int, std::string> sample = {{501, "4"}, {509, "4"}, {510, "1"},
                                               {514, "3"}, {515, "2"}, {523, "1"},
                                               {529, "2"}, {540, "1"}, {542, "2"}};
    for (const auto& [hero, face] : sample) EXPECT_EQ(ClientLogic::getRole(hero, "face"), face);
    std::vector<int> classes;
    ClientLogic::getOnlinePro(501, classes);
    // The expected order is not ascending: 153 stands before 150. Sorting the classes would break
    // this.
    EXPECT_EQ(classes, (std::vector<int>{149, 153, 150, 152}));
}

// Hero names also name portrait files: "<name><variant>.gif" and "Cmd<class>.gif" must never
// collide, so names are letters only and never start with "Cmd".
TEST(DisplayTables, HeroNamesAreDistinctPortraitBases) {
    std::set<std::string> names;
    for (const auto& row : tables().heroInfo) {
        const std::string& name = row.second.at("en");
        EXPECT_FALSE(name.empty());
        // The parameter is unsigned char because std::isalpha is undefined for negative values
        // other than EOF, which a plain char may hold.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalpha(c);
        })) << name;
        EXPECT_NE(name.rfind("Cmd", 0), 0u) << name;
        names.insert(name);
    }
    // The set drops duplicates, so 42 names for ids 501 to 542 means that no two heroes share one.
    EXPECT_EQ(names.size(), 42u);
}

TEST(DisplayTables, InventedNamesAreDistinct) {
    std::set<std::string> items;
    // The braced list needs all three tables to have the same type, and it holds copies of them.
    for (const auto& table : {tables().weaponInfo, tables().armorInfo, tables().ornamentInfo}) {
        for (const auto& row : table) items.insert(row.second.at("en"));
    }
    // One set collects all three tables, so a name shared between a weapon and an ornament would
    // also lower the count below 39.
    EXPECT_EQ(items.size(), 17u + 6u + 16u);
    const std::string troop31 = ClientLogic::getTroopDisplay(31, "en");
    EXPECT_FALSE(troop31.empty());
    EXPECT_EQ(items.count(troop31), 0u);
    int named = 0;
    for (const auto& row : tables().troopNames) named += row.second.at("en") == troop31;
    // The count includes row 31 itself, so exactly 1 means that no other troop has its name.
    EXPECT_EQ(named, 1);
}

// The same map is passed to each call, and each result holds only the rows of the class just asked
// for. Rows of an earlier class must not remain: after class 138 the entry for troop 31 is gone.
TEST(DisplayTables, HiringTableRows) {
    std::map<int, int> table;
    ClientLogic::getProTroop(124, table);
    EXPECT_EQ(table, (std::map<int, int>{{31, 1}}));
    ClientLogic::getProTroop(138, table);
    EXPECT_EQ(table, (std::map<int, int>{{24, 9}}));
    ClientLogic::getProTroop(109, table);
    EXPECT_EQ(table, (std::map<int, int>{{17, 6}, {18, 1}, {25, 4}, {26, 8}}));
    // These classes have no entry at all, not an entry with an empty map. The 18 of them and the
    // 97 classes in the table add up to the 115 named classes.
    for (int cls : {100, 103, 104, 105, 106, 107, 111, 118, 122, 123, 130, 144, 145, 146, 208, 209,
                    210, 211}) {
        EXPECT_EQ(tables().classTroops.count(cls), 0u) << cls;
    }
}

namespace {

using SheetRow = std::tuple<int, int, int, int, int>;

// The tuple order a1, a2, ko, way, flip is what the literal rows below rely on. A missing key
// makes at() throw.
SheetRow sheetRow(const std::map<std::string, int>& row) {
    return {row.at("a1"), row.at("a2"), row.at("ko"), row.at("way"), row.at("flip")};
}

} // namespace

TEST(BattleSheets, CoverExactlyTheSheetCells) {
    std::set<std::string> expected;
    for (int column = 1; column <= 20; ++column) {
        for (int row = 1; row <= 9; ++row) {
            // Nine columns lack row 4, so the 20 by 9 grid gives 180 - 9 = 171 names. The five
            // columns from 21 to 25 have row 9 alone, which makes 176.
            const bool noRow4 = column == 3 || column == 4 || (column >= 10 && column <= 14) ||
                                column == 19 || column == 20;
            if (row == 4 && noRow4) continue;
            expected.insert(std::to_string(column) + "x" + std::to_string(row));
        }
    }
    for (int column = 21; column <= 25; ++column) expected.insert(std::to_string(column) + "x9");
    std::set<std::string> actual;
    for (const auto& row : tables().battleSheets) actual.insert(row.first);
    EXPECT_EQ(actual, expected);
}

TEST(BattleSheets, ValuesKeepTheirRanges) {
    const std::set<std::string> flipped = {"1x7", "3x7", "4x7", "6x2", "7x2", "20x6"};
    int knockOuts = 0;
    std::map<SheetRow, int> frequency;
    for (const auto& [name, row] : tables().battleSheets) {
        // Exactly five entries, together with the five at() lookups in sheetRow, leaves no room
        // for an unknown key.
        ASSERT_EQ(row.size(), 5u) << name;
        const auto [a1, a2, ko, way, flip] = sheetRow(row);
        EXPECT_TRUE(a1 == 1 || a1 == 2) << name;
        EXPECT_TRUE(a2 == 2 || a2 == 3 || a2 == 4 || a2 == 8) << name;
        EXPECT_TRUE(ko == 1 || ko == 2 || ko == 4 || ko == 9) << name;
        EXPECT_TRUE(way >= 0 && way <= 6) << name;
        // This works both ways: a listed sheet must have flip 1 and every other sheet 0.
        EXPECT_EQ(flip, flipped.count(name) ? 1 : 0) << name;
        knockOuts += ko == 9;
        ++frequency[sheetRow(row)];
    }
    EXPECT_EQ(knockOuts, 167);
    std::vector<std::pair<int, SheetRow>> byCount;
    for (const auto& [row, count] : frequency) byCount.push_back({count, row});
    // Sorting through reverse iterators puts the highest count first; equal counts would fall back
    // to comparing the rows.
    std::sort(byCount.rbegin(), byCount.rend());
    EXPECT_EQ(byCount[0], std::make_pair(42, SheetRow{2, 2, 9, 2, 0}));
    EXPECT_EQ(byCount[1], std::make_pair(31, SheetRow{2, 4, 9, 0, 0}));
    // A third count below 31 shows that second place is no tie, so the check above does not depend
    // on how equal counts are ordered.
    EXPECT_LT(byCount[2].first, 31);
}

TEST(BattleSheets, GivenRows) {
    const std::map<std::string, SheetRow> given = {{"1x1", {2, 4, 9, 6, 0}},
                                                   {"1x2", {2, 4, 1, 1, 0}},
                                                   {"1x7", {2, 3, 9, 4, 1}},
                                                   {"1x8", {1, 3, 9, 5, 0}},
                                                   {"25x9", {2, 2, 9, 2, 0}}};
    for (const auto& [name, row] : given)
        EXPECT_EQ(sheetRow(tables().battleSheets.at(name)), row) << name;
}
