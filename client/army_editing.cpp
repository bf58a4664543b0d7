// The army editor's rules: current values after equipment changes, dismissing and trimming
// troops with refund, unequipping into stock, the hiring test, class change and the lists of
// hireable troops and of a hero's classes.
#include "client/client_logic.h"

#include "client/gold_change.h"
#include "client/unit_record.h"
#include "rules/game_logic.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>

namespace {

using unit_record::kLastNaturalWeapon;
using unit_record::kNone;

// Role ids up to this one have no next class: getNextPro answers -1 for them, and so for a record
// without a role, which reads as 0.
constexpr int kLastGenericId = 500;
constexpr int kClassChangeLevel = 10;

// The slot's record, or null: a lookup that inserted would add a phantom commander.
UnitProps* commanderAt(ClientLogic& client, int slot) {
    const auto found = client.editCommanders.find(slot);
    return found == client.editCommanders.end() ? nullptr : &found->second;
}

// Used both as the input for the troop cap and as the number of distinct troop types a squad may
// hold.
int rangeOf(const UnitProps& record) {
    return GameLogic::getMaxRNG(unit_record::get(record, "num", -1),
                                unit_record::get(record, "om", kNone));
}

int troopCapOf(const UnitProps& record) {
    return GameLogic::getMaxMercCount(rangeOf(record));
}

int troopCost(const UnitProps& troop) {
    return GameLogic::trpBasePty(unit_record::get(troop, "num", -1), "cost");
}

// One past the highest key, so an emplace never meets a taken key; gaps are not refilled. Stock
// keys 0 and 3 give 4.
int nextStockKey(const std::map<int, int>& stock) {
    return stock.empty() ? 0 : stock.rbegin()->first + 1;
}

// Moves the record's item under key into stock when stockable says it is a real item.
template <typename Stockable>
void unequip(int slot, const char* key, std::map<int, int>& stock, Stockable stockable) {
    UnitProps* record = commanderAt(*ClientLogic::getInstance(), slot);
    if (record == nullptr) return;
    const auto item = record->find(key);
    if (item == record->end() || !stockable(item->second)) return;
    // Stock first, then clear the slot: the id is read from the record, and clearing it makes a
    // second call do nothing.
    stock.emplace(nextStockKey(stock), item->second);
    item->second = kNone;
}

// kNone is itself not negative, so the sign test alone would put "no item" into stock.
bool isFittedItem(int id) {
    return id >= 0 && id != kNone;
}

// The table maps a troop to the level it needs and is walked from the highest id down. With {3: 5,
// 8: 12} and level 10 under test, 8 is skipped and 3 appended. A troop skipped for its level is
// not marked as listed, so a later table may still add it.
void appendNew(const std::map<int, int>& table, int level, bool testLevel, std::vector<int>& out,
               std::set<int>& listed) {
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
        if (testLevel && entry->second > level) continue;
        if (listed.insert(entry->first).second) out.push_back(entry->first);
    }
}

} // namespace

// Derives the "_c" values from the base values and the fitted items. It reads no "_c" key back, so
// repeated calls do not add up. Call it again after an item changes, since the unequip functions
// leave these values alone.
void ClientLogic::updateProperty(int slot) {
    UnitProps* record = commanderAt(instance_, slot);
    if (record == nullptr) return;
    const int num = unit_record::get(*record, "num", -1);
    const int wp = unit_record::get(*record, "wp", kNone);
    const int ar = unit_record::get(*record, "ar", kNone);
    const int om = unit_record::get(*record, "om", kNone);
    const int lv = unit_record::get(*record, "lv", kClassChangeLevel);
    UnitProps& r = *record;
    r["mp_c"] = GameLogic::getMaxMP(num, 0, wp, om);
    r["at_c"] = unit_record::get(r, "at", 0) + GameLogic::getWeaponPow(wp);
    const std::pair<int, int> df = GameLogic::getDF(num, 0, wp, ar, om);
    r["df_c"] = df.first + df.second;
    const std::pair<int, int> ad = GameLogic::getReviseAD(num, wp, om, lv);
    r["a_c"] = ad.first;
    r["d_c"] = ad.second;
    r["rng_c"] = GameLogic::getMaxRNG(num, om);
    UnitProps resistances;
    GameLogic::getResis(num, 0, wp, ar, om, resistances);
    for (const char* key : {"fr", "cr", "lr", "wr", "hr"}) {
        r[std::string(key) + "_c"] = unit_record::get(resistances, key, 0);
    }
}

// The net refund is summed in 64 bits and the gold set once, so a trim that keeps every troop
// leaves the gold exactly as it was, and one that would take it past the int maximum is refused
// before any troop moves.
bool ClientLogic::clearTroops(int slot, bool all) {
    const UnitProps* record = commanderAt(instance_, slot);
    if (record == nullptr) return true;
    // A negative cap must become 0 before the cast; as a huge unsigned number it would keep every
    // troop.
    const std::size_t cap = static_cast<std::size_t>(std::max(0, troopCapOf(*record)));
    std::int64_t refund = 0;
    std::vector<UnitProps> kept;
    const auto squad = instance_.editTroops.equal_range(slot);
    for (auto troop = squad.first; troop != squad.second; ++troop) {
        // Troops are kept in squad order: with a cap of 3 and five troops, the first three stay
        // and the last two are refunded.
        if (!all && kept.size() < cap) {
            kept.push_back(troop->second);
        } else {
            refund += std::max(0, troopCost(troop->second));
        }
    }
    if (!gold_change::add(refund)) return false;
    instance_.editTroops.erase(slot);
    for (UnitProps& troop : kept) instance_.editTroops.emplace(slot, std::move(troop));
    return true;
}

// A natural weapon is not stocked and stays fitted.
void ClientLogic::clearWP(int slot) {
    unequip(slot, "wp", instance_.weaponStock,
            [](int id) { return id > kLastNaturalWeapon && id != kNone; });
}

void ClientLogic::clearAR(int slot) {
    unequip(slot, "ar", instance_.armorStock, isFittedItem);
}

void ClientLogic::clearOM(int slot) {
    unequip(slot, "om", instance_.ornamentStock, isFittedItem);
}

// Only tests; neither gold nor squad changes. A cost equal to the gold passes.
bool ClientLogic::canHire(int slot, int troop) {
    const UnitProps* record = commanderAt(instance_, slot);
    if (record == nullptr) return false;
    if (GameLogic::trpBasePty(troop, "cost") > get_G()) return false;
    const auto squad = instance_.editTroops.equal_range(slot);
    if (static_cast<int>(std::distance(squad.first, squad.second)) >= troopCapOf(*record)) {
        return false;
    }
    // The candidate is counted with the squad's types, so another troop of a type already there
    // adds nothing. At range 2 a squad of types 4, 4 and 7 can take a 4 or a 7, but a 9 would make
    // three types.
    std::set<int> types{troop};
    for (auto hired = squad.first; hired != squad.second; ++hired) {
        types.insert(unit_record::get(hired->second, "num", -1));
    }
    return static_cast<int>(types.size()) <= rangeOf(*record);
}

bool ClientLogic::changeEditRole(int slot) {
    const UnitProps* record = commanderAt(instance_, slot);
    if (record == nullptr) return false;
    const int hero = unit_record::get(*record, "role", 0);
    const int next = getNextPro(hero, unit_record::get(*record, "num", -1));
    // The refund is the last step that can refuse, so it comes before any item is moved; a false
    // result leaves commander, squad and stocks as they were.
    if (next == -1 || !clearTroops(slot, true)) return false;
    // The items must reach the stocks before the record is replaced below, or they would be lost
    // with it.
    clearWP(slot);
    clearAR(slot);
    clearOM(slot);
    UnitProps fresh;
    GameLogic::createCMD(next, fresh);
    fresh["role"] = hero;
    fresh["wp"] = kNone;
    fresh["ar"] = kNone;
    fresh["om"] = kNone;
    fresh["lv"] = kClassChangeLevel;
    instance_.editCommanders[slot] = std::move(fresh);
    return true;
}

// The class's own troops must meet the level, while those of its junior classes are added whatever
// level they need. The result is appended to out, and duplicates are avoided only among the troops
// added by this call.
void ClientLogic::getTroopList(int cls, int level, std::vector<int>& out) {
    std::set<int> listed;
    std::map<int, int> table;
    getProTroop(cls, table);
    appendNew(table, level, true, out, listed);
    for (int junior = GameLogic::getJuniorPro(cls); junior != -1;
         junior = GameLogic::getJuniorPro(junior)) {
        // getProTroop leaves the map untouched for a class without an entry, so the previous
        // class's troops would otherwise remain.
        table.clear();
        getProTroop(junior, table);
        appendNew(table, level, false, out, listed);
    }
}

void ClientLogic::getOnlinePro(int hero, std::vector<int>& out) {
    const auto classes = instance_.heroClasses.equal_range(hero);
    for (auto entry = classes.first; entry != classes.second; ++entry) {
        out.push_back(entry->second);
    }
}

// Steps through the hero's classes in stored order and wraps at the end: with 101, 102, 103, class
// 103 leads to 101. A hero with a single class gets that class back; a class not in the list gives
// -1.
int ClientLogic::getNextPro(int hero, int cls) {
    if (hero <= kLastGenericId) return -1;
    std::vector<int> classes;
    getOnlinePro(hero, classes);
    const auto current = std::find(classes.begin(), classes.end(), cls);
    if (current == classes.end()) return -1;
    const auto next = std::next(current);
    return next == classes.end() ? classes.front() : *next;
}

void ClientLogic::getProTroop(int cls, std::map<int, int>& out) {
    const auto found = instance_.classTroops.find(cls);
    if (found != instance_.classTroops.end()) out = found->second;
}
