// The demo's scene session: the real main scene, headless on the asset pack, played through the
// engine driver against the scripted game server on loopback. It stops, saying so, at the first
// step the scene does not answer; every wait is bounded.
#include "tools/demo/demo.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/settings_store.h"
#include "net/chat_client.h"
#include "scenes/lobby/app_delegate.h"
#include "scenes/lobby/hello_world.h"
#include "tools/harness/network_sync.h"
#include "tools/harness/engine_driver.h"
#include "tools/scripted_server/scripted_server.h"

#include <json/value.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Limit of each single wait, not of the whole session.
constexpr std::chrono::milliseconds bound{3000};

Json::Value message(const char* code) {
    Json::Value m(Json::objectValue);
    m["code"] = code;
    return m;
}

void say(const std::string& text) {
    std::printf("  %s\n", text.c_str());
}

// One scene session from launch to log off. The server, the driver and the application live as
// long as the object, and run() plays the steps in a fixed order, each one relying on the screen
// and connection state left by the step before.
class SceneSession {
public:
    // The server member already exists when this body runs, so its port is known. The address and
    // port must be in the store before "Log On" is pressed, as that is how the scene is pointed at
    // this server.
    SceneSession() {
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->setString(setting_key::kServerAddress, "127.0.0.1");
        store->setString(setting_key::kPort, std::to_string(server.port()));
    }

    // Returns false at the first step that goes unanswered; stop() or the helper that failed has
    // printed the reason by then. Presses and frames run through the driver, while waits on the
    // server side block this thread for at most the bound.
    bool run() {
        if (!driver.launch(app)) return stop("the application did not launch");
        driver.runFor(0.2);
        say("application launched; status line: \"" + status() + "\"");

        driver.press("panelControl/btnConnect");
        connection = server.accept(bound);
        if (!connection) return stop("the server saw no connection after \"Log On\"");
        say("\"Log On\" pressed; the server accepted the connection");

        if (!serverSays(message("identify"))) return false;
        // The null value in place of members asks for the code alone, whatever else the login
        // carries.
        auto login = connection->expect("login", Json::Value(), bound);
        if (!login) return stop("the scene sent no \"login\" after the greeting");
        say("scene sent " + oneLine(login.text));

        // The login answer offers one map, "duel". The later room listing names the same map, so
        // the two messages agree.
        Json::Value ok = message("login_ok");
        Json::Value map(Json::objectValue);
        map["map_name"] = "duel";
        map["map_display"] = "Duel";
        map["max_player_num"] = 2;
        ok["map_names"].append(map);
        ok["data"] = 30;
        if (!serverSays(ok)) return false;
        say("status line: \"" + status() + "\", state " + std::to_string(client().clientState));

        driver.press("panelControl/btnList[Refresh]");
        if (!connection->expect("get_game_list", Json::Value(), bound))
            return stop("\"Refresh\" sent no \"get_game_list\"");
        say("\"Refresh\" sent \"get_game_list\" with the four armies");
        Json::Value list = message("show_game_list");
        Json::Value room(Json::objectValue);
        room["user_id"] = "17";
        room["user_name"] = "Ortwin";
        room["win_num"] = 5;
        room["lose_num"] = 2;
        room["map_name"] = "duel";
        list["data"].append(room);
        if (!serverSays(list)) return false;
        // The room is looked up by the user name sent in the list, and a missing node is reported
        // without ending the session.
        say(std::string("game list shows ") +
            (driver.find("panelControl/svGameList/Ortwin") ? "Ortwin's room" : "no room"));

        driver.press("panelControl/btnCreate");
        // This tap goes to a screen point, (484, 376), and not to a node path, so a change in the
        // picker's layout can make it miss.
        driver.tap(380 + 104, 64 + 312); // the first faction of the picker
        driver.press("btnCreate");
        auto create = connection->expect("create_game", Json::Value(), bound);
        if (!create) return stop("\"Confirm\" sent no \"create_game\"");
        say("room requested on map \"" + create.message["map_name"].asString() + "\", faction " +
            std::to_string(create.message["faction"].asInt()) + "; state " +
            std::to_string(client().clientState));
        if (!serverSays(message("create_game_succeed"))) return false;

        driver.press("btnCancel");
        if (!connection->expect("close_game", Json::Value(), bound))
            return stop("\"Cancel\" sent no \"close_game\"");
        say("room left with \"close_game\"");
        if (!serverSays(message("kick"))) return false;
        say("after the server's answer: state " + std::to_string(client().clientState));

        // The battle reuses this driver, server and connection, so it needs the room above to be
        // closed and the lobby answered first.
        if (!playDemoBattle(driver, server, connection)) return false;

        driver.press("panelControl/btnList[Log Off]");
        if (!connection->expect("logout", Json::Value(), bound))
            return stop("\"Log Off\" sent no \"logout\"");
        connection->waitForPeerClose(bound);
        // The peer's close is seen at the server's socket, while the client's state changes on its
        // own side; both are awaited before the status line is read.
        client().waitUntil([this] { return client().clientState == StateUnconnected; }, bound);
        // The close hands "off line" over just after the state changes; the next frame shows it.
        harness::syncNetwork(bound);
        driver.step();
        say("\"Log Off\": \"logout\" sent, connection closed; status line: \"" + status() + "\"");
        return true;
    }

private:
    // Looked up afresh on each call, because the scene owns the layer. It has no null checks: call
    // it while the running scene's first child is a HelloWorld that holds a client.
    chat_client& client() const {
        auto layer = dynamic_cast<HelloWorld*>(driver.runningScene()->getChildren().front().get());
        return *layer->client();
    }
    std::string status() const {
        engine::Node* label = driver.find("panelControl/labelStatus");
        return label ? harness::labelOf(label) : std::string("(no lobby)");
    }
    static std::string oneLine(std::string text) {
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Returns false so that a failing step can print its reason and leave run() in one statement.
    bool stop(const std::string& why) {
        say("stopped: " + why);
        return false;
    }
    // The server sends the message; the scene's pump takes it on its next ticks.
    bool serverSays(const Json::Value& m) {
        const std::string code = m["code"].asString();
        connection->send(m);
        // Waiting for size 1 detects the new message because the inbox is expected to be empty
        // here: each earlier call ended by checking that the scene had emptied it.
        if (!client().inbox.waitForSize(1, bound))
            return stop("\"" + code + "\" never reached the client");
        // No frame runs during the wait above, so the message is still in the inbox at this point;
        // these frames let the scene take it.
        driver.runFor(0.5);
        if (client().inbox.size() != 0) return stop("the scene did not take \"" + code + "\"");
        say("server sent \"" + code + "\"; the scene took it");
        return true;
    }

    // Declaration order matters: the server is built first and destroyed after the driver and the
    // application, so it outlasts the client that talks to it.
    scripted::ScriptedServer server;
    harness::EngineDriver driver;
    AppDelegate app;
    std::shared_ptr<scripted::Connection> connection;
};

} // namespace

void printSceneSession() {
    std::printf("The main scene against the scripted server (headless):\n");
    SceneSession session;
    if (session.run()) std::printf("  session complete\n");
}
