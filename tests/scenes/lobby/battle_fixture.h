// The main scene logged on to a scripted server, for the message pump and the battle: the
// server's messages are sent on the wire, arrive in the client's inbox, and the pump takes
// them on its own 0.16 s ticks as the engine's clock is moved on.
#pragma once

#include "lobby_fixture.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ticks.h"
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

class PumpTest : public lobbytest::SceneTest {
protected:
    void SetUp() override {
        boot();
        connection = logOn(StateLobby);
        Help::seedRand(7);
    }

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

    // A battle begun as host (state 5, phase 0 after its first second) or guest (state 6,
    // phase 7) on the map, with the units; the clock stands where the pump was released.
    Ticks startBattle(bool host, const Json::Value& units, const std::string& map = "fortress") {
        client().clientState = host ? StateHosting : StateJoining;
        Json::Value start = message(host ? "start_as_host" : "start_as_guest");
        start["faction"] = 1;
        start["map_name"] = map;
        start["data"] = units;
        const Ticks at = deliver(start);
        runTo(at + ticks(1.0));
        return at;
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
        return label ? support::labelOf(label) : std::string("(none)");
    }

    std::shared_ptr<scripted::Connection> connection;
};

} // namespace battletest
