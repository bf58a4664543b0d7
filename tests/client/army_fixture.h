// A fixture that gives each test the client state of a fresh process: the default army text and
// an empty working model.
#pragma once

#include "support/army_setup.h"
#include "tools/harness/client_state.h"

#include "client/client_logic.h"
#include "rules/game_logic.h"

#include <gtest/gtest.h>

class ArmyTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() { harness::rebuildClientState(); }

    // A commander as the army text's reader makes it.
    static UnitProps& addCommander(int slot, int cls, int hero = -1) {
        return support::addCommander(slot, cls, hero);
    }
    static void addTroop(int slot, int troop) { support::addTroop(slot, troop); }

    static int troopCost(int troop) { return GameLogic::trpBasePty(troop, "cost"); }

    static std::vector<int> troopsOf(int slot) { return support::troopsOf(slot); }

    static inline ClientLogic& client = *ClientLogic::getInstance();
};
