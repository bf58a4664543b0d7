// The connection lost at every step of the lobby and the battle, through the real link and the
// pump: whatever the player then presses to get back, "Log On" works again at once.
#include "support/played_test.h"

#include "engine/director.h"

#include <ostream>
#include <tuple>

using namespace support;

namespace {

constexpr int kRoomFaction = 1;

Json::Value loginOk() {
    return json(R"({"code":"login_ok","data":60,"map_names":[
        {"map_name":"fortress","map_display":"fortress","max_player_num":2},
        {"map_name":"duel","map_display":"duel","max_player_num":2}]})");
}

// One room, open to the faction kRoomFaction.
Json::Value gameList() {
    return json(R"({"code":"show_game_list","data":[
        {"user_id":"42","user_name":"host","map_name":"fortress","factions":[{"faction":1}]}]})");
}

enum class Drop { Close, Reset };

// Every widget of a room, a dialog or a battle that must be gone once the lobby is back.
const char* const kLeftovers[] = {"mapView",        "facView",        "btnCreate",     "btnCancel",
                                  "btnJoinConfirm", "btnEditConfirm", "btnEditCancel", "panelConf",
                                  "panelEdit",      "questionDialog", "cmdInfo",       "mercInfo",
                                  "proList",        "configration",   "hintPanel",     "hint",
                                  "showTurn",       "clear",          "fail"};

class DroppedConnection : public PlayedTest {
public:
    // ---- States reached from "connected" (state 1), as the case table names them ----
    void connected() {}
    void lobby() { deliver(loginOk()); }
    void newGameDialog() {
        lobby();
        driver.press("panelControl/btnCreate");
    }
    void hosting() {
        lobby();
        createRoom(kRoomFaction);
    }
    void joinDialog() {
        lobby();
        deliver(gameList());
        driver.press("panelControl/svGameList/42");
    }
    void joining() {
        joinDialog();
        driver.tap(factionCentre(kRoomFaction));
        driver.press("btnJoinConfirm");
        answer("join_game", message("join_game_succeed"));
    }
    void battleAsHost() {
        hosting();
        beginBattle("start_as_host", kRoomFaction, threeUnits());
    }
    void battleAsGuest() {
        joining();
        beginBattle("start_as_guest", kRoomFaction, threeUnits());
    }
    void editTeamDialog() {
        lobby();
        driver.press("panelControl/btnEdit");
    }
    void configPanel() {
        lobby();
        driver.press("panelControl/btnConfig");
    }
    void keyboard() {
        configPanel();
        driver.press("panelConf/[0]"); // the address row's "Edit"
    }

    // ---- What a player presses once the connection has gone ----
    void nothing() {}
    // Confirm is refused while off line: nothing changes, the room's widgets stay.
    void confirmRefused(const char* confirm) {
        const int before = soundCount(GameEffect::kRefusedSound);
        driver.tap(factionCentre(kRoomFaction));
        driver.press(confirm);
        driver.runFor(0.1);
        EXPECT_EQ(soundCount(GameEffect::kRefusedSound), before + 1) << confirm << " was taken";
        EXPECT_EQ(client().clientState, StateUnconnected) << confirm;
        EXPECT_NE(layer()->getChildByName("facView"), nullptr);
    }
    void confirmThenCancelNewGame() {
        confirmRefused("btnCreate");
        driver.press("btnCancel");
    }
    void cancelRoom() { driver.press("btnCancel"); }
    void confirmThenCancelJoin() {
        confirmRefused("btnJoinConfirm");
        driver.press("btnCancel");
    }
    // ---- A room's dialog open while logging on again (state 1, before "login_ok") ----
    // The game list of a connection that dropped stays, Join buttons and all; the next log-on
    // is greeted and a room of it is opened.
    void joinDialogOfTheLastConnection() {
        ASSERT_TRUE(pressLogOn());
        lobby();
        deliver(gameList());
        lose(Drop::Close);
        ASSERT_TRUE(pressLogOn());
        driver.press("panelControl/svGameList/42");
    }
    // The server greets again while the new-game dialog is open: "login" goes out once more.
    void newGameDialogGreetedAgain() {
        ASSERT_TRUE(pressLogOn());
        newGameDialog();
        deliver(message("identify"));
        EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "login");
    }

    void exitBattle() { driver.press("sysMenu/exit/exit"); }
    // The banner of a battle's end runs out and the lobby is back.
    void waitOutTheBanner() { driver.runFor(5.0); }
    void cancelEditTeam() { driver.press("btnEditCancel"); }
    void goBack() { driver.press("panelConf/btnCancel"); }
    void typeThenGoBack() {
        driver.press("panelEdit/[ok]");
        goBack();
    }

protected:
    // The message of the code as a server sends it.
    static Json::Value sent(const std::string& code) {
        if (code == "login_ok") return loginOk();
        Json::Value m = message(code.c_str());
        if (code == "start_as_host" || code == "start_as_guest") {
            m["faction"] = kRoomFaction;
            m["map_name"] = "fortress";
            m["data"] = threeUnits();
        }
        return m;
    }

    // The connection goes as the server ends it. No frame runs until the client has closed
    // its side (the status text it hands over says so), so the pump finds whatever was still
    // in the inbox only then; then the pump goes on.
    void lose(Drop drop) {
        serverEnds(drop == Drop::Reset);
        driver.runFor(0.5);
        EXPECT_EQ(client().clientState, StateUnconnected);
        EXPECT_EQ(status(), "off line");
    }

    // The lobby as a fresh log-on leaves it, with nothing of what went before on top.
    void expectLobbyBack() {
        EXPECT_EQ(status(), "on line");
        EXPECT_EQ(client().clientState, StateLobby);
        EXPECT_TRUE(shown("panelControl"));
        EXPECT_FALSE(shown("sysMenu"));
        EXPECT_FALSE(shown("menu"));
        EXPECT_FALSE(shown("magicInfo"));
        EXPECT_EQ(GameEffect::getMap(layer()), nullptr);
        for (const char* name : kLeftovers)
            EXPECT_EQ(layer()->getChildByName(name), nullptr) << name << " is left";
        int pagers = 0;
        for (const auto& child : driver.get("panelControl").getChildren())
            pagers += child->getName() == "mapView";
        EXPECT_EQ(pagers, 1);
        // And the lobby is in use: the game list is asked for on the new connection.
        driver.press("panelControl/btnList[Refresh]");
        EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "get_game_list");
    }
};

struct DropCase {
    const char* name;
    void (DroppedConnection::*reach)();
    int state;
    void (DroppedConnection::*getBack)();
};

std::ostream& operator<<(std::ostream& out, const DropCase& c) {
    return out << c.name;
}

using F = DroppedConnection;
const DropCase kCases[] = {
    {"connected", &F::connected, StateConnected, &F::nothing},
    {"lobby", &F::lobby, StateLobby, &F::nothing},
    {"hosting", &F::hosting, StateHosting, &F::cancelRoom},
    {"joining", &F::joining, StateJoining, &F::cancelRoom},
    {"battle_as_host", &F::battleAsHost, StateBattleHost, &F::exitBattle},
    {"battle_as_guest", &F::battleAsGuest, StateBattleGuest, &F::exitBattle},
    {"new_game_dialog", &F::newGameDialog, StateLobby, &F::confirmThenCancelNewGame},
    {"join_dialog", &F::joinDialog, StateLobby, &F::confirmThenCancelJoin},
    {"edit_team_dialog", &F::editTeamDialog, StateLobby, &F::cancelEditTeam},
    {"config_panel", &F::configPanel, StateLobby, &F::goBack},
    {"config_keyboard", &F::keyboard, StateLobby, &F::typeThenGoBack},
};

class DroppedConnectionCase : public DroppedConnection,
                              public ::testing::WithParamInterface<std::tuple<DropCase, Drop>> {};

TEST_P(DroppedConnectionCase, LogOnWorksAgainAtTheFirstAttempt) {
    const DropCase& c = std::get<0>(GetParam());
    ASSERT_TRUE(pressLogOn());
    (this->*c.reach)();
    ASSERT_EQ(client().clientState, c.state) << "the case did not reach its state";

    lose(std::get<1>(GetParam()));
    (this->*c.getBack)();

    ASSERT_TRUE(pressLogOn());
    deliver(loginOk());
    expectLobbyBack();
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndDialog, DroppedConnectionCase,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Drop::Close, Drop::Reset)),
                         [](const ::testing::TestParamInfo<std::tuple<DropCase, Drop>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Drop::Close ? "_closed" : "_reset");
                         });

// A room's Confirm before "login_ok" is refused: nothing goes out before the log-on is through,
// and once "login_ok" has come the same Confirm enters the room.
struct ConfirmCase {
    const char* name;
    void (DroppedConnection::*open)();
    const char* confirm;
    const char* request;
    int room;
};

std::ostream& operator<<(std::ostream& out, const ConfirmCase& c) {
    return out << c.name;
}

const ConfirmCase kConfirmCases[] = {
    {"join", &F::joinDialogOfTheLastConnection, "btnJoinConfirm", "join_game", StateJoining},
    {"new_game", &F::newGameDialogGreetedAgain, "btnCreate", "create_game", StateHosting},
};

class ConfirmWhileLoggingOn : public DroppedConnection,
                              public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmWhileLoggingOn, IsRefusedUntilLoginOk) {
    const ConfirmCase& c = GetParam();
    (this->*c.open)();
    if (HasFatalFailure()) return;
    ASSERT_EQ(client().clientState, StateConnected);
    ASSERT_EQ(status(), "connected");

    driver.tap(factionCentre(kRoomFaction));
    const int before = soundCount(GameEffect::kRefusedSound);
    driver.press(c.confirm);
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kRefusedSound), before + 1) << "the Confirm was taken";
    EXPECT_EQ(client().clientState, StateConnected);
    expectNothingBefore(*connection, c.confirm);

    deliver(loginOk());
    EXPECT_EQ(client().clientState, StateLobby);
    EXPECT_EQ(status(), "on line");
    driver.press(c.confirm);
    EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), c.request);
    EXPECT_EQ(client().clientState, c.room);
}

INSTANTIATE_TEST_SUITE_P(BothRooms, ConfirmWhileLoggingOn, ::testing::ValuesIn(kConfirmCases),
                         [](const ::testing::TestParamInfo<ConfirmCase>& info) {
                             return std::string(info.param.name);
                         });

// The connection ends while the pump handles a message: the server closes it after the pump's
// gate has read the state and before the handler changes it, and the client has seen the end
// before the handler runs. The end stands: "off line" and state 0, and "Log On" works.
struct HandledCase {
    const char* name;
    void (DroppedConnection::*reach)();
    int state;
    const char* code;
    void (DroppedConnection::*getBack)();
};

std::ostream& operator<<(std::ostream& out, const HandledCase& c) {
    return out << c.name;
}

// Every message whose handler changes the state, in each state it is handled in.
const HandledCase kHandledCases[] = {
    {"identify", &F::lobby, StateLobby, "identify", &F::nothing},
    {"login_ok", &F::connected, StateConnected, "login_ok", &F::nothing},
    {"create_game_failed", &F::hosting, StateHosting, "create_game_failed", &F::nothing},
    {"kick_hosting", &F::hosting, StateHosting, "kick", &F::nothing},
    {"join_game_failed", &F::joining, StateJoining, "join_game_failed", &F::nothing},
    {"kick_joining", &F::joining, StateJoining, "kick", &F::nothing},
    {"start_as_host", &F::hosting, StateHosting, "start_as_host", &F::exitBattle},
    {"start_as_guest", &F::joining, StateJoining, "start_as_guest", &F::exitBattle},
    {"kick_battle_host", &F::battleAsHost, StateBattleHost, "kick", &F::nothing},
    {"kick_battle_guest", &F::battleAsGuest, StateBattleGuest, "kick", &F::nothing},
    {"victory", &F::battleAsHost, StateBattleHost, "victory", &F::waitOutTheBanner},
    {"fail", &F::battleAsGuest, StateBattleGuest, "fail", &F::waitOutTheBanner},
};

class HandledAsTheConnectionEnds : public DroppedConnection,
                                   public ::testing::WithParamInterface<HandledCase> {};

TEST_P(HandledAsTheConnectionEnds, TheEndStandsAndLogOnWorks) {
    const HandledCase& c = GetParam();
    ASSERT_TRUE(pressLogOn());
    (this->*c.reach)();
    ASSERT_EQ(client().clientState, c.state) << "the case did not reach its state";

    int ends = 0;
    logic()->beforePumpHandler = [&](const std::string& code) {
        if (ends > 0 || code != c.code) return;
        ++ends;
        connection->close();
        EXPECT_TRUE(
            client().waitUntil([&] { return client().clientState == StateUnconnected; }, bound))
            << "the client kept the connection";
    };
    deliver(sent(c.code));
    logic()->beforePumpHandler = nullptr;
    ASSERT_EQ(ends, 1) << "the pump handed the message to no handler";
    ASSERT_TRUE(client().waitUntil(
        [&] {
            engine::Director::getInstance()->runQueuedFunctions();
            return status() == "off line";
        },
        bound));
    driver.step();
    EXPECT_EQ(client().clientState, StateUnconnected);
    EXPECT_EQ(status(), "off line");

    (this->*c.getBack)();
    ASSERT_TRUE(pressLogOn());
    deliver(loginOk());
    expectLobbyBack();
}

INSTANTIATE_TEST_SUITE_P(EveryChangeOfState, HandledAsTheConnectionEnds,
                         ::testing::ValuesIn(kHandledCases),
                         [](const ::testing::TestParamInfo<HandledCase>& info) {
                             return std::string(info.param.name);
                         });

// The server greets and closes before the pump's next tick: the greeting is still in the inbox
// when its connection has gone.
class GreetingThenDrop : public DroppedConnection, public ::testing::WithParamInterface<Drop> {};

TEST_P(GreetingThenDrop, TheGreetingIsDroppedAndLogOnWorks) {
    driver.press("panelControl/btnConnect");
    connection = server.accept(bound);
    ASSERT_TRUE(connection);
    connection->send(message("identify"));
    ASSERT_TRUE(client().inbox.waitForSize(1, bound));
    lose(GetParam()); // the pump takes the greeting after the close
    EXPECT_TRUE(client().inbox.empty());
    EXPECT_FALSE(logic()->messageBusy);

    ASSERT_TRUE(pressLogOn());
    deliver(loginOk());
    EXPECT_EQ(status(), "on line");
    EXPECT_EQ(client().clientState, StateLobby);
}

INSTANTIATE_TEST_SUITE_P(ClosedOrReset, GreetingThenDrop,
                         ::testing::Values(Drop::Close, Drop::Reset),
                         [](const ::testing::TestParamInfo<Drop>& info) {
                             return std::string(info.param == Drop::Close ? "closed" : "reset");
                         });

} // namespace
