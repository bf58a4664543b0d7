// The message pump against a scripted server: one message a tick, none while one is shown, the
// state gates, the log-on and room messages, and a battle's start and end.
#include "support/played_test.h"

#include "client/setting_keys.h"
#include "engine/ads_agent.h"
#include "rules/game_logic.h"

#include "client/default_armies.h"
#include "engine/audio_engine.h"
#include "engine/settings_store.h"
#include "engine/tile_map.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "engine/ui_scroll_view.h"
#include "net/chat_client.h"
#include "support/unit_setup.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace support;
using engine::Ticks;

namespace {

const char* kMaps = R"([{"map_name":"north","map_display":"North","max_player_num":2},)"
                    R"({"map_name":"south","map_display":"South","max_player_num":2}])";

Json::Value loginOk() {
    Json::Value ok = json(R"({"code":"login_ok","data":45})");
    ok["map_names"] = json(kMaps);
    return ok;
}

Json::Value room(const std::string& id, const std::string& map) {
    Json::Value entry(Json::objectValue);
    entry["user_id"] = id;
    entry["user_name"] = "host" + id;
    entry["map_name"] = map;
    return entry;
}

// The rooms the lobby's game list shows, by their buttons' names.
std::vector<std::string> listedRooms(const harness::EngineDriver& driver) {
    std::vector<std::string> names;
    for (const auto& child :
         driver.getAs<engine::ScrollView>("panelControl/svGameList").getChildren())
        if (dynamic_cast<engine::Button*>(child.get())) names.push_back(child->getName());
    return names;
}

// The widgets of a room being made or joined, as the lobby's dialogs put them up.
const char* const kRoomWidgets[] = {"mapView", "facView", "btnCreate", "btnCancel",
                                    "btnJoinConfirm"};

class Pump : public PlayedTest {
protected:
    std::vector<std::string> roomWidgets() const {
        std::vector<std::string> present;
        for (const char* name : kRoomWidgets)
            if (layer()->getChildByName(name)) present.push_back(name);
        return present;
    }
    int pagers() const {
        int count = 0;
        for (const auto& child : driver.get("panelControl").getChildren())
            if (child->getName() == "mapView") ++count;
        return count;
    }
    std::vector<std::string> listedRooms() const { return ::listedRooms(driver); }
    std::vector<engine::AdsCall> battleAdCalls() const {
        std::vector<engine::AdsCall> calls;
        for (const engine::AdsCall& call : driver.adsCalls())
            if (call.type == 0 &&
                (call.op == engine::AdsOp::Show || call.op == engine::AdsOp::Hide ||
                 call.op == engine::AdsOp::Preload))
                calls.push_back(call);
        return calls;
    }
};

class InLobby : public Pump {
protected:
    void SetUp() override {
        Pump::SetUp();
        logOn();
    }
};

TEST_F(InLobby, OneMessageIsTakenATickAndTheNextOnlyOnceTheFirstIsShown) {
    arrive(message("show_game_list"));
    arrive(message("show_game_list"));
    const Ticks first = taken();
    EXPECT_EQ(taken(), first + pumpTick()) << "released at once: the very next tick";

    // A tip holds the pump for its 1.12 s.
    arrive(message("show_tip"));
    arrive(message("show_game_list"));
    const Ticks tip = taken();
    ASSERT_GT(tip, 0);
    expectReleasedAt(tip + ticks(1.12));
    EXPECT_EQ(taken(), pumpTickAfter(tip + ticks(1.12)));
}

TEST_F(InLobby, ItTicksEverySixteenHundredthsOfASecond) {
    arrive(message("show_game_list"));
    arrive(message("show_game_list"));
    const Ticks next = pumpTickAfter(now());
    for (Ticks tick : {next, next + pumpTick()}) {
        const std::size_t queued = client().inbox.size();
        runTo(tick - 1);
        EXPECT_EQ(client().inbox.size(), queued) << "taken before " << engine::toSeconds(tick);
        runTo(tick);
        EXPECT_EQ(client().inbox.size(), queued - 1) << "not taken at " << engine::toSeconds(tick);
    }
}

TEST_F(InLobby, AnIdleTickTakesNothingAndTextThatIsNoJsonFreesThePumpAtOnce) {
    driver.runFor(1.0);
    EXPECT_FALSE(logic()->messageBusy);
    // Text that is no JSON, and text nested deeper than the reader goes. The link drops any
    // text of a server that cannot parse, so none reaches the inbox from the wire: the pump's
    // own guard is shown with the text put in the inbox directly.
    for (const std::string& text :
         {std::string("{not json"), std::string(5000, '[') + std::string(5000, ']')}) {
        ASSERT_TRUE(client().inbox.append(text));
        EXPECT_GT(taken(), 0) << text.size();
        EXPECT_FALSE(logic()->messageBusy) << text.size();
    }
    EXPECT_EQ(client().clientState, StateLobby);
}

// Codes no row names, and codes in states their rows do not admit, are dropped at once.
struct Dropped {
    const char* code;
    int state;
};

std::ostream& operator<<(std::ostream& out, const Dropped& d) {
    return out << d.code << " in state " << d.state;
}

class DroppedMessage : public Pump, public ::testing::WithParamInterface<Dropped> {};

TEST_P(DroppedMessage, FreesThePumpAtOnceAndChangesNothing) {
    const Dropped& c = GetParam();
    // In state 0 the message is one the server sent before it closed: still in the inbox when
    // the connection has gone.
    reachState(c.state == StateUnconnected ? StateLobby : c.state);
    const int pagersBefore = pagers();
    const bool lobbyShown = shown("panelControl");
    const std::vector<std::string> widgets = roomWidgets();
    arrive(message(c.code));
    if (c.state == StateUnconnected) serverEnds();
    ASSERT_EQ(client().clientState, c.state);
    const std::size_t sent = connection->texts().size();
    const Ticks at = taken();
    EXPECT_GT(at, 0);
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_EQ(client().clientState, c.state);
    EXPECT_EQ(connection->texts().size(), sent);
    EXPECT_EQ(pagers(), pagersBefore);
    EXPECT_EQ(GameEffect::getMap(layer()), nullptr);
    EXPECT_EQ(shown("panelControl"), lobbyShown);
    EXPECT_EQ(roomWidgets(), widgets);
}

INSTANTIATE_TEST_SUITE_P(
    ByCodeAndState, DroppedMessage,
    ::testing::Values(Dropped{"no_such_code", StateLobby}, Dropped{"kick", StateUnconnected},
                      Dropped{"kick", StateConnected}, Dropped{"kick", StateLobby},
                      Dropped{"login_ok", StateLobby}, Dropped{"start_as_guest", StateHosting},
                      Dropped{"start_as_host", StateJoining}, Dropped{"show_mv_rng", StateLobby},
                      Dropped{"victory", StateHosting}, Dropped{"show_game_list", StateConnected},
                      Dropped{"recive_msg", StateLobby},
                      Dropped{"create_game_succeed", StateJoining},
                      Dropped{"join_game_succeed", StateHosting}),
    [](const ::testing::TestParamInfo<Dropped>& info) {
        return std::string(info.param.code) + "_in_" + std::to_string(info.param.state);
    });

class Greeting : public Pump, public ::testing::WithParamInterface<int> {};

TEST_P(Greeting, LogsOnAgainInEveryState) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString(setting_key::kUserName, "Ann");
    store->setInt(setting_key::kWin, 5);
    store->setInt(setting_key::kLose, 2);
    const int state = GetParam();
    reachState(state);
    std::string text;
    if (state == StateUnconnected) {
        // Off line, only a new connection greets: "Log On" again.
        ASSERT_TRUE(pressLogOn(&text));
    } else {
        // The status line as it stood before, whatever the state showed.
        HelloWorld::show_status(layer(), "elsewhere");
        deliver(message("identify"));
        nextRequest(&text);
    }
    EXPECT_EQ(status(), "connected");
    EXPECT_EQ(client().clientState, StateConnected);
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_EQ(text, R"({"code":"login","lose_num":2,"user_name":"Ann","win_num":5})"
                    "\n");
}

INSTANTIATE_TEST_SUITE_P(EveryState, Greeting,
                         ::testing::Range(static_cast<int>(StateUnconnected),
                                          static_cast<int>(StateBattleGuest) + 1));

TEST_F(Pump, LogOnWithoutStoredSettingsSendsEmptyNameAndNoCounts) {
    std::string text;
    ASSERT_TRUE(pressLogOn(&text));
    EXPECT_EQ(text, R"({"code":"login","lose_num":0,"user_name":"","win_num":0})"
                    "\n");
}

TEST_F(Pump, LoginOkKeepsTheMapsAndTurnLimitAndTheGameListFollowsThePager) {
    ASSERT_TRUE(pressLogOn());
    deliver(loginOk());
    EXPECT_EQ(status(), "on line");
    EXPECT_EQ(client().clientState, StateLobby);
    EXPECT_EQ(logic()->turnTimeLimit, 45);
    EXPECT_EQ(client().mapNamesText, GameLogic::toUnstyledString(json(kMaps)));
    auto& pager = driver.getAs<engine::PageView>("panelControl/mapView");
    EXPECT_EQ(pager.getCurrentPageIndex(), 0);
    EXPECT_EQ(pager.getLocalZOrder(), 5);
    EXPECT_EQ(pager.getPosition(), engine::Vec2(0, 0));

    Json::Value list = message("show_game_list");
    list["data"].append(room("1", "north"));
    list["data"].append(room("2", "south"));
    list["data"].append(room("3", "north"));
    deliver(list);
    EXPECT_EQ(client().gameListText, GameLogic::toUnstyledString(list));
    EXPECT_EQ(listedRooms(), (std::vector<std::string>{"1", "3"}));

    pager.turnToPageAsUser(1);
    EXPECT_EQ(listedRooms(), (std::vector<std::string>{"2"}));
    // A second "login_ok" in the lobby is not for this state: still one pager.
    deliver(loginOk());
    EXPECT_EQ(pagers(), 1);
}

TEST_F(Pump, OnlyATurnLimitAboveZeroIsTakenFromLoginOk) {
    struct Case {
        const char* what;
        Json::Value data; // null: no "data" at all
        int limit;
    } cases[] = {
        {"zero", 0, 301},   {"below zero", -5, 301}, {"absent", Json::Value(), 301},
        {"thirty", 30, 30}, {"zero later", 0, 30},
    };
    bool first = true;
    for (const Case& c : cases) {
        // Each log-on its own: "login_ok" answers the greeting of a new connection.
        if (!first) logOff();
        first = false;
        Json::Value ok = loginOk();
        if (c.data.isNull())
            ok.removeMember("data");
        else
            ok["data"] = c.data;
        logOnWith(ok);
        EXPECT_EQ(logic()->turnTimeLimit, c.limit) << c.what;
    }
    // The host's turn then runs its time and does not end at the first idle tick.
    createRoom(0);
    beginBattle("start_as_host", 0, threeUnits());
    sentCodes();
    driver.runFor(3.0);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_GE(logic()->turnSecondsLeft, 30 - 4) << "the count starts from the limit held";
    EXPECT_TRUE(sentCodes().empty());
}

TEST_F(Pump, TheLobbyTakesAHundredMapsAndAThousandRoomsAtMost) {
    // One map more than the pager takes, and one room more than the list takes, each of which
    // would show.
    Json::Value ok = loginOk();
    ok["map_names"] = Json::Value(Json::arrayValue);
    for (int i = 0; i <= 100; ++i) {
        Json::Value map(Json::objectValue);
        map["map_name"] = "map" + std::to_string(i);
        map["map_display"] = "Map " + std::to_string(i);
        ok["map_names"].append(map);
    }
    logOnWith(ok);
    EXPECT_EQ(driver.getAs<engine::PageView>("panelControl/mapView").getPageCount(), 100u);
    Json::Value kept;
    ASSERT_TRUE(GameLogic::toJsonValue(client().mapNamesText, kept));
    EXPECT_EQ(kept.size(), 100u);

    Json::Value list = message("show_game_list");
    for (int i = 0; i < 1000; ++i) list["data"].append(room(std::to_string(i), "map0"));
    list["data"].append(room("late", "map0"));
    deliver(list);
    const std::vector<std::string> buttons = listedRooms();
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "roleDown"), 1) << "the scroll hint";
    EXPECT_EQ(buttons.size(), 1000u + 1);
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "late"), 0);
    Json::Value stored;
    ASSERT_TRUE(GameLogic::toJsonValue(client().gameListText, stored));
    EXPECT_EQ(stored["data"].size(), 1000u) << "a page turn filters the rooms taken again";
}

// The lobby reached as a player reaches it, with edited armies saved: start-up asks whether to
// load them, and the question stays open over the lobby.
class PumpPlayedWithSavedArmies : public Pump {
protected:
    void SetUp() override {
        engine::SettingsStore::getInstance()->setString(setting_key::kFactions,
                                                        default_armies::text());
        boot();
        Help::seedRand(7);
    }
};

TEST_F(PumpPlayedWithSavedArmies, TheLoadQuestionTakesTheTapsOnItsFace) {
    ASSERT_NE(driver.find("questionDialog"), nullptr);
    logOnWith(loginOk());
    Json::Value list = message("show_game_list");
    for (int i = 1; i <= 5; ++i) list["data"].append(room(std::to_string(i), "north"));
    deliver(list);
    // The fifth room's Join lies under the question's face.
    const engine::Node& join = driver.get("svGameList/5");
    const engine::Vec2 onJoin = join.getParent()->convertToWorldSpace(join.getPosition());
    driver.tap(onJoin);
    EXPECT_EQ(driver.find("facView"), nullptr);
    EXPECT_TRUE(driver.get("panelControl").isVisible());
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);

    driver.press("questionDialog/dialogNo");
    driver.tap(onJoin);
    EXPECT_NE(driver.find("facView"), nullptr);
}

TEST_F(Pump, ATurnedPagerBeforeAnyGameListChangesNothing) {
    logOnWith(loginOk());
    driver.getAs<engine::PageView>("panelControl/mapView").turnToPageAsUser(1);
    EXPECT_TRUE(listedRooms().empty());
}

TEST_F(Pump, LoggingOnAgainAfterALostConnectionShowsOnePager) {
    logOnWith(loginOk());
    // The connection dropped without "Log Off": a new log-on, a new "login_ok".
    serverEnds();
    Json::Value again = loginOk();
    again["map_names"].resize(1);
    logOnWith(again);
    ASSERT_EQ(pagers(), 1);
    EXPECT_EQ(driver.getAs<engine::PageView>("panelControl/mapView").getPageCount(), 1u);
}

// The server's answers to a room being made or joined, each after the player's request.
struct RoomAnswer {
    const char* code;
    int state;
    // The server made the room, or let the player in, before it answers so.
    bool afterSuccess;
    int after;
    std::vector<std::string> left;
    bool lobbyShown;
};

std::ostream& operator<<(std::ostream& out, const RoomAnswer& a) {
    return out << a.code << " in state " << a.state;
}

class RoomAnswers : public Pump, public ::testing::WithParamInterface<RoomAnswer> {};

TEST_P(RoomAnswers, TakeDownTheirWidgetsAndReturnToTheLobby) {
    const RoomAnswer& c = GetParam();
    logOn();
    if (c.state == StateHosting) {
        driver.press("panelControl/btnCreate");
        driver.tap(factionCentre(0));
        driver.press("btnCreate");
        expectRequest("create_game");
        if (c.afterSuccess) deliver(message("create_game_succeed"));
    } else {
        Json::Value list = message("show_game_list");
        list["data"].append(room("42", "fortress"));
        list["data"][0]["factions"] = listOf("faction", {0});
        deliver(list);
        driver.press("panelControl/svGameList/42");
        driver.tap(factionCentre(0));
        driver.press("btnJoinConfirm");
        expectRequest("join_game");
        if (c.afterSuccess) deliver(message("join_game_succeed"));
    }
    ASSERT_EQ(client().clientState, c.state);
    ASSERT_FALSE(shown("panelControl"));
    deliver(message(c.code));
    EXPECT_EQ(client().clientState, c.after);
    EXPECT_EQ(roomWidgets(), c.left);
    EXPECT_EQ(shown("panelControl"), c.lobbyShown);
    EXPECT_FALSE(logic()->messageBusy);
}

INSTANTIATE_TEST_SUITE_P(
    MadeOrJoined, RoomAnswers,
    ::testing::Values(RoomAnswer{"create_game_succeed",
                                 StateHosting,
                                 false,
                                 StateHosting,
                                 {"mapView", "facView", "btnCancel"},
                                 false},
                      RoomAnswer{"create_game_failed", StateHosting, false, StateLobby, {}, true},
                      RoomAnswer{"kick", StateHosting, true, StateLobby, {}, true},
                      RoomAnswer{"join_game_succeed",
                                 StateJoining,
                                 false,
                                 StateJoining,
                                 {"facView", "btnCancel"},
                                 false},
                      RoomAnswer{"join_game_failed", StateJoining, false, StateLobby, {}, true},
                      RoomAnswer{"kick", StateJoining, true, StateLobby, {}, true}),
    [](const ::testing::TestParamInfo<RoomAnswer>& info) {
        return std::string(info.param.code) +
               (info.param.state == StateHosting ? "_hosting" : "_joining");
    });

TEST_F(Pump, TheBattleMapClaimsTouchesWithoutHidingThemFromListenersBehind) {
    startBattleAsHost(0, threeUnits());
    engine::TileMap* map = GameEffect::getMap(layer());
    ASSERT_NE(map, nullptr);
    engine::RefPtr<engine::Node> behind = engine::Node::create();
    driver.runningScene()->addChild(behind, -1);
    int began = 0;
    engine::RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->onTouchBegan = [&began](engine::Touch*, engine::TouchEvent*) {
        ++began;
        return true;
    };
    engine::TouchDispatcher::getInstance()->addListener(listener, behind.get());
    const engine::Vec2 from = map->getPosition();
    const engine::Vec2 start = map->convertToWorldSpace(GameEffect::convertTileToPostion(map, 98));
    driver.drag(start, start + engine::Vec2(-36, 12), 3);
    EXPECT_EQ(map->getPosition(), from + engine::Vec2(-36, 12)) << "the layer claimed the touch";
    EXPECT_EQ(began, 1) << "the layer's listener swallowed it";
    engine::TouchDispatcher::getInstance()->removeListener(listener.get());
}

TEST_F(Pump, TheHostsBattleStartsWithMapUnitsAndTurnOneAndOpensAfterASecond) {
    // A battle before it, left after two own turns and some of the third's time: the next one
    // counts afresh.
    Json::Value ok = loginOk();
    ok["data"] = 40;
    ok["map_names"][0]["map_name"] = "fortress";
    logOnWith(ok);
    createRoom(2);
    beginBattle("start_as_host", 2, threeUnits());
    for (int turn = 0; turn < 2; ++turn) {
        driver.press("sysMenu/turn/turn");
        expectRequest("taking_turn");
        runTo(deliver(message("start_turn")) + ticks(1.6));
    }
    driver.runFor(3.0);
    kickedToLobby();
    ASSERT_EQ(logic()->turnNumber, 3);
    ASSERT_LT(logic()->turnSecondsLeft, 40);

    driver.press("panelControl/btnCreate");
    driver.tap(factionCentre(2));
    driver.press("btnCreate");
    expectRequest("create_game");
    deliver(message("create_game_succeed"));
    engine::AdsAgent::getInstance()->clearCalls();
    Json::Value start = message("start_as_host");
    start["faction"] = 2;
    start["map_name"] = "fortress";
    start["data"] = threeUnits();
    start["data"].append(unitEntry(1, 3, 103, 24 * 30 + 5, 20, 1)); // off the map
    arrive(start);
    arrive(message("end_turn"));
    const Ticks at = taken();
    ASSERT_GT(at, 0);

    EXPECT_EQ(client().clientState, StateBattleHost);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(logic()->turnNumber, 1);
    EXPECT_EQ(logic()->turnSecondsLeft, 40);
    EXPECT_EQ(logic()->currentMapName, "fortress");
    EXPECT_TRUE(roomWidgets().empty());
    engine::TileMap* map = GameEffect::getMap(layer());
    ASSERT_NE(map, nullptr);
    auto* cursor = map->getChildByName("cursor");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(cursor->getScale(), 0.5f);
    EXPECT_NE(map->getChildByName("black"), nullptr) << "the overlays are made";
    for (int tag : {100, 101, 102}) EXPECT_NE(unit(tag), nullptr) << tag;
    EXPECT_EQ(unit(103), nullptr);
    EXPECT_EQ(support::numShown(unit(100)), 112);
    EXPECT_FALSE(shown("panelControl"));
    EXPECT_TRUE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(bannerText(), "Turn 1");
    EXPECT_EQ(harness::labelOf(&driver.get("showTurn/showTurn")), "Turn 1");

    const auto ads = battleAdCalls();
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0].op, engine::AdsOp::Preload);
    EXPECT_EQ(ads[1].op, engine::AdsOp::Show);
    EXPECT_EQ(ads[1].index, 1);
    const auto& audio = driver.audioCalls();
    auto music = std::find_if(audio.rbegin(), audio.rend(), [](const engine::AudioCall& call) {
        return call.op == engine::AudioOp::PlayMusic;
    });
    ASSERT_NE(music, audio.rend());
    std::set<std::string> factionMusic;
    for (int draw = 0; draw < 100; ++draw)
        factionMusic.insert(GameEffect::getBGM(GameEffect::getFactionMusic(2)));
    EXPECT_EQ(factionMusic.count(music->path), 1u) << music->path;
    EXPECT_TRUE(music->loop);

    // The host may act after a second, while its banner still shows; the pump opens too.
    runTo(at + ticks(1.0) - 1);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    expectReleasedAt(at + ticks(1.0));
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(taken(), pumpTickAfter(at + ticks(1.0)));
}

TEST_F(Pump, TheGuestWaitsInTheEnemyTurnAndTheMapLooksAtTheFirstUnit) {
    Json::Value units(Json::arrayValue);
    units.append(unitEntry(1, 3, 100, 24 * 28 + 20, 20, 1)); // far down and right
    startBattleAsGuest(0, units);
    EXPECT_EQ(client().clientState, StateBattleGuest);
    EXPECT_TRUE(roomWidgets().empty());
    EXPECT_EQ(bannerText(), "Enemy Turn");
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    driver.runFor(2.0);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    // Focused on the unit: the map has scrolled away from its start.
    EXPECT_NE(GameEffect::getMap(layer())->getPosition(), engine::Vec2(0, 0));
}

TEST_F(Pump, ABattleWithoutUnitsOrWithoutItsMapStillOpensAfterASecond) {
    struct Case {
        const char* map;
        bool hasMap;
    } cases[] = {{"duel", true}, {"no_such_map", false}, {"../map/duel", false}, {"", false}};
    logOn();
    for (const Case& c : cases) {
        Json::Value units(Json::arrayValue);
        if (!c.hasMap) units = threeUnits();
        createRoom(0);
        beginBattle("start_as_host", 0, units, c.map);
        EXPECT_FALSE(logic()->messageBusy) << c.map;
        EXPECT_EQ(GameEffect::getMap(layer()) != nullptr, c.hasMap) << c.map;
        EXPECT_EQ(unit(100), nullptr) << c.map;
        EXPECT_EQ(logic()->currentMapName, c.map);
        EXPECT_TRUE(shown("sysMenu")) << "the player can leave: " << c.map;
        // Back to the lobby for the next case.
        kickedToLobby();
    }
}

TEST_F(Pump, ABattleStartMakesNoMoreUnitsThanTheMapHasTiles) {
    // One entry a tile of the 24 x 30 map, none of which stands on it, and one that would.
    Json::Value units(Json::arrayValue);
    for (int i = 0; i < 24 * 30; ++i) units.append(unitEntry(1, 3, 200 + i, 0, 20, 1));
    units.append(unitEntry(0, 112, 100, 100, 30, 0));
    startBattleAsHost(0, units);
    EXPECT_EQ(unit(100), nullptr);
}

TEST_F(Pump, AKickLeavesTheBattleForTheLobbyAndAsksForTheGameList) {
    startBattleAsHost(0, threeUnits());
    // The commander's card and the spell list open, and the server's class choices over them.
    selectCommander();
    driver.press("menu/magic/magic");
    expectRequest("get_mac_list");
    deliver(json(R"({"code":"select_pro","data":[{"num":125}]})"));
    deliver(json(R"({"code":"show_mac_list","data":[{"magic_num":1},{"magic_num":2}]})"));
    ASSERT_EQ(logic()->battlePhase, PhaseMagicList);
    for (const char* open : {"cmdInfo", "proList"})
        ASSERT_NE(layer()->getChildByName(open), nullptr);
    ASSERT_TRUE(shown("magicInfo"));
    sentCodes();

    deliver(message("kick"));
    EXPECT_EQ(client().clientState, StateLobby);
    EXPECT_EQ(status(), "on line");
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_EQ(logic()->battlePhase, PhaseMagicList) << "the next battle start sets it";
    EXPECT_EQ(GameEffect::getMap(layer()), nullptr);
    for (const char* gone : {"hint", "showTurn", "cmdInfo", "mercInfo", "proList"})
        EXPECT_EQ(layer()->getChildByName(gone), nullptr) << gone;
    EXPECT_FALSE(shown("magicInfo"));
    EXPECT_TRUE(shown("panelControl"));
    EXPECT_FALSE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(battleAdCalls().back().op, engine::AdsOp::Hide);
    EXPECT_EQ(sentCodes(), (std::vector<std::string>{"get_game_list"}));
}

TEST_F(Pump, LeavingTheBattleStopsItsStepsSoThatNoneFreesALaterMessage) {
    // An enemy walk of 1.0 s and casts of about a second, each left 0.2 s in: a tip shown
    // across the moment each would have ended still holds the pump its 1.12 s.
    const Json::Value walk = json(R"({"code":"move_sprite","tag":102,"gid":105,"move_to":107,
                                     "mid":106,"len1":25,"len2":25})");
    const Json::Value spell =
        json(R"({"code":"cast_magic","magic_num":3,"move_to":105,"target":105})");
    const Json::Value teleport = json(R"({"code":"cast_tel","data":[]})");
    logOn();
    for (const Json::Value& event : {walk, spell, teleport}) {
        const std::string code = event["code"].asString();
        createRoom(0);
        beginBattle("start_as_host", 0, threeUnits());
        const Ticks at = deliver(event);
        runTo(at + ticks(0.2));
        driver.press("sysMenu/exit/exit");
        ASSERT_EQ(GameEffect::getMap(layer()), nullptr) << code;
        EXPECT_FALSE(logic()->messageBusy) << code;
        expectRequest("leave_game");
        kickedToLobby();
        // A probe no player can set in the lobby: the phase the event's last step would have
        // settled, had it outlived the battle.
        const int waiting = code == "move_sprite" ? PhaseAwaitMove : PhaseAwaitCast;
        logic()->battlePhase = waiting;

        const Ticks tipAt = deliver(json(R"({"code":"show_tip","target":"G","data":10})"));
        expectReleasedAt(tipAt + ticks(1.12));
        EXPECT_EQ(logic()->battlePhase, waiting) << code << ": its last step is gone too";
        runTo(now() + ticks(1.0));
    }
}

TEST_F(Pump, VictoryCountsAWinAndReturnsToTheLobbyWhenItsBannerEnds) {
    startBattleAsHost(0, threeUnits());
    selectCommander();
    sentCodes();
    arrive(message("victory"));
    arrive(message("show_game_list"));
    const Ticks at = taken();
    EXPECT_EQ(client().clientState, StateLobby);
    EXPECT_EQ(status(), "on line");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(battleAdCalls().back().op, engine::AdsOp::Hide);
    EXPECT_NE(layer()->getChildByName("clear"), nullptr);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kWin, -1), 1);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kLose, -1), -1);
    EXPECT_EQ(sentCodes(), (std::vector<std::string>{"get_game_list"}));
    // The count is kept even if the program were ended now.
    engine::SettingsStore::getInstance()->reload();
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kWin, -1), 1);

    // The map stays up under the banner; the lobby is back after 4.8 s.
    runTo(at + ticks(4.8) - 1);
    EXPECT_NE(GameEffect::getMap(layer()), nullptr);
    EXPECT_FALSE(shown("panelControl"));
    expectReleasedAt(at + ticks(4.8));
    EXPECT_EQ(GameEffect::getMap(layer()), nullptr);
    EXPECT_EQ(layer()->getChildByName("hint"), nullptr);
    EXPECT_TRUE(shown("panelControl"));
    EXPECT_FALSE(shown("sysMenu"));
    EXPECT_EQ(taken(), pumpTickAfter(at + ticks(4.8))) << "the game list shows after the banner";
}

TEST_F(Pump, DefeatCountsALossAndKeepsThePhase) {
    engine::SettingsStore::getInstance()->setInt(setting_key::kLose, 4);
    startBattleAsGuest(0, threeUnits());
    // The guest's own turn, the commander aiming an attack.
    runTo(deliver(message("start_turn")) + ticks(1.6));
    selectCommander();
    driver.press("menu/fight/fight");
    answer("get_at_rng", json(R"({"code":"show_at_rng","data":[{"gid":105}]})"));
    ASSERT_EQ(logic()->battlePhase, PhaseAttackAim);
    const Ticks at = deliver(message("fail"));
    EXPECT_EQ(client().clientState, StateLobby);
    EXPECT_EQ(logic()->battlePhase, PhaseAttackAim);
    EXPECT_NE(layer()->getChildByName("fail"), nullptr);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kLose, 0), 5);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kWin, -1), -1);
    expectReleasedAt(at + ticks(4.8));
    EXPECT_TRUE(shown("panelControl"));
}

TEST_F(Pump, EveryBattleCountsItsTurnsFromOne) {
    startBattleAsGuest(0, threeUnits());
    // Eight own turns played: the ninth is the guest's.
    runTo(deliver(message("start_turn")) + ticks(1.6));
    playTurns(8);
    ASSERT_EQ(logic()->turnNumber, 9);
    kickedToLobby();
    joinRoom(0);
    beginBattle("start_as_guest", 0, threeUnits());
    const Ticks at = deliver(message("start_turn"));
    EXPECT_EQ(bannerText(), "Turn 1");
    runTo(at + ticks(1.6));
}

} // namespace
