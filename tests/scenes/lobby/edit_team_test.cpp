// Editing an army from the lobby: "Edit Team" pushes the army editor over the lobby, which stays
// connected but idle while covered, and "home" brings the lobby back as it was.
#include "support/played_test.h"

#include "scenes/editor/config_scene.h"

#include "client/setting_keys.h"
#include "engine/touch_dispatcher.h"
#include "net/network_loop.h"

#include <iterator>
#include <vector>

using namespace support;

namespace {

constexpr int kFaction = 1;
// Inside "Refresh" (centred at (720, 384), 144 x 48) and above the editor's "home", where the
// editor has nothing to touch.
const engine::Vec2 kRefreshSpot{760, 400};

class EditTeam : public PlayedTest {
protected:
    // Each case boots the scene itself.
    void SetUp() override {}
    // The troop types of the faction's first commander in the army text, as the editor loads
    // them. Loading replaces the working model: only for use outside the editor.
    static std::vector<int> firstSquad(const std::string& armyText) {
        ClientLogic* logic = ClientLogic::getInstance();
        const std::string kept = logic->factionsJson;
        logic->factionsJson = armyText;
        ClientLogic::convertToSTDUnit(kFaction);
        logic->factionsJson = kept;
        std::vector<int> types;
        if (logic->editCommanders.empty()) return types;
        const auto squad = logic->editTroops.equal_range(logic->editCommanders.begin()->first);
        for (auto troop = squad.first; troop != squad.second; ++troop)
            types.push_back(troop->second.at("num"));
        return types;
    }

    ConfigScene* editor() const {
        engine::Scene* scene = driver.runningScene();
        return scene ? dynamic_cast<ConfigScene*>(scene->getChildByName("layer")) : nullptr;
    }
};

TEST_F(EditTeam, TheEditorCoversTheConnectedLobbyAndHomeBringsItBack) {
    boot();
    auto connection = logOn();
    ASSERT_TRUE(connection);
    ClientLogic* logic = ClientLogic::getInstance();
    engine::Scene* lobbyScene = driver.runningScene();
    engine::RefPtr<HelloWorld> lobby(layer());
    chat_client* held = lobby->client();
    const std::vector<int> squadBefore = firstSquad(logic->factionsJson);
    // The spot is the lobby's "Refresh" while the lobby runs.
    driver.tap(kRefreshSpot);
    ASSERT_TRUE(connection->expect("get_game_list"));

    driver.press("panelControl/btnEdit");
    driver.tap(factionCentre(kFaction));
    driver.press("btnEditConfirm");
    driver.step();
    ASSERT_NE(editor(), nullptr) << "the editor is not the running scene";
    EXPECT_NE(driver.runningScene(), lobbyScene);
    EXPECT_TRUE(logic->editingArmy);
    EXPECT_EQ(logic->editFaction, kFaction);
    EXPECT_EQ(lobby->client(), held);
    EXPECT_FALSE(new_io_service.stopped());
    EXPECT_TRUE(t.joinable());

    // Covered, the lobby gets no ticks (the tick would take the count-down away) and no
    // touches; its connection still reads and writes.
    lobby->addChild(engine::Node::create(), 1, "textCountDown");
    ASSERT_EQ(engine::TouchDispatcher::getInstance()->widgetAt(kRefreshSpot), nullptr);
    driver.tap(kRefreshSpot);
    driver.runFor(2.5);
    EXPECT_NE(lobby->getChildByName("textCountDown"), nullptr) << "the lobby ticked";
    connection->send(message("while_editing"));
    ASSERT_TRUE(held->inbox.waitForSize(1, bound));
    HelloWorld::sendRequest(lobby.get(), message("marker"));
    EXPECT_TRUE(connection->expect("marker")) << "a touch reached the covered lobby";

    // One more troop of the first hireable type for the first commander, then save.
    const int slot = ConfigScene::rosterSlot(editor());
    const UnitProps& commander = logic->editCommanders.at(slot);
    std::vector<int> hireable;
    ClientLogic::getTroopList(commander.at("num"), commander.at("lv"), hireable);
    ASSERT_FALSE(hireable.empty());
    ClientLogic::set_G(1000000);
    driver.press("MercenaryList/#" + std::to_string(hireable.front()));
    driver.press("addMcn");
    std::vector<int> squadAfter = squadBefore;
    squadAfter.push_back(hireable.front());
    driver.press("save/save");
    driver.press("home/home");
    driver.press("questionDialog/dialogYes");
    driver.step();

    EXPECT_EQ(driver.runningScene(), lobbyScene);
    EXPECT_EQ(layer(), lobby.get());
    EXPECT_FALSE(logic->editingArmy);
    EXPECT_FALSE(logic->inputLocked);
    const std::string saved =
        engine::SettingsStore::getInstance()->getString(setting_key::kFactions);
    EXPECT_EQ(firstSquad(saved), squadAfter);

    // The same client, its unread text and its connection; the lobby ticks and hears again.
    EXPECT_EQ(lobby->client(), held);
    EXPECT_EQ(held->clientState, StateLobby);
    EXPECT_EQ(held->inbox.size(), 1u);
    EXPECT_FALSE(connection->peerClosed());
    expectNothingBefore(*connection, "the return sent something");
    driver.runFor(1.0);
    EXPECT_EQ(lobby->getChildByName("textCountDown"), nullptr) << "the lobby does not tick";
    driver.tap(kRefreshSpot);
    EXPECT_TRUE(connection->expect("get_game_list"));

    // A second visit opens the army as it was left.
    driver.press("panelControl/btnEdit");
    driver.tap(factionCentre(kFaction));
    driver.press("btnEditConfirm");
    driver.step();
    ASSERT_NE(editor(), nullptr);
    const auto squad = logic->editTroops.equal_range(ConfigScene::rosterSlot(editor()));
    EXPECT_EQ(static_cast<std::size_t>(std::distance(squad.first, squad.second)),
              squadAfter.size());
    driver.press("home/home");
    driver.press("questionDialog/dialogYes");
    driver.step();
    EXPECT_EQ(driver.runningScene(), lobbyScene);
    EXPECT_EQ(lobby->client(), held);
}

} // namespace
