// Battles that end badly: the opponent leaves, the connection drops, the server puts the player
// out, the player leaves mid-cast. After each the lobby works and nothing of the battle is left.
#include "whole_battle_fixture.h"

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

} // namespace
} // namespace wholebattle
