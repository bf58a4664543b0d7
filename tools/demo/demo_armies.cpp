// The demo's listing of the four default armies, read through the army model and the rules.
#include "demo.h"

#include "client/client_logic.h"
#include "client/default_armies.h"
#include "rules/game_logic.h"

#include <cstdio>
#include <string>

namespace {

// Lends the default army text to the client singleton, has it converted one faction at a time into
// the client's editing lists, and prints a table from those lists. The client's own army text goes
// back once the loop over the factions ends.
constexpr int kFactions = 4;

void printFaction(int faction) {
    // The commander list read below is shared by all factions, so this one has to be converted
    // before its heading and rows are printed.
    ClientLogic::convertToSTDUnit(faction);
    const ClientLogic& client = *ClientLogic::getInstance();
    std::printf("Faction %d: %zu commanders, gold %d\n", faction, client.editCommanders.size(),
                ClientLogic::get_G());
    std::printf("  %-4s %-16s %-12s %5s %5s %4s\n", "slot", "class", "hero", "level", "range",
                "cap");
    for (const auto& [slot, record] : client.editCommanders) {
        const int cls = record.at("num");
        const std::vector<std::string> info = ClientLogic::getRoleInfo(record.at("role"), cls);
        const int range = GameLogic::getMaxRNG(cls, record.at("om"));
        std::printf("  %-4d %-16s %-12s %5d %5d %4d\n", slot, info[1].c_str(),
                    info[0].empty() ? "-" : info[0].c_str(), record.at("lv"), range,
                    GameLogic::getMaxMercCount(range));
    }
}

} // namespace

void printDefaultArmies() {
    ClientLogic& client = *ClientLogic::getInstance();
    const std::string saved = client.factionsJson;
    client.factionsJson = default_armies::text();
    std::printf("Default armies\n");
    for (int faction = 0; faction < kFactions; ++faction) printFaction(faction);
    client.factionsJson = saved;
    // Only the army text is put back; the editing lists and the gold text are left empty, whatever
    // they held before the call.
    client.editCommanders.clear();
    client.editTroops.clear();
    client.goldText.clear();
}
