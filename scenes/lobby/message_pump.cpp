// The message pump: one server message a tick off the client's inbox, the greeting handled by
// the connection it came from and every other message dispatched by its code and the connection
// state; the log-on, lobby and room handlers; the steps the pump's sequences end with.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/layer_children.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/actions.h"
#include "engine/settings_store.h"
#include "engine/ui_page_view.h"
#include "net/chat_client.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Handler = void (HelloWorld::*)(const Json::Value&);

// Connection states a dispatch row admits, one bit per ClientState.
constexpr unsigned bit(int state) {
    return 1u << state;
}
constexpr unsigned kAnyState = ~0u;
constexpr unsigned kInBattle = bit(StateBattleHost) | bit(StateBattleGuest);

// Whether a row's message acts on the battle map; once the player has left the battle, the
// server's messages of it find none and are dropped.
enum Needs { kAnything, kBattleMap };

struct Route {
    const char* code;
    unsigned states;
    Handler handle;
    Needs needs = kAnything;
};

// Every code but "identify", which the pump hands to its handler before this table, in every
// state, with the connection its text came from. Tried in this order; the first row whose code
// and state fit handles the message, and a message no row fits is dropped.
const Route kRoutes[] = {
    {"login_ok", bit(StateConnected), &HelloWorld::handleLoginOk},
    {"show_game_list", bit(StateLobby), &HelloWorld::handleShowGameList},
    {"show_treasure", kInBattle, &HelloWorld::handleShowTreasure, kBattleMap},
    {"show_tip", kAnyState, &HelloWorld::handleShowTip},
    {"kick", kInBattle, &HelloWorld::handleBattleKick},
    {"create_game_succeed", bit(StateHosting), &HelloWorld::handleGameCreated},
    {"kick", bit(StateHosting), &HelloWorld::handleGameClosed},
    {"create_game_failed", bit(StateHosting), &HelloWorld::handleGameClosed},
    {"join_game_succeed", bit(StateJoining), &HelloWorld::handleGameJoined},
    {"kick", bit(StateJoining), &HelloWorld::handleJoinClosed},
    {"join_game_failed", bit(StateJoining), &HelloWorld::handleJoinClosed},
    {"recive_msg", kInBattle, &HelloWorld::handleChatMessage},
    {"start_as_host", bit(StateHosting), &HelloWorld::handleStartAsHost},
    {"start_as_guest", bit(StateJoining), &HelloWorld::handleStartAsGuest},
    {"show_mv_rng", kInBattle, &HelloWorld::handleShowMoveRange, kBattleMap},
    {"show_at_rng", kInBattle, &HelloWorld::handleShowAttackRange, kBattleMap},
    {"show_mac_list", kInBattle, &HelloWorld::handleShowMagicList, kBattleMap},
    {"show_mac_rng", kInBattle, &HelloWorld::handleShowMagicRange, kBattleMap},
    {"show_tel_rng", kInBattle, &HelloWorld::handleShowTeleportRange, kBattleMap},
    {"switch_order", kInBattle, &HelloWorld::handleSwitchOrder, kBattleMap},
    {"cast_summon", kInBattle, &HelloWorld::handleCastSummon, kBattleMap},
    {"move_sprite", kInBattle, &HelloWorld::handleMoveSprite, kBattleMap},
    {"fight_enemy", kInBattle, &HelloWorld::handleFightEnemy, kBattleMap},
    {"cast_tel", kInBattle, &HelloWorld::handleCastTeleport, kBattleMap},
    {"cast_dive", kInBattle, &HelloWorld::handleCastDive, kBattleMap},
    {"cast_magic", kInBattle, &HelloWorld::handleCastMagic, kBattleMap},
    {"select_pro", kInBattle, &HelloWorld::handleSelectClass, kBattleMap},
    {"change_pro", kInBattle, &HelloWorld::handleChangeClass, kBattleMap},
    {"update_status", kInBattle, &HelloWorld::handleUpdateStatus, kBattleMap},
    {"end_turn", kInBattle, &HelloWorld::handleEndTurn, kBattleMap},
    {"start_turn", kInBattle, &HelloWorld::handleStartTurn, kBattleMap},
    {"victory", kInBattle, &HelloWorld::handleVictory},
    {"fail", kInBattle, &HelloWorld::handleFail},
};

bool admits(const Route& route, int state) {
    return state >= 0 && state < 32 && (route.states & bit(state)) != 0;
}

const Route* routeFor(const std::string& code, int state) {
    for (const Route& route : kRoutes) {
        if (code == route.code && admits(route, state)) return &route;
    }
    return nullptr;
}

HelloWorld::ActionPtr step(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

} // namespace

void HelloWorld::execute_proc(float) {
    ClientLogic* logic = ClientLogic::getInstance();
    if (logic->messageBusy) return;
    chat_client* held = client();
    if (!held || held->inbox.empty()) return;

    ClientLogic::holdPump();
    ReceivedText received;
    Json::Value message;
    if (!held->inbox.take(received) || !GameLogic::toJsonValue(received.text, message)) {
        ClientLogic::releasePump();
        return;
    }
    const std::string code = safe_json::textMember(message, "code");
    if (code == "identify") {
        if (logic->beforePumpHandler) logic->beforePumpHandler(code);
        handleIdentify(message, received.connection);
        return;
    }
    // Read once: a handler changes the state only from the one read here (changeState), so a
    // connection that ends meanwhile stays ended.
    const int state = held->clientState;
    const Route* route = routeFor(code, state);
    if (!route || (route->needs == kBattleMap && !GameEffect::getMap(this))) {
        ClientLogic::releasePump();
        return;
    }
    if (logic->beforePumpHandler) logic->beforePumpHandler(code);
    (this->*route->handle)(message);
}

void HelloWorld::onMapPageTurned(engine::Widget*, engine::PageView::EventType type) {
    if (type != engine::PageView::EventType::Turning) return;
    chat_client* held = client();
    if (!held) return;
    Json::Value list;
    if (!GameLogic::toJsonValue(held->gameListText, list)) return;
    show_game_list(this, list);
}

// ---- Steps ---------------------------------------------------------------------------------

void HelloWorld::runPumpSteps(HelloWorld* layer, std::vector<ActionPtr> steps) {
    ActionPtr sequence = engine::Sequence::createWithList(std::move(steps));
    sequence->setTag(GameEffect::kPumpStepsTag);
    layer->runAction(std::move(sequence));
}

HelloWorld::ActionPtr HelloWorld::unblockPump() {
    return step(ClientLogic::releasePump);
}

HelloWorld::ActionPtr HelloWorld::enterIdlePhase() {
    return step([] {
        battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                            battle_phase::Cause::HostFirstSecond);
    });
}

HelloWorld::ActionPtr HelloWorld::finishStartTurn() {
    return step([] {
        battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                            battle_phase::Cause::TurnBegun);
        ClientLogic::releasePump();
    });
}

HelloWorld::ActionPtr HelloWorld::finishFight() {
    return step([] {
        battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                            battle_phase::Cause::FightPlayed);
    });
}

HelloWorld::ActionPtr HelloWorld::finishMove(HelloWorld* layer, int tag) {
    return step([layer, tag] {
        GameEffect::stopSprite(layer, tag);
        battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                            battle_phase::Cause::WalkPlayed);
    });
}

HelloWorld::ActionPtr HelloWorld::focusFirstUnit(HelloWorld* layer) {
    return step([layer] {
        engine::Node* first = GameEffect::getSPbyTag(layer, GameEffect::kFirstUnitTag);
        if (!first) return;
        const int tile =
            GameEffect::convertPostionToTile(GameEffect::getMap(layer), first->getPosition());
        GameEffect::setFocus(layer, tile, true);
    });
}

HelloWorld::ActionPtr HelloWorld::returnToLobby(HelloWorld* layer) {
    return step([layer] {
        takeDownBattle(layer);
        ClientLogic::releasePump();
    });
}

void HelloWorld::takeDownBattle(HelloWorld* layer) {
    if (!layer) return;
    // None of the battle's steps may release the pump, move the phase, sound or set a unit's HP
    // once it is gone; nor may a tip still showing release the pump under a later message.
    layer->stopAllActionsByTag(GameEffect::kPumpStepsTag);
    GameEffect::stopBattleSteps(layer);
    layer->removeChildByName("tip");
    GameEffect::removeMap(layer);
    GameEffect::hideTurn(layer);
    layer->removeChildByName("cmdInfo");
    layer->removeChildByName("mercInfo");
    layer->removeChildByName("textCountDown");
    closeOpenCommand(layer);
    layer->removeChildByName("configration");
    layer->removeChildByName("hintPanel");
    scene::setChildVisible(layer, "panelControl", true);
    scene::setChildVisible(layer, "sysMenu", false);
}

// ---- Log-on, lobby and rooms ---------------------------------------------------------------

void HelloWorld::handleIdentify(const Json::Value&, std::uint64_t connection) {
    chat_client* held = client();
    const int state = held->clientState;
    // A greeting whose connection has ended since (the server greeted and closed before this
    // tick) is dropped: it would leave the lobby connected to nothing, refusing "Log On".
    if (!held->markConnected(connection)) {
        ClientLogic::releasePump();
        return;
    }
    // A new log-on in the middle of a battle: the battle goes first, as when kicked out of it,
    // and the lobby is there to log on to.
    if (state == StateBattleHost || state == StateBattleGuest) leaveBattleView(this);
    show_status(this, "connected");
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    Json::Value login(Json::objectValue);
    login["code"] = "login";
    login["user_name"] = store->getString(setting_key::kUserName, "");
    login["win_num"] = store->getInt(setting_key::kWin, 0);
    login["lose_num"] = store->getInt(setting_key::kLose, 0);
    held->write(held->writer.write(login));
    ClientLogic::releasePump();
}

void HelloWorld::handleLoginOk(const Json::Value& message) {
    show_status(this, "on line");
    chat_client* held = client();
    // One pager card a map.
    const Json::Value maps =
        safe_json::copyOfFirst(safe_json::arrayMember(message, "map_names"), kMostMaps);
    held->mapNamesText = GameLogic::toUnstyledString(maps);
    // A limit of 0 or below would end the host's turn at once, or never: the one held stays.
    const int turnLimit = safe_json::intMember(message, "data");
    if (turnLimit > 0) ClientLogic::getInstance()->turnTimeLimit = turnLimit;

    if (engine::Node* panel = lobbyPanel()) {
        // A connection that dropped without "Log Off" left its pager behind: one pager only.
        panel->removeChildByName("mapView");
        engine::RefPtr<engine::PageView> pager = GameEffect::createMapView(maps, "map/");
        if (pager) {
            pager->setPosition(0, 0);
            panel->addChild(pager, 5, "mapView");
            pager->setCurrentPageIndex(0);
            pager->addEventListener(
                [this](engine::Widget* sender, engine::PageView::EventType type) {
                    onMapPageTurned(sender, type);
                });
        }
    }
    held->changeState(StateConnected, StateLobby);
    ClientLogic::releasePump();
}

void HelloWorld::handleShowGameList(const Json::Value& message) {
    // Kept as far as it is shown: each turn of the map pager filters it again. Only a list
    // longer than that is copied to be cut.
    const bool whole = safe_json::arrayMember(message, "data").size() <= kMostRooms;
    const Json::Value cut =
        whole ? Json::Value() : safe_json::withFirstElements(message, "data", kMostRooms);
    const Json::Value& rooms = whole ? message : cut;
    client()->gameListText = GameLogic::toUnstyledString(rooms);
    show_game_list(this, rooms);
    ClientLogic::releasePump();
}

void HelloWorld::handleShowTip(const Json::Value& message) {
    // The tip's last step releases the pump.
    GameEffect::showTip(this, message);
}

void HelloWorld::handleGameCreated(const Json::Value&) {
    removeChildByName("btnCreate");
    ClientLogic::releasePump();
}

void HelloWorld::handleGameClosed(const Json::Value&) {
    closePicker({"mapView", "facView", "btnCreate", "btnCancel"});
    client()->changeState(StateHosting, StateLobby);
    ClientLogic::releasePump();
}

void HelloWorld::handleGameJoined(const Json::Value&) {
    removeChildByName("btnJoinConfirm");
    ClientLogic::releasePump();
}

void HelloWorld::handleJoinClosed(const Json::Value&) {
    client()->changeState(StateJoining, StateLobby);
    closePicker({"facView", "btnJoinConfirm", "btnCancel"});
    ClientLogic::releasePump();
}

void HelloWorld::handleChatMessage(const Json::Value& message) {
    show_msg(this, safe_json::textMember(message, "data"));
    ClientLogic::releasePump();
}
