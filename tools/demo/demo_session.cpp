// The demo's server session: the real client against the scripted game server on loopback.
#include "tools/demo/demo.h"

#include "engine/director.h"
#include "net/chat_client.h"
#include "net/network_loop.h"
#include "tools/harness/network_sync.h"
#include "tools/scripted_server/scripted_server.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr std::chrono::milliseconds bound{5000};

// The client hands this back to the status handler and never looks behind it.
HelloWorld* statusLine() {
    static char line;
    return reinterpret_cast<HelloWorld*>(&line);
}

void show(const char* who, const std::string& text) {
    const bool newline = !text.empty() && text.back() == '\n';
    std::printf("  %-18s %s%s", who, text.c_str(), newline ? "" : "\n");
}

// Bytes as a quoted line, the newline shown as \n.
std::string quoted(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

Json::Value message(const char* code) {
    Json::Value m(Json::objectValue);
    m["code"] = code;
    return m;
}

Json::Value loginOk() {
    Json::Value answer = message("login_ok");
    answer["data"] = 30;
    for (const char* name : {"plains", "ford"}) {
        Json::Value map(Json::objectValue);
        map["map_name"] = name;
        map["map_display"] = name;
        map["max_player_num"] = 2;
        answer["map_names"].append(map);
    }
    return answer;
}

// The next text from the server, as the message pump would take it.
bool receive(chat_client& client) {
    if (!client.inbox.waitForSize(1, bound)) {
        std::printf("  (nothing arrived)\n");
        return false;
    }
    show("server -> client:", client.inbox.front());
    client.inbox.pop();
    return true;
}

// Sends a request and waits until the server has read it whole.
bool request(chat_client& client, scripted::Connection& server, const Json::Value& m) {
    const std::string text = client.writer.write(m);
    client.write(text);
    show("client -> server:", text);
    const scripted::Expectation got = server.expect(m["code"].asString(), m, bound);
    if (!got) std::printf("  (%s)\n", got.why.c_str());
    return got.ok;
}

} // namespace

void printServerSession() {
    std::printf("\nServer session (scripted game server on loopback)\n");
    scripted::ScriptedServer server;
    chat_client client(new_io_service, "127.0.0.1", server.port(), statusLine());
    client.statusHandler = [](HelloWorld*, const std::string& text) { show("status line:", text); };

    std::printf("  Log On to 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
    client.do_connect();
    auto connection = server.accept(bound);
    if (!connection) {
        std::printf("  (the server saw no connection)\n");
        return;
    }
    connection->send(message("identify"));
    if (!receive(client)) return;
    client.clientState = StateConnected;

    Json::Value login = message("login");
    login["user_name"] = "demo";
    login["win_num"] = 0;
    login["lose_num"] = 0;
    if (!request(client, *connection, login)) return;
    show("on the wire:", quoted(connection->fragments().back()));
    connection->send(loginOk());
    if (!receive(client)) return;
    client.clientState = StateLobby;

    std::printf("  Log Off\n");
    client.closeAfterWrite = true;
    if (!request(client, *connection, message("logout"))) return;
    connection->waitForPeerClose(bound);
    client.waitUntil([&] { return client.clientState == StateUnconnected; }, bound);
    // The close hands its status text over just after the state changes, as a function queued
    // for the engine's thread: run it as a frame would.
    harness::syncNetwork(bound);
    engine::Director::getInstance()->runQueuedFunctions();
}
