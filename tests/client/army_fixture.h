// A fixture that gives each test the default army text and an empty working model.
#pragma once

#include "client/client_logic.h"
#include "client/default_armies.h"
#include "rules/game_logic.h"

#include <gtest/gtest.h>

class ArmyTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        ClientLogic& c = *ClientLogic::getInstance();
        c.factionsJson = default_armies::text();
        c.editCommanders.clear();
        c.editTroops.clear();
        c.weaponStock.clear();
        c.armorStock.clear();
        c.ornamentStock.clear();
        c.goldText.clear();
    }

    // A commander as the army text's reader makes it.
    static UnitProps& addCommander(int slot, int cls, int hero = -1) {
        UnitProps record;
        GameLogic::createCMD(cls, record);
        record["role"] = hero;
        record["wp"] = 99;
        record["ar"] = 99;
        record["om"] = 99;
        record["lv"] = 10;
        return client.editCommanders[slot] = record;
    }

    static void addTroop(int slot, int troop) {
        UnitProps record;
        GameLogic::createTRP(troop, record);
        client.editTroops.emplace(slot, record);
    }

    static int troopCost(int troop) { return GameLogic::trpBasePty(troop, "cost"); }

    static std::vector<int> troopsOf(int slot) {
        std::vector<int> types;
        const auto squad = client.editTroops.equal_range(slot);
        for (auto t = squad.first; t != squad.second; ++t) types.push_back(t->second.at("num"));
        return types;
    }

    static inline ClientLogic& client = *ClientLogic::getInstance();
};
