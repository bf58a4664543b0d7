// The display tables' rows and the filling of the client-state object's tables from them.
#include "client/display_tables.h"

#include "client/client_logic.h"
#include "client/item_price.h"

#include <string>

namespace {

struct NameRow {
    int id;
    const char* en;
};

struct HeroRow {
    int id;
    const char* en;
    const char* face;
};

struct PairRow {
    int key;
    int value;
};

struct HireRow {
    int cls;
    int troop;
    int level;
};

// The name and the figure of an item are plain literals here; fillItems turns the figure into
// text, as every column of an item table is a string.
struct ItemRow {
    int id;
    const char* en;
    int cost; // plain price plus the hidden offset
    const char* en2;
};

struct SheetRow {
    const char* name;
    int a1, a2, ko, way, flip;
};

constexpr NameRow kCommanderNames[] = {
#include "client/commander_names.inc"
};

constexpr NameRow kTroopNames[] = {
#include "client/troop_names.inc"
};

constexpr NameRow kTerrainNames[] = {
#include "client/terrain_names.inc"
};

constexpr HeroRow kHeroInfo[] = {
#include "client/hero_info.inc"
};

constexpr PairRow kHeroClasses[] = {
#include "client/hero_classes.inc"
};

constexpr HireRow kClassTroops[] = {
#include "client/class_troops.inc"
};

using item_price::withOffset;

constexpr ItemRow kWeapons[] = {
#include "client/weapon_info.inc"
};

constexpr ItemRow kArmor[] = {
#include "client/armor_info.inc"
};

constexpr ItemRow kOrnaments[] = {
#include "client/ornament_info.inc"
};

constexpr SheetRow kBattleSheets[] = {
#include "client/battle_sheets.inc"
};

using TextTable = std::map<int, std::map<std::string, std::string>>;

// N is deduced from the array, so the loop covers however many rows the table was built with.
// Assigning to table[row.id] replaces the whole row, so a repeated id keeps the last one.
template <std::size_t N> void fillNames(TextTable& table, const NameRow (&rows)[N]) {
    for (const NameRow& row : rows) table[row.id] = {{"en", row.en}};
}

template <std::size_t N> void fillItems(TextTable& table, const ItemRow (&rows)[N]) {
    for (const ItemRow& row : rows) {
        // The "cost" text still carries the offset. getCost parses it and takes the offset off, so
        // a reader that goes straight to this column gets the raised figure.
        table[row.id] = {{"en", row.en}, {"cost", std::to_string(row.cost)}, {"en2", row.en2}};
    }
}

} // namespace

namespace display_tables {

// Writes through the reference rather than ClientLogic's static calls, because the constructor
// runs it on the object being built, which need not be instance_. Meant to run once per object: a
// second run would rewrite the maps with the same rows but add every heroClasses pair again.
void fill(ClientLogic& client) {
    // Not done by fillNames, which writes the "en" column alone.
    for (const NameRow& row : kCommanderNames) {
        client.commanderNames[row.id] = {{"en", row.en}, {"cn", ""}};
    }
    fillNames(client.troopNames, kTroopNames);
    fillNames(client.terrainNames, kTerrainNames);
    // A multimap, so a hero with several rows keeps all the classes, in the order of the rows.
    for (const PairRow& row : kHeroClasses) client.heroClasses.emplace(row.key, row.value);
    for (const HeroRow& row : kHeroInfo)
        client.heroInfo[row.id] = {{"en", row.en}, {"face", row.face}};
    // The inner map appears with the class's first row. A row {5, 2, 3} would store level 3 under
    // classTroops[5][2].
    for (const HireRow& row : kClassTroops) client.classTroops[row.cls][row.troop] = row.level;
    fillItems(client.weaponInfo, kWeapons);
    fillItems(client.armorInfo, kArmor);
    fillItems(client.ornamentInfo, kOrnaments);
    // Keyed by sheet name, the "10x9" form that getNXN puts together, so getBattleUnits can find a
    // unit's row by it.
    for (const SheetRow& row : kBattleSheets) {
        client.battleSheets[row.name] = {
            {"a1", row.a1}, {"a2", row.a2}, {"ko", row.ko}, {"way", row.way}, {"flip", row.flip}};
    }
}

} // namespace display_tables
