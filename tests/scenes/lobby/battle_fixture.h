// The main scene connected to a scripted server, for the message pump and the battle: the
// server's messages are sent on the wire, arrive in the client's inbox, and the pump takes
// them on its own 0.16 s ticks as the engine's clock is moved on. PumpTest starts in the lobby
// state set by hand; PlayedTest reaches each state as a player does.
#pragma once

#include "lobby_fixture.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ticks.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <cstdint>
#include <string>
#include <vector>

namespace battletest {

using engine::Ticks;
using lobbytest::bound;
using lobbytest::json;
using lobbytest::message;

// The pump's tick: every 0.16 s from the scene's start at engine time 0.
inline Ticks pumpTick() {
    return engine::toTicks(0.16);
}

inline Ticks ticks(double seconds) {
    return engine::toTicks(seconds);
}

// The first pump tick after the time: one that falls on it runs before that frame's steps.
inline Ticks pumpTickAfter(Ticks t) {
    return (t / pumpTick() + 1) * pumpTick();
}

// A unit entry of a battle start or a summon.
inline Json::Value unitEntry(int rank, int num, int tag, int tile, int hp, int faction,
                             int order = 5) {
    Json::Value unit(Json::objectValue);
    unit["rank"] = rank;
    unit["num"] = num;
    unit["tag"] = tag;
    unit["gid"] = tile;
    unit["hp_c"] = hp;
    unit["fac"] = faction;
    unit["order"] = order;
    return unit;
}

// An array of objects, each with the one integer member.
inline Json::Value listOf(const char* key, const std::vector<int>& values) {
    Json::Value list(Json::arrayValue);
    for (int v : values) {
        Json::Value element(Json::objectValue);
        element[key] = v;
        list.append(element);
    }
    return list;
}

// The scene, the server's connection to it and what the pump and the battle tests share; the
// fixtures below reach the lobby each in their own way.
class PumpScene : public lobbytest::SceneTest {
protected:
    static ClientLogic* logic() { return ClientLogic::getInstance(); }
    static Ticks now() { return engine::Director::getInstance()->getTicks(); }

    // The server sends the message; it is in the client's inbox when this returns.
    void arrive(const Json::Value& m) {
        const std::size_t queued = client().inbox.size() + 1;
        connection->send(m);
        ASSERT_TRUE(client().inbox.waitForSize(queued, bound)) << "not received";
    }

    // Frame by frame until the pump takes the inbox's next message: the time of the pump tick
    // that took it, or -1 when none did within the seconds.
    Ticks taken(double within = 10.0) {
        const std::size_t before = client().inbox.size();
        const Ticks until = now() + ticks(within);
        while (now() < until) {
            driver.step();
            if (client().inbox.size() < before) return now() / pumpTick() * pumpTick();
        }
        return -1;
    }

    // The message arrives and the pump handles it: the time of the tick that did.
    Ticks deliver(const Json::Value& m) {
        arrive(m);
        return taken();
    }

    // Moves the engine's clock on to exactly the time.
    void runTo(Ticks t) {
        while (now() < t) {
            const Ticks left = t - now();
            engine::Director::getInstance()->stepTicks(left < ticks(1.0 / 60) ? left
                                                                              : ticks(1.0 / 60));
        }
    }

    // messageBusy is still set just before the time and clear from it on.
    void expectReleasedAt(Ticks t) {
        runTo(t - 1);
        EXPECT_TRUE(logic()->messageBusy) << "released before " << engine::toSeconds(t) << " s";
        runTo(t);
        EXPECT_FALSE(logic()->messageBusy) << "not released at " << engine::toSeconds(t) << " s";
    }

    // The codes of the requests sent from now until the marker, treasure rolls left out.
    std::vector<std::string> sentCodes() {
        HelloWorld::sendRequest(layer(), message("marker"));
        std::vector<std::string> codes;
        for (;;) {
            const std::string code = nextRequest(*connection).get("code", "").asString();
            if (code == "marker" || code.empty()) return codes;
            codes.push_back(code);
        }
    }

    // Two units of faction 0 (a commander 100 and a troop 101) and an enemy troop 102 of
    // faction 1, on the fortress map.
    static Json::Value threeUnits() {
        Json::Value units(Json::arrayValue);
        units.append(unitEntry(0, 112, 100, 100, 30, 0));
        units.append(unitEntry(1, 3, 101, 101, 20, 0));
        units.append(unitEntry(1, 3, 102, 105, 20, 1));
        return units;
    }

    engine::Node* unit(int tag) const { return GameEffect::getSPbyTag(layer(), tag); }
    engine::Label* hpLabel(int tag) const {
        engine::Node* sprite = unit(tag);
        return sprite ? sprite->getChildByName<engine::Label>("hp") : nullptr;
    }
    bool shown(const std::string& path) const {
        engine::Node* node = driver.find(path);
        return node && node->isVisible();
    }
    std::string bannerText() const {
        engine::Node* label = driver.find("hint/hint");
        return label ? harness::labelOf(label) : std::string("(none)");
    }

    // ---- The player's way in -------------------------------------------------------------
    // "Log On", the server's greeting and "login_ok" through the pump, a room made in the
    // lobby's dialog with the faction picked, the battle the server starts in it, taps on the
    // battle map.

    // "Log On" as a player presses it, and the server's greeting through the pump: state 1,
    // "login" sent. False, with a failure, when no connection came.
    bool pressLogOn() {
        driver.press("panelControl/btnConnect");
        connection = server.accept(bound);
        if (!connection) {
            ADD_FAILURE() << "\"Log On\" made no connection";
            return false;
        }
        deliver(message("identify"));
        const Json::Value login = nextRequest(*connection);
        EXPECT_EQ(login.get("code", "").asString(), "login");
        return true;
    }
    // Logged on with the server's "login_ok": state 2.
    void logOnWith(const Json::Value& loginOk) {
        ASSERT_TRUE(pressLogOn());
        deliver(loginOk);
    }
    // "Log Off", and the connection closed after the "logout": state 0.
    void logOff() {
        driver.press("panelControl/btnList[Log Off]");
        EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "logout");
        ASSERT_TRUE(
            client().waitUntil([&] { return client().clientState == StateUnconnected; }, bound));
        ASSERT_TRUE(support::syncNetwork(bound));
        driver.step();
    }

    // The server answers a request the scene sent, through the pump.
    void answer(const char* request, const Json::Value& reply) {
        const Json::Value got = nextRequest(*connection);
        EXPECT_EQ(got.get("code", "").asString(), request);
        deliver(reply);
    }

    // A room made from the lobby on the pager's map, the faction picked: state 3.
    void createRoom(int faction) {
        driver.press("panelControl/btnCreate");
        driver.tap(lobbytest::factionCentre(faction));
        driver.press("btnCreate");
        answer("create_game", message("create_game_succeed"));
    }
    // Logged on to a lobby of the map, a room made with the faction, and the battle started
    // there as host: state 5, phase 0.
    Ticks startBattleAsHost(int faction, const Json::Value& units,
                            const std::string& map = "fortress") {
        // Without "data": the turn limit stays as the client holds it.
        Json::Value ok = json(R"({"code":"login_ok",
                                  "map_names":[{"map_display":"Battle","max_player_num":2}]})");
        ok["map_names"][0]["map_name"] = map;
        logOnWith(ok);
        createRoom(faction);
        return beginBattle("start_as_host", faction, units, map);
    }

    // A tap on the unit's sprite, or on the tile's centre, as the battle map stands now.
    void tapUnit(int tag) {
        engine::Node* sprite = unit(tag);
        ASSERT_NE(sprite, nullptr) << "no unit " << tag;
        driver.tap(GameEffect::getMap(layer())->convertToWorldSpace(sprite->getPosition()));
    }
    void tapTile(int tile) {
        engine::TileMap* map = GameEffect::getMap(layer());
        ASSERT_NE(map, nullptr);
        driver.tap(map->convertToWorldSpace(GameEffect::convertTileToPostion(map, tile)));
    }

    // The server starts the battle ("start_as_host" or "start_as_guest") with the faction, on the
    // map, with the units; the clock stands where the pump was released, a second on.
    Ticks beginBattle(const char* code, int faction, const Json::Value& units,
                      const std::string& map = "fortress") {
        Json::Value start = message(code);
        start["faction"] = faction;
        start["map_name"] = map;
        start["data"] = units;
        const Ticks at = deliver(start);
        runTo(at + ticks(1.0));
        return at;
    }

    std::shared_ptr<scripted::Connection> connection;
};

// In the lobby from the start: the state is set as the pump would set it, without the server's
// greeting and "login_ok".
class PumpTest : public PumpScene {
protected:
    void SetUp() override {
        boot();
        connection = logOn(StateLobby);
        Help::seedRand(7);
    }

    // A battle begun as host (state 5, phase 0 after its first second) or guest (state 6,
    // phase 7) on the map, with the units, its room state set by hand.
    Ticks startBattle(bool host, const Json::Value& units, const std::string& map = "fortress") {
        client().clientState = host ? StateHosting : StateJoining;
        return beginBattle(host ? "start_as_host" : "start_as_guest", 1, units, map);
    }
};

// Every state reached as a player reaches it, through the flows above.
class PlayedTest : public PumpScene {
protected:
    // The scene only: every connection is made by "Log On" and greeted through the pump.
    void SetUp() override {
        boot();
        Help::seedRand(7);
    }
};

} // namespace battletest
