// The lobby's buttons: log on and off, exit, refresh, server settings, room creation, joining a
// listed room and opening the army editor; and the status line.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/layer_children.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "net/chat_client.h"
#include "present/widget_release.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "rules/safe_json.h"
#include "scenes/editor/config_scene.h"
#include "scenes/lobby/ads.h"

#include <json/value.h>

using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;

namespace {

void refuse() {
    GameEffect::playSound(GameEffect::kRefusedSound, 0, 1, 0.1f);
}

// The army text parsed; an empty array when it does not parse.
Json::Value armies() {
    Json::Value value;
    if (!GameLogic::toJsonValue(ClientLogic::getInstance()->factionsJson, value))
        return Json::Value(Json::arrayValue);
    return value;
}

// The "data" of the faction's entry of the army text; null when there is none.
Json::Value factionData(int faction) {
    Json::Value all = armies();
    if (!all.isArray() || faction >= static_cast<int>(all.size())) return Json::Value();
    const Json::Value& entry = all[faction];
    return entry.isObject() ? entry.get("data", Json::Value()) : Json::Value();
}

} // namespace

engine::Node* HelloWorld::lobbyPanel() const {
    return getChildByName("panelControl");
}

void HelloWorld::closePicker(const std::vector<std::string>& names) {
    scene::setChildVisible(this, "panelControl", true);
    for (const std::string& name : names) removeChildByName(name);
}

void HelloWorld::show_status(HelloWorld* layer, const std::string& text) {
    engine::Node* panel = layer ? layer->lobbyPanel() : nullptr;
    auto label =
        panel ? dynamic_cast<engine::Label*>(panel->getChildByName("labelStatus")) : nullptr;
    if (label) label->setString(text);
}

void HelloWorld::show_msg(HelloWorld* layer, const std::string& text) {
    engine::Node* panel = layer ? layer->lobbyPanel() : nullptr;
    auto label =
        panel ? dynamic_cast<engine::Label*>(panel->getChildByName("labelMessage")) : nullptr;
    if (label) label->setString(text);
}

// A room's Confirm: from the lobby only, so that nothing goes out before "login_ok" nor from a
// room already entered; one step, so that a close meanwhile is not overwritten.
static bool enterRoomState(chat_client& held, int room) {
    return held.changeState(StateLobby, room);
}

// The chosen faction of the picker on the layer, or -1 when none is chosen or there is no
// picker; taken as unsigned, anything from 4 up is no faction either.
static int chosenFaction(const engine::Node* layer) {
    const engine::Node* picker = layer->getChildByName("facView");
    if (!picker) return -1;
    const unsigned tag = static_cast<unsigned>(picker->getTag());
    return tag < 4 ? static_cast<int>(tag) : -1;
}

void HelloWorld::onLogOnTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    chat_client* held = client();
    if (!held || held->clientState != StateUnconnected) return;
    // The server settings as they are now, edited since start-up or not.
    held->setServer(serverSetting(setting_key::kServerAddress),
                    Help::stringToInt(serverSetting(setting_key::kPort)));
    held->do_connect();
}

void HelloWorld::onLogOffTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    chat_client* held = client();
    if (!held || held->clientState == StateUnconnected) return;
    if (engine::Node* panel = lobbyPanel()) panel->removeChildByName("mapView");
    held->closeAfterWrite = true;
    sendRequest(this, request("logout"));
}

void HelloWorld::onCloseTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    ClientLogic::getInstance()->editingArmy = false;
    chat_client* held = client();
    if (!held) return;
    if (held->clientState != StateUnconnected) {
        held->exitAfterWrite = true;
        sendRequest(this, request("logout"));
    } else {
        held->exitRequested = true;
    }
}

void HelloWorld::onRefreshTouched(Widget*, TouchPhase phase) {
    if (kit::released(phase)) get_game_list(this);
}

void HelloWorld::onConfigTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    RefPtr<engine::Layout> panel = GameEffect::createConfigPanel(this);
    panel->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    removeChildByName("panelConf");
    addChild(panel, 1, "panelConf");
    if (engine::Node* lobby = lobbyPanel()) lobby->setVisible(false);
}

// The picker of the army text and its two buttons, with the lobby panel hidden.
static void showPicker(HelloWorld* layer, const Json::Value& factions,
                       const std::vector<std::pair<const char*, float>>& buttons,
                       const std::vector<GameEffect::TouchHandler>& handlers) {
    scene::setChildVisible(layer, "panelControl", false);
    layer->removeChildByName("facView");
    RefPtr<engine::Layout> picker = GameEffect::createFactions(factions);
    picker->setPosition(380, 64);
    layer->addChild(picker, 5, "facView");
    const char* labels[] = {"Confirm", "Cancel"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        layer->removeChildByName(buttons[i].first);
        RefPtr<engine::Button> button =
            GameEffect::createEmbeddedButton2(labels[i], handlers[i], 48, 144);
        button->setPosition(buttons[i].second, 32);
        layer->addChild(button, 1, buttons[i].first);
    }
}

void HelloWorld::onNewGameTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    chat_client* held = client();
    Json::Value maps;
    if (!held || held->clientState != StateLobby ||
        !GameLogic::toJsonValue(held->mapNamesText, maps))
        return;
    removeChildByName("mapView");
    if (RefPtr<engine::PageView> pager = GameEffect::createMapView(maps, "map/")) {
        pager->setPosition(0, 0);
        pager->setCurrentPageIndex(0);
        addChild(pager, 5, "mapView");
    }
    showPicker(this, armies(), {{"btnCreate", 500}, {"btnCancel", 700}},
               {[this](Widget* s, TouchPhase p) { onCreateConfirmTouched(s, p); },
                [this](Widget* s, TouchPhase p) { onCreateCancelTouched(s, p); }});
}

void HelloWorld::onCreateConfirmTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    chat_client* held = client();
    const int faction = chosenFaction(this);
    Json::Value maps;
    const bool mapsParse = held && GameLogic::toJsonValue(held->mapNamesText, maps);
    auto pager = dynamic_cast<engine::PageView*>(getChildByName("mapView"));
    const int page = pager ? static_cast<int>(pager->getCurrentPageIndex()) : 0;
    // A map list without the page's map offers nothing to create a room on. The entry must be
    // an object too (reading "map_name" from any other JSON value would throw), and its map
    // named by text, as the game list reads it: the room's request never names no map.
    const bool mapShown = mapsParse && maps.isArray() && page >= 0 &&
                          page < static_cast<int>(maps.size()) && maps[page].isObject() &&
                          maps[page].get("map_name", Json::Value()).isString();
    if (faction < 0 || !held || !mapShown || !enterRoomState(*held, StateHosting)) {
        refuse();
        return;
    }
    Ads* ads = Ads::getInstance();
    ads->preloadAds(1, 2);
    ads->showAds(1, 2);
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    Json::Value value = request("create_game");
    value["map_name"] = maps[page].get("map_name", Json::Value());
    value["faction"] = faction;
    value["win_num"] = store->getInt(setting_key::kWin, 0);
    value["lose_num"] = store->getInt(setting_key::kLose, 0);
    value["data"] = factionData(faction);
    sendRequest(this, value);
    ClientLogic::getInstance()->ownFaction = faction;
}

void HelloWorld::onCreateCancelTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    sendRequest(this, request("close_game"));
    closePicker({"mapView", "facView", "btnCreate", "btnCancel"});
}

void HelloWorld::onJoinTouched(const Json::Value& entry, Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    const std::string roomId = safe_json::textMember(entry, "user_id");
    const Json::Value& offered = safe_json::arrayMember(entry, "factions");
    showPicker(this, offered, {{"btnJoinConfirm", 500}, {"btnCancel", 700}},
               {[this, roomId](Widget* s, TouchPhase p) { onJoinConfirmTouched(roomId, s, p); },
                [this](Widget* s, TouchPhase p) { onJoinCancelTouched(s, p); }});
}

void HelloWorld::onJoinConfirmTouched(const std::string& roomId, Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    chat_client* held = client();
    const int faction = chosenFaction(this);
    if (faction < 0 || !held || !enterRoomState(*held, StateJoining)) {
        refuse();
        return;
    }
    Json::Value value = request("join_game");
    value["room_id"] = roomId;
    value["faction"] = faction;
    value["data"] = factionData(faction);
    sendRequest(this, value);
    ClientLogic::getInstance()->ownFaction = faction;
}

void HelloWorld::onJoinCancelTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    sendRequest(this, request("leave_game"));
    closePicker({"facView", "btnJoinConfirm", "btnCancel"});
    // Back to the lobby from the room only: after a lost connection the lobby stays
    // unconnected, so that "Log On" works.
    if (chat_client* held = client()) held->changeState(StateJoining, StateLobby);
}

void HelloWorld::onEditTeamTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    // While start-up's load question is open, a save in the editor would overwrite the saved
    // armies the question offers.
    if (getChildByName("questionDialog")) {
        refuse();
        return;
    }
    if (!client()) return;
    showPicker(this, armies(), {{"btnEditConfirm", 560}, {"btnEditCancel", 720}},
               {[this](Widget* s, TouchPhase p) { onEditConfirmTouched(s, p); },
                [this](Widget* s, TouchPhase p) { onEditCancelTouched(s, p); }});
}

void HelloWorld::onEditConfirmTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    const int faction = chosenFaction(this);
    if (faction < 0) {
        refuse();
        return;
    }
    ClientLogic* logic = ClientLogic::getInstance();
    logic->editingArmy = true;
    closePicker({"facView", "btnEditConfirm", "btnEditCancel"});
    logic->editFaction = faction;
    ClientLogic::convertToSTDUnit(faction);
    engine::Director::getInstance()->pushScene(ConfigScene::createScene());
}

void HelloWorld::onEditCancelTouched(Widget*, TouchPhase phase) {
    if (!kit::released(phase)) return;
    closePicker({"facView", "btnEditConfirm", "btnEditCancel"});
}
