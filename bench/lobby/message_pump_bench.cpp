// The engine thread's cost of one server message: from the message pump taking the text off the
// client's inbox to the last change its handler makes to the scene, on the main scene booted on
// the asset pack. The realistic cases are the largest messages a real server sends (a start
// with 40 units, a move range over a whole 24 x 30 map, an area cast, a status update of every
// unit, the lobby's lists); goal 1 ms each, a third of a phone frame on a phone three times
// slower. The hostile cases fill one message up to the text cap with the array a
// handler walks; goal 50 ms each. Each figure includes the pump's parse of the text and the
// release of the parsed message; the counter parse_ms shows what those alone take.
#include "bench/goal_report.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "net/chat_client.h"
#include "net/text_joiner.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"
#include "scenes/lobby/hello_world.h"
#include "support/json_text.h"
#include "tools/harness/engine_driver.h"

#include <json/value.h>
#include <json/writer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using support::message;

// Just under the size a received text may have.
constexpr std::size_t kCapBytes = TextJoiner::kMaxTextBytes - 4096;
// Tiles are numbered 1 to 720, so builders that must stay on the map write 1 + n % kTiles.
// kMapWidth is also the step from a tile to the one a row below.
constexpr int kMapWidth = 24, kMapHeight = 30, kTiles = kMapWidth * kMapHeight;
// unitEntry numbers its tags up from GameEffect::kFirstUnitTag, while the other builders write 100
// + i % kUnits. The two starts have to agree for a message to name units that the start message
// created.
constexpr int kUnits = 40;
constexpr double kRealisticGoalMs = 1.0;
constexpr double kHostileGoalMs = 50.0;

// FastWriter puts everything on one line and ends it with a newline. filled counts on that one
// extra character per element.
std::string textOf(const Json::Value& message) {
    Json::FastWriter writer;
    return writer.write(message);
}

// The message with elements appended to its array member until its text reaches the cap.
Json::Value filled(Json::Value m, const char* key, const std::function<Json::Value(int)>& make) {
    // Whatever the member held before is replaced by an empty array, so the elements counted below
    // are the only ones in it.
    Json::Value& list = m[key] = Json::Value(Json::arrayValue);
    // The size is kept as a running sum, since writing the whole message again for each element
    // would take quadratic time. The sum comes out one byte high because the first element has no
    // comma: two elements {"gid":1} and {"gid":2} add 19 characters to the text and 20 to the sum.
    std::size_t size = textOf(m).size();
    for (int i = 0;; ++i) {
        Json::Value element = make(i);
        const std::size_t more = textOf(element).size(); // with its newline, as for the comma
        // The test comes before the append, so the element that would pass the cap is dropped and
        // the text stays within it. The loop is sure to end, as even an empty element adds to the
        // size.
        if (size + more > kCapBytes) return m;
        size += more;
        list.append(std::move(element));
    }
}

Json::Value ints(std::initializer_list<std::pair<const char*, int>> members) {
    Json::Value e(Json::objectValue);
    for (const auto& [key, value] : members) e[key] = value;
    return e;
}

// Every eighth unit has rank 0 and a num from 100 up: i = 8 gives rank 0 and num 108, i = 9 gives
// rank 1 and num 9. As 17 and 720 share no factor, 720 units in a row stand on 720 different
// tiles, and the next one starts over: i = 0 and i = 720 are both on tile 1.
Json::Value unitEntry(int i) {
    return ints({{"rank", i % 8 == 0 ? 0 : 1},
                 {"num", i % 8 == 0 ? 100 + i % 115 : i % 60},
                 {"tag", GameEffect::kFirstUnitTag + i},
                 {"gid", 1 + (i * 17) % kTiles},
                 {"hp_c", 30},
                 {"fac", i % 2},
                 {"order", 5}});
}

Json::Value mapEntry(int i) {
    Json::Value map(Json::objectValue);
    const char* names[] = {"fortress", "plains", "duel"};
    map["map_name"] = names[i % 3];
    map["map_display"] = std::string("Map ") + std::to_string(i);
    map["max_player_num"] = 2 + i % 3;
    return map;
}

// The factions array lists the three of the four that the room's own fac leaves over: room 5 has
// fac 1 and lists 0, 2 and 3.
Json::Value roomEntry(int i, const char* map) {
    Json::Value room(Json::objectValue);
    room["user_id"] = "room" + std::to_string(i);
    room["user_name"] = "player" + std::to_string(i);
    room["win_num"] = i % 50;
    room["lose_num"] = i % 30;
    room["fac"] = i % 4;
    room["map_name"] = map;
    Json::Value factions(Json::arrayValue);
    for (int f = 0; f < 4; ++f)
        if (f != i % 4) factions.append(ints({{"faction", f}}));
    room["factions"] = factions;
    return room;
}

// Tags wrap after 40 entries, so a longer list comes back to the same units. Since 40 is even, fac
// still matches what unitEntry gave that unit: entry 41 is tag 101 with fac 1, like unit 1.
Json::Value statusEntry(int i) {
    return ints({{"tag", 100 + i % kUnits},
                 {"fac", i % 2},
                 {"act", 0},
                 {"hp_c", 20},
                 {"mp_c", 3},
                 {"Sleep", 1},
                 {"Bless", 2}});
}

Json::Value spellResult(int i) {
    return ints({{"tag", 100 + i % kUnits}, {"hp_c", 12}, {"num", i % 60}, {"rank", 1}});
}

// ---- The main scene and the states a message is taken in -----------------------------------

class Stage {
public:
    Stage() {
        // Both settings are stored before the scene is created, so that creating it already finds
        // the loopback host and port 1.
        engine::SettingsStore::getInstance()->setString(setting_key::kServerAddress, "127.0.0.1");
        engine::SettingsStore::getInstance()->setString(setting_key::kPort, "1");
        driver_.runScene(HelloWorld::createScene());
        driver_.runFor(0.2); // the sprite sheets
        // The layer has to be the scene's first child and a HelloWorld. Otherwise the cast gives
        // null, and the client() call below would go through it.
        layer_ = dynamic_cast<HelloWorld*>(driver_.runningScene()->getChildren().front().get());
        // The lobby as after log-on, with a realistic map list.
        client().clientState = StateConnected;
        pump(realisticLogOn());
    }

    chat_client& client() { return *layer_->client(); }
    HelloWorld* layer() { return layer_; }

    // The pump takes the text and its handler runs; the seconds that took. The client never
    // connects, so no network thread touches its inbox.
    double pump(const std::string& text) {
        // The release and the append are done before the clock starts, so the figure holds
        // execute_proc alone. That is called directly and not through a frame, which leaves out
        // the stepping of actions the handler starts.
        ClientLogic::releasePump();
        client().inbox.append(text);
        const auto start = Clock::now();
        layer_->execute_proc(0);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Static because cases() uses it too, and must not need a Stage for that. Appending to a
    // member that does not exist yet makes it an array, which the message builders below rely on
    // as well.
    static Json::Value realisticLogOn() {
        Json::Value m = message("login_ok");
        m["data"] = 60;
        for (int i = 0; i < 20; ++i) m["map_names"].append(mapEntry(i));
        return m;
    }
    // The text is written before the timed overload is entered, so writing it is not part of the
    // result.
    double pump(const Json::Value& m) { return pump(textOf(m)); }

    // Like connected and hosting, this clears away any battle first and sets the client state
    // last, so a case may follow any other.
    void inLobby() {
        leaveBattle();
        client().clientState = StateLobby;
    }
    void connected() {
        leaveBattle();
        client().clientState = StateConnected;
    }
    void hosting() {
        leaveBattle();
        client().clientState = StateHosting;
    }

    // A fresh battle as host on the 24 x 30 map with 40 units, taken in its own turn.
    void inBattle() {
        // The start message is taken in the hosting state, the same one its own case is measured
        // in.
        hosting();
        Json::Value start = message("start_as_host");
        start["faction"] = 0;
        start["map_name"] = "fortress";
        for (int i = 0; i < kUnits; ++i) start["data"].append(unitEntry(i));
        pump(start);
        ClientLogic* logic = ClientLogic::getInstance();
        ClientLogic::releasePump();
        // Phase and faction are set after the start has been handled, so these values hold
        // whatever the handler left. Faction 0 owns the units with an even index, among them tag
        // 100, which moveRange names.
        logic->battlePhase = PhaseAwaitUnitInfo;
        logic->ownFaction = 0;
        // The turn banner and the start's pause are over.
        driver_.runningScene()->stopAllActions();
        layer_->stopAllActions();
    }

private:
    // Runs before each prepared state, also when no battle has begun, as for the first log-on
    // case.
    void leaveBattle() {
        HelloWorld::takeDownBattle(layer_);
        driver_.runningScene()->stopAllActions();
        layer_->stopAllActions();
        ClientLogic::releasePump();
    }

    harness::EngineDriver driver_;
    // Not owned: it points into the scene that driver_ runs, so that scene must stay the running
    // one for as long as the stage is used.
    HelloWorld* layer_ = nullptr;
};

// Built on first use, which is inside the first case that runs and before its clock starts. All
// cases share this one stage, so prepare has to undo what the previous message did.
Stage& stage() {
    static Stage s;
    return s;
}

// ---- The cases ----------------------------------------------------------------------------

enum class Where { Connected, Lobby, Hosting, Battle };

struct Case {
    std::string name;
    Where where;
    // Called when the benchmark runs and not when it is registered, so a case the command line
    // leaves out never builds its message.
    std::function<Json::Value()> make;
    bool hostile;
};

// The fields describe the unit that unitEntry(0) makes: tag 100 on tile 1, rank 0, num 100, 30 hp.
// fill gets the message by value and returns it completed; the hostile cases pass one that returns
// it unchanged and let filled add the array.
Json::Value moveRange(const std::function<Json::Value(Json::Value)>& fill) {
    Json::Value m = message("show_mv_rng");
    m["tag"] = 100;
    m["fac"] = 0;
    m["rank"] = 0;
    m["num"] = 100;
    m["gid"] = 1;
    m["order"] = 3;
    m["rng_c"] = 3;
    m["hp_c"] = 30;
    m["magic_num"] = Json::Value(Json::arrayValue);
    for (int spell : {1, 9, 20}) m["magic_num"].append(ints({{"magic_num", spell}}));
    return fill(m);
}

std::vector<Case> cases() {
    std::vector<Case> all;
    // The largest messages of a real battle and lobby.
    all.push_back({"start with 40 units", Where::Hosting,
                   [] {
                       Json::Value m = message("start_as_host");
                       m["faction"] = 0;
                       m["map_name"] = "fortress";
                       for (int i = 0; i < kUnits; ++i) m["data"].append(unitEntry(i));
                       return m;
                   },
                   false});
    all.push_back({"move range over the whole map", Where::Battle,
                   [] {
                       return moveRange([](Json::Value m) {
                           for (int t = 1; t <= kTiles; ++t) m["data"].append(ints({{"gid", t}}));
                           for (int i = 8; i < 80; i += 8)
                               m["team_members"].append(ints({{"tag", 100 + i}}));
                           return m;
                       });
                   },
                   false});
    all.push_back({"area cast on 30 tiles and 12 units", Where::Battle,
                   [] {
                       Json::Value m = message("cast_magic");
                       m["magic_num"] = 20;
                       m["move_to"] = 1;
                       m["target"] = 200;
                       // A block 6 tiles wide and 5 rows high: t = 0 to 5 gives tiles 180 to 185,
                       // t = 6 goes down a row to 204, and t = 29 ends at 281.
                       for (int t = 0; t < 30; ++t)
                           m["targets"].append(ints({{"gid", 180 + t % 6 + (t / 6) * kMapWidth}}));
                       for (int i = 0; i < 12; ++i) m["data"].append(spellResult(i));
                       return m;
                   },
                   false});
    all.push_back({"status update of all 40 units", Where::Battle,
                   [] {
                       Json::Value m = message("update_status");
                       m["faction"] = 0;
                       for (int i = 0; i < kUnits; ++i) m["data"].append(statusEntry(i));
                       return m;
                   },
                   false});
    all.push_back({"summon of 6 units", Where::Battle,
                   [] {
                       Json::Value m = message("cast_summon");
                       // Indices from 200 keep both tags and tiles apart from the 40 units already
                       // there: the six stand on tiles 521, 538 and so on up to 606.
                       for (int i = 0; i < 6; ++i) m["data"].append(unitEntry(200 + i));
                       return m;
                   },
                   false});
    all.push_back(
        {"log-on with 20 maps", Where::Connected, [] { return Stage::realisticLogOn(); }, false});
    all.push_back({"game list of 50 rooms, 17 on the map", Where::Lobby,
                   [] {
                       Json::Value m = message("show_game_list");
                       const char* maps[] = {"fortress", "plains", "duel"};
                       // Rooms 0, 3 and so on up to 48 are on the first map, which makes the 17 in
                       // the name.
                       for (int i = 0; i < 50; ++i) m["data"].append(roomEntry(i, maps[i % 3]));
                       return m;
                   },
                   false});

    // One array filled up to the text cap.
    auto hostile = [&all](const std::string& name, Where where, const char* code, const char* key,
                          std::function<Json::Value(int)> make,
                          std::function<void(Json::Value&)> more = nullptr) {
        // The maker outlives this call, so it captures by value; code and key are pointers, which
        // is fine as long as callers pass string literals. more runs before filled, so that the
        // members it sets count towards the cap.
        all.push_back({name, where,
                       [code, key, make, more] {
                           Json::Value m = message(code);
                           if (more) more(m);
                           return filled(m, key, make);
                       },
                       true});
    };
    // A cast from tile 1 at tile 200.
    auto castOf = [](int spell) {
        // spell is captured by value because the returned function is called long after castOf has
        // ended.
        return [spell](Json::Value& m) {
            m["magic_num"] = spell;
            m["move_to"] = 1;
            m["target"] = 200;
        };
    };
    hostile("log-on, maps to the cap", Where::Connected, "login_ok", "map_names", mapEntry,
            [](Json::Value& m) { m["data"] = 60; });
    // Each room is on the same map here, where the realistic list spreads its rooms over three.
    hostile("game list, rooms of the map to the cap", Where::Lobby, "show_game_list", "data",
            [](int i) { return roomEntry(i, "fortress"); });
    // Tags keep rising while tiles repeat after 720 units, so a long enough list puts several
    // units on one tile.
    hostile("start, units to the cap", Where::Hosting, "start_as_host", "data", unitEntry,
            [](Json::Value& m) {
                m["faction"] = 0;
                m["map_name"] = "fortress";
            });
    // Starting at 1000 avoids the tags in play but not their tiles: i = 440 gives index 1440,
    // which is tile 1, where the first unit stands.
    hostile("summon, units to the cap", Where::Battle, "cast_summon", "data",
            [](int i) { return unitEntry(1000 + i); });
    // Tile numbers are not wrapped, so past 720 elements the handler also meets tiles beyond the
    // map. The last argument replaces the whole message, which works because moveRange builds one
    // with the same code.
    hostile(
        "move range, tiles to the cap", Where::Battle, "show_mv_rng", "data",
        [](int i) {
            return ints({{"gid", 1 + i}});
        },
        [](Json::Value& m) { m = moveRange([](Json::Value v) { return v; }); });
    hostile(
        "move range, squad to the cap", Where::Battle, "show_mv_rng", "team_members",
        [](int i) {
            return ints({{"tag", 100 + i}});
        },
        [](Json::Value& m) { m = moveRange([](Json::Value v) { return v; }); });
    hostile("attack range, tiles to the cap", Where::Battle, "show_at_rng", "data", [](int i) {
        return ints({{"gid", 1 + i}});
    });
    // Wrapped, unlike the ranges above: each target is on the map, and a long list names the same
    // tile again.
    hostile("treasure, tiles to the cap", Where::Battle, "show_treasure", "data", [](int i) {
        return ints({{"target", 1 + i % kTiles}});
    });
    hostile(
        "order switch, units to the cap", Where::Battle, "switch_order", "data",
        [](int i) {
            return ints({{"tag", 100 + i % kUnits}});
        },
        [](Json::Value& m) { m["order"] = 2; });
    hostile("status update, units to the cap", Where::Battle, "update_status", "data", statusEntry,
            [](Json::Value& m) { m["faction"] = 0; });
    hostile("cast, results to the cap", Where::Battle, "cast_magic", "data", spellResult,
            castOf(20));
    hostile(
        "cast, target tiles to the cap", Where::Battle, "cast_magic", "targets",
        [](int i) {
            return ints({{"gid", 1 + i}});
        },
        castOf(20));
    hostile(
        "cast, hollows to the cap", Where::Battle, "cast_magic", "hollows",
        [](int i) {
            return ints({{"gid", 1 + i % kTiles}, {"terr", 10}});
        },
        castOf(28));
    // Tags wrap at 40 and tiles at 720, so a unit is sent somewhere else on each round: tag 100
    // goes to tiles 1, 41, 81 and so on, and to tile 1 again at i = 720.
    hostile("teleport, units to the cap", Where::Battle, "cast_tel", "data", [](int i) {
        return ints({{"tag", 100 + i % kUnits}, {"move_to", 1 + i % kTiles}, {"rank", 1}});
    });
    hostile("dive, units to the cap", Where::Battle, "cast_dive", "data", [](int i) {
        return ints({{"tag", 100 + i % kUnits}, {"move_to", 1 + i % kTiles}, {"rank", 1}});
    });
    hostile("spell list, spells to the cap", Where::Battle, "show_mac_list", "data", [](int i) {
        return ints({{"magic_num", i % 36}});
    });
    // The same span of num, 100 to 214, that unitEntry gives its units of rank 0.
    hostile("class choices to the cap", Where::Battle, "select_pro", "data", [](int i) {
        return ints({{"num", 100 + i % 115}});
    });
    return all;
}

// Needed before every message and not once per case, since handling one changes the scene and the
// client state. For a battle this includes pumping a full start message, all of it outside the
// measured time.
void prepare(Where where) {
    switch (where) {
    case Where::Connected:
        return stage().connected();
    case Where::Lobby:
        return stage().inLobby();
    case Where::Hosting:
        return stage().hosting();
    case Where::Battle:
        return stage().inBattle();
    }
}

// What reading the text alone takes: the pump's parse and the parsed message's release.
double parseAlone(const std::string& text) {
    const auto start = Clock::now();
    {
        // The inner block destroys the parsed value before the clock is read again, so its release
        // is counted.
        Json::Value parsed;
        GameLogic::toJsonValue(text, parsed);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PumpOneMessage(benchmark::State& state, const Case& c) {
    // Built once and reused by each iteration, so all of them pump the same text.
    const std::string text = textOf(c.make());
    double seconds = 0, parsing = 0;
    for (auto _ : state) {
        prepare(c.where);
        const double took = stage().pump(text);
        seconds += took;
        // With manual time the library counts only what is reported here, so the preparation above
        // and the separate parse below stay out of the result.
        state.SetIterationTime(took);
        parsing += parseAlone(text);
    }
    // The counters are plain values, so the mean is worked out here: 0.06 s over 50 iterations
    // gives 1.2 ms, which is beyond a goal of 1.
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = 1000.0 * seconds / n;
    state.counters["parse_ms"] = 1000.0 * parsing / n;
    state.counters["kB"] = static_cast<double>(text.size()) / 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<benchgoal::Goal> goals;
    // The list lives only until this loop ends, while the benchmarks run after it. Registering
    // copies the case, so nothing refers back to the list.
    for (const Case& c : cases()) {
        auto* bench = benchmark::RegisterBenchmark(c.name.c_str(), PumpOneMessage, c);
        // The fixed iteration count becomes part of the benchmark's name, so it must be the same
        // number as in the goal's name below.
        bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(c.hostile ? 5 : 50);
        const double goal = c.hostile ? kHostileGoalMs : kRealisticGoalMs;
        // The name has to be exactly the one the library reports, such as "summon of 6
        // units/iterations:50/manual_time". A goal whose name matches no run is skipped without a
        // message and cannot fail. Goal and limit are equal, so any figure above the goal counts
        // as a miss.
        goals.push_back(benchgoal::counter(
            c.name, c.name + "/iterations:" + (c.hostile ? "5" : "50") + "/manual_time", "ms", "ms",
            goal, goal));
    }
    return benchgoal::runAndReport(argc, argv, goals);
}
