// Battles played as a player plays them where the scene, the presentation kit and the server
// meet: each case once went wrong between them.
#include "whole_battle_fixture.h"

#include "engine/tile_map.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wholebattle {
namespace {

class BattleSeams : public WholeBattle {
protected:
    // Each case starts in a running battle the player hosts, then loads a script of its own that
    // carries on from there.
    void SetUp() override {
        WholeBattle::SetUp();
        load("host_opening");
        playTo("started");
    }
};

// The unit already stands on 125 in the preview, so confirming must not walk it a second time or
// put it back.
TEST_F(BattleSeams, AConfirmedMoveEndsOnItsDestination) {
    load("confirmed_move");
    playTo("previewed");
    EXPECT_EQ(unitTile(101), 125);
    playTo("moved");
    EXPECT_EQ(unitTile(101), 125);
    playTo(); // its next request leaves from there
}

TEST_F(BattleSeams, AWalkHoldsThePumpNoLongerThanAWalkOverEveryTileOfTheMap) {
    load("long_walk");
    playTo("walked");
    EXPECT_EQ(unitTile(104), 126);
    // Read straight after the mark, while the walk is still the last message the pump took.
    const auto& walk = player.takes().back();
    EXPECT_EQ(walk.code, "move_sprite");
    // The expected hold is 2 * 720 * 0.02 = 28.8 s, give or take one frame.
    EXPECT_NEAR(engine::toSeconds(walk.released - walk.at), 2 * 720 * 0.02, 1.0 / 60);
}

TEST_F(BattleSeams, AFightLeftBehindNeitherSoundsNorStrikesTheNextBattle) {
    load("leave_mid_fight");
    playTo("left");
    // Marked after leaving and before the server's answer, so a late sound counts whether it falls
    // in the lobby or in the next battle.
    const std::size_t heard = driver.audioMark();
    playTo("kicked");
    expectLobbyAlone();
    load("new_room");
    playTo("again");
    // Long enough for delayed steps of the old fight to come due. Both battles use the tags 100
    // and 103, so a stray strike would show in the new units' HP.
    player.runFor(2.0);
    EXPECT_EQ(shownHp(100), 30);
    EXPECT_EQ(shownHp(103), 8);
    const std::vector<std::string> played = driver.playedEffectsSince(heard);
    const int fightSounds[] = {GameEffect::kHitSound, GameEffect::kSuperBlowSound,
                               GameEffect::getScream(5, 1), GameEffect::getScream(112, 0)};
    // Only the fight's own sounds are counted, because the new battle may play others.
    for (int sound : fightSounds) {
        EXPECT_EQ(std::count(played.begin(), played.end(), GameEffect::getSound(sound)), 0)
            << "sound " << sound << " after the battle was left";
    }
}

TEST_F(BattleSeams, ATipCutShortByLeavingReleasesNoLaterHoldOfThePump) {
    load("leave_mid_tip");
    playTo("kicked");
    expectLobbyAlone();
    load("new_room");
    playTo("again");
    const auto& start = player.takes().back();
    ASSERT_EQ(start.code, "start_as_host");
    // The new battle's start holds the pump for exactly one second. A release left over from the
    // tip would end that hold early and make the difference smaller.
    EXPECT_EQ(start.released - start.at, engine::toTicks(1.0));
}

TEST_F(BattleSeams, AWonBattleTakesItsSpellListDownAtOnce) {
    load("spell_list_at_victory");
    playTo("listed");
    // An empty reason means the button can be pressed. Checking it first shows that the victory is
    // what takes the button away afterwards.
    ASSERT_EQ(driver.whyNotPressable("magicInfo/castMagic#17"), "");
    playTo("won");
    EXPECT_NE(driver.whyNotPressable("magicInfo/castMagic#17"), "");
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_TRUE(shown("clear")); // the banner has the screen
    playTo("lobby");
    expectLobbyAlone();
}

TEST_F(BattleSeams, ALostBattleTakesItsClassListDownAtOnceAndItsTapsActByThePhase) {
    load("class_list_at_defeat");
    playTo("listed");
    ASSERT_NE(driver.find("proList"), nullptr);
    playTo("lost");
    EXPECT_EQ(driver.find("proList"), nullptr);
    EXPECT_FALSE(shown("menu"));
    // The list is gone but its phase stays, and taps go by the phase, which is why the tapped unit
    // under the banner sends no request.
    EXPECT_EQ(logic()->battlePhase, PhaseClassList);
    playTo("lobby"); // a tap on a unit under the banner asks nothing
    expectLobbyAlone();
    EXPECT_EQ(logic()->battlePhase, PhaseClassList);
}

TEST_F(BattleSeams, ALeftBattleShowsNothingMoreOfItselfUntilTheServerAnswers) {
    load("exit_then_messages");
    playTo("left");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    // Leaving changes the phase at once but not the client's state, so battle messages can still
    // arrive in between and must show nothing.
    EXPECT_EQ(client().clientState, StateBattleHost); // until the server's answer
    playTo("waited");
    EXPECT_EQ(layer()->getChildByName("textCountDown"), nullptr);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    playTo("dropped");
    EXPECT_EQ(layer()->getChildByName("hint"), nullptr) << "a banner over the lobby";
    EXPECT_EQ(layer()->getChildByName("showTurn"), nullptr);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    playTo("lobby");
    expectLobbyAlone();
    // Searches the raw text of the messages, so the code is found wherever it stands in one.
    for (const std::string& text : player.connection()->texts())
        EXPECT_EQ(text.find("taking_turn"), std::string::npos) << "the left battle's turn ended";
}

TEST_F(BattleSeams, AGreetingInTheMiddleOfABattleTakesTheBattleViewDownAndLogsOn) {
    load("identify_mid_battle");
    playTo("identified");
    // The greeting leads only to the connected state; the lobby state follows later in the script,
    // so the lobby is checked after that.
    EXPECT_EQ(client().clientState, StateConnected);
    EXPECT_EQ(status(), "connected");
    playTo("lobby");
    EXPECT_EQ(client().clientState, StateLobby);
    expectLobbyAlone();
}

TEST_F(BattleSeams, AnExplodingUnitAnswersNoTap) {
    load("tap_dying_unit");
    playTo("tapped");
    // Still idle, so the tap selected nothing.
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo(); // the next request is the commander's
}

TEST_F(BattleSeams, AClassChangeToAnUnknownClassKeepsTheUnitsPictureAndItsTaps) {
    load("unknown_class");
    // The node is fetched before the change and read again after it, so the unit must keep its
    // sprite and its drawing order rather than get a new one.
    engine::Node* commander = GameEffect::getSPbyTag(layer(), 100);
    ASSERT_NE(commander, nullptr);
    const int z = commander->getLocalZOrder();
    playTo("changed");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(layer()->getChildByName("proList"), nullptr);
    EXPECT_EQ(commander->getLocalZOrder(), z);
    playTo(); // a tap on it still selects it
}

TEST_F(BattleSeams, AnEmptyClassListOffersNoChoiceAndTheMoveStaysAimed) {
    load("empty_class_list");
    playTo("offered_nothing");
    // Had the phase moved on to the class list, "confirm" would be taken as a choice of class
    // instead of the move.
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    EXPECT_EQ(layer()->getChildByName("proList"), nullptr);
    playTo(); // "confirm" confirms the move, not a class of the earlier list
}

class GuestSeams : public WholeBattle {
protected:
    // The guest's script has its own units, such as 201, and needs the base set-up to run first.
    void SetUp() override {
        WholeBattle::SetUp();
        load("guest_opening");
        playTo("started");
    }
};

TEST_F(GuestSeams, ATapBesideTheMapIsAnEmptyTileInNoRangeThatDrags) {
    load("tap_beside_map");
    playTo("tapped");
    // The tap beside the map neither moves the unit from tile 17 nor ends the aiming.
    EXPECT_EQ(unitTile(201), 17);
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    playTo("confirmed");
    engine::Node* map = GameEffect::getMap(layer());
    // A copy, so it keeps the old place while the map moves.
    const engine::Vec2 before = map->getPosition();
    playTo("dragged");
    // The drag moves the map by its full length and only downwards: from (x, y) to (x, y - 100).
    EXPECT_EQ(map->getPosition(), before + engine::Vec2(0, -100));
}

} // namespace
} // namespace wholebattle
