// The lobby's buttons against a scripted server, and the game list.
#include "tools/harness/network_sync.h"
#include "support/played_test.h"

#include "client/setting_keys.h"
#include "engine/ui_page_view.h"
#include "engine/ui_scroll_view.h"
#include "rules/game_logic.h"

using namespace support;

namespace {

// The order matters: the first map is page 0 of the map view and the second is page 1, so
// turnToPageAsUser(1) in the tests below always means "south".
const char* kMaps = R"([{"map_name":"north","map_display":"North","max_player_num":2},)"
                    R"({"map_name":"south","map_display":"South","max_player_num":2}])";

// Armies small enough to spell out what the requests carry.
const char* kArmies = R"([{"faction":0,"data":[1]},{"faction":1,"data":[3]},)"
                      R"({"faction":2,"data":[5]},{"faction":3,"data":[7]}])";

// Armies small enough to spell out what the requests carry are put in place of the player's
// own, as the army editor would store them.
class Lobby : public PlayedTest {
protected:
    // A room list entry on a map.
    static Json::Value room(const std::string& id, const std::string& name,
                            const std::string& map) {
        // The counts of 3 wins and 1 loss reappear in the list label as "W(3)/L(1)". The id is
        // text, and joining sends it back as text.
        Json::Value entry(Json::objectValue);
        entry["user_id"] = id;
        entry["user_name"] = name;
        entry["win_num"] = 3;
        entry["lose_num"] = 1;
        entry["fac"] = 2;
        entry["map_name"] = map;
        Json::Value faction(Json::objectValue);
        faction["faction"] = 1;
        entry["factions"].append(faction);
        return entry;
    }

    // Logged on to a lobby of the two maps.
    std::shared_ptr<scripted::Connection> logOnToTwoMaps() {
        Json::Value ok = message("login_ok");
        ok["map_names"] = json(kMaps);
        return logOnWith(ok);
    }
    // The server's game list of the rooms.
    void listRooms(const Json::Value& rooms) {
        // Rooms of every map go in one message. Choosing those of the shown map is left to the
        // scene, and a newly delivered list replaces the one on show.
        Json::Value list = message("show_game_list");
        list["data"] = rooms;
        deliver(list);
    }

    // A room adds two children to the scroll view, first one named after the player and then one
    // named after the room id, so two rooms give four names. The child order is kept, which lets
    // the tests check the order of the rooms as well.
    std::vector<std::string> listNames() const {
        std::vector<std::string> names;
        for (const auto& child :
             driver.getAs<engine::ScrollView>("panelControl/svGameList").getChildren())
            names.push_back(child->getName());
        return names;
    }

    // The next text the scene sent carries `code` and is exactly `text`.
    static void expectSent(scripted::Connection& connection, const char* code,
                           const std::string& text) {
        // Comparing the whole text also fixes the order of the members, alphabetical in the
        // requests below, and the newline that ends a request. A failed ASSERT leaves only this
        // helper, so the calling test still runs on.
        auto sent = connection.expect(code);
        ASSERT_TRUE(sent) << sent.why;
        EXPECT_EQ(sent.text, text);
    }
};

TEST_F(Lobby, LogOnConnectsWithoutChangingTheStatusLineAndOnlyWhileUnconnected) {
    driver.press("panelControl/btnConnect");
    auto first = server.accept(bound);
    ASSERT_TRUE(first);
    EXPECT_EQ(status(), "Unconnected");
    first->send(message("identify"));
    // The greeting arrives on the network thread. Waiting until it is in the inbox before running
    // frames means the pump is sure to find it; otherwise the 0.2 s could pass with nothing to
    // handle.
    ASSERT_TRUE(client().inbox.waitForSize(1, bound));
    driver.runFor(0.2);
    ASSERT_EQ(client().clientState, StateConnected);
    // The login is the client's answer to "identify", so it has to be read off before the second
    // press is tried.
    EXPECT_TRUE(first->expect("login"));

    // Connected: a second press starts nothing, so the first connection carries the next
    // request (a new connect would have ended it first).
    driver.press("panelControl/btnConnect");
    HelloWorld::sendRequest(layer(), message("marker"));
    EXPECT_TRUE(first->expect("marker"));
    EXPECT_FALSE(first->peerClosed());
    EXPECT_EQ(server.acceptedCount(), 1u);
}

TEST_F(Lobby, LogOnUsesTheServerSettingsAsEditedSinceStartUp) {
    // The fixture stored the port of its own server before the scene was made. A second server on
    // another port therefore tells the two cases apart: a client that kept its first port would
    // reach the fixture's server.
    scripted::ScriptedServer other;
    driver.press("panelControl/btnConfig");
    driver.press("panelConf/[1]"); // the "Edit" of the port row
    const std::string stored = engine::SettingsStore::getInstance()->getString(setting_key::kPort);
    // One press removes one character, so the stored text gives the number of presses: a port of
    // five digits takes five.
    for (std::size_t i = 0; i < stored.size(); ++i) driver.press("panelEdit/[del]");
    for (char digit : std::to_string(other.port()))
        driver.press(std::string("panelEdit/[\"") + digit + "\"]");
    driver.press("panelEdit/[ok]");
    // Cancel closes the panel without undoing what "ok" stored, so the edited port stays in force.
    driver.press("panelConf/btnCancel");

    driver.press("panelControl/btnConnect");
    EXPECT_TRUE(other.accept(bound)) << "the port the client was made with was used";
    EXPECT_EQ(server.acceptedCount(), 0u);
}

TEST_F(Lobby, AServerAddressEmptiedOnTheKeyboardFallsBackAsAtStartUp) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    driver.press("panelControl/btnConfig");
    driver.press("panelConf/[0]"); // the "Edit" of the address row
    const std::string stored = store->getString(setting_key::kServerAddress);
    for (std::size_t i = 0; i < stored.size(); ++i) driver.press("panelEdit/[del]");
    driver.press("panelEdit/[ok]");
    driver.press("panelConf/btnCancel");
    // This makes sure the setting really is empty before the log-on, as otherwise the fallback
    // would not be exercised.
    ASSERT_EQ(store->getString(setting_key::kServerAddress), "");

    driver.press("panelControl/btnConnect");
    EXPECT_TRUE(server.accept(bound)) << "the dictionary's address was not taken";
    // The fallback address is also written back to the settings, not just used for this one
    // connection.
    EXPECT_EQ(store->getString(setting_key::kServerAddress), "127.0.0.1");
}

TEST_F(Lobby, LogOffSendsLogoutAndTheConnectionCloses) {
    auto connection = logOnToTwoMaps();
    driver.press("panelControl/btnList[Log Off]");
    // The map pages go with the press itself, before the connection has closed.
    EXPECT_EQ(driver.find("panelControl/mapView"), nullptr);
    expectSent(*connection, "logout", "{\"code\":\"logout\"}\n");
    ASSERT_TRUE(
        client().waitUntil([&] { return client().clientState == StateUnconnected; }, bound));
    // The close hands "off line" over just after the state changes.
    ASSERT_TRUE(harness::syncNetwork(bound));
    // The status text reaches the label in a frame, so one is run after the network has handed it
    // over.
    driver.step();
    EXPECT_EQ(status(), "off line");
}

TEST_F(Lobby, LogOffWhileUnconnectedDoesNothing) {
    driver.press("panelControl/btnList[Log Off]");
    EXPECT_FALSE(client().closeAfterWrite);
}

TEST_F(Lobby, ExitWhileConnectedSaysLogoutThenAsksToEnd) {
    auto connection = logOn();
    // Set by hand to show that Exit clears it. With the flag still set, the scene would be dropped
    // as if the army editor covered it, and the network loop would be left running.
    ClientLogic::getInstance()->editingArmy = true;
    driver.press("panelControl/btnClose");
    EXPECT_FALSE(ClientLogic::getInstance()->editingArmy);
    expectSent(*connection, "logout", "{\"code\":\"logout\"}\n");
    // The test ends here without running more frames: a tick that finds this request while
    // unconnected ends the program and stops the network loop, which the other tests in this
    // process still need.
    EXPECT_TRUE(client().waitUntil([&] { return client().exitRequested.load(); }, bound));
}

// Whatever the screen offers, the request checks the state itself: "Refresh" where the lobby
// shows, and the game list asked for as a battle's end asks for it elsewhere.
class RefreshTest : public PlayedTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefreshTest, SendsNoGameListOutsideTheLobbyState) {
    reachState(GetParam());
    // The button can be pressed only where the panel shows. The direct call that follows makes the
    // same check in the states that hide it.
    if (shown("panelControl")) driver.press("panelControl/btnList[Refresh]");
    HelloWorld::get_game_list(layer());
    // That nothing was sent cannot be waited for, so a marker is sent and must be the first
    // request to arrive, treasure rolls aside.
    expectNothingBefore(*connection, "no game list outside the lobby state");
}

// StateLobby is left out because there the request does go out, as the next test shows.
// StateUnconnected has no connection that could carry the marker.
INSTANTIATE_TEST_SUITE_P(EveryOtherState, RefreshTest,
                         ::testing::Values(StateConnected, StateHosting, StateJoining,
                                           StateBattleHost, StateBattleGuest));

TEST_F(Lobby, RefreshSendsTheArmiesInTheLobbyState) {
    auto connection = logOn();
    driver.press("panelControl/btnList[Refresh]");
    Json::Value armies;
    // The armies are held as text but travel as a JSON value inside the request, so they are
    // parsed here and compared by value.
    GameLogic::toJsonValue(ClientLogic::getInstance()->factionsJson, armies);
    Json::Value members(Json::objectValue);
    members["factions"] = armies;
    EXPECT_TRUE(connection->expect("get_game_list", members));
}

TEST_F(Lobby, ConfigShowsTheServerPanelInPlaceOfTheLobby) {
    driver.press("panelControl/btnConfig");
    EXPECT_NE(driver.find("panelConf"), nullptr);
    EXPECT_FALSE(driver.get("panelControl").isVisible());
}

TEST_F(Lobby, NewGameNeedsTheLobbyStateAndAMapList) {
    // The maps of an earlier log-on are still held while the next greets.
    logOnToTwoMaps();
    logOff();
    ASSERT_TRUE(pressLogOn());
    // With the map list known to be present, only the state, still short of the lobby, can be what
    // refuses the press.
    ASSERT_EQ(client().mapNamesText, GameLogic::toUnstyledString(json(kMaps)));
    driver.press("panelControl/btnCreate");
    EXPECT_EQ(driver.find("facView"), nullptr);
    // In the lobby, without a map list: "login_ok" always leaves one, so it is emptied by hand.
    deliver(json(R"({"code":"login_ok"})"));
    // Now the state is right, so once the list is emptied only its absence can refuse the press.
    ASSERT_EQ(client().clientState, StateLobby);
    client().mapNamesText = "";
    driver.press("panelControl/btnCreate");
    EXPECT_EQ(driver.find("facView"), nullptr);
}

TEST_F(Lobby, CreatingARoomSendsTheChosenMapFactionAndArmy) {
    // These stored totals are what the request reports as "win_num" and "lose_num".
    engine::SettingsStore::getInstance()->setInt(setting_key::kWin, 4);
    engine::SettingsStore::getInstance()->setInt(setting_key::kLose, 2);
    auto connection = logOnToTwoMaps();
    ClientLogic::getInstance()->factionsJson = kArmies;
    driver.press("panelControl/btnCreate");
    EXPECT_FALSE(driver.get("panelControl").isVisible());
    ASSERT_NE(driver.find("mapView"), nullptr);
    ASSERT_NE(driver.find("facView"), nullptr);

    driver.press("btnCreate"); // no faction chosen yet
    driver.runFor(0.1);
    // The count covers all effects played so far, so the second refusal further down brings it to
    // 2.
    EXPECT_EQ(soundCount(GameEffect::kRefusedSound), 1);
    EXPECT_EQ(client().clientState, StateLobby);

    driver.getAs<engine::PageView>("mapView").turnToPageAsUser(1);
    // The centre of faction 1 is (312, 312) in the picker, which lies at (380, 64), so the tap
    // lands at (692, 376).
    driver.tap(factionCentre(1));
    // Cleared just before Confirm, so that the calls examined below come from creating the room
    // and not from start-up.
    engine::AdsAgent::getInstance()->clearCalls();
    driver.press("btnCreate");
    EXPECT_EQ(client().clientState, StateHosting);
    EXPECT_EQ(ClientLogic::getInstance()->ownFaction, 1);
    // "data" is the army of the chosen faction alone: faction 1 has [3] in kArmies. The map is
    // "south" because page 1 is on show.
    expectSent(*connection, "create_game",
               R"({"code":"create_game","data":[3],"faction":1,"lose_num":2,"map_name":"south",)"
               R"("win_num":4})"
               "\n");
    std::vector<engine::AdsOp> ads;
    for (const engine::AdsCall& call : driver.adsCalls())
        if (call.type == 1 && call.index == 2) ads.push_back(call.op);
    // The order counts too: the ad is preloaded before it is shown, once each.
    EXPECT_EQ(ads, (std::vector<engine::AdsOp>{engine::AdsOp::Preload, engine::AdsOp::Show}));

    driver.press("btnCreate"); // already hosting
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kRefusedSound), 2);

    driver.press("btnCancel");
    expectSent(*connection, "close_game", "{\"code\":\"close_game\"}\n");
    // Cancelling a hosted room removes its widgets at once but leaves the state alone, unlike
    // cancelling a join, which returns to StateLobby by itself.
    EXPECT_EQ(client().clientState, StateHosting) << "the server's answer brings the lobby back";
    for (const char* name : {"mapView", "facView", "btnCreate", "btnCancel"})
        EXPECT_EQ(layer()->getChildByName(name), nullptr) << name;
    EXPECT_TRUE(driver.get("panelControl").isVisible());
}

// A page whose map the server named other than by text offers no room: Confirm refuses, and no
// request goes out without a map name.
TEST_F(Lobby, CreatingARoomRefusesAPageThatNamesNoMap) {
    auto connection = logOn();
    // The three lists cover a name that is missing, one that is a number and one that is null.
    for (const char* maps : {R"([{"map_display":"North","max_player_num":2}])",
                             R"([{"map_name":7,"map_display":"North"}])",
                             R"([{"map_name":null,"map_display":"North"}])"}) {
        client().mapNamesText = maps;
        // Refusals add up over the rounds, so each round is measured against the count at its own
        // start.
        const int refusals = soundCount(GameEffect::kRefusedSound);
        driver.press("panelControl/btnCreate");
        driver.tap(factionCentre(1));
        driver.press("btnCreate");
        driver.runFor(0.1);
        EXPECT_EQ(soundCount(GameEffect::kRefusedSound), refusals + 1) << maps;
        EXPECT_EQ(client().clientState, StateLobby) << maps;
        expectNothingBefore(*connection, maps);
        driver.press("btnCancel");
        // Cancel sends "close_game" even though no room was made. It has to be read off here, or
        // the next round would find it ahead of its marker.
        EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "close_game");
    }
}

TEST_F(Lobby, TheGameListShowsTheRoomsOfTheShownMap) {
    logOnToTwoMaps();
    Json::Value rooms(Json::arrayValue);
    rooms.append(room("7", "Alberich the Twentieth", "north"));
    // An empty player name is listed as "Anonymous", while the id still tells the room apart.
    rooms.append(room("8", "", "north"));
    rooms.append(room("9", "Elsewhere", "south"));
    // An entry that is not an object is skipped and does not spoil the rest of the list.
    rooms.append(Json::Value("not a room"));
    listRooms(rooms);
    // The long name is cut to its first twelve characters, "Alberich the", and the cut form also
    // names the widget, which is why the lookups below use it.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Alberich the", "7", "Anonymous", "8"}));
    EXPECT_EQ(harness::labelOf(&driver.get("svGameList/Alberich the")), " Alberich the W(3)/L(1)");
    EXPECT_EQ(driver.get("svGameList/Alberich the").getPosition(), engine::Vec2(100, 430));
    EXPECT_EQ(driver.get("svGameList/7").getPosition(), engine::Vec2(52, 455));

    // Turning the page lists the other map's rooms from the list already held, with no new message
    // from the server.
    driver.getAs<engine::PageView>("panelControl/mapView").turnToPageAsUser(1);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Elsewhere", "9"}));
    // A fresh list keeps to the page on show and does not jump back to the first map.
    listRooms(rooms);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Elsewhere", "9"}));
}

TEST_F(Lobby, TenRoomsShowTheScrollHintAndNineDoNot) {
    logOnToTwoMaps();
    // Nine comes first, so the hint is seen to be absent and then to appear when the tenth room
    // arrives in the same scene.
    for (int rooms : {9, 10}) {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < rooms; ++i)
            list.append(room(std::to_string(i), "p" + std::to_string(i), "north"));
        listRooms(list);
        EXPECT_EQ(driver.find("svGameList/roleDown") != nullptr, rooms == 10) << rooms;
    }
}

TEST_F(Lobby, JoiningSendsTheRoomIdAsTextAndCancelReturnsToTheLobby) {
    auto connection = logOnToTwoMaps();
    ClientLogic::getInstance()->factionsJson = kArmies;
    Json::Value rooms(Json::arrayValue);
    rooms.append(room("42", "host", "north"));
    listRooms(rooms);
    // The button to join a room is named by its id, and the same "42" must come back as "room_id",
    // in quotes and not as a number.
    driver.press("svGameList/42");
    EXPECT_FALSE(driver.get("panelControl").isVisible());
    driver.press("btnJoinConfirm");
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kRefusedSound), 1) << "no faction chosen";

    driver.tap(factionCentre(1));
    driver.press("btnJoinConfirm");
    EXPECT_EQ(client().clientState, StateJoining);
    expectSent(*connection, "join_game",
               R"({"code":"join_game","data":[3],"faction":1,"room_id":"42"})"
               "\n");

    driver.press("btnJoinConfirm"); // already joining
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kRefusedSound), 2);

    driver.press("btnCancel");
    expectSent(*connection, "leave_game", "{\"code\":\"leave_game\"}\n");
    // The lobby state is back as soon as Cancel is pressed, without an answer from the server.
    EXPECT_EQ(client().clientState, StateLobby);
    for (const char* name : {"facView", "btnJoinConfirm", "btnCancel"})
        EXPECT_EQ(layer()->getChildByName(name), nullptr) << name;
}

// No log-on is needed here: an army can be edited while unconnected. A Confirm without a faction
// leaves the picker open, so the faction can still be tapped and confirmed afterwards.
TEST_F(Lobby, EditTeamLoadsTheChosenFactionForTheEditor) {
    driver.press("panelControl/btnEdit");
    driver.press("btnEditConfirm");
    EXPECT_FALSE(ClientLogic::getInstance()->editingArmy) << "no faction chosen";
    driver.tap(factionCentre(2));
    driver.press("btnEditConfirm");
    EXPECT_TRUE(ClientLogic::getInstance()->editingArmy);
    EXPECT_EQ(ClientLogic::getInstance()->editFaction, 2);
    // The editor takes over in a later frame and none is stepped here, so the lobby is still the
    // running scene and its panel can be checked and used again.
    EXPECT_TRUE(driver.get("panelControl").isVisible());
    EXPECT_EQ(layer()->getChildByName("facView"), nullptr);

    driver.press("panelControl/btnEdit");
    driver.press("btnEditCancel");
    EXPECT_EQ(layer()->getChildByName("btnEditConfirm"), nullptr);
    EXPECT_TRUE(driver.get("panelControl").isVisible());
}

TEST_F(Lobby, StatusTextsBeforeTheLobbyExistChangeNothing) {
    // A status may come without a layer to show it on, and the call must then return without
    // touching anything.
    HelloWorld::show_status(nullptr, "connected");
    HelloWorld::show_msg(layer(), "hello"); // no message label is ever made
    // An ordinary status still reaches the label after the two calls that had nothing to write to.
    HelloWorld::show_status(layer(), "on line");
    EXPECT_EQ(status(), "on line");
}

} // namespace
