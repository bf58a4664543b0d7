// The battle's input phases as one machine: every transition with its trigger, each from a
// fresh battle in which the player's taps, presses and the scripted server's answers reach its
// phase, and the request the transition sends. The phase a trigger leaves is the one the game's
// own table gives for what the trigger brings about.
#include "support/played_test.h"

#include <ostream>
#include <string>
#include <vector>

using namespace support;

namespace {

using battle_phase::Cause;

// For a trigger that brings about nothing the table moves by: no row has it.
constexpr auto kStays = static_cast<Cause>(-1);

enum class Trigger { TapUnit, TapTile, Press, Tick, Message, PickSpell };

struct Transition {
    const char* what;
    int from;
    Trigger trigger;
    // The unit tag or tile tapped, or the spell picked.
    int target = 0;
    // The button pressed, or the server message as JSON text.
    const char* text = "";
    // What the trigger brings about.
    Cause cause = kStays;
    // The request the transition sends; null for none.
    const char* sent = nullptr;
    // The selected spell and the aimed tile before the trigger.
    int spell = 12;
    int aimed = 0;
    // How long the scene runs after the trigger, for what comes at the end of animations.
    double seconds = 0.2;
    int connection = StateBattleHost;
    // What follows within the seconds the scene runs.
    Cause then = kStays;
};

// The phase the table has the transition leave.
int expectedPhase(const Transition& t) {
    return battle_phase::after(t.then, battle_phase::after(t.cause, t.from));
}

constexpr int kEmpty = kEmptyTile;

// Taps, buttons and the ticker.
const std::vector<Transition> kInputTransitions = {
    {"idle: a unit tapped", PhaseIdle, Trigger::TapUnit, kEnemy, "", Cause::TapUnit, "get_mv_rng"},
    {"enemy turn: a unit tapped", PhaseEnemyTurn, Trigger::TapUnit, kEnemy, "", Cause::TapUnit,
     "get_info"},
    {"idle: an empty tile tapped", PhaseIdle, Trigger::TapTile, kEmpty, "", kStays},
    {"move aim: a tile of the range", PhaseMoveAim, Trigger::TapTile, kEmpty, "", kStays},
    {"attack aim: a unit in the range", PhaseAttackAim, Trigger::TapUnit, kEnemy, "",
     Cause::TapAttackTarget, "fighting_enemy"},
    {"spell aim: a tile of the range", PhaseMagicAim, Trigger::TapTile, kEmpty, "", kStays},
    {"spell aim: a unit in the range, unit-target spell", PhaseMagicAim, Trigger::TapUnit, kEnemy,
     "", Cause::TapSpellTarget, "casting_mac", 2},
    {"teleport aim: an empty tile of the range", PhaseTeleportAim, Trigger::TapTile, kEmpty, "",
     kStays},
    {"move aim: fight", PhaseMoveAim, Trigger::Press, 0, "fight", Cause::Fight, "get_at_rng"},
    {"move aim: magic", PhaseMoveAim, Trigger::Press, 0, "magic", Cause::Magic, "get_mac_list"},
    {"move aim: confirm", PhaseMoveAim, Trigger::Press, 0, "confirm", Cause::ConfirmMove, "move"},
    {"spell aim, teleport aimed: confirm", PhaseMagicAim, Trigger::Press, 0, "confirm",
     Cause::ConfirmTeleport, "get_tel_rng", 9, kEnemyTile},
    {"spell aim, aimed: confirm", PhaseMagicAim, Trigger::Press, 0, "confirm", Cause::ConfirmSpell,
     "casting_mac", 12, kEmpty},
    {"spell aim, nothing aimed: confirm", PhaseMagicAim, Trigger::Press, 0, "confirm", kStays,
     nullptr, 12, 0},
    {"teleport aim, picked: confirm", PhaseTeleportAim, Trigger::Press, 0, "confirm",
     Cause::ConfirmJump, "casting_mac", 9, kEmpty},
    {"class list: confirm", PhaseClassList, Trigger::Press, 0, "confirm", kStays, "changing_pro"},
    {"move aim: undo", PhaseMoveAim, Trigger::Press, 0, "undo", Cause::Undo},
    {"attack aim: undo", PhaseAttackAim, Trigger::Press, 0, "undo", Cause::Undo},
    {"spell list: undo", PhaseMagicList, Trigger::Press, 0, "undo", Cause::Undo},
    {"spell aim: undo", PhaseMagicAim, Trigger::Press, 0, "undo", Cause::Undo},
    {"teleport aim: undo", PhaseTeleportAim, Trigger::Press, 0, "undo", Cause::Undo},
    {"class list: undo", PhaseClassList, Trigger::Press, 0, "undo", Cause::Undo},
    {"idle: turn", PhaseIdle, Trigger::Press, 0, "turn", Cause::EndTurn, "taking_turn"},
    {"idle, the time up: a tick", PhaseIdle, Trigger::Tick, 0, "", Cause::EndTurn, "taking_turn"},
};

// Phases in which a unit tap only sounds and focuses and "undo" waits for the reply.
const std::vector<int> kWaitingPhases = {
    PhaseAwaitUnitInfo, PhaseAwaitAttackRange,   PhaseAwaitMagicList, PhaseAwaitMagicRange,
    PhaseAwaitCast,     PhaseAwaitTeleportRange, PhaseAwaitFight,     PhaseAwaitMove};

// What a unit tap or "undo" changes while a reply is awaited, and a unit tap while the player
// chooses. Awaiting a fight there is no "undo" to press: the attack closes the command menu.
std::vector<Transition> waitingRows() {
    std::vector<Transition> rows;
    for (int phase : kWaitingPhases) {
        rows.push_back(
            {"awaiting: a unit tapped", phase, Trigger::TapUnit, kEnemy, "", Cause::TapUnit});
        if (phase != PhaseAwaitFight)
            rows.push_back({"awaiting: undo", phase, Trigger::Press, 0, "undo", Cause::Undo});
    }
    // The class list covers the map: no unit there to tap.
    for (int phase : {PhaseMoveAim, PhaseMagicList, PhaseTeleportAim}) {
        rows.push_back(
            {"choosing: a unit tapped", phase, Trigger::TapUnit, kCommander, "", Cause::TapUnit});
    }
    return rows;
}

// Server messages, animation ends and the spell list.
const std::vector<Transition> kServerTransitions = {
    {"battle start as host", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"start_as_host","faction":0,"map_name":"fortress","data":[]})", Cause::BattleStart,
     nullptr, 12, 0, 0.5, StateHosting},
    {"the host's first second", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"start_as_host","faction":0,"map_name":"fortress","data":[]})", Cause::BattleStart,
     nullptr, 12, 0, 1.4, StateHosting, Cause::HostFirstSecond},
    {"battle start as guest", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"start_as_guest","faction":0,"map_name":"fortress","data":[]})", Cause::BattleStart,
     nullptr, 12, 0, 1.4, StateJoining},
    {"own unit's range", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":100,"fac":0,"rank":0,"num":101,"data":[{"gid":100}]})",
     Cause::OwnMoveRange},
    {"another faction's unit", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":102,"fac":1,"rank":1,"num":5,"data":[{"gid":105}]})",
     Cause::UnitInfoShown},
    {"a unit without sprite", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":977,"fac":0,"rank":1,"num":5})", Cause::UnitInfoShown},
    {"information in the enemy's turn", PhaseEnemyTurn, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":100,"fac":0,"rank":0,"num":101,"data":[{"gid":100}]})",
     Cause::OwnMoveRange},
    {"an attack range while idle", PhaseIdle, Trigger::Message, 0,
     R"({"code":"show_at_rng","data":[{"gid":105}]})", Cause::AttackRange},
    {"a spell list", PhaseAwaitMagicList, Trigger::Message, 0,
     R"({"code":"show_mac_list","data":[{"magic_num":1},{"magic_num":12}]})", Cause::SpellList},
    {"an empty spell list", PhaseAwaitMagicList, Trigger::Message, 0,
     R"({"code":"show_mac_list","data":[]})", Cause::NoSpells},
    {"a spell range", PhaseAwaitMagicRange, Trigger::Message, 0,
     R"({"code":"show_mac_rng","magic_num":12,"magic_rng":1,"data":[{"gid":98}]})",
     Cause::SpellRange},
    {"teleport destinations", PhaseAwaitTeleportRange, Trigger::Message, 0,
     R"({"code":"show_tel_rng","tag":101,"data":[{"gid":98}]})", Cause::TeleportRange},
    {"a summon", PhaseAwaitCast, Trigger::Message, 0, R"({"code":"cast_summon","data":[]})",
     Cause::Summoned},
    {"the end of a cast", PhaseAwaitCast, Trigger::Message, 0,
     R"({"code":"cast_magic","magic_num":12,"move_to":100,"target":98,"targets":[],"data":[]})",
     Cause::CastPlayed, nullptr, 12, 0, 10},
    {"the end of a fight", PhaseAwaitFight, Trigger::Message, 0,
     R"({"code":"fight_enemy","odam":1,"dam":1,)"
     R"("self":{"num":101,"rank":0,"tag":100,"gid":100,"hp_c":19,"hp":20,"wp":99},)"
     R"("opnt":{"num":5,"rank":1,"tag":102,"gid":105,"hp_c":19,"hp":20}})",
     Cause::FightPlayed, nullptr, 12, 0, 6},
    {"the end of an awaited walk", PhaseAwaitMove, Trigger::Message, 0,
     R"({"code":"move_sprite","tag":100,"gid":100,"move_to":124})", Cause::WalkPlayed, nullptr, 12,
     0, 1},
    {"class choices", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"select_pro","data":[{"num":114}]})", Cause::ClassChoices},
    {"no class choices", PhaseAwaitUnitInfo, Trigger::Message, 0, R"({"code":"select_pro"})",
     Cause::NoClassChoices},
    {"an empty list of class choices", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"select_pro","data":[]})", Cause::NoClassChoices},
    {"the class changed", PhaseClassList, Trigger::Message, 0,
     R"({"code":"change_pro","tag":100,"num":114})", Cause::ClassChanged},
    {"a class change with the list closed", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"change_pro","tag":100,"num":114})", Cause::ClassChanged},
    {"the turn ends", PhaseIdle, Trigger::Message, 0, R"({"code":"end_turn"})", Cause::TurnEnded},
    {"a turn starts: during its banner", PhaseEnemyTurn, Trigger::Message, 0,
     R"({"code":"start_turn","gid":0})", kStays, nullptr, 12, 0, 1.0},
    {"a turn starts: after its banner", PhaseEnemyTurn, Trigger::Message, 0,
     R"({"code":"start_turn","gid":0})", Cause::TurnBegun, nullptr, 12, 0, 2.0},
    // Back in the lobby, each asks for the game list.
    {"victory", PhaseMoveAim, Trigger::Message, 0, R"({"code":"victory"})", Cause::Victory,
     "get_game_list"},
    {"defeat", PhaseMoveAim, Trigger::Message, 0, R"({"code":"fail"})", kStays, "get_game_list"},
    {"kicked out", PhaseMoveAim, Trigger::Message, 0, R"({"code":"kick"})", kStays,
     "get_game_list"},
    {"spell list: an instant spell", PhaseMagicList, Trigger::PickSpell, 1, "",
     Cause::PickInstantSpell, "casting_mac"},
    {"spell list: a spell to aim", PhaseMagicList, Trigger::PickSpell, 12, "", Cause::AskSpellRange,
     "get_mac_rng"},
};

std::ostream& operator<<(std::ostream& out, const Transition& t) {
    return out << t.what << " (from " << t.from << ")";
}

std::string rowName(const ::testing::TestParamInfo<Transition>& info) {
    return std::to_string(info.index) + "_" + caseName(info.param.what);
}

class PhaseTest : public PlayedTest, public ::testing::WithParamInterface<Transition> {
protected:
    // The transition's phase reached as a player reaches it, with the commander selected, the
    // move range the empty tile, the attack range the enemy's tile and the spell ranges both,
    // the row's spell and aimed tile.
    void prepare(const Transition& t) {
        Json::Value ok = loginOkFor();
        // A turn short enough for the ticker to end it.
        if (t.trigger == Trigger::Tick) ok["data"] = 3;
        logOnWith(ok);
        createRoom(0);
        beginBattle("start_as_host", 0, threeUnits());
        reachPhase(t.from, Way{t.spell, t.aimed, {kEmpty}, {kEnemyTile}, {kEmpty, kEnemyTile}});
        // A room made or joined after that battle: the phase stays until the next start.
        if (t.connection == StateHosting) {
            kickedToLobby();
            createRoom(0);
        } else if (t.connection == StateJoining) {
            kickedToLobby();
            joinRoom(0);
        }
        ASSERT_EQ(client().clientState, t.connection);
        ASSERT_EQ(logic()->battlePhase, t.from);
    }

    void fire(const Transition& t) {
        switch (t.trigger) {
        case Trigger::TapUnit:
            // The spell list's panel covers the units: the map is dragged from beside it until
            // the unit shows.
            if (t.from == PhaseMagicList) driver.drag({360, 60}, {360, 260}, 4);
            tapUnit(t.target);
            break;
        case Trigger::TapTile:
            tapTile(t.target);
            break;
        case Trigger::Press: {
            const std::string button = t.text;
            driver.press((button == "turn" ? "sysMenu/" : "menu/") + button + "/" + button);
            break;
        }
        case Trigger::Tick:
            // The turn's three seconds run out at a tick.
            driver.runFor(4.0);
            break;
        case Trigger::Message:
            arrive(json(t.text));
            break;
        case Trigger::PickSpell:
            driver.press("magicInfo/castMagic#" + std::to_string(t.target));
            break;
        }
        driver.runFor(t.seconds);
    }

    void check(const Transition& t) {
        prepare(t);
        if (HasFatalFailure()) return;
        fire(t);
        EXPECT_EQ(logic()->battlePhase, expectedPhase(t));
        if (t.sent) {
            expectRequest(t.sent);
        } else {
            expectNothingSent();
        }
    }
};

class InputTransition : public PhaseTest {};
TEST_P(InputTransition, TapsButtonsAndTheTickerMoveThePhase) {
    check(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rows, InputTransition, ::testing::ValuesIn(kInputTransitions), rowName);

class WaitingTransition : public PhaseTest {};
TEST_P(WaitingTransition, WhileAReplyIsAwaitedUnitTapsAndUndoChangeNothing) {
    // The table has none of them move the phase.
    EXPECT_EQ(expectedPhase(GetParam()), GetParam().from);
    check(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rows, WaitingTransition, ::testing::ValuesIn(waitingRows()), rowName);

class ServerTransition : public PhaseTest {};
TEST_P(ServerTransition, ServerMessagesAnimationEndsAndTheSpellListMoveThePhase) {
    check(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rows, ServerTransition, ::testing::ValuesIn(kServerTransitions), rowName);

class AfterAMove : public PlayedTest {};
TEST_F(AfterAMove, AnotherUnitMayBeSelectedAtOnce) {
    startBattleAsHost(0, threeUnits());
    selectCommander({kEmpty});
    driver.press("menu/confirm/confirm");
    expectRequest("move");
    tapUnit(kTroop);
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitUnitInfo);
    expectRequest("get_mv_rng");
}

} // namespace
