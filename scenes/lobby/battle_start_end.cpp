// A battle's start as host or guest, leaving it when the server kicks the player out, and its
// end in victory or defeat: the map, units and menus going up and coming down again.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/layer_children.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/actions.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "net/chat_client.h"
#include "present/plain_name.h"
#include "rules/safe_json.h"
#include "scenes/lobby/ads.h"
#include "scenes/lobby/battle_records.h"

#include <json/value.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

// The battle ad: shown while a battle runs.
constexpr int kBattleAdType = 0;
constexpr int kBattleAdIndex = 1;
constexpr float kStartPause = 1.0f;
constexpr float kGameOverSeconds = 4.8f;

// From either battle state to the lobby; a connection that ended meanwhile stays ended.
void battleToLobby(chat_client& held) {
    if (!held.changeState(StateBattleHost, StateLobby))
        held.changeState(StateBattleGuest, StateLobby);
}

// A unit of the battle start, as the master data and the entry make it.
UnitProps battleUnit(const Json::Value& entry) {
    return battle::unitRecord(entry, {"tag", "gid", "hp_c", "rank", "fac", "order"});
}

void startBattle(HelloWorld* layer, const Json::Value& message, bool host) {
    Ads* ads = Ads::getInstance();
    ads->preloadAds(kBattleAdType, kBattleAdIndex);
    ads->showAds(kBattleAdType, kBattleAdIndex);

    ClientLogic* logic = ClientLogic::getInstance();
    logic->turnSecondsLeft = logic->turnTimeLimit;
    logic->turnNumber = 1;
    GameEffect::playBGM(GameEffect::getFactionMusic(safe_json::intMember(message, "faction")),
                        false, true);

    chat_client* held = layer->client();
    held->changeState(host ? StateHosting : StateJoining,
                      host ? StateBattleHost : StateBattleGuest);
    battle_phase::apply(logic->battlePhase, battle_phase::Cause::BattleStart);
    const char* joinButton = host ? "btnCreate" : "btnJoinConfirm";
    for (const char* name : {"mapView", "facView", joinButton, "btnCancel"}) {
        layer->removeChildByName(name);
    }

    const std::string mapName = safe_json::textMember(message, "map_name");
    logic->currentMapName = mapName;
    // Without the map the battle still runs, so that the player can leave it from the system
    // menu; nothing is put on a map that is not there.
    if (kit::isPlainName(mapName)) GameEffect::createMap(layer, "map/" + mapName + ".tmx");
    engine::TileMap* map = GameEffect::getMap(layer);
    if (map) {
        auto cursor = engine::Sprite::createWithSpriteFrameName("cursor.png");
        map->addChild(cursor, 50, "cursor");
        cursor->setScale(0.5f);
        GameEffect::initRange(map);
    }

    scene::setChildVisible(layer, "panelControl", false);
    scene::setChildVisible(layer, "sysMenu", true);
    scene::setChildVisible(layer, "menu", false);
    GameEffect::showTurn(layer, host ? "Turn 1" : "Enemy Turn", nullptr);

    std::vector<GameEffect::ActionPtr> steps;
    steps.push_back(engine::DelayTime::create(kStartPause));
    if (host) steps.push_back(HelloWorld::enterIdlePhase());
    steps.push_back(HelloWorld::focusFirstUnit(layer));
    steps.push_back(HelloWorld::unblockPump());
    HelloWorld::runPumpSteps(layer, std::move(steps));

    if (!map) return;
    // One unit a tag and a tile: an element repeating either makes none.
    std::set<int> taken;
    for (const Json::Value& entry :
         safe_json::firstElementsOf(message, "data", battle::mapTiles(layer))) {
        GameEffect::placeUnit(layer, battleUnit(entry), taken);
    }
}

void endBattle(HelloWorld* layer, bool lost) {
    Ads::getInstance()->hideAds(kBattleAdType, kBattleAdIndex);
    // The battle is over: nothing that sends its requests stays open under the banner, while
    // taps on the map still act by the phase until the lobby is back.
    HelloWorld::closeOpenCommand(layer);
    GameEffect::gameOver(layer, lost, kGameOverSeconds, HelloWorld::returnToLobby(layer));
    battleToLobby(*layer->client());
    HelloWorld::show_status(layer, "on line");
    if (!lost)
        battle_phase::apply(ClientLogic::getInstance()->battlePhase, battle_phase::Cause::Victory);
    HelloWorld::countUp(lost ? setting_key::kLose : setting_key::kWin);
    // Answered after the banner: the pump stays busy until the lobby is back.
    HelloWorld::get_game_list(layer);
}

} // namespace

void HelloWorld::countUp(const char* key) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    const int count = store->getInt(key, 0);
    store->setInt(key, count < INT_MAX ? count + 1 : count);
    store->flush();
}

void HelloWorld::handleStartAsHost(const Json::Value& message) {
    startBattle(this, message, true);
}

void HelloWorld::handleStartAsGuest(const Json::Value& message) {
    startBattle(this, message, false);
}

void HelloWorld::leaveBattleView(HelloWorld* layer) {
    Ads::getInstance()->hideAds(kBattleAdType, kBattleAdIndex);
    takeDownBattle(layer);
}

void HelloWorld::handleBattleKick(const Json::Value&) {
    battleToLobby(*client());
    show_status(this, "on line");
    leaveBattleView(this);
    get_game_list(this);
    ClientLogic::releasePump();
}

void HelloWorld::handleVictory(const Json::Value&) {
    endBattle(this, false);
}

void HelloWorld::handleFail(const Json::Value&) {
    endBattle(this, true);
}
