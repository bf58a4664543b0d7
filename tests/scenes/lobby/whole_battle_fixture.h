// Whole battles as a player plays them: the main scene booted through the engine driver, and
// scripts beside the tests (battles/*.jsonl) in which the scripted game server and the player
// take turns, from "Log On" to the lobby again. Nothing here sets the connection state, the
// battle phase, a range or a menu by hand. Every battle is held to the checks of
// whole_battle_checks.h when the test ends.
#pragma once

#include "whole_battle_checks.h"

#include "tools/harness/battle_player.h"
#include "support/played_test.h"

#include <string>

namespace wholebattle {

class WholeBattle : public support::PlayedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the script of that name from the battles folder; the battle goes on from where the
    // script before it stopped.
    void load(const std::string& name);
    // Plays on to the mark, or to the end for "", and says where it failed.
    void playTo(const std::string& mark = "");
    void play(const std::string& name) {
        load(name);
        playTo();
    }

    // The lobby is back and nothing of the battle is left: no map, banner, battle panel or
    // menu, the pump free with nothing waiting.
    void expectLobbyAlone() const;
    // What the pump took and how the phase went, for a battle that failed.
    void printRecord() const;

    harness::BattlePlayer player{driver, server};
    // When the scene entered: its pump's and its ticker's ticks count from there.
    engine::Ticks entered_ = 0;
};

} // namespace wholebattle
