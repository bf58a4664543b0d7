// The main scene played as a player plays it, for the lobby and battle tests: booted on the
// asset pack through the engine driver, its client pointed at a scripted game server on
// loopback. Every state is reached the player's way: "Log On", the server's greeting and
// "login_ok" through the pump, a room made or joined in the lobby's dialogs with the faction
// picked, the battle the server starts there, taps and presses on the map and the menus, and the
// server's replies taken by the pump on its own 0.16 s ticks as the engine's clock moves on.
//
// Engine thread only. Every network wait is bounded by `bound` in wall-clock time.
#pragma once

#include "client/client_logic.h"
#include "engine/ads_agent.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/ticks.h"
#include "engine/tile_map.h"
#include "net/chat_client.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "scenes/lobby/ads.h"
#include "scenes/lobby/hello_world.h"
#include "support/json_text.h"
#include "tools/harness/engine_driver.h"
#include "tools/harness/network_sync.h"
#include "tools/scripted_server/scripted_server.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace support {

using engine::Ticks;

constexpr std::chrono::milliseconds bound{10000};

// The pump's tick: every 0.16 s from the scene's start at engine time 0.
inline engine::Ticks pumpTick() {
    return engine::toTicks(0.16);
}
inline engine::Ticks ticks(double seconds) {
    return engine::toTicks(seconds);
}
// The first pump tick after the time: one that falls on it runs before that frame's steps.
inline engine::Ticks pumpTickAfter(engine::Ticks t) {
    return (t / pumpTick() + 1) * pumpTick();
}

// Where a faction's picture lies on screen in the lobby's faction picker.
engine::Vec2 factionCentre(int faction);

// A unit entry of a battle start or a summon.
Json::Value unitEntry(int rank, int num, int tag, int tile, int hp, int faction, int order = 5);
// An array of objects, each with the one integer member.
Json::Value listOf(const char* key, const std::vector<int>& values);
// The units of threeUnits() on the fortress map (24 tiles a row): the own commander of class
// 112 and troop of type 3 (faction 0), and an enemy troop of type 3 (faction 1).
constexpr int kCommander = 100;
constexpr int kTroop = 101;
constexpr int kEnemy = 102;
constexpr int kCommanderTile = 100;
constexpr int kTroopTile = 101;
constexpr int kEnemyTile = 105;
// Tiles nobody stands on.
constexpr int kEmptyTile = 98;
constexpr int kOtherEmptyTile = 150;
Json::Value threeUnits();
// "login_ok" listing the one map, without "data" (the turn limit stays as the client holds it).
Json::Value loginOkFor(const std::string& map = "fortress");

// The text as a name for a parameterised case: letters and digits kept, anything else "_".
std::string caseName(const std::string& what);

class PlayedTest : public ::testing::Test {
protected:
    // A quiet network, a fresh client state and ads agent, and the settings pointing at the
    // scripted server.
    PlayedTest();
    ~PlayedTest() override;
    // The scene booted, the random draws seeded.
    void SetUp() override;

    // Runs the scene and lets its eight sheet loads complete (one a frame).
    void boot(bool loadSheets = true);

    HelloWorld* layer() const;
    chat_client& client() const { return *layer()->client(); }
    static ClientLogic* logic() { return ClientLogic::getInstance(); }
    static engine::Ticks now() { return engine::Director::getInstance()->getTicks(); }
    std::string status() const;

    // ---- The player's way in ------------------------------------------------------------
    // "Log On" as a player presses it, and the server's greeting through the pump: state 1,
    // "login" sent (its text in `login`). False, with a failure, when no connection came.
    bool pressLogOn(std::string* login = nullptr);
    // Logged on with the server's "login_ok": state 2. The connection, null on a failure.
    std::shared_ptr<scripted::Connection> logOnWith(const Json::Value& loginOk);
    std::shared_ptr<scripted::Connection> logOn() { return logOnWith(loginOkFor()); }
    // "Log Off", and the connection closed after the "logout": state 0.
    void logOff();
    // The server ends the connection (a reset when asked), and no frame runs until the client
    // has closed its side and its status says so.
    void serverEnds(bool reset = false);
    // A room made from the lobby on the pager's map, the faction picked: state 3.
    void createRoom(int faction);
    // The server lists one room of that host on the map; the player joins it with the faction:
    // state 4.
    void joinRoom(int faction, const std::string& map = "fortress");
    // The server starts the battle ("start_as_host" or "start_as_guest") with the faction, on the
    // map, with the units: the tick that took it. The clock stands a second on.
    engine::Ticks beginBattle(const char* code, int faction, const Json::Value& units,
                              const std::string& map = "fortress");
    // The connection state reached as a player reaches it: logged off after a log-on (0), the
    // greeting taken (1), "login_ok" taken (2), a room made (3) or joined (4) with faction 0, or
    // the battle of threeUnits() the server starts in it (5, 6).
    void reachState(int state);
    // The server puts the player out of the battle with "kick": the lobby, which asks for the
    // game list.
    void kickedToLobby();
    // Logged on to a lobby of the map, a room made (or joined) with the faction, and the battle
    // started there: as host state 5, phase 0; as guest state 6, phase 7. The tick that took the
    // start.
    engine::Ticks startBattleAsHost(int faction, const Json::Value& units,
                                    const std::string& map = "fortress");
    engine::Ticks startBattleAsGuest(int faction, const Json::Value& units,
                                     const std::string& map = "fortress");

    // The server ends the battle with "kick", and the player makes a new room with the faction,
    // where the server starts the next battle as host.
    engine::Ticks nextBattleAsHost(int faction, const Json::Value& units,
                                   const std::string& map = "fortress");

    // ---- Commands, as a player gives them, each answered by the scripted server ----------
    // A unit's information as the server sends it: its move range, and for the commander the
    // troop as its squad and an order that may be switched.
    static Json::Value unitInfo(int tag, int faction, int rank, int num,
                                const std::vector<int>& range);
    // The unit tapped in the idle turn and the server's information on it; for an own unit the
    // move aim with the command menu shown.
    void selectUnit(const Json::Value& info);
    // The commander of threeUnits() selected, with the move range.
    void selectCommander(const std::vector<int>& range = {kCommanderTile});
    // From the move aim: "fight", and the server's attack range.
    void aimAttack(const std::vector<int>& range);
    // From the move aim: "magic", and the server's list of the spells.
    void listSpells(const std::vector<int>& spells);
    // A spell to aim pressed in the list, and the server's range for it.
    void aimSpell(int spell, int radius, const std::vector<int>& range);
    // Teleport (spell 9) pressed in the list, aimed at the tile and confirmed, and the server's
    // destinations for the caster.
    void aimTeleport(int target, int caster, const std::vector<int>& destinations);
    // "turn" in the idle turn: the enemy's turn.
    void endTurn();
    // The server begins the own turn, looking at the tile when given; its banner over, idle.
    void ownTurnBegins(int tile = 0);
    // That many own turns ended and the next begun: the turn number goes up by as many.
    void playTurns(int turns);

    // The battle phase reached from the idle turn of threeUnits() with the commander, as a
    // player reaches it: the aims through its menus and the server's answers (the move range
    // `moveRange`, the attack range `attackRange`, the spell list of 1, 9 and 12, a spell's and
    // the teleport's range `magicRange`), the waits by the request that awaits each answer.
    struct Way {
        int spell = 12; // the spell aimed in the spell aim
        int aimed = 0;  // the tile tapped in a spell or teleport aim, when not 0
        std::vector<int> moveRange{kEmptyTile};
        std::vector<int> attackRange{kEnemyTile};
        std::vector<int> magicRange{kEmptyTile, kEnemyTile};
    };
    void reachPhase(int phase, const Way& way);
    void reachPhase(int phase) { reachPhase(phase, Way()); }

    // Taps on the battle map as it stands now: over the unit's sprite, or the tile's centre.
    // A failure, and no tap, where a widget covers the point.
    void tapUnit(int tag);
    void tapTile(int tile);
    void tapOnMap(engine::Vec2 at, const std::string& what);
    // The screen point over the tile's centre.
    engine::Vec2 screenPoint(int tile) const;
    // Whether a touch that begins at the point is left to scroll the map: the finger goes
    // down, moves and comes back before it is lifted, so the map ends where it was.
    bool touchDrags(engine::Vec2 at);

    // ---- The server's side ---------------------------------------------------------------
    // The server sends the message; it is in the client's inbox when this returns.
    void arrive(const Json::Value& m);
    // Frame by frame until the pump takes the inbox's next message: the time of the pump tick
    // that took it. A failure, and -1, when none did within the seconds.
    engine::Ticks taken(double within = 10.0);
    // The message arrives and the pump handles it: the time of the tick that did.
    engine::Ticks deliver(const Json::Value& m);
    // The next request is `request` (its members as given, when given), and the server answers
    // it through the pump.
    void answer(const char* request, const Json::Value& reply,
                const Json::Value& members = Json::Value());

    // The next request the scene sent, past the ticker's treasure rolls (its text in `text`);
    // a null value when none comes in time.
    static Json::Value nextRequest(scripted::Connection& connection, std::string* text = nullptr);
    Json::Value nextRequest(std::string* text = nullptr) { return nextRequest(*connection, text); }
    // The next request has the code and, when given, these members with these values.
    void expectRequest(const std::string& code, const Json::Value& members = Json::Value());
    // Nothing was sent since the last request read: a marker written now is the next to come.
    void expectNothingBefore(scripted::Connection& connection, const char* what);
    void expectNothingSent() { expectNothingBefore(*connection, "a request was sent"); }
    // The codes of the requests sent from now until a marker, treasure rolls left out.
    std::vector<std::string> sentCodes();

    // ---- Time -----------------------------------------------------------------------------
    // Moves the engine's clock on to exactly the time.
    void runTo(engine::Ticks t);
    // messageBusy is still set just before the time and clear from it on.
    void expectReleasedAt(engine::Ticks t);

    // ---- What the player sees -------------------------------------------------------------
    engine::TileMap* map() const;
    engine::Node* unit(int tag) const;
    engine::Label* hpLabel(int tag) const;
    // The unit's tile as its sprite stands now; 0 without the sprite or the map.
    int unitTile(int tag) const;
    // The HP figure the unit's sprite shows; -1 without it.
    int shownHp(int tag) const;
    // The unit's sprite runs its idle animation.
    bool idling(int tag) const;
    // The batch's range markers that are shown.
    int shownMarkers(const std::string& batch) const;
    // The node at the path and all its ancestors are visible; a failure when the path finds
    // nothing.
    bool shown(const std::string& path) const;
    // The layer's banner stands and is visible.
    bool bannerShown() const;
    // The text of the layer's banner, "" without one.
    std::string bannerText() const;
    int soundCount(int id) const;

    scripted::ScriptedServer server;
    harness::EngineDriver driver;
    // The current connection, made by "Log On".
    std::shared_ptr<scripted::Connection> connection;
};

} // namespace support
