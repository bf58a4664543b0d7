// The client-state object: the one instance, its defaults and the default army text.
#include "client/client_logic.h"
#include "client/default_armies.h"
#include "rules/game_logic.h"

#include <gtest/gtest.h>

#include <string>

TEST(ClientState, TheClassLevelOperationsWorkOnTheOneInstance) {
    ClientLogic* state = ClientLogic::getInstance();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->commanderNames.size(), 115u);
    // A second object, as a benchmark builds one, is not the one the operations use.
    const ClientLogic other;
    // This suite has no fixture to reset the shared instance, so the stored gold is saved here and
    // put back at the end for later tests in the same process.
    const std::string kept = state->goldText;
    ClientLogic::set_G(1234);
    EXPECT_NE(state->goldText, kept);
    EXPECT_EQ(ClientLogic::get_G(), 1234);
    // set_G is static and reaches only the shared instance, so the second object keeps its initial
    // gold text.
    EXPECT_EQ(other.goldText, "");
    state->goldText = kept;
}

TEST(ClientState, StartsIdleWithTheShippedDefaults) {
    // A new object is used instead of the shared instance, whose fields other tests may have
    // changed.
    const ClientLogic fresh;
    EXPECT_EQ(fresh.battlePhase, PhaseIdle);
    EXPECT_FALSE(fresh.messageBusy);
    EXPECT_FALSE(fresh.inputLocked);
    EXPECT_FALSE(fresh.editingArmy);
    EXPECT_EQ(fresh.turnNumber, 1);
    EXPECT_EQ(fresh.turnSecondsLeft, 300);
    EXPECT_EQ(fresh.turnTimeLimit, 301);
    EXPECT_EQ(fresh.sheetsTotal, 0.0f);
    EXPECT_EQ(fresh.sheetsLoaded, 0.0f);
    EXPECT_FLOAT_EQ(fresh.idleFrameDelay, 0.3f);
    EXPECT_EQ(fresh.fontFile, "fonts/Marker Felt.ttf");
    EXPECT_EQ(fresh.fontSize, 20);
    EXPECT_EQ(fresh.smallFontSize, 18);
    EXPECT_EQ(fresh.languageDefault, 1);
    EXPECT_EQ(fresh.goldText, "");
    EXPECT_EQ(fresh.currentMapName, "");
    EXPECT_EQ(fresh.keyboardText, "");
    EXPECT_TRUE(fresh.editCommanders.empty());
    EXPECT_TRUE(fresh.editTroops.empty());
    EXPECT_TRUE(fresh.moveRange.empty());
    EXPECT_EQ(fresh.effectTagCounter, 0);
    EXPECT_EQ(fresh.selectedUnitTag, 0);
    EXPECT_EQ(fresh.ownFaction, 0);
    EXPECT_EQ(fresh.editFaction, 0);
    EXPECT_EQ(fresh.factionsJson, default_armies::text());
}

// Parsing and rewriting the default text must give back the same bytes, including the final
// newline.
TEST(DefaultArmyText, IsInTheClientsOwnCompactForm) {
    const std::string text = default_armies::text();
    Json::Value root;
    ASSERT_TRUE(GameLogic::toJsonValue(text, root));
    EXPECT_EQ(GameLogic::toUnstyledString(root), text);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("[{\"data\":[{\"num\":149,\"role\":501},{\"num\":159,\"role\":502},", 0),
              0u);
}

TEST(DefaultArmyText, HoldsTheFourStartingArmies) {
    Json::Value root;
    ASSERT_TRUE(GameLogic::toJsonValue(default_armies::text(), root));
    ASSERT_EQ(root.size(), 4u);
    const unsigned commanders[] = {12, 12, 12, 13};
    for (Json::ArrayIndex f = 0; f < 4; ++f) {
        const Json::Value& faction = root[f];
        // Member names come back sorted, and comparing the whole list also rules out extra
        // members. The defaults therefore hold no stocks, and below, no fitted items or troops.
        EXPECT_EQ(faction.getMemberNames(), (std::vector<std::string>{"data", "faction", "gold"}));
        EXPECT_EQ(faction["faction"].asUInt(), f);
        EXPECT_EQ(faction["gold"].asInt(), 20000);
        EXPECT_EQ(faction["data"].size(), commanders[f]);
        for (const Json::Value& c : faction["data"]) {
            EXPECT_EQ(c.getMemberNames(), (std::vector<std::string>{"num", "role"}));
        }
    }
    int generic = 0;
    // Each comparison adds 0 or 1, so this counts the commanders without a hero: 8 of the 13 in
    // faction 3, leaving 5 with one.
    for (const Json::Value& c : root[3]["data"]) generic += c["role"].asInt() == -1;
    EXPECT_EQ(generic, 8);
    EXPECT_EQ(root[3]["data"][12]["num"].asInt(), 124);
    EXPECT_EQ(root[1]["data"][1]["role"].asInt(), 515);
}
