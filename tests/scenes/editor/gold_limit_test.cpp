// Refunds and sales the gold cannot take: refused with sound 0 before anything moves.
#include "editor_fixture.h"

#include "engine/director.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"
#include "tools/harness/army_model.h"

#include <climits>
#include <functional>

namespace {

// Kind 1 selects armor when a price is set; weapons are kind 0 and ornaments kind 2.
constexpr int kArmor = 1;

int troopPrice(int troop) {
    return GameLogic::trpBasePty(troop, "cost");
}

} // namespace

using GoldLimit = EditorTest;

TEST_F(GoldLimit, WhatTheGoldCannotTakeIsRefusedWhole) {
    const int narrow = classWithRange(2);
    ASSERT_NE(narrow, -1);
    // A commander of range 2 with ornament 6 and six troops: losing the ornament dismisses two.
    const auto wideSquad = [&] {
        // Refunding two troops would land on INT_MAX + 1. A single refund still fits, so paying
        // for the first troop before checking the second would show up in the model comparison.
        emptyArmy(INT_MAX - 2 * troopPrice(1) + 1);
        addCommander(0, narrow)["om"] = 6;
        for (int i = 0; i < 6; ++i) addTroop(0, 1);
    };
    struct Case {
        const char* name;
        std::function<void()> build;
        std::vector<std::string> presses;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"sale",
         [&] {
             emptyArmy(INT_MAX - 100);
             addCommander(0, 132);
             client.armorStock[0] = 0; // 1200
         },
         {"ArmorList/Armor#0", "sellIt"},
         {sound(GameEffect::kRefusedSound)}},
        {"sale above 10000, before its question",
         [&] {
             // A price above 10000 normally brings a question. Here 10001 on top of INT_MAX -
             // 10000 is one too much, so the refusal has to come before that question opens.
             setPrice(kArmor, 1, 10001);
             emptyArmy(INT_MAX - 10000);
             addCommander(0, 132);
             client.armorStock[0] = 1;
         },
         {"ArmorList/Armor#0", "sellIt"},
         {sound(GameEffect::kRefusedSound)}},
        {"class change",
         [&] {
             // The change would have to refund the one troop, and that refund exceeds the limit by
             // 1.
             emptyArmy(INT_MAX - troopPrice(1) + 1);
             addCommander(0, 149, 501)["wp"] = 12;
             addTroop(0, 1);
         },
         {"change/change"},
         {sound(GameEffect::kCommandSound), sound(GameEffect::kRefusedSound)}},
        {"ornament 6 taken off",
         [&] { wideSquad(); },
         {"RoleItem/RoleOM#6", "removeIt"},
         {sound(GameEffect::kCancelSound), sound(GameEffect::kRefusedSound)}},
        {"ornament 6 replaced",
         [&] {
             wideSquad();
             client.ornamentStock[0] = 9;
         },
         {"OrnamentList/Ornament#0", "addIt"},
         {sound(GameEffect::kConfirmSound), sound(GameEffect::kRefusedSound)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        openEditor();
        // Taken once the editor is open, so that nothing entering it may change is blamed on the
        // press.
        const ArmyModel before = ArmyModel::current();
        const std::string shown = goldShown();
        // The presses before the last only make the choice; newEffects() then drops their sounds,
        // so c.sounds describes the last press alone.
        for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) driver.press(c.presses[i]);
        newEffects();
        driver.press(c.presses.back());
        EXPECT_EQ(newEffects(), c.sounds);
        EXPECT_TRUE(ArmyModel::current() == before);
        EXPECT_EQ(goldShown(), shown);
        EXPECT_EQ(driver.find("questionDialog"), nullptr);
        EXPECT_FALSE(client.inputLocked);
        // The next case pushes its own editor over the lobby, so this one has to leave the stack
        // first.
        engine::Director::getInstance()->popScene();
        driver.step();
    }
}
