// The whole-battle fixture: scripts played to their marks, the checks after every battle.
#include "whole_battle_fixture.h"

#include "engine/label.h"
#include "engine/tile_map.h"
#include "rules/help.h"

#include <cstdio>

namespace wholebattle {

void WholeBattle::SetUp() {
    Help::seedRand(20240917);
    entered_ = engine::Director::getInstance()->getTicks();
    boot();
    ASSERT_NE(driver.find("panelControl/btnConnect"), nullptr) << "the lobby was not built";
}

void WholeBattle::TearDown() {
    for (const std::string& text : player.unexpectedRequests())
        ADD_FAILURE() << "a request the script did not expect: " << text;
    for (const std::string& fault : requestFaults(player.requests()))
        ADD_FAILURE() << "request " << fault;
    for (const std::string& fault : phaseFaults(player, entered_)) ADD_FAILURE() << fault;
    for (const std::string& fault : holdFaults(player, entered_)) ADD_FAILURE() << fault;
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

int WholeBattle::unitTile(int tag) const {
    engine::TileMap* map = GameEffect::getMap(layer());
    engine::Node* unit = GameEffect::getSPbyTag(layer(), tag);
    return map && unit ? GameEffect::convertPostionToTile(map, unit->getPosition()) : 0;
}

int WholeBattle::shownHp(int tag) const {
    engine::Node* unit = GameEffect::getSPbyTag(layer(), tag);
    auto* label = unit ? unit->getChildByName<engine::Label>("hp") : nullptr;
    return label ? std::stoi(label->getString()) : -1;
}

bool WholeBattle::shown(const std::string& path) const {
    engine::Node* node = driver.find(path);
    return node && node->isVisible();
}

int WholeBattle::shownMarkers(const std::string& batch) const {
    engine::Node* pool = GameEffect::getMap(layer())->getChildByName(batch);
    int shown = 0;
    for (const auto& marker : pool->getChildren()) shown += marker->isVisible() ? 1 : 0;
    return shown;
}

std::string WholeBattle::bannerText() const {
    // The layer's own "hint": the system menu has a button of that name too.
    engine::Node* banner = layer() ? layer()->getChildByName("hint") : nullptr;
    engine::Node* label = banner ? banner->getChildByName("hint") : nullptr;
    return label ? support::labelOf(label) : std::string();
}

void WholeBattle::expectLobbyAlone() const {
    HelloWorld* main = layer();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GameEffect::getMap(main), nullptr);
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
