// Whole battles, from "Log On" back to the lobby, as host and as guest.
#include "whole_battle_fixture.h"

#include "client/setting_keys.h"
#include "engine/settings_store.h"
#include "engine/tile_map.h"
#include "engine/ui_text.h"
#include "support/unit_setup.h"

namespace wholebattle {
namespace {

// Plays scripted battles through the real scene and compares what the player would see, and the
// client's state, at named marks in the scripts. The opening script leads from the lobby into a
// battle; the battle script then goes on in the same scene, so each check rests on all the steps
// before it. Marks have to be visited in the order the script has them. The fixture's checks on
// phases, pump times and requests run after each test.
TEST_F(WholeBattle, TheLobbyListsTheRoomsOfThePageShownAndARoomOnItStartsABattle) {
    load("host_opening");
    playTo("listed");
    EXPECT_NE(driver.find("svGameList/Hild"), nullptr);
    // The absent name matters as much as the present one: together with the checks after "paged"
    // it shows that turning the page replaces the list and does not add to it.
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

class HostBattle : public WholeBattle {
protected:
    std::string orderText() const { return harness::labelOf(&driver.get("menu/order/textOrder")); }
};

TEST_F(HostBattle, ToVictory) {
    play("host_opening");
    load("host_battle");

    playTo("moved");
    EXPECT_EQ(unitTile(101), 125);
    playTo("selected");
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    EXPECT_EQ(orderText(), "Auto");
    EXPECT_TRUE(shown("cmdInfo"));
    EXPECT_TRUE(GameEffect::getSPbyTag(layer(), 101)->getChildByName("star")->isVisible());
    playTo("fought");
    EXPECT_EQ(orderText(), "Move");
    EXPECT_EQ(shownHp(100), 26);
    EXPECT_EQ(shownHp(103), 3);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo("killed");
    // A unit that dies loses its sprite, so the lookup by tag gives null; an HP of 0 would not be
    // enough.
    EXPECT_EQ(GameEffect::getSPbyTag(layer(), 102), nullptr);
    playTo("healed");
    EXPECT_EQ(shownHp(100), 30);
    playTo("aimed");
    EXPECT_EQ(shownMarkers("Red"), 5);
    playTo("stormed");
    // On the focus of tile 151: x 200 - 208, y 120 - 752 in map units, times the scale of 2.
    engine::TileMap* map = GameEffect::getMap(layer());
    EXPECT_NEAR(map->getPositionX(), -16, 0.01);
    EXPECT_NEAR(map->getPositionY(), -1264, 0.01);
    EXPECT_EQ(shownHp(104), 31);
    playTo("teleported");
    EXPECT_EQ(unitTile(101), 127);
    playTo("promoted");
    EXPECT_EQ(support::numShown(GameEffect::getSPbyTag(layer(), 100)), 115);
    EXPECT_EQ(layer()->getChildByName("proList"), nullptr);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo("undone");
    // Tile 127 is where the teleport left the unit: the undo must not carry it back to 125, its
    // tile at "moved".
    EXPECT_EQ(unitTile(101), 127);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_TRUE(shown("menu")); // until the next tap on an empty tile
    playTo("ended");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(bannerText(), "Enemy Turn");
    // The number goes up as the own turn ends, so it reads 2 during the enemy's turn, before the
    // "Turn 2" banner is up.
    EXPECT_EQ(logic()->turnNumber, 2);
    playTo("struck");
    EXPECT_EQ(unitTile(104), 126);
    EXPECT_EQ(shownHp(101), 14);
    playTo("second_turn");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(bannerText(), "Turn 2");
    playTo("tapped_dying");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo("counting");
    // Three ticks of the turn's 60 seconds have passed since its banner ended.
    engine::Node* countDown = layer()->getChildByName("textCountDown");
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(harness::labelOf(countDown), "57");
    playTo("last_second");
    // The label is looked up again, so the check does not depend on the node from "counting"
    // having outlived the frames played since.
    countDown = layer()->getChildByName("textCountDown");
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(harness::labelOf(countDown), "1");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo("timed_out");
    // The player pressed nothing here: the countdown that stood at 1 ran out and ended the turn,
    // which also raises the turn number to 3.
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(logic()->turnNumber, 3);
    playTo("banner");
    EXPECT_TRUE(shown("clear"));
    EXPECT_FALSE(shown("menu"));
    // The client is back in the lobby state while the "clear" banner still stands, so the screen
    // is held to expectLobbyAlone only at "won".
    EXPECT_EQ(client().clientState, StateLobby);
    playTo("won");
    expectLobbyAlone();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    EXPECT_EQ(store->getInt(setting_key::kWin), 1);
    // The second reading, after the reload, is for the win to be in what the store saved and not
    // just in the values it holds in memory.
    store->reload();
    EXPECT_EQ(store->getInt(setting_key::kWin), 1);
    playTo("lobby");
}

TEST_F(WholeBattle, GuestToDefeat) {
    play("guest_opening");
    EXPECT_EQ(client().clientState, StateBattleGuest);
    // The guest's battle opens with the other side's turn, so "Turn 1" is expected only at
    // "own_turn", once the host's moves have been played.
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(bannerText(), "Enemy Turn");
    EXPECT_EQ(logic()->ownFaction, 2);
    load("guest_battle");
    playTo("looked");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_TRUE(shown("cmdInfo"));
    EXPECT_FALSE(shown("menu"));
    playTo("own_turn");
    EXPECT_EQ(unitTile(301), 29);
    EXPECT_EQ(shownHp(200), 25);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(bannerText(), "Turn 1");
    playTo("struck");
    EXPECT_EQ(unitTile(201), 25);
    EXPECT_EQ(GameEffect::getSPbyTag(layer(), 301), nullptr);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo("lost");
    expectLobbyAlone();
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kLose), 1);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kWin), 0);
    // With no mark this plays the rest of the script, so the steps after "lost" are also carried
    // out and come under the checks at the end.
    playTo();
}

} // namespace
} // namespace wholebattle
