// The spell table: a row for each spell in order, and for every spell number, known or not,
// the groupings the casting, the battle messages, the touch input, the spell list,
// the menus, the requests and the spell panel act on.
#include "present/spell_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// Both ends belong to the range.
bool within(int spell, int low, int high) {
    return spell >= low && spell <= high;
}

bool among(int spell, std::initializer_list<int> list) {
    for (int s : list) {
        if (s == spell) return true;
    }
    return false;
}

// Each grouping as a set of spell numbers, and the table's answer for it.
struct Grouping {
    const char* name;
    // What is expected, worked out from the number alone and written independently of the table.
    std::function<bool(int)> spells;
    // What the table says, read from the row alone. The two must agree for every number tried, so
    // a spell wrongly included fails as surely as one left out.
    std::function<bool(const spells::Row&)> table;
};

// Built on the first call and then shared, so the loops over every spell do not create the
// functions again.
const std::vector<Grouping>& groupings() {
    using spells::Row;
    static const std::vector<Grouping> all = {
        {"heal", [](int s) { return within(s, 0, 2); },
         [](const Row& r) { return r.effect == spells::Heal; }},
        {"status", [](int s) { return within(s, 4, 8) || within(s, 10, 16); },
         [](const Row& r) { return r.effect == spells::Status; }},
        {"damage", [](int s) { return within(s, 17, 31) || s == 35; },
         [](const Row& r) { return r.effect == spells::Damage; }},
        {"status results", [](int s) { return within(s, 4, 8) || within(s, 10, 16) || s == 33; },
         [](const Row& r) { return r.has(spells::StatusResults); }},
        {"changes terrain",
         [](int s) {
             return among(s, {28, 29, 35});
         },
         [](const Row& r) { return r.has(spells::ChangesTerrain); }},
        {"spell panel button", [](int s) { return within(s, 0, 35) && s != 3; },
         [](const Row& r) { return !r.has(spells::NoButton); }},
        {"instant",
         [](int s) {
             // The groupings for instant, area, unit target and teleport do not overlap. Spells 3,
             // 32 and 36 are in none of them, so their rows need some other aim.
             return among(s, {1, 6, 7, 8, 33, 34});
         },
         [](const Row& r) { return r.aim == spells::Instant; }},
        {"area",
         [](int s) {
             return among(s, {0, 10, 11, 12, 13, 15, 18, 20, 22, 24, 26, 27, 28, 29, 30, 35});
         },
         [](const Row& r) { return r.aim == spells::AtArea; }},
        {"unit target",
         [](int s) {
             return among(s, {2, 4, 5, 14, 16, 17, 19, 21, 23, 25, 31});
         },
         [](const Row& r) { return r.aim == spells::AtUnit; }},
        {"teleport", [](int s) { return s == 9; },
         [](const Row& r) { return r.aim == spells::AtTeleport; }},
        {"show",
         [](int s) {
             // One sound or one picture list is enough to count as a show. Spells 3, 32, 33 and 34
             // must have all three empty.
             return within(s, 0, 2) || within(s, 4, 31) || among(s, {35, 36});
         },
         [](const Row& r) { return !r.sounds.empty() || !r.centre.empty() || !r.each.empty(); }},
        {"spirals", [](int s) { return within(s, 4, 7); },
         [](const Row& r) {
             // Any of the four kinds will do here; which of spells 4 to 7 has which kind is not
             // checked.
             return r.extra == spells::BlessSpirals || r.extra == spells::ShieldSpirals ||
                    r.extra == spells::RageSpirals || r.extra == spells::WrathSpirals;
         }},
        {"totem",
         [](int s) {
             return among(s, {11, 12, 13, 16});
         },
         [](const Row& r) { return r.extra == spells::Totem; }},
        {"explosions", [](int s) { return s == 35; },
         [](const Row& r) { return r.extra == spells::Explosions; }},
        {"map shakes",
         [](int s) {
             return among(s, {22, 28, 29, 30});
         },
         [](const Row& r) { return r.shakes.count > 0; }},
        {"vibration",
         [](int s) {
             // Every spell that shakes the map also vibrates, and 35 and 36 vibrate without a
             // shake. A time of 0 counts as a vibration, so a row without one needs a negative
             // time.
             return among(s, {22, 28, 29, 30, 35, 36});
         },
         [](const Row& r) { return r.vibration.at >= 0; }},
    };
    return all;
}

std::vector<int> everySpellNumber() {
    // The extremes would expose a lookup that does arithmetic on the number or uses it as an index
    // before checking its range.
    std::vector<int> numbers = {INT_MIN, INT_MIN + 1, -1000, -2, -1, 1000, INT_MAX - 1, INT_MAX};
    // Runs past the last row, 36, so that 37 to 40 test the numbers just beyond the table.
    for (int spell = 0; spell <= 40; ++spell) numbers.push_back(spell);
    return numbers;
}

} // namespace

TEST(SpellTable, HoldsARowForEachSpellInOrder) {
    const std::vector<spells::Row>& rows = spells::table();
    // The count must hold before the rows are compared; a missing last row would otherwise go
    // unnoticed by the loop.
    ASSERT_EQ(rows.size(), 37u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].spell, static_cast<int>(i));
}

TEST(SpellTable, EverySpellNumberFallsInTheGroupingsItBelongsTo) {
    for (int spell : everySpellNumber()) {
        // A number without a row still yields a Row, and it must fall in no grouping. For 1000
        // that means no effect, a negative vibration time and the NoButton flag set, because the
        // panel grouping takes a row without that flag as having a button.
        const spells::Row& row = spells::row(spell);
        for (const Grouping& grouping : groupings()) {
            // A mismatch does not stop the loops, so one run lists every wrong pair of grouping
            // and spell.
            EXPECT_EQ(grouping.table(row), grouping.spells(spell))
                << grouping.name << ", spell " << spell;
        }
        // The waits of each spell are the cast's own test; a number without a row waits as
        // a spell without waits of its own.
        if (spell < 0 || spell > 36) {
            EXPECT_EQ(row.landing, 0.0f) << "spell " << spell;
            EXPECT_EQ(row.settle, 0.45f) << "spell " << spell;
        }
    }
}
