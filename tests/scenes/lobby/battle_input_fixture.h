// The battle input tests' fixture: the main scene of the lobby tests, logged on to the scripted
// game server in a battle state, with a battle on the fortress map set up as the battle start
// leaves it, so that taps and menu presses can be played and the requests they send read on
// the server's side.
#pragma once

#include "lobby_fixture.h"

#include <json/value.h>

#include <memory>
#include <set>
#include <string>

class HelloWorld;
class chat_client;

namespace engine {
class Node;
class TileMap;
} // namespace engine

// On the 24-tile-wide fortress map: the own commander and troop (faction 0) and an enemy, and
// tiles nobody stands on.
constexpr int kCommander = 100;
constexpr int kTroop = 101;
constexpr int kEnemy = 102;
constexpr int kCommanderTile = 100;
constexpr int kTroopTile = 102;
constexpr int kEnemyTile = 105;
constexpr int kEmptyTile = 98;
constexpr int kOtherEmptyTile = 150;

class BattleInputTest : public lobbytest::SceneTest {
protected:
    void SetUp() override;

    // The fortress map with its cursor, overlays and the three units, the battle menus shown
    // as the battle start leaves them; an earlier map goes.
    void buildBattle();
    // A fresh battle and shared state, nothing of an earlier one waiting or running.
    void resetBattle();

    // The point on the screen over the tile's centre, as the map stands now.
    engine::Vec2 screenPoint(int tile) const;
    void tapTile(int tile);
    void tapUnit(int tag);
    // Lets glides and walks end, and puts the map back where the battle start left it.
    void settleMap();
    // Presses the button of the command menu, or of the system menu, which is then the column
    // shown.
    void pressMenu(const std::string& name);

    // Asserts the next request has the code and members.
    void expectRequest(const std::string& code, const Json::Value& members = Json::Value());
    // Asserts nothing has been sent since the last request read: a marker written now is the
    // next to arrive.
    void expectNothingSent();

    // The unit's tile as its sprite stands now; 0 without the sprite.
    int unitTile(int tag) const;
    bool visible(const std::string& name) const;
    // The unit's sprite runs its idle animation.
    bool idling(int tag) const;
    // The batch's markers that are shown.
    int shownMarkers(const std::string& batch) const;

    // As the pump leaves an own unit's selection: the command menu, its move range shown.
    void selectOwnUnit(int tag, int tile, const std::set<int>& range);

    std::shared_ptr<scripted::Connection> connection;
    // The scene's layer and its client, kept at hand.
    HelloWorld* layer = nullptr;
    chat_client* client = nullptr;
    engine::TileMap* map = nullptr;
    engine::Vec2 home;
};
