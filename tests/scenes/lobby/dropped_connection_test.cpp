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
        const int before = soundCount(0);
        driver.tap(factionCentre(kRoomFaction));
        driver.press(confirm);
        driver.runFor(0.1);
        EXPECT_EQ(soundCount(0), before + 1) << confirm << " was taken";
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
    void exitBattle() { driver.press("sysMenu/exit/exit"); }
    void cancelEditTeam() { driver.press("btnEditCancel"); }
    void goBack() { driver.press("panelConf/btnCancel"); }
    void typeThenGoBack() {
        driver.press("panelEdit/[ok]");
        goBack();
    }

protected:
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
