// Battles at the edges of a turn, played as a player plays them: what the player had open when
// the turn ends, answers that come after it, the time of the next turn, a unit tapped on its
// way, a focus among shakes and a summon onto units already there.
#include "whole_battle_fixture.h"

#include "present/kit_helpers.h"

#include "engine/tile_map.h"

#include <map>
#include <ostream>
#include <string>

namespace wholebattle {
namespace {

// The host's battle on the fortress map, started: commander 100 on tile 100 and troop 101 on
// 101; the enemy's troops 103 on 102 and 102 on 103, its commander 104 on 151.
class TurnEdges : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        load("host_opening");
        playTo("started");
    }

    // Nothing of a command is left: ranges, covers and stars hidden, the spell panel and the
    // class-change list gone, the system menu in place of the command menu.
    void expectNothingOpen() const {
        for (const char* batch : {"black", "Red", "BlueFade", "GreenFade", "RedFade", "Green"})
            EXPECT_EQ(shownMarkers(batch), 0) << batch;
        for (int tag : {100, 101, 102, 103, 104}) {
            engine::Node* star = GameEffect::getSPbyTag(layer(), tag)->getChildByName("star");
            EXPECT_FALSE(star->isVisible()) << "the star of unit " << tag;
        }
        EXPECT_FALSE(shown("magicInfo"));
        EXPECT_EQ(driver.find("proList"), nullptr);
        EXPECT_FALSE(shown("menu"));
        EXPECT_EQ(driver.whyNotPressable("sysMenu/exit/exit"), "");
    }
};

// ---- A turn that ends closes the open command -----------------------------------------------

// The script that opens the command, the one in which the turn ends, and the unit commanded with
// the tile the server has it on: the one it stood on before, unless the command gave the server
// another.
struct OpenCommand {
    const char* first;
    const char* then;
    int unit;
    int tile;
};

void PrintTo(const OpenCommand& c, std::ostream* out) {
    *out << c.first << " then " << c.then;
}

std::string caseName(const testing::TestParamInfo<OpenCommand>& info) {
    return std::string(info.param.first) + "_then_" + info.param.then;
}

class ClosedAtTheEndOfTheTurn : public TurnEdges,
                                public testing::WithParamInterface<OpenCommand> {};

TEST_P(ClosedAtTheEndOfTheTurn, NothingOfTheCommandStaysIntoTheEnemysTurn) {
    const OpenCommand& c = GetParam();
    play(c.first);
    load(c.then);
    playTo("ended");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(unitTile(c.unit), c.tile) << "where the server has it";
    expectNothingOpen();
    // Taps in the enemy's turn ask for information only, and the next turn selects as ever.
    load("enemy_then_own_turn");
    playTo("own_turn");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo();
}

// The countdown ends only an idle turn, and the system menu, with "turn", is hidden while a
// command is open: those two meet only what the idle turn still shows of a command (the menu an
// undo leaves, the stars an instant spell leaves; "turn" needs the empty tap that takes the menu
// away first).
INSTANTIATE_TEST_SUITE_P(
    EveryWay, ClosedAtTheEndOfTheTurn,
    testing::Values(OpenCommand{"open_move_aim", "end_by_server", 101, 101},
                    OpenCommand{"open_attack_aim", "end_by_server", 101, 101},
                    OpenCommand{"open_spell_list", "end_by_server", 100, 100},
                    OpenCommand{"open_spell_aim", "end_by_server", 100, 100},
                    OpenCommand{"open_teleport_aim", "end_by_server", 100, 100},
                    OpenCommand{"open_class_list", "end_by_server", 100, 100},
                    OpenCommand{"open_left_by_undo", "end_by_server", 101, 101},
                    OpenCommand{"open_left_by_instant_cast", "end_by_server", 100, 100},
                    OpenCommand{"open_left_by_undo", "end_by_countdown", 101, 101},
                    OpenCommand{"open_left_by_instant_cast", "end_by_countdown", 100, 100},
                    OpenCommand{"open_left_by_instant_cast", "end_by_button", 100, 100},
                    // The class taken from the previewed tile gave the server that tile.
                    OpenCommand{"open_class_list", "class_taken_then_end", 100, 124}),
    caseName);

// A lost battle keeps its phase under the banner, and taps on the map act by it: the command
// closed there moves, strikes and casts at nothing.
class LostWithTheCommandOpen : public TurnEdges, public testing::WithParamInterface<OpenCommand> {};

TEST_P(LostWithTheCommandOpen, TapsUnderTheBannerAimAtNothing) {
    const OpenCommand& c = GetParam();
    play(c.first);
    load(c.then);
    playTo("tapped");
    EXPECT_EQ(unitTile(c.unit), c.tile);
    EXPECT_EQ(shownMarkers("Red"), 0); // the banner itself darkens the whole map
    playTo();
    expectLobbyAlone();
}

INSTANTIATE_TEST_SUITE_P(EveryAim, LostWithTheCommandOpen,
                         testing::Values(OpenCommand{"open_move_aim", "lost_then_taps", 101, 101},
                                         OpenCommand{"open_attack_aim", "lost_then_taps", 101, 101},
                                         OpenCommand{"open_spell_aim", "lost_then_taps", 100, 100}),
                         caseName);

// ---- Answers that arrive after the turn ended -----------------------------------------------

// The answer of the request the first script sends comes after the server has ended the turn:
// the command is closed as at every end of a turn, and the answer changes nothing.
INSTANTIATE_TEST_SUITE_P(
    AnsweredLate, ClosedAtTheEndOfTheTurn,
    testing::Values(OpenCommand{"open_move_aim", "late_attack_range", 101, 101},
                    OpenCommand{"open_move_aim", "late_spell_list", 101, 101},
                    OpenCommand{"open_spell_list", "late_spell_range", 100, 100},
                    OpenCommand{"open_spell_list", "late_teleport_range", 100, 100},
                    OpenCommand{"open_move_aim", "late_class_list", 101, 101}),
    caseName);

TEST_F(TurnEdges, UnitInformationAskedBeforeTheTurnEndedShowsItsCardOnly) {
    load("late_unit_info");
    playTo("ended");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_TRUE(shown("mercInfo"));
    expectNothingOpen();
    load("enemy_then_own_turn");
    playTo();
}

TEST_F(TurnEdges, AClassChangeOfferedWithNoUnitSelectedOpensNothing) {
    load("class_list_unselected");
    playTo("offered");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(driver.find("proList"), nullptr);
    EXPECT_FALSE(shown("menu"));
    playTo(); // the next tap selects a unit
}

// ---- Every own turn gets its time -----------------------------------------------------------

TEST_F(TurnEdges, AfterATurnWhoseTimeRanOutTheNextGetsItsWholeTime) {
    play("open_spell_aim");
    load("time_runs_out_aiming");
    playTo("out_of_time");
    EXPECT_EQ(logic()->battlePhase, PhaseMagicAim);
    EXPECT_EQ(harness::labelOf(&driver.get("textCountDown")), "0");
    playTo("own_turn");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(logic()->turnSecondsLeft, 60);
    playTo("playing");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    playTo(); // the turn is still the player's
}

// ---- A tap on a walking unit ----------------------------------------------------------------

TEST_F(TurnEdges, AUnitTappedOnItsWayActsFromWhereItsWalkEnds) {
    load("tap_walking_unit");
    playTo("walking");
    engine::Node* troop = GameEffect::getSPbyTag(layer(), 101);
    ASSERT_NE(troop->getPosition(),
              GameEffect::convertTileToPostion(GameEffect::getMap(layer()), 149))
        << "the tap must fall while the troop walks";
    playTo("undone");
    EXPECT_EQ(unitTile(101), 149);
    playTo();
}

// ---- A focus started during a shake ---------------------------------------------------------

TEST_F(TurnEdges, AFocusDuringTheShakesOfACastEndsOnItsScrollTarget) {
    load("tap_during_black_hole");
    playTo("shaking");
    engine::TileMap* map = GameEffect::getMap(layer());
    ASSERT_NE(kit::shakenBy(map).y, 0) << "the tap must fall during a shake";
    playTo("still");
    // On the focus of tile 101 (its centre at 144, 816 in map units): x 200 - 144 and
    // y 120 - 816, times the scale of 2.
    EXPECT_NEAR(map->getPositionX(), 112, 0.01);
    EXPECT_NEAR(map->getPositionY(), -1392, 0.01);
}

// ---- One unit per tag and per tile ----------------------------------------------------------

TEST_F(WholeBattle, ABattleStartMakesOneUnitATagAndATile) {
    load("host_opening");
    playTo("created");
    load("start_with_repeats");
    playTo("started");
    std::map<int, int> units; // tile by tag
    int count = 0;
    for (const auto& child : GameEffect::getMap(layer())->getChildren()) {
        if (!kit::isLivingUnit(child.get())) continue;
        ++count;
        units[child->getTag()] = unitTile(child->getTag());
    }
    const std::map<int, int> expected = {{100, 100}, {101, 101}, {103, 102}, {104, 151}};
    EXPECT_EQ(units, expected);
    EXPECT_EQ(count, 4);
    playTo(); // the troop 103 is tapped where it stands
}

TEST_F(TurnEdges, ASummonMakesNoUnitOfATagOrOnATileTheMapAlreadyHas) {
    auto unitsByTag = [this] {
        std::map<int, int> count;
        for (const auto& child : GameEffect::getMap(layer())->getChildren()) {
            if (kit::isLivingUnit(child.get())) ++count[child->getTag()];
        }
        return count;
    };
    load("summon_twice");
    playTo("summoned");
    EXPECT_EQ(unitTile(110), 124);
    EXPECT_EQ(unitTile(111), 76);
    EXPECT_EQ(unitsByTag().size(), 7u);
    playTo("repeated");
    const std::map<int, int> expected = {{100, 1}, {101, 1}, {102, 1}, {103, 1},
                                         {104, 1}, {110, 1}, {111, 1}, {113, 1}};
    EXPECT_EQ(unitsByTag(), expected);
    EXPECT_EQ(unitTile(101), 101);
    EXPECT_EQ(unitTile(102), 103);
    EXPECT_EQ(unitTile(113), 149);
    playTo(); // a summoned unit is selected by its tag
}

} // namespace
} // namespace wholebattle
