// Unit records: a fresh commander or troop record, and the 47-slot unit row of a unit.
#include "rules/game_logic.h"

#include <iterator>

namespace {

struct StatKeys {
    const char* base;
    const char* current;
};

// The stats that change in play; a troop has the first eleven.
constexpr StatKeys kCommanderStats[] = {
    {"mv", "mv_c"}, {"hp", "hp_c"},   {"at", "at_c"}, {"df", "df_c"}, {"mp", "mp_c"},
    {"hr", "hr_c"}, {"fr", "fr_c"},   {"cr", "cr_c"}, {"lr", "lr_c"}, {"wr", "wr_c"},
    {"mm", "mm_c"}, {"rng", "rng_c"}, {"a", "a_c"},   {"d", "d_c"}};
constexpr size_t kTroopStatCount = 11;

// In a unit's "wp", 99 means the unit has no value of its own; "ar" and "om" use it as their
// default as well.
constexpr int kNone = 99;

// A base key the record lacks is added with 0, so both keys end at 0.
void addCurrentValues(UnitProps& unit, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // emplace leaves an existing entry alone and returns it: a record with "hp" 120 gives 120,
        // one without "hp" gains it as 0.
        int base = unit.emplace(kCommanderStats[i].base, 0).first->second;
        // Overwrites a current value the record already holds, so calling this again resets the
        // stat to its base.
        unit.insert_or_assign(kCommanderStats[i].current, base);
    }
}

// Rows only read the unit: a missing key counts as fallback and is not added.
int valueOr(const UnitProps& unit, const char* key, int fallback = 0) {
    auto it = unit.find(key);
    return it == unit.end() ? fallback : it->second;
}

// Taking the array by reference lets N be deduced from a braced list at the call. The order of the
// keys is the order of the slots.
template <size_t N>
void appendValues(std::vector<int>& row, const UnitProps& unit, const char* const (&keys)[N]) {
    for (const char* key : keys) row.push_back(valueOr(unit, key));
}

constexpr const char* kPictureAndStats[] = {"ctg", "mv", "hp", "at", "df", "mp",   "hr",
                                            "fr",  "cr", "lr", "wr", "mm", "xseq", "yseq"};

void appendZeros(std::vector<int>& row, int count) {
    row.insert(row.end(), count, 0);
}

} // namespace

void GameLogic::createCMD(int id, UnitProps& unit) {
    cmdBasePty(id, unit);
    addCurrentValues(unit, std::size(kCommanderStats));
}

void GameLogic::createTRP(int id, UnitProps& unit) {
    trpBasePty(id, unit);
    unit.insert_or_assign("ar", kNone);
    unit.insert_or_assign("om", kNone);
    addCurrentValues(unit, kTroopStatCount);
}

// Appends without clearing, so slot positions hold only for a row that starts empty. The class
// record goes into a local map and the unit is only read. The slots add up as 2 + 14 + 3 + 4 + 1 +
// 12 + 7 + 4 = 47.
void GameLogic::createCMD(std::vector<int>& row, UnitProps& unit) {
    UnitProps cls;
    createCMD(valueOr(unit, "num"), cls);
    row.push_back(valueOr(unit, "num"));
    row.push_back(valueOr(unit, "role"));
    appendValues(row, cls, kPictureAndStats);
    // With 2 in the class record, a unit's "wp" of 5 gives 5, while 99 or a missing key gives 2.
    int wp = valueOr(unit, "wp", kNone);
    row.push_back(wp != kNone ? wp : valueOr(cls, "wp"));
    row.push_back(valueOr(unit, "ar", kNone));
    row.push_back(valueOr(unit, "om", kNone));
    appendValues(row, cls, {"rng", "a", "d", "plv"});
    row.push_back(valueOr(unit, "team"));
    appendZeros(row, 12);
    appendValues(row, unit, {"lv", "exp", "gid", "fac", "ofac", "target", "order"});
    row.insert(row.end(), {0, valueOr(unit, "tag"), -1, 0});
}

// Must keep the slot positions of the commander row, so values a troop lacks are filled with
// constants: 2 + 14 + 1 + 7 + 12 + 2 + 3 + 1 + 1 + 1 + 2 + 1 = 47.
void GameLogic::createTRP(std::vector<int>& row, UnitProps& unit) {
    UnitProps type;
    trpBasePty(valueOr(unit, "num"), type);
    row.push_back(valueOr(unit, "num"));
    row.push_back(-1);
    appendValues(row, type, kPictureAndStats);
    row.push_back(valueOr(type, "wp"));
    row.insert(row.end(), {kNone, kNone, 0, 0, 0, 0, -1});
    appendZeros(row, 12);
    row.insert(row.end(), {1, 0});
    appendValues(row, unit, {"gid", "fac", "ofac"});
    row.push_back(0);
    row.push_back(valueOr(unit, "order"));
    // Slot 44, counted from 1, is 1 here and 0 in a commander row; the tag follows in slot 45 in
    // both.
    row.push_back(1);
    appendValues(row, unit, {"tag", "cmd"});
    row.push_back(valueOr(type, "cost"));
}
