// Spell questions: a spell's fields, a class's and a troop type's spells, what a unit can cast.
#include "rules/game_logic.h"

#include "rules/help.h"

#include <iterator>

namespace {

// Spell ids run from 0 to 35. getMagicList tries just these, so a spell added to the master data
// stays out of its lists until this grows as well.
constexpr int kSpellCount = 36;
// Nothing makes this spell castable.
constexpr int kNeverCast = 3;

// An item and what it gives: a spell it grants, or the troop type it summons.
struct ItemTo {
    int item;
    int to;
};

// An item may appear several times, once for each spell it grants: ornament 15 gives 11 and 33.
// Ornament and weapon numbers are separate series, so 11 grants spell 34 as an ornament but 9 as a
// weapon.
constexpr ItemTo kOrnamentGrants[] = {{0, 24}, {0, 33},  {1, 33},  {2, 33}, {3, 33}, {4, 16},
                                      {4, 33}, {5, 32},  {5, 33},  {7, 6},  {8, 33}, {11, 34},
                                      {12, 5}, {13, 15}, {15, 11}, {15, 33}};
constexpr ItemTo kWeaponGrants[] = {{11, 9}, {13, 9}, {17, 20}, {24, 0}};

template <size_t N> bool grants(const ItemTo (&table)[N], int item, int spell) {
    for (const ItemTo& g : table) {
        if (g.item == item && g.to == spell) return true;
    }
    return false;
}

constexpr ItemTo kSummons[] = {{0, 45}, {1, 44}, {2, 12}, {3, 49},
                               {4, 43}, {5, 48}, {8, 46}, {15, 47}};
constexpr int kDefaultSummon = 53;

constexpr int kFirstCode = 4;
// Indexed by code minus kFirstCode: code 4 gives 29 and code 16, the last, gives 34. Codes 9 and
// 10 lie inside the range but have no spell, hence the -1 entries.
constexpr int kCodeSpells[] = {29, 24, 30, 25, 31, -1, -1, 26, 32, 27, 33, 28, 34};

// An unknown spell, an absent field and a text without a leading integer all come out as 0, so
// callers cannot tell them from a real 0.
int spellNumber(int id, const char* key) {
    std::string text = GameLogic::getMagicInfo(id, key);
    return text.empty() ? 0 : Help::stringToInt(text);
}

bool classCasts(int cls, int lv, int spell) {
    // The test for -1 has to come with the level test: -1 means the class lacks the spell, yet it
    // would pass as a level not above lv.
    int level = GameLogic::getProMagic(cls, spell);
    if (level != -1 && level <= lv) return true;
    // The two nearest junior classes lend their spells at any level; no further class counts.
    int junior = GameLogic::getJuniorPro(cls);
    if (junior == -1) return false;
    // Only presence counts here. A spell the junior class learns at level 10 is castable at level
    // 1, even if the class itself lists it for a level not yet reached.
    if (GameLogic::getProMagic(junior, spell) != -1) return true;
    int second = GameLogic::getJuniorPro(junior);
    return second != -1 && GameLogic::getProMagic(second, spell) != -1;
}

bool troopCasts(int troop, int spell) {
    int own = GameLogic::getTroopMagic(troop);
    // Without the -1 test, a troop type with no spell would match a spell of -1, which is what
    // matchEnumM returns for a code without one.
    return own != -1 && own == spell;
}

} // namespace

std::string GameLogic::getMagicInfo(int id, std::string key) {
    const auto& spells = getInstance()->magicTable;
    auto record = spells.find(id);
    if (record == spells.end()) return "";
    auto field = record->second.find(key);
    return field == record->second.end() ? "" : field->second;
}

int GameLogic::getMagicCost(int id) {
    return spellNumber(id, "mp");
}

int GameLogic::getMagicPow(int x, int id) {
    // The division drops the remainder: x of 14 adds 2. A spell without a "pow" field still yields
    // x / 5.
    return spellNumber(id, "pow") + x / 5;
}

int GameLogic::getMagicRound(int id) {
    return spellNumber(id, "round");
}

int GameLogic::getTroopMagic(int troop) {
    const auto& table = getInstance()->troopMagic;
    auto it = table.find(troop);
    return it == table.end() ? -1 : it->second;
}

int GameLogic::getTroopMagicCost(int troop) {
    int spell = getTroopMagic(troop);
    return spell == -1 ? 0 : getMagicCost(spell);
}

int GameLogic::getProMagic(int cls, int spell) {
    const auto& table = getInstance()->classMagic;
    auto list = table.find(cls);
    if (list == table.end()) return -1;
    auto level = list->second.find(spell);
    return level == list->second.end() ? -1 : level->second;
}

// Replaces the whole content of spells when the class is listed and leaves it untouched otherwise,
// so a map that is reused may still hold another class's spells.
void GameLogic::getProMagic(int cls, std::map<int, int>& spells) {
    const auto& table = getInstance()->classMagic;
    auto list = table.find(cls);
    if (list != table.end()) spells = list->second;
}

// num is a class when troop is 0 and a troop type otherwise; lv matters for classes only. The item
// grants apply to both. kNeverCast is tested first, so it overrides every source.
bool GameLogic::haveMagic(int num, int lv, int wp, int om, int troop, int spell) {
    if (spell == kNeverCast) return false;
    bool byUnit = troop == 0 ? classCasts(num, lv, spell) : troopCasts(num, spell);
    return byUnit || grants(kOrnamentGrants, om, spell) || grants(kWeaponGrants, wp, spell);
}

// Appends in ascending spell order without clearing the vector first.
void GameLogic::getMagicList(int cls, int lv, int wp, int om, std::vector<int>& spells) {
    for (int spell = 0; spell < kSpellCount; ++spell) {
        if (haveMagic(cls, lv, wp, om, 0, spell)) spells.push_back(spell);
    }
}

int GameLogic::matchEnumM(int code) {
    int index = code - kFirstCode;
    if (code < kFirstCode || index >= static_cast<int>(std::size(kCodeSpells))) return -1;
    return kCodeSpells[index];
}

int GameLogic::getSummonEnum(int om) {
    for (const ItemTo& s : kSummons) {
        if (s.item == om) return s.to;
    }
    // Reached for any ornament outside the table; ornament 6, for example, summons 53.
    return kDefaultSummon;
}
