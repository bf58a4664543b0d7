// The requests the layer sends to the game server: the battle requests with their phases, the
// game-list request, and random trial armies.
#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "net/chat_client.h"
#include "present/spell_table.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <json/value.h>

namespace {

// The common base of the requests about a unit's action; callers add members such as "target" or
// "magic_num" to the returned value before sending it.
Json::Value unitRequest(const char* code, int tag, int moveTo) {
    Json::Value value = HelloWorld::request(code);
    value["tag"] = tag;
    value["move_to"] = moveTo;
    return value;
}

// The first of up to ten draws from low to high that `allowed` accepts, else 99 (none).
template <class Allowed> int drawAllowed(int low, int high, Allowed allowed) {
    for (int i = 0; i < 10; ++i) {
        const int id = Help::getRand(low, high);
        if (allowed(id)) return id;
    }
    // 99 lies above the ranges drawn from in fillTestCast (8 to 24, 0 to 5, 0 to 15), so it cannot
    // be mistaken for a drawn id.
    return 99;
}

} // namespace

Json::Value HelloWorld::request(const char* code) {
    Json::Value value(Json::objectValue);
    value["code"] = code;
    return value;
}

void HelloWorld::sendRequest(HelloWorld* layer, const Json::Value& value) {
    // A null layer and a layer without a client end the same way: nothing is written, and the
    // caller is not told.
    chat_client* client = layer ? layer->client() : nullptr;
    if (client) client->write(GameLogic::toUnstyledString(value));
}

void HelloWorld::get_mv_rng(HelloWorld* layer, int tag, BattlePhase phase) {
    // The phase passed in is the one to wait in next, which tapUnit works out with
    // battle_phase::after, not the current one. Any value but PhaseAwaitUnitInfo asks for
    // "get_info".
    Json::Value value = request(phase == PhaseAwaitUnitInfo ? "get_mv_rng" : "get_info");
    value["tag"] = tag;
    sendRequest(layer, value);
    // The cause is chosen by the same test as the code above; the two must agree, or the phase
    // would wait for the answer to a different request.
    battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                        phase == PhaseAwaitUnitInfo ? battle_phase::Cause::AskMoveRange
                                                    : battle_phase::Cause::AskInfo);
}

void HelloWorld::get_at_rng(HelloWorld* layer, int tag, int moveTo) {
    sendRequest(layer, unitRequest("get_at_rng", tag, moveTo));
    battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                        battle_phase::Cause::AskAttackRange);
}

void HelloWorld::get_mac_list(HelloWorld* layer, int tag, int moveTo) {
    sendRequest(layer, unitRequest("get_mac_list", tag, moveTo));
    battle_phase::apply(ClientLogic::getInstance()->battlePhase, battle_phase::Cause::AskSpellList);
}

void HelloWorld::get_mac_rng(HelloWorld* layer, int tag, int moveTo, int spell) {
    Json::Value value = unitRequest("get_mac_rng", tag, moveTo);
    value["magic_num"] = spell;
    sendRequest(layer, value);
    battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                        battle_phase::Cause::AskSpellRange);
}

void HelloWorld::move_unit(HelloWorld* layer, int tag, int moveTo) {
    // Unlike the range and list requests, this one leaves the battle phase alone, as do the
    // attack, cast and teleport-range requests below. For attacks and casts on a unit, tapUnit
    // applies the change itself after sending.
    sendRequest(layer, unitRequest("move", tag, moveTo));
}

void HelloWorld::fighting_enemy(HelloWorld* layer, int tag, int target, int moveTo) {
    Json::Value value = unitRequest("fighting_enemy", tag, moveTo);
    value["target"] = target;
    sendRequest(layer, value);
}

void HelloWorld::casting_magic(HelloWorld* layer, int tag, int target, int moveTo, int spell) {
    Json::Value value = unitRequest("casting_mac", tag, moveTo);
    value["target"] = target;
    value["magic_num"] = spell;
    // Only the teleport names the unit it moves.
    if (spells::row(spell).aim == spells::AtTeleport)
        value["tel_tag"] = ClientLogic::getInstance()->teleportCasterTag;
    sendRequest(layer, value);
}

void HelloWorld::get_tel_rng(HelloWorld* layer, int tag, int target, int moveTo) {
    Json::Value value = unitRequest("get_tel_rng", tag, moveTo);
    value["target"] = target;
    sendRequest(layer, value);
}

void HelloWorld::get_game_list(HelloWorld* layer) {
    chat_client* client = layer ? layer->client() : nullptr;
    // Callers coming from a battle must change the connection state first: endBattle and
    // handleBattleKick both run battleToLobby before this call, and in the other order no list
    // would be requested.
    if (!client || client->clientState != StateLobby) return;
    Json::Value factions;
    // The stored army text is parsed so that it travels as nested JSON instead of one quoted
    // string; a text that does not parse sends no request at all.
    if (!GameLogic::toJsonValue(ClientLogic::getInstance()->factionsJson, factions)) return;
    Json::Value value = request("get_game_list");
    value["factions"] = factions;
    sendRequest(layer, value);
}

void HelloWorld::fillTestCast(Json::Value& commanders) {
    // Iterating a JSON object would visit its member values, so anything but an array is turned
    // away here.
    if (!commanders.isArray()) return;
    for (Json::Value& commander : commanders) {
        if (!commander.isObject()) continue;
        // The commanders come from the stored army text.
        const int cls = safe_json::intMember(commander, "num", safe_json::Integers::WholeReals);
        int weapon = drawAllowed(8, 24, [cls](int id) { return GameLogic::canUseWP(cls, id); });
        // These classes get a fixed weapon whatever was drawn, even when the draw ended in 99.
        // Class 149 gets its ornament the same way below.
        if (cls == 162 || cls == 204) weapon = 11;
        if (cls == 200) weapon = 13;
        commander["wp"] = weapon;
        commander["ar"] = drawAllowed(0, 5, [cls](int id) { return GameLogic::canUseAR(cls, id); });
        int ornament = drawAllowed(0, 15, [cls](int id) { return GameLogic::canUseOM(cls, id); });
        if (cls == 149) ornament = 11;
        commander["om"] = ornament;

        const int category = GameLogic::cmdBasePty(cls, "ctg");
        Json::Value troops(Json::arrayValue);
        const int count = Help::getRand(4, 7);
        for (int i = 0; i < count; ++i) {
            int troop = Help::getRand(1, 59);
            // A troop of another category is redrawn at most ten times, and the last draw stays
            // even if it still differs. The limit ends the loop for a category that no troop type
            // has.
            for (int retry = 0; retry < 10 && GameLogic::trpBasePty(troop, "ctg") != category;
                 ++retry)
                troop = Help::getRand(1, 59);
            Json::Value entry(Json::objectValue);
            entry["num"] = troop;
            troops.append(entry);
        }
        // Replaces any squad the commander already had; the array is edited in place, so the
        // caller's value changes.
        commander["data"] = troops;
    }
}
