// The compiled-in master data (the .inc files beside this one) and its conversion to maps.
#include "rules/master_tables.h"

#include <iterator>

namespace master_tables {
namespace {

// A cell the record does not hold.
constexpr int NA = -1;

// Key k names column k of each row, so the order here and in the .inc file must change together. A
// row with too many cells does not compile, but one with too few is filled up with 0, which is
// stored as a real value; a cell without a value has to be written as NA.
constexpr int kCommanderKeyCount = 20;
constexpr const char* kCommanderKeys[kCommanderKeyCount] = {
    "num", "ctg", "mv",  "hp",   "at",   "df", "mp",  "hr", "fr", "cr",
    "lr",  "wr",  "plv", "xseq", "yseq", "wp", "rng", "a",  "d",  "mm"};

// The same as the commander columns up to "wr", then different: "cost" stands where commanders
// have "plv", and "mm" comes before the two range columns instead of last. Rows cannot be copied
// between the two tables.
constexpr int kTroopKeyCount = 19;
constexpr const char* kTroopKeys[kTroopKeyCount] = {
    "num", "ctg", "mv",   "hp",   "at",   "df", "mp", "hr",   "fr",  "cr",
    "lr",  "wr",  "cost", "xseq", "yseq", "wp", "mm", "rng1", "rng2"};

constexpr int kCommanderRows[][kCommanderKeyCount] = {
#include "rules/commander_classes.inc"
};

constexpr int kTroopRows[][kTroopKeyCount] = {
#include "rules/troop_types.inc"
};

struct IdPair {
    int id;
    int value;
};

constexpr IdPair kJuniorRows[] = {
#include "rules/junior_classes.inc"
};

// Numbers are kept as text here and converted when they are asked for. A null pointer marks a
// field the spell does not have.
struct SpellRow {
    int id;
    const char* en;
    const char* mp;
    const char* target;
    const char* pow;
    const char* round;
};

constexpr SpellRow kSpellRows[] = {
#include "rules/spells.inc"
};

struct SpellLevel {
    int spell;
    int level; // 0: no further pair in the row
};

// Pairs left out at the end of a row are zero-initialized, so they read as level 0 and are
// skipped.
struct ClassSpellRow {
    int cls;
    SpellLevel spells[4];
};

constexpr ClassSpellRow kClassSpellRows[] = {
#include "rules/class_spells.inc"
};

constexpr IdPair kTroopSpellRows[] = {
#include "rules/troop_spells.inc"
};

// These stop the build when a row is lost from or added to an .inc file, so a deliberate change
// must update the count too. They do not notice two rows with the same id.
static_assert(std::size(kCommanderRows) == 115);
static_assert(std::size(kTroopRows) == 60);
static_assert(std::size(kJuniorRows) == 54);
static_assert(std::size(kSpellRows) == 36);
static_assert(std::size(kClassSpellRows) == 89);
static_assert(std::size(kTroopSpellRows) == 16);

// Column 0 of every row is the id, stored as "num" as well.
template <int N>
std::map<int, UnitProps> recordsFrom(const int (*rows)[N], size_t count,
                                     const char* const (&keys)[N]) {
    std::map<int, UnitProps> table;
    for (size_t r = 0; r < count; ++r) {
        UnitProps record;
        for (int k = 0; k < N; ++k) {
            // An NA cell leaves its key out of the record altogether, so -1 cannot be stored as a
            // real value in these tables.
            if (rows[r][k] != NA) record.emplace(keys[k], rows[r][k]);
        }
        // The end hint makes insertion cheap while ids ascend. A row out of order still lands in
        // its place, but a repeated id is dropped and the first row stays.
        table.emplace_hint(table.end(), rows[r][0], std::move(record));
    }
    return table;
}

template <size_t Count> std::map<int, int> pairsFrom(const IdPair (&rows)[Count]) {
    std::map<int, int> table;
    // As with the records, the first row of a repeated id wins.
    for (const IdPair& row : rows) table.emplace(row.id, row.value);
    return table;
}

} // namespace

std::map<int, UnitProps> troopTypes() {
    return recordsFrom(kTroopRows, std::size(kTroopRows), kTroopKeys);
}

std::map<int, UnitProps> commanderClasses() {
    return recordsFrom(kCommanderRows, std::size(kCommanderRows), kCommanderKeys);
}

std::map<int, int> juniorClasses() {
    return pairsFrom(kJuniorRows);
}

std::map<int, MagicProps> magicTable() {
    std::map<int, MagicProps> table;
    for (const SpellRow& row : kSpellRows) {
        MagicProps record;
        const std::pair<const char*, const char*> fields[] = {{"en", row.en},
                                                              {"mp", row.mp},
                                                              {"target", row.target},
                                                              {"pow", row.pow},
                                                              {"round", row.round}};
        for (const auto& [key, text] : fields) {
            // A null must be skipped, since a string cannot be built from it. The lookup in
            // getMagicInfo then finds no such key and returns an empty text.
            if (text) record.emplace(key, text);
        }
        table.emplace_hint(table.end(), row.id, std::move(record));
    }
    return table;
}

std::map<int, std::map<int, int>> classMagic() {
    std::map<int, std::map<int, int>> table;
    for (const ClassSpellRow& row : kClassSpellRows) {
        std::map<int, int> spells;
        for (const SpellLevel& pair : row.spells) {
            if (pair.level > 0) spells.emplace(pair.spell, pair.level);
        }
        // Inserted even when no pair had a level above 0, so a listed class can have an empty
        // spell map.
        table.emplace_hint(table.end(), row.cls, std::move(spells));
    }
    return table;
}

std::map<int, int> troopMagic() {
    return pairsFrom(kTroopSpellRows);
}

} // namespace master_tables
