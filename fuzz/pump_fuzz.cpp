// The message pump under a hostile server and a player: sequences of server texts, made of the
// dispatch table's codes with random members and values, go through the client's inbox into
// the main scene while the player presses widgets, taps and drags, and the engine's clock runs
// frame by frame.
//
// The input's first byte chooses the state the scene is brought to, for a battle the map, and
// whether the player has edited armies saved (start-up then asks to load them, and the way in
// answers first).
// Each state is reached as a player reaches it, against a loopback server: "Log On" and the
// greeting (1), "login_ok" (2), a room made in the lobby's dialog (3) or a listed room joined
// (4), and the battle the server starts in it (5 as host, 6 as guest). The rest is a list of
// steps: a server message, a raw text, a wait, the connection dropping between two frames or
// inside one (after the pump's gate has admitted a message, before its handler), a press of a
// widget the engine driver accepts, a tap (on a tile, a unit or anywhere on the screen) and a drag.
//
// After each frame and each step of the player it is checked that the connection state is one
// of 0 to 6; that once the status line has read "off line" the state is 0 until a connection is
// made again; and that the pump, once it has taken a message, is free again within the longest
// hold any message may ask for (longestHold). Once the input has run, every text the server got
// must be a request of the catalogue (tools/harness/request_catalogue.h). Each input runs on a
// scene of its own, a bounded span of engine time, and leaves nothing behind.
//
// The state and battle phase in which each message is handled and each step is played feed the
// fuzzer as extra coverage, so that the corpus keeps inputs for every state and phase, not
// mostly for the one with the most code.
#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/ads_agent.h"
#include "engine/animation_cache.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ticks.h"
#include "engine/tile_map.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_widget.h"
#include "net/chat_client.h"
#include "present/game_effect.h"
#include "rules/help.h"
#include "rules/safe_json.h"
#include "scenes/lobby/ads.h"
#include "scenes/lobby/hello_world.h"
#include "tools/harness/client_state.h"
#include "tools/harness/engine_driver.h"
#include "tools/harness/node_path.h"
#include "tools/harness/request_catalogue.h"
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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Ticks;
using engine::Vec2;

constexpr std::chrono::milliseconds kNetworkBound{10000};
constexpr std::size_t kMostSteps = 64;
constexpr int kMostWaitFrames = 120;
constexpr int kMostUnits = 8;
constexpr int kMostMembers = 8;
constexpr int kMostElements = 6;
constexpr int kDeepest = 4;
constexpr int kMostDragMoves = 8;
// Taps on tiles go up to this number: past the last tile of every map of the pack.
constexpr int kHighestTile = 1023;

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

// Widgets the player presses by their path (see tools/harness/node_path.h), when the driver
// accepts them: the lobby's buttons, the room dialogs and their faction pictures, a listed
// room's Join, the battle's two menus, a few spells of the spell list, the server settings'
// Go Back. Any other widget shown is pressed by its place among those the driver accepts.
// "Exit" and the army editor's Confirm are never pressed: they leave the scene.
const char* const kPresses[] = {
    "panelControl/btnConnect",
    "panelControl/btnList[Log Off]",
    "panelControl/btnList[Refresh]",
    "panelControl/btnCreate",
    "panelControl/btnEdit",
    "panelControl/btnConfig",
    "btnCreate",
    "btnJoinConfirm",
    "btnCancel",
    "btnEditCancel",
    "facView/#0",
    "facView/#1",
    "facView/#2",
    "facView/#3",
    "svGameList/7",
    "svGameList/8",
    "sysMenu/exit/exit",
    "sysMenu/hint/hint",
    "sysMenu/setting/setting",
    "sysMenu/turn/turn",
    "menu/fight/fight",
    "menu/magic/magic",
    "menu/confirm/confirm",
    "menu/undo/undo",
    "menu/order",
    "magicInfo/castMagic#2",
    "magicInfo/castMagic#9",
    "magicInfo/castMagic#24",
    "magicInfo/castMagic#33",
    "panelConf/btnCancel",
    "questionDialog/dialogYes",
    "questionDialog/dialogNo",
};

// What a widget is never pressed for.
bool leavesTheScene(const engine::Widget& widget) {
    return widget.getName() == "btnClose" || widget.getName() == "btnEditConfirm";
}

// The pack's maps, as the lobby lists them.
const char* const kPackMaps[] = {"duel", "fortress", "plains"};

// The room the way into state 4 joins: listed on the lobby's first map.
constexpr const char* kRoomId = "7";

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

// The lobby's map list: the pack's maps, the battle's own first when it is one of them, so
// that the lobby's first page shows it.
Json::Value loginOk(const std::string& battleMap) {
    std::vector<std::string> names(std::begin(kPackMaps), std::end(kPackMaps));
    const auto own = std::find(names.begin(), names.end(), battleMap);
    if (own != names.end()) std::rotate(names.begin(), own, own + 1);
    Json::Value ok(Json::objectValue);
    ok["code"] = "login_ok";
    Json::Value& maps = ok["map_names"] = Json::Value(Json::arrayValue);
    for (const std::string& name : names) {
        Json::Value map(Json::objectValue);
        map["map_name"] = name;
        map["map_display"] = name;
        map["max_player_num"] = 2;
        maps.append(map);
    }
    return ok;
}

// One room on the map, offering the faction.
Json::Value gameList(const std::string& map, int faction) {
    Json::Value list(Json::objectValue);
    list["code"] = "show_game_list";
    Json::Value room(Json::objectValue);
    room["user_id"] = kRoomId;
    room["user_name"] = "host7";
    room["map_name"] = map;
    Json::Value offered(Json::objectValue);
    offered["faction"] = faction;
    room["factions"].append(offered);
    list["data"].append(room);
    return list;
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

// ---- What the scene was in, as extra coverage ----------------------------------------------

// What happens to the scene: a message handled (by its row in kCodes), or a step.
constexpr int kPressed = static_cast<int>(std::size(kCodes));
constexpr int kTapped = kPressed + 1;
constexpr int kDragged = kPressed + 2;
constexpr int kDroppedBetween = kPressed + 3;
constexpr int kDroppedInside = kPressed + 4;
constexpr int kHappenings = kPressed + 5;
constexpr int kStates = 8;  // 0 to 6, and any other
constexpr int kPhases = 17; // the battle phases, and any other

// libFuzzer reads this section as coverage counters of its own, cleared before each input.
__attribute__((used, section("__libfuzzer_extra_counters")))
std::uint8_t gSeen[kStates * kHappenings + kPhases * kHappenings];

int phaseRow(int phase) {
    if (phase == PhaseEnemyTurn) return 0;
    if (phase <= PhaseIdle && phase >= PhaseTeleportAim) return 1 - phase;
    if (phase <= PhaseAwaitUnitInfo && phase >= PhaseAwaitMove) return -phase - 3;
    return kPhases - 1;
}

void count(int state, int what) {
    const int row = state >= 0 && state < kStates - 1 ? state : kStates - 1;
    const int phase = phaseRow(ClientLogic::getInstance()->battlePhase);
    auto bump = [](std::uint8_t& counter) {
        if (counter < UINT8_MAX) ++counter;
    };
    bump(gSeen[row * kHappenings + what]);
    bump(gSeen[kStates * kHappenings + phase * kHappenings + what]);
}

// The code's row in kCodes; the last row for any other code.
int rowOf(const std::string& code) {
    const int last = static_cast<int>(std::size(kCodes)) - 1;
    for (int i = 0; i < last; ++i)
        if (code == kCodes[i]) return i;
    return last;
}

// ---- The services a scene leaves records in ------------------------------------------------

// As at start-up. The sprite sheets, the text dictionary and the pictures stay loaded from the
// first input on: the assets do not change.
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

// The settings folder empty again, as on a first start.
void emptySettings(const harness::EngineDriver& driver) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(driver.settingsFolder(), ec))
        fs::remove_all(entry, ec);
    engine::SettingsStore::getInstance()->reload();
}

// ---- One input: the scene, its connection, the steps and the checks ------------------------

class PumpRun {
public:
    // A returning player has edited armies saved: start-up asks whether to load them.
    PumpRun(harness::EngineDriver& driver, bool returning) : driver_(driver) {
        emptySettings(driver_);
        harness::rebuildClientState();
        resetServices();
        Help::seedRand(1);
        keepServerSettings();
        if (returning) {
            engine::SettingsStore::getInstance()->setString(
                setting_key::kFactions, ClientLogic::getInstance()->factionsJson);
        }

        scene_ = HelloWorld::createScene();
        layer_ = dynamic_cast<HelloWorld*>(scene_->getChildren().front().get());
        if (!layer_ || !layer_->client()) fail("the main scene has no layer or no client");
        // The connection's ends as the status line is told of them: a drop right after the
        // server accepted may still find the connect completing, and fail it.
        chat_client::StatusHandler show = client().statusHandler;
        client().statusHandler = [this, show](HelloWorld* layer, const std::string& text) {
            if (text == "off line" || text == "connect_failed") ++ends_;
            if (text == "off line") offLine_ = true;
            if (show) show(layer, text);
        };
        ClientLogic::getInstance()->beforePumpHandler = [this](const std::string& code) {
            beforeHandler(code);
        };
        // In place of the empty scene the input before left, at the end of a frame.
        Director* director = Director::getInstance();
        director->runWithScene(scene_);
        for (int i = 0; i < 2 && !running(); ++i) director->step();
        if (!running()) fail("the main scene did not start");
        // On the first input the eight sprite sheets arrive, one a frame; then the lobby stands.
        for (int i = 0; i < 10; ++i) frame();
    }

    // The scene is left as when the army editor covers it, so that the process-wide network
    // loop lives on for the next input; the layer, when it goes, ends the client's connection.
    ~PumpRun() { leave(); }

    // The scene is still the running one (nothing here ends it, but a fault might).
    bool running() const {
        return scene_ && Director::getInstance()->getRunningScene() == scene_.get();
    }

    // ---- The way in, as a player goes ----------------------------------------------------

    void reach(int state, const char* map, FuzzedDataProvider& in) {
        // Start-up's question first, when it is asked.
        if (driver_.find("questionDialog"))
            press(in.ConsumeBool() ? "questionDialog/dialogYes" : "questionDialog/dialogNo");
        if (state == StateUnconnected) return;
        note("way in to state " + std::to_string(state) + " on " + map);
        press("panelControl/btnConnect");
        arrive(message("identify"));
        settle(StateConnected);
        if (state == StateConnected) return;
        arrive(loginOk(map));
        settle(StateLobby);
        if (state == StateLobby) return;
        const int faction = in.ConsumeIntegralInRange(0, 3);
        const std::string pick = "facView/#" + std::to_string(faction);
        const bool host = state == StateHosting || state == StateBattleHost;
        if (host) {
            press("panelControl/btnCreate");
            press(pick);
            press("btnCreate");
            settle(StateHosting);
        } else {
            arrive(gameList(firstPage(map), faction));
            settle(StateLobby);
            press(std::string("svGameList/") + kRoomId);
            press(pick);
            press("btnJoinConfirm");
            settle(StateJoining);
        }
        if (state == StateHosting || state == StateJoining) return;
        arrive(battleStart(in, host, map));
        settle(host ? StateBattleHost : StateBattleGuest);
    }

    // ---- The server's side ---------------------------------------------------------------

    // A text as the network thread hands it over. After a drop the client connects again
    // first, as "Log On" does, so that the server has a connection to send on.
    void arrive(const std::string& text) {
        if (!running()) return;
        if (!live_) connect();
        if (!client().inbox.append(text, connectionNumber_)) return;
        sent_.push_back(text);
        note("arrives " + trimmed(text));
        checkState();
    }
    void arrive(const Json::Value& message) { arrive(Json::FastWriter().write(message)); }

    // The server goes, closing or resetting, between two frames; once the client has shown
    // the end, the texts of that connection stay in the inbox, and a greeting among them
    // finds no connection.
    void drop(bool reset) {
        if (!running() || !live_) return;
        note(reset ? "reset between frames" : "close between frames");
        count(client().clientState, kDroppedBetween);
        const int before = ends_;
        end(reset);
        awaitEnd(before);
    }

    // The server goes when the pump next hands a message to its handler, after the gate has
    // read the state: the connection has ended when the handler starts.
    void dropInside(bool reset) {
        if (!running() || !live_) return;
        note(reset ? "reset at the next handler" : "close at the next handler");
        dropAtHandler_ = reset ? kReset : kClose;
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

    // ---- The player's side ---------------------------------------------------------------

    // The widget at the path, when the driver accepts it, or the one at the place among those
    // it accepts.
    void pressListed(std::size_t row) {
        if (!running()) return;
        const std::string why = driver_.whyNotPressable(kPresses[row]);
        if (!why.empty()) return note("no press: " + why);
        auto widget = dynamic_cast<engine::Widget*>(driver_.find(kPresses[row]));
        played(std::string("press ") + kPresses[row], kPressed, widget,
               [&] { driver_.press(kPresses[row]); });
    }
    void pressAny(std::size_t place) {
        if (!running()) return;
        std::vector<engine::Widget*> widgets = driver_.pressableWidgets();
        widgets.erase(std::remove_if(widgets.begin(), widgets.end(),
                                     [](engine::Widget* w) { return leavesTheScene(*w); }),
                      widgets.end());
        if (widgets.empty()) return;
        engine::Widget& widget = *widgets[place % widgets.size()];
        played("press " + harness::nodeTitle(&widget) + " \"" + harness::labelOf(&widget) + "\"",
               kPressed, &widget, [&] { driver_.press(widget); });
    }

    // A point of the screen: a tile's centre as the map stands now, a unit's sprite, or any
    // point of the design area (the map's edges, the menu column and beyond).
    Vec2 where(FuzzedDataProvider& in) const {
        engine::TileMap* map = running() ? GameEffect::getMap(layer_) : nullptr;
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            const int tile = in.ConsumeIntegralInRange(0, kHighestTile);
            if (map) return map->convertToWorldSpace(GameEffect::convertTileToPostion(map, tile));
            break;
        }
        case 1: {
            const int tag = GameEffect::kFirstUnitTag + in.ConsumeIntegralInRange(0, kMostUnits);
            engine::Node* sprite = running() ? GameEffect::getSPbyTag(layer_, tag) : nullptr;
            if (map && sprite) return map->convertToWorldSpace(sprite->getPosition());
            break;
        }
        default:
            break;
        }
        const float x = in.ConsumeIntegralInRange(-8, 808);
        const float y = in.ConsumeIntegralInRange(-8, 608);
        return {x, y};
    }

    // A touch on a widget that leaves the scene is not made.
    void tap(Vec2 at) {
        if (!running()) return;
        engine::Widget* widget = widgetAt(at);
        if (widget && leavesTheScene(*widget)) return;
        played("tap " + point(at), kTapped, widget, [&] { driver_.tap(at); });
    }
    void drag(Vec2 from, Vec2 to, int moves) {
        if (!running()) return;
        engine::Widget* widget = widgetAt(from);
        if (widget && leavesTheScene(*widget)) return;
        // A widget acts on a touch that ends on it.
        if (widgetAt(to) != widget) widget = nullptr;
        played("drag " + point(from) + " to " + point(to), kDragged, widget,
               [&] { driver_.drag(from, to, moves); });
    }

    // ---- The end: every request the server got is one of the catalogue -------------------

    void finish() {
        const std::vector<std::shared_ptr<scripted::Connection>> connections = connections_;
        const std::vector<bool> resets = resets_;
        leave();
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            scripted::Connection& connection = *connections[i];
            // All the client wrote has arrived once it closed its side; a reset stops reading.
            const bool over = resets[i] ? connection.waitForActions(kNetworkBound)
                                        : connection.waitForPeerClose(kNetworkBound);
            if (!over) fail("a connection of the scene never ended");
            for (std::string& text : connection.texts()) texts.push_back(std::move(text));
        }
        const std::vector<std::string> faults = harness::requestFaults(texts);
        if (!faults.empty()) fail("the scene sent a request off the catalogue: " + faults.front());
    }

private:
    enum DropAtHandler { kNoDrop, kClose, kReset };

    // No map of the pack is wider or higher.
    static constexpr int kWidest = 40;
    static constexpr std::size_t kNotes = 48;

    static Ticks now() { return Director::getInstance()->getTicks(); }

    chat_client& client() const { return *layer_->client(); }

    static Json::Value message(const char* code) {
        Json::Value m(Json::objectValue);
        m["code"] = code;
        return m;
    }

    // The map of the lobby's first page.
    static std::string firstPage(const std::string& battleMap) {
        for (const char* name : kPackMaps)
            if (battleMap == name) return battleMap;
        return kPackMaps[0];
    }

    static std::string point(Vec2 p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + ", " +
               std::to_string(static_cast<int>(p.y)) + ")";
    }

    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text.size() > 200 ? text.substr(0, 200) + "..." : text;
    }

    // What the input has done, the last steps of it, for a report; with PUMP_FUZZ_TRACE set
    // in the environment, every step as it happens (to follow a seed).
    void note(const std::string& what) {
        static const bool trace = std::getenv("PUMP_FUZZ_TRACE") != nullptr;
        notes_.push_back(std::to_string(engine::toSeconds(now())) + " s: " + what);
        if (trace) std::fprintf(stderr, "pump_fuzz: %s\n", notes_.back().c_str());
        if (notes_.size() > kNotes) notes_.pop_front();
    }

    [[noreturn]] void failHere(const std::string& why) const {
        std::string story;
        for (const std::string& n : notes_) story += "\n  " + n;
        fail(why + "\nThe input's last steps:" + story);
    }

    // The server settings stay on the loopback server, whatever the player types in them.
    void keepServerSettings() const {
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->setString(setting_key::kServerAddress, "127.0.0.1");
        store->setString(setting_key::kPort, std::to_string(server_.port()));
    }

    // A press on the way in, which the lobby must accept.
    void press(const std::string& path) {
        const std::string why = driver_.whyNotPressable(path);
        if (!why.empty()) failHere("the way in cannot go on: " + why);
        played("press " + path, kPressed, dynamic_cast<engine::Widget*>(driver_.find(path)),
               [&] { driver_.press(path); });
    }

    static engine::Widget* widgetAt(Vec2 at) {
        return engine::TouchDispatcher::getInstance()->widgetAt(at);
    }

    // Frames until the state is reached and the pump is free.
    void settle(int state) {
        const Ticks until = now() + engine::toTicks(5.0);
        while (running() && (client().clientState != state || busy_ || !client().inbox.empty())) {
            if (now() > until)
                failHere("the way in did not reach state " + std::to_string(state) +
                         " (the state is " + std::to_string(client().clientState) + ")");
            frame();
        }
    }

    // A step of the player between two frames, which may press the widget. "Log On" connects
    // and "Log Off" ends the connection once its "logout" is written; either is followed
    // through before the next step.
    template <class Step>
    void played(const std::string& what, int kind, engine::Widget* pressed, Step step) {
        note(what);
        const int before = client().clientState;
        const int ends = ends_;
        count(before, kind);
        step();
        keepServerSettings();
        if (!running()) return;
        if (pressed && before == StateUnconnected && pressed == lobbyButton("btnConnect"))
            accepted();
        if (pressed && before != StateUnconnected && pressed == lobbyButton("btnList[Log Off]")) {
            live_ = false;
            awaitEnd(ends);
        }
        checkState();
    }

    engine::Node* lobbyButton(const char* name) const {
        return driver_.find(std::string("panelControl/") + name);
    }

    // Once the server has accepted, the client has started the connection (its connections
    // are numbered from 1) and emptied its inbox for it.
    void connect() {
        client().do_connect();
        accepted();
    }
    void accepted() {
        auto connection = server_.accept(kNetworkBound);
        if (!connection) failHere("the client did not connect to the loopback server");
        connection_ = connection;
        connections_.push_back(connection);
        resets_.push_back(false);
        ++connectionNumber_;
        live_ = true;
        offLine_ = false;
        sent_.clear();
    }

    void end(bool reset) {
        live_ = false;
        resets_.back() = resets_.back() || reset;
        reset ? connection_->reset() : connection_->close();
    }

    // Until the status line has been told of the connection's end; the texts of that
    // connection stay in the inbox.
    void awaitEnd(int before) {
        const bool seen = client().waitUntil(
            [&] {
                Director::getInstance()->runQueuedFunctions();
                return ends_ > before;
            },
            kNetworkBound);
        if (!seen) failHere("the client never showed the connection's end");
        checkState();
    }

    // The pump's gate has admitted a message in the state it read: it counts as handled in
    // that state, and an armed drop ends the connection now, before the handler runs.
    void beforeHandler(const std::string& code) {
        count(client().clientState, rowOf(code));
        if (dropAtHandler_ == kNoDrop) return;
        const bool reset = dropAtHandler_ == kReset;
        dropAtHandler_ = kNoDrop;
        if (!live_) return;
        count(client().clientState, kDroppedInside);
        endsBeforeDrop_ = ends_;
        end(reset);
        const bool closed = client().waitUntil(
            [&] { return client().clientState == StateUnconnected; }, kNetworkBound);
        if (!closed) failHere("the client never closed the dropped connection");
        endedInFrame_ = true;
    }

    void frame() {
        const double before = holdOfMap();
        Director::getInstance()->step();
        if (!running()) return;
        if (endedInFrame_) {
            endedInFrame_ = false;
            awaitEnd(endsBeforeDrop_);
        }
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
            failHere("the connection state is " + std::to_string(state) + " after " + taken());
        if (offLine_ && state != StateUnconnected)
            failHere("the status line reads \"off line\" and no connection was made since, yet "
                     "the state is " +
                     std::to_string(state) + " after " + taken());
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
            failHere("the pump is still held " + std::to_string(engine::toSeconds(now() - since_)) +
                     " s after it took " + takenText_ + " (the longest hold here is " +
                     std::to_string(engine::toSeconds(limit_)) + " s)");
        }
    }

    // The text taken last, as far as the inbox tells.
    std::string taken() const {
        const std::size_t left = client().inbox.size();
        if (left >= sent_.size()) return "nothing";
        return trimmed(sent_[sent_.size() - left - 1]);
    }
    std::string waiting() const {
        return std::to_string(client().inbox.size()) + " queued, the pump " +
               (busy_ ? "held" : "free");
    }

    void leave() {
        if (!scene_) return;
        ClientLogic::getInstance()->beforePumpHandler = nullptr;
        ClientLogic::getInstance()->editingArmy = true;
        Director* director = Director::getInstance();
        director->runWithScene(engine::Scene::create());
        director->step();
        // The layer's touch listener holds the layer; once it has gone, the scene takes the
        // layer, and with it the client, when it goes.
        engine::TouchDispatcher::getInstance()->reset();
        layer_ = nullptr;
        scene_ = nullptr;
    }

    harness::EngineDriver& driver_;
    scripted::ScriptedServer server_;
    std::shared_ptr<scripted::Connection> connection_;
    std::vector<std::shared_ptr<scripted::Connection>> connections_;
    std::vector<bool> resets_; // connections_'s, the ones the server reset
    std::uint64_t connectionNumber_ = 0;
    bool live_ = false;
    int ends_ = 0;
    // The status line has read "off line" since the last connection was made.
    bool offLine_ = false;
    DropAtHandler dropAtHandler_ = kNoDrop;
    bool endedInFrame_ = false;
    int endsBeforeDrop_ = 0;
    engine::RefPtr<engine::Scene> scene_;
    HelloWorld* layer_ = nullptr; // scene_'s
    std::deque<std::string> sent_;
    std::deque<std::string> notes_;
    bool busy_ = false;
    Ticks since_ = 0;
    Ticks limit_ = 0;
    std::string takenText_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static harness::EngineDriver driver;
    if (size == 0) return 0;
    const int state = data[0] % 7;
    const char* map = kMaps[data[0] / 7 % 4];
    const bool returning = data[0] / 28 % 2 != 0;
    FuzzedDataProvider in(data + 1, size - 1);

    PumpRun run(driver, returning);
    run.reach(state, map, in);
    for (std::size_t steps = 0; steps < kMostSteps && in.remaining_bytes() > 0 && run.running();
         ++steps) {
        switch (in.ConsumeIntegralInRange(0, 19)) {
        case 0:
            run.arrive(in.ConsumeRandomLengthString(256));
            break;
        case 1:
            run.drop(in.ConsumeBool());
            break;
        case 2:
            run.dropInside(in.ConsumeBool());
            break;
        case 3:
        case 4:
            run.wait(in.ConsumeIntegralInRange(1, kMostWaitFrames));
            break;
        case 5:
            run.pressListed(in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPresses) - 1));
            break;
        case 6:
            run.pressAny(in.ConsumeIntegral<std::uint8_t>());
            break;
        case 7:
        case 8: {
            const Vec2 at = run.where(in);
            run.tap(at);
            break;
        }
        case 9: {
            const Vec2 from = run.where(in);
            const Vec2 to = run.where(in);
            run.drag(from, to, in.ConsumeIntegralInRange(1, kMostDragMoves));
            break;
        }
        default:
            run.arrive(serverMessage(in));
            break;
        }
    }
    run.drain();
    run.finish();
    return 0;
}
