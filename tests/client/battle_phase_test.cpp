// The phase machine's table and the one operation that moves the phase by it.
#include "client/battle_phase.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using battle_phase::Cause;

const int kPhases[] = {PhaseEnemyTurn,      PhaseIdle,
                       PhaseMoveAim,        PhaseAttackAim,
                       PhaseMagicList,      PhaseMagicAim,
                       PhaseClassList,      PhaseTeleportAim,
                       PhaseAwaitUnitInfo,  PhaseAwaitAttackRange,
                       PhaseAwaitMagicList, PhaseAwaitMagicRange,
                       PhaseAwaitCast,      PhaseAwaitTeleportRange,
                       PhaseAwaitFight,     PhaseAwaitMove};

// The rows are tried in order: two rows of one cause from one phase would let the order
// decide silently.
TEST(PhaseTable, EachCauseHasAtMostOneRowFromEachPhase) {
    std::set<std::pair<int, int>> seen;
    for (int phase : kPhases) {
        for (const battle_phase::Move& row : battle_phase::kMoves) {
            if (!battle_phase::startsFrom(row.from, phase)) continue;
            EXPECT_TRUE(seen.insert({static_cast<int>(row.cause), phase}).second)
                << "cause " << static_cast<int>(row.cause) << " from " << phase;
        }
    }
}

TEST(PhaseTable, AMoveTheTableLacksIsRefusedAndLeavesThePhase) {
    struct Case {
        Cause cause;
        int from;
        bool moves;
        int to;
    };
    const Case cases[] = {
        {Cause::CastPlayed, PhaseAwaitCast, true, PhaseIdle},
        {Cause::CastPlayed, PhaseIdle, false, PhaseIdle},
        {Cause::CastPlayed, PhaseAwaitFight, false, PhaseAwaitFight},
        {Cause::AttackRange, PhaseAwaitUnitInfo, true, PhaseAttackAim},
        {Cause::AttackRange, PhaseEnemyTurn, false, PhaseEnemyTurn},
        {Cause::Undo, PhaseClassList, true, PhaseMoveAim},
        {Cause::Undo, PhaseAwaitCast, false, PhaseAwaitCast},
        // A request builder sets the phase it awaits from whatever was there, even a value that
        // is no phase.
        {Cause::AskAttackRange, 55, true, PhaseAwaitAttackRange},
        {Cause::TurnBegun, PhaseAwaitFight, true, PhaseIdle},
    };
    for (const Case& c : cases) {
        int phase = c.from;
        EXPECT_EQ(battle_phase::apply(phase, c.cause), c.moves) << c.from;
        EXPECT_EQ(phase, c.to) << c.from;
        EXPECT_EQ(battle_phase::after(c.cause, c.from), c.to) << c.from;
    }
}

} // namespace
