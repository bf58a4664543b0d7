// The main scene booted on the asset pack through the engine driver, its client pointed at a
// scripted server on loopback, with helpers to reach the lobby and to wait on the network.
#pragma once

#include "client/client_logic.h"
#include "engine/ads_agent.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "net/chat_client.h"
#include "present/game_effect.h"
#include "scenes/lobby/ads.h"
#include "scenes/lobby/hello_world.h"
#include "support/json_text.h"
#include "support/network_sync.h"
#include "tools/harness/client_state.h"
#include "tools/harness/engine_driver.h"
#include "tools/scripted_server/scripted_server.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace lobbytest {

constexpr std::chrono::milliseconds bound{10000};

// Where a faction's picture lies on screen in the picker at (380, 64).
inline engine::Vec2 factionCentre(int faction) {
    const engine::Vec2 centres[] = {{104, 312}, {312, 312}, {104, 104}, {312, 104}};
    return centres[faction] + engine::Vec2(380, 64);
}

using support::json;
using support::message;

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        EXPECT_TRUE(support::startFromQuietNetwork(bound));
        harness::rebuildClientState();
        Ads::purge();
        engine::AdsAgent::getInstance()->init({});
        engine::AdsAgent::getInstance()->loadAllPlugins();
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->setString("ServerAddress", "127.0.0.1");
        store->setString("Port", std::to_string(server.port()));
    }

    ~SceneTest() override {
        // The scene is dropped as when the army editor covers it: the process-wide network
        // loop must outlive every test of the binary. The layer destroys its client.
        ClientLogic::getInstance()->editingArmy = true;
        Ads::purge();
    }

    // Runs the scene and lets its eight sheet loads complete (one a frame).
    void boot(bool loadSheets = true) {
        driver.runScene(HelloWorld::createScene());
        if (loadSheets) driver.runFor(0.2);
    }

    HelloWorld* layer() const {
        engine::Scene* scene = driver.runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<HelloWorld*>(scene->getChildren().front().get());
    }
    chat_client& client() const { return *layer()->client(); }

    std::string status() const { return harness::labelOf(&driver.get("panelControl/labelStatus")); }

    // "Log On", the server's connection, and a state as the pump would set it.
    std::shared_ptr<scripted::Connection> logOn(int state = StateLobby) {
        driver.press("panelControl/btnConnect");
        auto connection = server.accept(bound);
        EXPECT_TRUE(connection) << "the server saw no connection";
        if (!connection) return connection;
        // A greeting read back means the client's side of the connection is open too.
        connection->send(message("identify"));
        EXPECT_TRUE(client().inbox.waitForSize(1, bound));
        client().inbox.pop();
        client().clientState = state;
        return connection;
    }

    int soundCount(int id) const {
        const std::vector<std::string> played = driver.playedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), GameEffect::getSound(id)));
    }

    // The next request the scene sent, past the ticker's treasure rolls (its text in `text`);
    // a null value when none comes in time.
    static Json::Value nextRequest(scripted::Connection& connection, std::string* text = nullptr) {
        for (;;) {
            scripted::Expectation next = connection.expect("", Json::Value(), bound);
            if (next.text.empty()) return Json::Value();
            const Json::Value& got = next.message;
            if (got.isObject() && got.get("code", "").asString() == "get_treasure") continue;
            if (text) *text = next.text;
            return got;
        }
    }

    // Sends a marker and expects it next: whatever the scene sent before it came first.
    void expectNothingBefore(scripted::Connection& connection, const char* what) {
        HelloWorld::sendRequest(layer(), message("marker"));
        const Json::Value got = nextRequest(connection);
        EXPECT_TRUE(got.isObject() && got.get("code", "").asString() == "marker")
            << what << ": " << got.toStyledString();
    }

    scripted::ScriptedServer server;
    harness::EngineDriver driver;
};

} // namespace lobbytest
