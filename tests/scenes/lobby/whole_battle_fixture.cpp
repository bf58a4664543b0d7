// The whole-battle fixture: scripts played to their marks, the checks after every battle.
#include "whole_battle_fixture.h"

#include "rules/help.h"
#include "tools/harness/request_catalogue.h"

#include <cstdio>

namespace wholebattle {

// Boots the main scene under a fixed random seed, plays battle scripts up to their marks and
// judges the whole record when the test ends. load and playTo drive one player, so TearDown's
// checks cover every script the test played, with times counted from entered_, which has to be
// read before boot runs the scene. The checks in TearDown report without stopping, so one battle
// can show several kinds of fault before its record is printed.
void WholeBattle::SetUp() {
    Help::seedRand(20240917);
    entered_ = engine::Director::getInstance()->getTicks();
    boot();
    ASSERT_NE(driver.find("panelControl/btnConnect"), nullptr) << "the lobby was not built";
}

void WholeBattle::TearDown() {
    for (const std::string& text : player.unexpectedRequests())
        ADD_FAILURE() << "a request the script did not expect: " << text;
    for (const std::string& fault : harness::requestFaults(player.requests()))
        ADD_FAILURE() << "request " << fault;
    for (const std::string& fault : phaseFaults(player, entered_)) ADD_FAILURE() << fault;
    for (const std::string& fault : holdFaults(player, entered_)) ADD_FAILURE() << fault;
    // This stands last because HasFailure also counts what the checks just above have added,
    // besides failures from the test's body.
    if (HasFailure()) printRecord();
}

void WholeBattle::printRecord() const {
    std::printf("What the pump took, and when the pump was free again:\n");
    for (const auto& take : player.takes()) {
        std::printf("  %8.4f %8.4f  %-20s state %d%s, after script line %d\n",
                    engine::toSeconds(take.at), engine::toSeconds(take.released), take.code.c_str(),
                    take.state, take.onMap ? ", on the map" : "", take.line);
    }
    std::printf("The battle phase:\n");
    for (const auto& change : player.phaseChanges()) {
        std::printf("  %8.4f  %d to %d by %s, after script line %d\n", engine::toSeconds(change.at),
                    change.from, change.to,
                    change.byPlayer.empty() ? "a frame" : change.byPlayer.c_str(), change.line);
    }
}

void WholeBattle::load(const std::string& name) {
    ASSERT_TRUE(player.load(std::string(VARNHOLD_BATTLE_SCRIPTS) + "/" + name + ".jsonl"))
        << player.why();
}

void WholeBattle::playTo(const std::string& mark) {
    ASSERT_TRUE(player.playTo(mark)) << player.why();
}

void WholeBattle::expectLobbyAlone() const {
    HelloWorld* main = layer();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GameEffect::getMap(main), nullptr);
    // These nodes must be gone from the layer itself; the menus and panels below must still exist
    // but be hidden, since shown() reports a missing node as a failure.
    for (const char* name : {"hint", "showTurn", "clear", "fail", "tip", "proList", "cmdInfo",
                             "mercInfo", "configration", "hintPanel", "textCountDown"}) {
        EXPECT_EQ(main->getChildByName(name), nullptr) << name << " is left";
    }
    EXPECT_FALSE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    EXPECT_FALSE(shown("magicInfo"));
    EXPECT_TRUE(shown("panelControl"));
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_TRUE(client().inbox.empty());
}

} // namespace wholebattle
