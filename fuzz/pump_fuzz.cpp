// The message pump under a hostile server: sequences of server texts, made of the dispatch
// table's codes with random members and values, go through the client's inbox into the main
// scene, in each connection state, while the engine's clock runs frame by frame.
//
// The input's first byte chooses the state the scene is put in and, for a battle, the map:
// states 0 to 4 are set directly on a client connected to a loopback server; for 5 and 6 the
// state before is set and a battle start on that map comes first. The rest is a list of steps:
// a message, a raw text, a wait, or the connection dropping. After each frame it is checked
// that the connection state is one of 0 to 6, and that the pump, once it has taken a message,
// is free again within the longest hold any message may ask for (longestHold). Each input runs
// on a scene of its own, a bounded span of engine time, and leaves nothing behind.
#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/ads_agent.h"
#include "engine/animation_cache.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ticks.h"
#include "engine/touch_dispatcher.h"
#include "net/chat_client.h"
#include "present/game_effect.h"
#include "rules/help.h"
#include "scenes/lobby/ads.h"
#include "scenes/lobby/hello_world.h"
#include "tools/harness/client_state.h"
#include "tools/harness/temp_folder.h"
#include "tools/scripted_server/scripted_server.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Ticks;

constexpr std::chrono::milliseconds kNetworkBound{10000};
constexpr std::size_t kMostSteps = 24;
constexpr int kMostWaitFrames = 120;
constexpr int kMostUnits = 8;
constexpr int kMostMembers = 8;
constexpr int kMostElements = 6;
constexpr int kDeepest = 3;

// The codes the pump handles ("identify" and those of its dispatch table), then one that no row
// names.
const char* const kCodes[] = {
    "identify",
    "login_ok",
    "show_game_list",
    "show_treasure",
    "show_tip",
    "kick",
    "create_game_succeed",
    "create_game_failed",
    "join_game_succeed",
    "join_game_failed",
    "recive_msg",
    "start_as_host",
    "start_as_guest",
    "show_mv_rng",
    "show_at_rng",
    "show_mac_list",
    "show_mac_rng",
    "show_tel_rng",
    "switch_order",
    "cast_summon",
    "move_sprite",
    "fight_enemy",
    "cast_tel",
    "cast_dive",
    "cast_magic",
    "select_pro",
    "change_pro",
    "update_status",
    "end_turn",
    "start_turn",
    "victory",
    "fail",
    "no_such_code",
};

// Every member a handler reads, at the top of a message or in its elements.
const char* const kMembers[] = {
    "data",         "map_names", "map_name",  "map_display", "max_player_num",
    "user_id",      "user_name", "factions",  "win_num",     "lose_num",
    "faction",      "target",    "tag",       "gid",         "move_to",
    "len1",         "len2",      "mid",       "self",        "opnt",
    "odam",         "dam",       "superA",    "superC",      "hp",
    "hp_c",         "mp_c",      "wp",        "ar",          "om",
    "num",          "rank",      "fac",       "order",       "act",
    "team_members", "magic_num", "magic_rng", "targets",     "hollows",
    "terr",         "role",      "ctg",       "lv",          "mp",
    "a_c",          "d_c",       "at_c",      "df_c",        "mm_c",
    "mv_c",         "rng_c",     "fr_c",      "cr_c",        "lr_c",
    "wr_c",         "hr_c",      "Restraint", "Sleep",       "Mute",
    "Blind",        "Confuse",   "Seduce",    "Beatitude",   "Bless",
    "Incite",       "Encourage", "StoneSkin", "code",
};

// Numbers that mean something to a handler: spell, weapon, terrain and class ids, tags of the
// units a battle start makes, tiles at the edges of the maps, and the ends of the range.
const int kNumbers[] = {0,   1,   -1, 2,  3,   5,   6,   7,    9,       11,      17,         19,
                        24,  28,  29, 35, 36,  37,  99,  100,  101,     102,     103,        104,
                        107, 150, 96, 97, 560, 720, 721, 4800, INT_MAX, INT_MIN, INT_MAX - 1};

const char* const kTexts[] = {"",  "duel", "fortress", "plains", "nowhere", "../map/duel",
                              "G", "WP",   "AR",       "OM",     "M",       "U",
                              "E", "/",    "..",       "a\\b"};

// Map choices of a battle start: the asset pack's three and one the client lacks.
const char* const kMaps[] = {"duel", "fortress", "plains", "nowhere"};

template <class T, std::size_t N> const T& pick(FuzzedDataProvider& in, const T (&table)[N]) {
    return table[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

int number(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return pick(in, kNumbers);
    case 1:
        return in.ConsumeIntegralInRange(0, 800); // a tile of one of the maps, or beyond
    case 2:
        return in.ConsumeIntegralInRange(-8, 8);
    default:
        return in.ConsumeIntegral<int>();
    }
}

Json::Value value(FuzzedDataProvider& in, int depth);

Json::Value object(FuzzedDataProvider& in, int depth) {
    Json::Value result(Json::objectValue);
    const int members = in.ConsumeIntegralInRange(0, kMostMembers);
    for (int i = 0; i < members; ++i) {
        const char* name = pick(in, kMembers);
        result[name] = value(in, depth + 1);
    }
    return result;
}

Json::Value value(FuzzedDataProvider& in, int depth) {
    const int kinds = depth < kDeepest ? 9 : 6;
    switch (in.ConsumeIntegralInRange(0, kinds - 1)) {
    case 0:
        return Json::Value();
    case 1:
        return in.ConsumeBool();
    case 2:
        return in.ConsumeFloatingPoint<double>();
    case 3:
        return pick(in, kTexts);
    case 4:
        return in.ConsumeRandomLengthString(16);
    case 5:
    case 6:
        return number(in);
    case 7: {
        Json::Value list(Json::arrayValue);
        const int elements = in.ConsumeIntegralInRange(0, kMostElements);
        for (int i = 0; i < elements; ++i) list.append(object(in, depth + 1));
        return list;
    }
    default:
        return object(in, depth);
    }
}

// The battle start that puts a scene into state 5 or 6: units tagged from the first unit tag up on
// the first tiles, which every map of the pack has.
Json::Value battleStart(FuzzedDataProvider& in, bool host, const char* map) {
    Json::Value start(Json::objectValue);
    start["code"] = host ? "start_as_host" : "start_as_guest";
    start["map_name"] = map;
    start["faction"] = in.ConsumeIntegralInRange(-1, 4);
    Json::Value& units = start["data"] = Json::Value(Json::arrayValue);
    const int count = in.ConsumeIntegralInRange(0, kMostUnits);
    for (int i = 0; i < count; ++i) {
        Json::Value unit(Json::objectValue);
        unit["tag"] = GameEffect::kFirstUnitTag + i;
        unit["rank"] = in.ConsumeIntegralInRange(0, 2);
        unit["num"] = in.ConsumeIntegralInRange(-1, 40);
        unit["gid"] = in.ConsumeIntegralInRange(1, 96);
        unit["hp_c"] = number(in);
        unit["fac"] = in.ConsumeIntegralInRange(0, 1);
        unit["order"] = in.ConsumeIntegralInRange(0, 6);
        units.append(unit);
    }
    return start;
}

Json::Value serverMessage(FuzzedDataProvider& in) {
    Json::Value message = object(in, 0);
    message["code"] = pick(in, kCodes);
    return message;
}

// The longest one message may hold the pump, in seconds, with a battle map of w x h tiles
// (0 x 0 without one), from the timings of what the messages start:
//  - a walk: two legs of at most w x h tiles each, 0.02 s a tile;
//  - a fight: 0.48 s, the cursor's travel at 0.04 s a tile, 0.95 s;
//  - a cast: 0.48 s, the cursor's travel, the longest waits of a spell (3.36 s and 1.5 s), and
//    1.12 s when someone died;
//  - a teleport: a scroll of less than 0.3 s, then 0.96 s (a dive: 0.72 s);
//  - the game-over banner 4.8 s, the turn banner 1.6 s, a tip 1.12 s, a battle start 1.0 s,
//    a summon 0.6 s; everything else frees the pump at once.
// A cursor travels at most the map's diagonal with a row and a column to spare, as tile 0 (no
// tile) lies just off the map.
double longestHold(int w, int h) {
    const double tiles = static_cast<double>(w) * h;
    const double travel = 0.04 * std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h);
    const double walk = 2 * tiles * 0.02;
    const double fight = 0.48 + travel + 0.95;
    const double cast = 0.48 + travel + 3.36 + 1.5 + 1.12;
    const double teleport = 0.3 + 0.96;
    return std::max({walk, fight, cast, teleport, 4.8, 1.6, 1.12, 1.0, 0.6});
}

// Frames by which a release may come late: the message is taken inside a frame, and every
// duration rounds to the engine's ticks.
constexpr int kSlackFrames = 2;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "pump_fuzz: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

// ---- The engine, booted as the platform would, on the asset pack ---------------------------

struct SettingsFolder {
    SettingsFolder() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(VARNHOLD_ASSET_DIR);
        files->setWritablePath(folder.path() + "/");
    }
    // Empty again, as on a first start.
    void empty() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder.path(), ec))
            fs::remove_all(entry, ec);
        engine::SettingsStore::getInstance()->reload();
    }
    harness::TempFolder folder;
};

// The services a scene leaves records in, as at start-up. The sprite sheets, the text
// dictionary and the pictures stay loaded from the first input on: the assets do not change.
void resetServices() {
    // The ads wrapper holds the agent's plug-in.
    Ads::purge();
    engine::AdsAgent::getInstance()->reset();
    engine::AdsAgent::getInstance()->init({});
    engine::AdsAgent::getInstance()->loadAllPlugins();
    engine::AudioEngine::getInstance()->reset();
    engine::Device::clearVibrations();
    engine::TouchDispatcher::getInstance()->reset();
    // The first request of an animation fixes its frames.
    engine::AnimationCache::getInstance()->clear();
}

// ---- One input: the scene, its connection, the steps and the checks ------------------------

class PumpRun {
public:
    explicit PumpRun(const SettingsFolder& settings) {
        settings.empty();
        harness::rebuildClientState();
        resetServices();
        Help::seedRand(1);
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->setString(setting_key::kServerAddress, "127.0.0.1");
        store->setString(setting_key::kPort, std::to_string(server_.port()));

        scene_ = HelloWorld::createScene();
        layer_ = dynamic_cast<HelloWorld*>(scene_->getChildren().front().get());
        if (!layer_ || !layer_->client()) fail("the main scene has no layer or no client");
        // Counts the connection's ends as the status line is told of them: a drop right after
        // the server accepted may still find the connect completing, and fail it.
        chat_client::StatusHandler show = client().statusHandler;
        client().statusHandler = [this, show](HelloWorld* layer, const std::string& text) {
            if (text == "off line" || text == "connect_failed") ++ends_;
            if (show) show(layer, text);
        };
        // In place of the empty scene the input before left, at the end of a frame.
        Director* director = Director::getInstance();
        director->runWithScene(scene_);
        for (int i = 0; i < 2 && !running(); ++i) director->step();
        if (!running()) fail("the main scene did not start");
        // On the first input the eight sprite sheets arrive, one a frame; then the lobby stands.
        for (int i = 0; i < 10; ++i) frame();
        connect();
    }

    // The scene is left as when the army editor covers it, so that the process-wide network
    // loop lives on for the next input; the layer, when it goes, ends the client's connection.
    ~PumpRun() {
        ClientLogic::getInstance()->editingArmy = true;
        Director* director = Director::getInstance();
        director->runWithScene(engine::Scene::create());
        director->step();
    }

    // The scene is still the running one (nothing here ends it, but a fault might).
    bool running() const { return Director::getInstance()->getRunningScene() == scene_.get(); }

    void setState(int state) { client().clientState = state; }

    // A text as the network thread hands it over. After a drop the client connects again
    // first, as "Log On" does, so that the server has a connection to send on.
    void arrive(const std::string& text) {
        if (!running()) return;
        if (!live_) connect();
        if (!client().inbox.append(text, connectionNumber_)) return;
        sent_.push_back(text);
        checkState();
    }
    void arrive(const Json::Value& message) { arrive(Json::FastWriter().write(message)); }

    // The server goes, closing or resetting, between two frames; once the client has shown
    // the end, the texts of that connection stay in the inbox, and a greeting among them
    // finds no connection.
    void drop(bool reset) {
        if (!running() || !live_) return;
        live_ = false;
        const int before = ends_;
        reset ? connection_->reset() : connection_->close();
        const bool seen = client().waitUntil(
            [&] {
                Director::getInstance()->runQueuedFunctions();
                return ends_ > before;
            },
            kNetworkBound);
        if (!seen) fail("the client never saw the connection drop");
    }

    void wait(int frames) {
        for (int i = 0; i < frames && running(); ++i) frame();
    }

    // Frames until every text has been taken and the pump is free, within what the texts
    // still queued may hold it.
    void drain() {
        if (!running()) return;
        const double each = longestHold(kWidest, kWidest) + 0.16 + 0.1;
        const double queued = static_cast<double>(client().inbox.size()) + 1;
        const Ticks until = now() + engine::toTicks(queued * each);
        while (running() && (!client().inbox.empty() || busy_)) {
            if (now() > until) fail("the pump never took the texts left: " + waiting());
            frame();
        }
    }

private:
    // No map of the pack is wider or higher.
    static constexpr int kWidest = 40;

    static Ticks now() { return Director::getInstance()->getTicks(); }

    chat_client& client() const { return *layer_->client(); }

    // Once the server has accepted, the client has started the connection (its connections
    // are numbered from 1) and emptied its inbox for it.
    void connect() {
        client().do_connect();
        connection_ = server_.accept(kNetworkBound);
        if (!connection_) fail("the client did not connect to the loopback server");
        ++connectionNumber_;
        live_ = true;
        sent_.clear();
    }

    void frame() {
        const double before = holdOfMap();
        Director::getInstance()->step();
        if (!running()) return;
        checkState();
        checkPump(before);
    }

    double holdOfMap() const {
        const StageSize size = GameEffect::getStageMapSize(layer_);
        return longestHold(size.width, size.height);
    }

    void checkState() const {
        const int state = client().clientState;
        if (state < StateUnconnected || state > StateBattleGuest)
            fail("the connection state is " + std::to_string(state) + " after " + taken());
    }

    void checkPump(double holdBefore) {
        const bool busy = ClientLogic::getInstance()->messageBusy;
        const Ticks frameTicks = Director::getInstance()->getFrameTicks();
        if (busy && !busy_) {
            // Taken during this frame: the hold counts from the frame's start, and the message
            // may have put up a map or taken one down.
            since_ = now() - frameTicks;
            limit_ = engine::toTicks(std::max(holdBefore, holdOfMap())) + kSlackFrames * frameTicks;
            takenText_ = taken();
        }
        busy_ = busy;
        if (busy && now() - since_ > limit_) {
            fail("the pump is still held " + std::to_string(engine::toSeconds(now() - since_)) +
                 " s after it took " + takenText_ + " (the longest hold here is " +
                 std::to_string(engine::toSeconds(limit_)) + " s)");
        }
    }

    // The text taken last, as far as the inbox tells.
    std::string taken() const {
        const std::size_t left = client().inbox.size();
        if (left >= sent_.size()) return "nothing";
        std::string text = sent_[sent_.size() - left - 1];
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    std::string waiting() const {
        return std::to_string(client().inbox.size()) + " queued, the pump " +
               (busy_ ? "held" : "free");
    }

    scripted::ScriptedServer server_;
    std::shared_ptr<scripted::Connection> connection_;
    std::uint64_t connectionNumber_ = 0;
    bool live_ = false;
    int ends_ = 0;
    engine::RefPtr<engine::Scene> scene_;
    HelloWorld* layer_ = nullptr; // scene_'s
    std::deque<std::string> sent_;
    bool busy_ = false;
    Ticks since_ = 0;
    Ticks limit_ = 0;
    std::string takenText_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SettingsFolder settings;
    if (size == 0) return 0;
    const int state = data[0] % 7;
    const char* map = kMaps[data[0] / 7 % 4];
    FuzzedDataProvider in(data + 1, size - 1);

    PumpRun run(settings);
    if (state == StateBattleHost || state == StateBattleGuest) {
        const bool host = state == StateBattleHost;
        run.setState(host ? StateHosting : StateJoining);
        run.arrive(battleStart(in, host, map));
    } else {
        run.setState(state);
    }
    for (std::size_t steps = 0; steps < kMostSteps && in.remaining_bytes() > 0 && run.running();
         ++steps) {
        switch (in.ConsumeIntegralInRange(0, 15)) {
        case 0:
            run.arrive(in.ConsumeRandomLengthString(256));
            break;
        case 1:
            run.drop(in.ConsumeBool());
            break;
        case 2:
        case 3:
            run.wait(in.ConsumeIntegralInRange(1, kMostWaitFrames));
            break;
        default:
            run.arrive(serverMessage(in));
            break;
        }
    }
    run.drain();
    return 0;
}
