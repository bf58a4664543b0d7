// The battle's input phases as one machine: every transition with its trigger, each from a
// fresh battle in which the player's taps, presses and the scripted server's answers reach its
// phase, and the request the transition sends.
#include "support/played_test.h"

#include <ostream>
#include <string>
#include <vector>

using namespace support;

namespace {

enum class Trigger { TapUnit, TapTile, Press, Tick, Message, PickSpell };

struct Transition {
    const char* what;
    int from;
    Trigger trigger;
    // The unit tag or tile tapped, or the spell picked.
    int target = 0;
    // The button pressed, or the server message as JSON text.
    const char* text = "";
    int to = 0;
    // The request the transition sends; null for none.
    const char* sent = nullptr;
    // The selected spell and the aimed tile before the trigger.
    int spell = 12;
    int aimed = 0;
    // How long the scene runs after the trigger, for what comes at the end of animations.
    double seconds = 0.2;
    int connection = StateBattleHost;
};

constexpr int kEmpty = kEmptyTile;

// Taps, buttons and the ticker.
const std::vector<Transition> kInputTransitions = {
    {"idle: a unit tapped", PhaseIdle, Trigger::TapUnit, kEnemy, "", PhaseAwaitUnitInfo,
     "get_mv_rng"},
    {"enemy turn: a unit tapped", PhaseEnemyTurn, Trigger::TapUnit, kEnemy, "", PhaseEnemyTurn,
     "get_info"},
    {"idle: an empty tile tapped", PhaseIdle, Trigger::TapTile, kEmpty, "", PhaseIdle},
    {"move aim: a tile of the range", PhaseMoveAim, Trigger::TapTile, kEmpty, "", PhaseMoveAim},
    {"attack aim: a unit in the range", PhaseAttackAim, Trigger::TapUnit, kEnemy, "",
     PhaseAwaitFight, "fighting_enemy"},
    {"spell aim: a tile of the range", PhaseMagicAim, Trigger::TapTile, kEmpty, "", PhaseMagicAim},
    {"spell aim: a unit in the range, unit-target spell", PhaseMagicAim, Trigger::TapUnit, kEnemy,
     "", PhaseAwaitCast, "casting_mac", 2},
    {"teleport aim: an empty tile of the range", PhaseTeleportAim, Trigger::TapTile, kEmpty, "",
     PhaseTeleportAim},
    {"move aim: fight", PhaseMoveAim, Trigger::Press, 0, "fight", PhaseAwaitAttackRange,
     "get_at_rng"},
    {"move aim: magic", PhaseMoveAim, Trigger::Press, 0, "magic", PhaseAwaitMagicList,
     "get_mac_list"},
    {"move aim: confirm", PhaseMoveAim, Trigger::Press, 0, "confirm", PhaseIdle, "move"},
    {"spell aim, teleport aimed: confirm", PhaseMagicAim, Trigger::Press, 0, "confirm",
     PhaseAwaitTeleportRange, "get_tel_rng", 9, kEnemyTile},
    {"spell aim, aimed: confirm", PhaseMagicAim, Trigger::Press, 0, "confirm", PhaseAwaitCast,
     "casting_mac", 12, kEmpty},
    {"spell aim, nothing aimed: confirm", PhaseMagicAim, Trigger::Press, 0, "confirm",
     PhaseMagicAim, nullptr, 12, 0},
    {"teleport aim, picked: confirm", PhaseTeleportAim, Trigger::Press, 0, "confirm",
     PhaseAwaitCast, "casting_mac", 9, kEmpty},
    {"class list: confirm", PhaseClassList, Trigger::Press, 0, "confirm", PhaseClassList,
     "changing_pro"},
    {"move aim: undo", PhaseMoveAim, Trigger::Press, 0, "undo", PhaseIdle},
    {"attack aim: undo", PhaseAttackAim, Trigger::Press, 0, "undo", PhaseIdle},
    {"spell list: undo", PhaseMagicList, Trigger::Press, 0, "undo", PhaseIdle},
    {"spell aim: undo", PhaseMagicAim, Trigger::Press, 0, "undo", PhaseIdle},
    {"teleport aim: undo", PhaseTeleportAim, Trigger::Press, 0, "undo", PhaseIdle},
    {"class list: undo", PhaseClassList, Trigger::Press, 0, "undo", PhaseMoveAim},
    {"idle: turn", PhaseIdle, Trigger::Press, 0, "turn", PhaseEnemyTurn, "taking_turn"},
    {"idle, the time up: a tick", PhaseIdle, Trigger::Tick, 0, "", PhaseEnemyTurn, "taking_turn"},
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
        rows.push_back({"awaiting: a unit tapped", phase, Trigger::TapUnit, kEnemy, "", phase});
        if (phase != PhaseAwaitFight)
            rows.push_back({"awaiting: undo", phase, Trigger::Press, 0, "undo", phase});
    }
    // The class list covers the map: no unit there to tap.
    for (int phase : {PhaseMoveAim, PhaseMagicList, PhaseTeleportAim}) {
        rows.push_back({"choosing: a unit tapped", phase, Trigger::TapUnit, kCommander, "", phase});
    }
    return rows;
}

// Server messages, animation ends and the spell list.
const std::vector<Transition> kServerTransitions = {
    {"battle start as host", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"start_as_host","faction":0,"map_name":"fortress","data":[]})", PhaseEnemyTurn,
     nullptr, 12, 0, 0.5, StateHosting},
    {"the host's first second", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"start_as_host","faction":0,"map_name":"fortress","data":[]})", PhaseIdle, nullptr,
     12, 0, 1.4, StateHosting},
    {"battle start as guest", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"start_as_guest","faction":0,"map_name":"fortress","data":[]})", PhaseEnemyTurn,
     nullptr, 12, 0, 1.4, StateJoining},
    {"own unit's range", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":100,"fac":0,"rank":0,"num":101,"data":[{"gid":100}]})",
     PhaseMoveAim},
    {"another faction's unit", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":102,"fac":1,"rank":1,"num":5,"data":[{"gid":105}]})",
     PhaseIdle},
    {"a unit without sprite", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":977,"fac":0,"rank":1,"num":5})", PhaseIdle},
    {"information in the enemy's turn", PhaseEnemyTurn, Trigger::Message, 0,
     R"({"code":"show_mv_rng","tag":100,"fac":0,"rank":0,"num":101,"data":[{"gid":100}]})",
     PhaseEnemyTurn},
    {"an attack range while idle", PhaseIdle, Trigger::Message, 0,
     R"({"code":"show_at_rng","data":[{"gid":105}]})", PhaseAttackAim},
    {"a spell list", PhaseAwaitMagicList, Trigger::Message, 0,
     R"({"code":"show_mac_list","data":[{"magic_num":1},{"magic_num":12}]})", PhaseMagicList},
    {"an empty spell list", PhaseAwaitMagicList, Trigger::Message, 0,
     R"({"code":"show_mac_list","data":[]})", PhaseMoveAim},
    {"a spell range", PhaseAwaitMagicRange, Trigger::Message, 0,
     R"({"code":"show_mac_rng","magic_num":12,"magic_rng":1,"data":[{"gid":98}]})", PhaseMagicAim},
    {"teleport destinations", PhaseAwaitTeleportRange, Trigger::Message, 0,
     R"({"code":"show_tel_rng","tag":101,"data":[{"gid":98}]})", PhaseTeleportAim},
    {"a summon", PhaseAwaitCast, Trigger::Message, 0, R"({"code":"cast_summon","data":[]})",
     PhaseIdle},
    {"the end of a cast", PhaseAwaitCast, Trigger::Message, 0,
     R"({"code":"cast_magic","magic_num":12,"move_to":100,"target":98,"targets":[],"data":[]})",
     PhaseIdle, nullptr, 12, 0, 10},
    {"the end of a fight", PhaseAwaitFight, Trigger::Message, 0,
     R"({"code":"fight_enemy","odam":1,"dam":1,)"
     R"("self":{"num":101,"rank":0,"tag":100,"gid":100,"hp_c":19,"hp":20,"wp":99},)"
     R"("opnt":{"num":5,"rank":1,"tag":102,"gid":105,"hp_c":19,"hp":20}})",
     PhaseIdle, nullptr, 12, 0, 6},
    {"the end of an awaited walk", PhaseAwaitMove, Trigger::Message, 0,
     R"({"code":"move_sprite","tag":100,"gid":100,"move_to":124})", PhaseIdle, nullptr, 12, 0, 1},
    {"class choices", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"select_pro","data":[{"num":114}]})", PhaseClassList},
    {"no class choices", PhaseAwaitUnitInfo, Trigger::Message, 0, R"({"code":"select_pro"})",
     PhaseMoveAim},
    {"an empty list of class choices", PhaseAwaitUnitInfo, Trigger::Message, 0,
     R"({"code":"select_pro","data":[]})", PhaseMoveAim},
    {"the class changed", PhaseClassList, Trigger::Message, 0,
     R"({"code":"change_pro","tag":100,"num":114})", PhaseIdle},
    {"a class change with the list closed", PhaseMoveAim, Trigger::Message, 0,
     R"({"code":"change_pro","tag":100,"num":114})", PhaseMoveAim},
    {"the turn ends", PhaseIdle, Trigger::Message, 0, R"({"code":"end_turn"})", PhaseEnemyTurn},
    {"a turn starts: during its banner", PhaseEnemyTurn, Trigger::Message, 0,
     R"({"code":"start_turn","gid":0})", PhaseEnemyTurn, nullptr, 12, 0, 1.0},
    {"a turn starts: after its banner", PhaseEnemyTurn, Trigger::Message, 0,
     R"({"code":"start_turn","gid":0})", PhaseIdle, nullptr, 12, 0, 2.0},
    // Back in the lobby, each asks for the game list.
    {"victory", PhaseMoveAim, Trigger::Message, 0, R"({"code":"victory"})", PhaseEnemyTurn,
     "get_game_list"},
    {"defeat", PhaseMoveAim, Trigger::Message, 0, R"({"code":"fail"})", PhaseMoveAim,
     "get_game_list"},
    {"kicked out", PhaseMoveAim, Trigger::Message, 0, R"({"code":"kick"})", PhaseMoveAim,
     "get_game_list"},
    {"spell list: an instant spell", PhaseMagicList, Trigger::PickSpell, 1, "", PhaseAwaitCast,
     "casting_mac"},
    {"spell list: a spell to aim", PhaseMagicList, Trigger::PickSpell, 12, "", PhaseAwaitMagicRange,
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
        EXPECT_EQ(logic()->battlePhase, t.to);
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
