// Whole battles, from "Log On" back to the lobby, as host and as guest.
#include "whole_battle_fixture.h"

namespace wholebattle {
namespace {

TEST_F(WholeBattle, TheLobbyListsTheRoomsOfThePageShownAndARoomOnItStartsABattle) {
    load("host_opening");
    playTo("listed");
    EXPECT_NE(driver.find("svGameList/Hild"), nullptr);
    EXPECT_EQ(driver.find("svGameList/Ortwin"), nullptr);
    playTo("paged");
    EXPECT_NE(driver.find("svGameList/Ortwin"), nullptr);
    EXPECT_EQ(driver.find("svGameList/Hild"), nullptr);
    playTo("started");
    EXPECT_EQ(client().clientState, StateBattleHost);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(unitTile(100), 100);
    EXPECT_EQ(bannerText(), "Turn 1");
}

} // namespace
} // namespace wholebattle
