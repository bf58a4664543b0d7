// The battle scene's input phase: whose turn it is, what is aimed and which reply is awaited;
// the table of its transitions and the one operation that moves it.
#pragma once

#include <climits>

// Values of ClientLogic::battlePhase. The member is a plain int so that the scenes can store
// and compare these names and the numbers the server's flow gives alike.
enum BattlePhase : int {
    PhaseEnemyTurn = 7,
    PhaseIdle = 0,
    PhaseMoveAim = -1,
    PhaseAttackAim = -2,
    PhaseMagicList = -3,
    PhaseMagicAim = -4,
    PhaseClassList = -5,
    PhaseTeleportAim = -6,
    PhaseAwaitUnitInfo = -11,
    PhaseAwaitAttackRange = -12,
    PhaseAwaitMagicList = -13,
    PhaseAwaitMagicRange = -14,
    PhaseAwaitCast = -15,
    PhaseAwaitTeleportRange = -16,
    PhaseAwaitFight = -17,
    PhaseAwaitMove = -18, // no transition enters it; the end of a walk leaves it
};

namespace battle_phase {

// What moves the phase.
enum class Cause {
    // The request builders: each sets the phase its answer is awaited in, whatever it was.
    AskMoveRange,   // "get_mv_rng"
    AskInfo,        // "get_info"
    AskAttackRange, // "get_at_rng"
    AskSpellList,   // "get_mac_list"
    AskSpellRange,  // "get_mac_rng"
    // The player's taps, buttons and spell picks, and the ticker.
    TapUnit,          // a unit tapped: its move range asked for, or its information
    TapAttackTarget,  // a unit in the attack range tapped: "fighting_enemy"
    TapSpellTarget,   // a unit in the spell range tapped with a unit-target spell: "casting_mac"
    Fight,            // "fight"
    Magic,            // "magic"
    ConfirmMove,      // "confirm" of the move: "move"
    ConfirmTeleport,  // "confirm" of a teleport's aim: "get_tel_rng"
    ConfirmSpell,     // "confirm" of any other spell's aim: "casting_mac"
    ConfirmJump,      // "confirm" of the teleport's destination: "casting_mac"
    Undo,             // "undo"
    EndTurn,          // "turn", or the turn's time up: "taking_turn"
    PickInstantSpell, // an instant spell picked from the list: "casting_mac"; any other asks
                      // for its range
    LeaveBattle,      // the system menu's "exit"
    // Server messages, and the steps at the end of their animations and banners.
    BattleStart,     // "start_as_host", "start_as_guest"
    HostFirstSecond, // the host's first second of a battle is over
    OwnMoveRange,    // "show_mv_rng" of an own unit
    UnitInfoShown,   // "show_mv_rng" of another faction's unit, or of a unit without sprite
    AttackRange,     // "show_at_rng"
    SpellList,       // "show_mac_list" with spells
    NoSpells,        // "show_mac_list" without
    SpellRange,      // "show_mac_rng"
    TeleportRange,   // "show_tel_rng"
    ClassChoices,    // "select_pro" with choices
    NoClassChoices,  // "select_pro" without
    ClassChanged,    // "change_pro"
    Summoned,        // "cast_summon"
    CastPlayed,      // the last step of a cast, teleport or dive
    FightPlayed,     // the end step of a fight
    WalkPlayed,      // the end step of a walk
    TurnEnded,       // "end_turn"
    TurnBegun,       // the end of the banner of "start_turn"
    Victory,         // "victory"
};

// The `from` of a row that every phase matches, and one that every phase but the enemy's turn
// matches: the answers of a turn that is over change nothing.
constexpr int kAny = INT_MIN;
constexpr int kAnyButEnemyTurn = INT_MIN + 1;

struct Move {
    Cause cause;
    int from;
    int to;
};

// Every transition of the phase. A cause that has no row from the phase leaves it as it is;
// a cause has at most one row from each phase. "fail", "kick" and the lobby's requests leave
// the phase alone: the next battle start sets it.
// clang-format off
inline constexpr Move kMoves[] = {
    // cause                    from                  to
    {Cause::AskMoveRange,       kAny,                 PhaseAwaitUnitInfo},
    {Cause::AskInfo,            kAny,                 PhaseEnemyTurn},
    {Cause::AskAttackRange,     kAny,                 PhaseAwaitAttackRange},
    {Cause::AskSpellList,       kAny,                 PhaseAwaitMagicList},
    {Cause::AskSpellRange,      kAny,                 PhaseAwaitMagicRange},

    {Cause::TapUnit,            PhaseIdle,            PhaseAwaitUnitInfo},
    {Cause::TapUnit,            PhaseEnemyTurn,       PhaseEnemyTurn},
    {Cause::TapAttackTarget,    PhaseAttackAim,       PhaseAwaitFight},
    {Cause::TapSpellTarget,     PhaseMagicAim,        PhaseAwaitCast},
    {Cause::Fight,              PhaseMoveAim,         PhaseAwaitAttackRange},
    {Cause::Magic,              PhaseMoveAim,         PhaseAwaitMagicList},
    {Cause::ConfirmMove,        PhaseMoveAim,         PhaseIdle},
    {Cause::ConfirmTeleport,    PhaseMagicAim,        PhaseAwaitTeleportRange},
    {Cause::ConfirmSpell,       PhaseMagicAim,        PhaseAwaitCast},
    {Cause::ConfirmJump,        PhaseTeleportAim,     PhaseAwaitCast},
    {Cause::Undo,               PhaseMoveAim,         PhaseIdle},
    {Cause::Undo,               PhaseAttackAim,       PhaseIdle},
    {Cause::Undo,               PhaseMagicList,       PhaseIdle},
    {Cause::Undo,               PhaseMagicAim,        PhaseIdle},
    {Cause::Undo,               PhaseTeleportAim,     PhaseIdle},
    {Cause::Undo,               PhaseClassList,       PhaseMoveAim},
    {Cause::EndTurn,            PhaseIdle,            PhaseEnemyTurn},
    {Cause::PickInstantSpell,   kAny,                 PhaseAwaitCast},
    {Cause::LeaveBattle,        kAny,                 PhaseEnemyTurn},

    {Cause::BattleStart,        kAny,                 PhaseEnemyTurn},
    {Cause::HostFirstSecond,    kAny,                 PhaseIdle},
    {Cause::OwnMoveRange,       kAnyButEnemyTurn,     PhaseMoveAim},
    {Cause::UnitInfoShown,      PhaseAwaitUnitInfo,   PhaseIdle},
    {Cause::AttackRange,        kAnyButEnemyTurn,     PhaseAttackAim},
    {Cause::SpellList,          kAnyButEnemyTurn,     PhaseMagicList},
    {Cause::NoSpells,           kAnyButEnemyTurn,     PhaseMoveAim},
    {Cause::SpellRange,         kAnyButEnemyTurn,     PhaseMagicAim},
    {Cause::TeleportRange,      kAnyButEnemyTurn,     PhaseTeleportAim},
    {Cause::ClassChoices,       kAnyButEnemyTurn,     PhaseClassList},
    {Cause::NoClassChoices,     kAnyButEnemyTurn,     PhaseMoveAim},
    {Cause::ClassChanged,       PhaseClassList,       PhaseIdle},
    {Cause::Summoned,           PhaseAwaitCast,       PhaseIdle},
    {Cause::CastPlayed,         PhaseAwaitCast,       PhaseIdle},
    {Cause::FightPlayed,        PhaseAwaitFight,      PhaseIdle},
    {Cause::WalkPlayed,         PhaseAwaitMove,       PhaseIdle},
    {Cause::TurnEnded,          kAny,                 PhaseEnemyTurn},
    {Cause::TurnBegun,          kAny,                 PhaseIdle},
    {Cause::Victory,            kAny,                 PhaseEnemyTurn},
};
// clang-format on

constexpr bool startsFrom(int from, int phase) {
    return from == kAny || (from == kAnyButEnemyTurn && phase != PhaseEnemyTurn) || from == phase;
}

// The row of the cause from the phase; null when the cause does not move it.
constexpr const Move* rowFor(Cause cause, int phase) {
    for (const Move& move : kMoves) {
        if (move.cause == cause && startsFrom(move.from, phase)) return &move;
    }
    return nullptr;
}

// The cause acts in the phase.
constexpr bool acts(Cause cause, int phase) {
    return rowFor(cause, phase) != nullptr;
}

// The phase the cause leaves, taken in the phase.
constexpr int after(Cause cause, int phase) {
    const Move* move = rowFor(cause, phase);
    return move ? move->to : phase;
}

// Every write of the phase: moves it as the table's row of the cause says. A phase the cause
// does not act in has moved on (a later request, the enemy's turn) and stays: the move is
// refused. True when the phase was moved.
inline bool apply(int& phase, Cause cause) {
    const Move* move = rowFor(cause, phase);
    if (!move) return false;
    phase = move->to;
    return true;
}

} // namespace battle_phase
