// Battles that end badly: the opponent leaves, the connection drops, the server puts the player
// out, the player leaves mid-cast. After each the lobby works and nothing of the battle is left.
#include "whole_battle_fixture.h"

#include "rules/safe_json.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wholebattle {
namespace {

class BattleFailure : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        play("host_opening");
    }

    void step(const std::string& line) {
        ASSERT_TRUE(player.playStep(support::json(line))) << player.why();
    }
    // Frames until the pump takes its next message, which must have the code.
    void untilTaken(const std::string& code) {
        const std::size_t before = player.takes().size();
        for (int frame = 0; frame < 600 && player.takes().size() == before; ++frame)
            player.runFor(1.0 / 60);
        ASSERT_GT(player.takes().size(), before) << "\"" << code << "\" was not taken";
        EXPECT_EQ(player.takes().back().code, code);
    }
};

TEST_F(BattleFailure, TheOpponentLeavesWithTheSpellListOpen) {
    load("opponent_leaves");
    playTo("out");
    EXPECT_EQ(client().clientState, StateLobby);
    expectLobbyAlone();
    EXPECT_NE(driver.whyNotPressable("magicInfo/castMagic#17"), "");
    playTo(); // "Refresh" asks for the list again
}

TEST_F(BattleFailure, TheConnectionDropsMidFight) {
    load("drop_mid_fight");
    playTo("dropped");
    EXPECT_EQ(client().clientState, StateUnconnected);
    EXPECT_EQ(status(), "off line");
    playTo("left");
    expectLobbyAlone();
    playTo("back"); // "Log On" logs on anew
    EXPECT_EQ(client().clientState, StateLobby);
    expectLobbyAlone();
}

TEST_F(BattleFailure, TheServerPutsThePlayerOutDuringAWalk) {
    load("kick_mid_walk");
    playTo("walking");
    EXPECT_EQ(client().clientState, StateBattleHost); // the walk holds the pump
    playTo("out");
    EXPECT_EQ(client().clientState, StateLobby);
    expectLobbyAlone();
    playTo();
}

TEST_F(BattleFailure, ThePlayerLeavesMidCast) {
    load("exit_mid_cast");
    playTo("left");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    expectLobbyAlone();
    const std::size_t heard = driver.audioMark();
    playTo("out");
    // Nothing more of the cast: the spell's sounds and its scream steps have gone with it.
    for (const std::string& played : driver.playedEffectsSince(heard))
        ADD_FAILURE() << played << " played";
    EXPECT_EQ(client().clientState, StateLobby);
    expectLobbyAlone();
}

TEST_F(BattleFailure, NothingOfABattleTakenDownSoundsOrShakesLater) {
    // An enemy's Meteor, whose show shakes the device 0.37 s in; and every unit's status with
    // its HP, each healed with a chime at its own stagger of up to 0.24 s.
    const std::string meteor =
        R"({"code":"cast_magic","magic_num":29,"move_to":151,"target":100,"targets":[]})";
    const double showStarts = 0.48 + 0.04 * tilesApart(mapTiles("fortress"), 151, 100);
    const std::string update = R"({"code":"update_status","data":[{"tag":100,"hp_c":30},
        {"tag":101,"hp_c":20},{"tag":102,"hp_c":20},{"tag":103,"hp_c":8},{"tag":104,"hp_c":40}]})";
    struct Case {
        const char* what;
        const std::string& message;
        const char* takeDown; // "exit", or the server's "kick" or "identify"
    } cases[] = {
        // On the fortress map of the first battle.
        {"a shown spell, then exit", meteor, "exit"},
        {"a status update, then exit", update, "exit"},
        {"a status update, then kick", update, "kick"},
        {"a status update, then identify", update, "identify"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            load("new_room");
            playTo("again");
        }
        first = false;
        step(R"({"step":"send","message":)" + c.message + "}");
        untilTaken(safe_json::textMember(support::json(c.message), "code"));
        if (c.message == meteor) player.runFor(showStarts + 0.2);
        const std::string takeDown = c.takeDown;
        if (takeDown == "exit") {
            step(R"({"step":"press","path":"sysMenu/exit/exit"})");
        } else {
            step(R"({"step":"send","message":{"code":")" + takeDown + R"("}})");
            untilTaken(takeDown);
        }
        ASSERT_EQ(GameEffect::getMap(layer()), nullptr);
        const std::size_t heard = driver.audioMark();
        const auto& shaken = driver.vibrations();
        const std::size_t shakes = shaken.dropped() + shaken.size();
        player.runFor(1.0);
        for (const std::string& played : driver.playedEffectsSince(heard))
            ADD_FAILURE() << played << " played";
        EXPECT_EQ(shaken.dropped() + shaken.size(), shakes) << "the device shook";

        // Back in the lobby, as the server has it.
        if (takeDown == "exit") {
            step(R"({"step":"expect","code":"leave_game"})");
            step(R"({"step":"send","message":{"code":"kick"}})");
            step(R"({"step":"settle"})");
        }
        if (takeDown == "identify") {
            step(
                R"({"step":"expect","code":"login","members":{"user_name":"","win_num":0,"lose_num":0}})");
            step(R"({"step":"send","message":{"code":"login_ok","data":60,"map_names":[
                {"map_name":"plains","map_display":"Plains","max_player_num":3},
                {"map_name":"fortress","map_display":"Fortress","max_player_num":4}]}})");
            step(R"({"step":"settle"})");
            step(R"({"step":"press","path":"panelControl/btnList[Refresh]"})");
        }
        step(R"({"step":"expect","code":"get_game_list","members":{"factions":"$armies"}})");
        expectLobbyAlone();
    }
}

} // namespace
} // namespace wholebattle
