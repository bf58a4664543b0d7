// The battle scene's input phase: whose turn it is, what is aimed and which reply is awaited.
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
