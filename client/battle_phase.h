// The battle scene's input phase: whose turn it is, what is aimed and which reply is awaited,
// and the transitions between its values.
#pragma once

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
    PhaseAwaitMove = -18,
};

// The transitions of the phase; every write of it goes through one of these. The phase a
// transition starts from is tested by its caller, except for settle, which holds its own guard.
namespace battle_phase {

// A request is sent whose answer the phase waits for (-11 to -17). The unit information asked
// for during the enemy's turn is awaited in 7, which stays.
inline void awaitReply(int& phase, BattlePhase awaiting) {
    phase = awaiting;
}

// An answer, or "undo" from the class-change list, lays out what the player aims at or picks
// next (-1 to -6).
inline void aim(int& phase, BattlePhase aiming) {
    phase = aiming;
}

// The awaited answer, or the end of its animation, has come: back to idle, but only from the
// phase that awaited it. Any other phase has moved on (a later request, the enemy's turn) and
// stays. True when the phase was moved.
inline bool settle(int& phase, BattlePhase awaited) {
    if (phase != awaited) return false;
    phase = PhaseIdle;
    return true;
}

// The player's turn with nothing selected: a move given, a command undone, an own turn begun.
inline void idle(int& phase) {
    phase = PhaseIdle;
}

// Not the player's turn: a battle begun, the own turn ended, the enemy's announced, the battle
// left or won.
inline void enemyTurn(int& phase) {
    phase = PhaseEnemyTurn;
}

} // namespace battle_phase
