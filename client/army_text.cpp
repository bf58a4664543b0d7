// The army text: reading one faction into the working model and writing it back.
//
// An array of the four factions by number: a commander's own "data" holds its troops, 99 is no
// item, the stocks hold item codes, the gold is the plain number. Its first two, for example:
//   [{"armor":[{"code":2}],"data":[{"ar":1,"data":[{"num":4}],"num":149,"om":99,"role":501,
//     "wp":9}],"faction":0,"gold":18500,"weapon":[{"code":12}]},
//    {"data":null,"faction":1,"gold":20000},...]
//
// The text comes from a file on the device, so the reader takes any JSON: what is not of the
// expected type reads as absent, and nothing it is given can make it or the writer throw.
#include "client/client_logic.h"

#include "client/unit_record.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <map>
#include <string>

namespace {

constexpr int kArmyTextLevel = 10;

// The stored text's integers: a whole real reads as the integer it is; text, a fraction, 3e9
// or an absent member reads as absent.
constexpr safe_json::Integers kStored = safe_json::Integers::WholeReals;

bool isClass(int cls) {
    return GameLogic::cmdBasePty(cls, "num") != -1;
}
bool isTroopType(int troop) {
    return GameLogic::trpBasePty(troop, "num") != -1;
}

// The faction's element, or null when the text is no array of objects reaching that far.
const Json::Value* factionElement(const Json::Value& root, int faction) {
    if (!root.isArray() || faction < 0 || static_cast<Json::ArrayIndex>(faction) >= root.size()) {
        return nullptr;
    }
    const Json::Value& element = root[static_cast<Json::ArrayIndex>(faction)];
    return element.isObject() ? &element : nullptr;
}

using ItemTable = std::map<int, std::map<std::string, std::string>>;

bool hasRow(const ItemTable& items, int id) {
    return items.find(id) != items.end();
}

// A fitted item without a row in its kind's table reads as none: taken off it would go into
// stock, where the reader skips it, so the army would not read back as it was saved.
int fittedItem(const Json::Value& entry, const char* key, const ItemTable& items) {
    const int id = safe_json::intMember(entry, key, kStored, unit_record::kNone);
    return hasRow(items, id) ? id : unit_record::kNone;
}

// A class's own weapon has no row but stays: it is never stocked.
int fittedWeapon(const Json::Value& entry, const ItemTable& weapons) {
    const int id = safe_json::intMember(entry, "wp", kStored, unit_record::kNone);
    if (id >= 0 && id <= unit_record::kLastNaturalWeapon) return id;
    return fittedItem(entry, "wp", weapons);
}

UnitProps readCommander(const Json::Value& entry, int cls) {
    const ClientLogic& client = *ClientLogic::getInstance();
    UnitProps record;
    GameLogic::createCMD(cls, record);
    record["role"] = safe_json::intMember(entry, "role", kStored, 0);
    record["wp"] = fittedWeapon(entry, client.weaponInfo);
    record["ar"] = fittedItem(entry, "ar", client.armorInfo);
    record["om"] = fittedItem(entry, "om", client.ornamentInfo);
    record["lv"] = kArmyTextLevel;
    return record;
}

// Commanders without a known class are left out and take no slot, so slots stay 0 to n - 1
// and the writer never emits a commander of class 0.
void readCommanders(const Json::Value& faction, ClientLogic& client) {
    for (const Json::Value& entry : safe_json::arrayMember(faction, "data")) {
        int cls = 0;
        if (!safe_json::readInt(entry, "num", kStored, cls) || !isClass(cls)) continue;
        const int slot = static_cast<int>(client.editCommanders.size());
        client.editCommanders.emplace(slot, readCommander(entry, cls));
        for (const Json::Value& troopEntry : safe_json::arrayMember(entry, "data")) {
            int troop = 0;
            if (!safe_json::readInt(troopEntry, "num", kStored, troop) || !isTroopType(troop))
                continue;
            UnitProps record;
            GameLogic::createTRP(troop, record);
            client.editTroops.emplace(slot, std::move(record));
        }
    }
}

// Entries without an int "code" are left out: read as 0 they would stock a free real item or
// a class's own weapon. So are codes without a row in the kind's item table (natural weapons,
// 99, ids beyond the table): such an item has no price, and once fitted it never comes back.
void readStock(const Json::Value& faction, const char* key, const ItemTable& items,
               std::map<int, int>& stock) {
    for (const Json::Value& entry : safe_json::arrayMember(faction, key)) {
        int code = 0;
        if (!safe_json::readInt(entry, "code", kStored, code) || !hasRow(items, code)) continue;
        const int stockKey = static_cast<int>(stock.size());
        stock.emplace(stockKey, code);
    }
}

Json::Value commanderObject(const ClientLogic& client, int slot, const UnitProps& record) {
    Json::Value object(Json::objectValue);
    object["role"] = unit_record::get(record, "role", 0);
    object["num"] = unit_record::get(record, "num", -1);
    object["wp"] = unit_record::get(record, "wp", unit_record::kNone);
    object["ar"] = unit_record::get(record, "ar", unit_record::kNone);
    object["om"] = unit_record::get(record, "om", unit_record::kNone);
    Json::Value troops(Json::nullValue);
    const auto squad = client.editTroops.equal_range(slot);
    for (auto troop = squad.first; troop != squad.second; ++troop) {
        Json::Value entry(Json::objectValue);
        entry["num"] = unit_record::get(troop->second, "num", -1);
        troops.append(entry);
    }
    object["data"] = troops;
    return object;
}

void writeStock(Json::Value& object, const char* key, const std::map<int, int>& stock) {
    if (stock.empty()) return;
    Json::Value& entries = object[key];
    for (const auto& item : stock) {
        Json::Value entry(Json::objectValue);
        entry["code"] = item.second;
        entries.append(entry);
    }
}

Json::Value factionObject(const ClientLogic& client, int faction) {
    Json::Value object(Json::objectValue);
    Json::Value commanders(Json::nullValue);
    for (const auto& commander : client.editCommanders) {
        commanders.append(commanderObject(client, commander.first, commander.second));
    }
    object["data"] = commanders;
    object["gold"] = ClientLogic::get_G();
    object["faction"] = faction;
    writeStock(object, "weapon", client.weaponStock);
    writeStock(object, "armor", client.armorStock);
    writeStock(object, "ornament", client.ornamentStock);
    return object;
}

} // namespace

void ClientLogic::convertToSTDUnit(int faction) {
    ClientLogic& client = instance_;
    client.editCommanders.clear();
    client.editTroops.clear();
    client.weaponStock.clear();
    client.armorStock.clear();
    client.ornamentStock.clear();
    Json::Value root;
    if (!GameLogic::toJsonValue(client.factionsJson, root)) return;
    const Json::Value* element = factionElement(root, faction);
    if (element == nullptr) {
        set_G(0);
        return;
    }
    set_G(safe_json::intMember(*element, "gold", kStored, 0));
    readCommanders(*element, client);
    readStock(*element, "weapon", client.weaponInfo, client.weaponStock);
    readStock(*element, "armor", client.armorInfo, client.armorStock);
    readStock(*element, "ornament", client.ornamentInfo, client.ornamentStock);
}

// The faction's element is replaced whole rather than emptied in place: emptying a scalar
// element of a hostile text would throw.
void ClientLogic::convertToJsonUnit(int faction) {
    if (faction < 0) return;
    ClientLogic& client = instance_;
    Json::Value root;
    if (!GameLogic::toJsonValue(client.factionsJson, root) || !root.isArray()) {
        root = Json::Value(Json::arrayValue);
    }
    root[static_cast<Json::ArrayIndex>(faction)] = factionObject(client, faction);
    client.factionsJson = GameLogic::toUnstyledString(root);
}
