// The battle input tests' fixture.
#include "battle_input_fixture.h"

#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "net/chat_client.h"
#include "rules/help.h"
#include "tools/harness/client_state.h"
#include "support/unit_setup.h"

#include <chrono>

using engine::Node;
using engine::Vec2;

namespace {

// The fixed 20 and 5 are the same for all units here, so those the fixture places differ just in
// rank, number, tag, tile and faction.
UnitProps unitRecord(int rank, int num, int tag, int tile, int faction) {
    return support::unitRecord(rank, num, tag, tile, 20, faction, 5);
}

// A fresh process's state, in the battle on the fortress map.
void resetSharedState() {
    // The rebuild comes before the instance is fetched and filled, so the limit and map name land
    // in the fresh state.
    harness::rebuildClientState();
    ClientLogic* state = ClientLogic::getInstance();
    state->turnTimeLimit = 300;
    state->currentMapName = "fortress";
}

} // namespace

void BattleInputTest::SetUp() {
    resetSharedState();
    // A fixed seed before the scene boots makes the random draws repeat from run to run;
    // resetBattle does not seed again.
    Help::seedRand(20240611);
    boot();
    layer = SceneTest::layer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(driver.find("sysMenu"), nullptr) << "the lobby was not built";
    client = layer->client();
    connection = logOn(StateBattleHost);
    ASSERT_TRUE(connection);
    buildBattle();
}

void BattleInputTest::buildBattle() {
    while (GameEffect::getMap(layer)) GameEffect::removeMap(layer);
    ASSERT_TRUE(GameEffect::createMap(layer, "map/fortress.tmx"));
    // Taken anew for each battle, since the loop above has removed the map this pointer named
    // before.
    map = GameEffect::getMap(layer);
    auto cursor = engine::Sprite::createWithSpriteFrameName("cursor.png");
    map->addChild(cursor, 50, "cursor");
    cursor->setScale(0.5f);
    GameEffect::initRange(map);
    layer->getChildByName("panelControl")->setVisible(false);
    layer->getChildByName("sysMenu")->setVisible(true);
    layer->getChildByName("menu")->setVisible(false);
    // Tiles count from 1, 24 to a row, so 97 to 120 form one row and the units at 100, 102 and 105
    // stand in line.
    ASSERT_TRUE(GameEffect::createUnit(unitRecord(0, 101, kCommander, kCommanderTile, 0), map));
    ASSERT_TRUE(GameEffect::createUnit(unitRecord(1, 3, kTroop, kTroopTile, 0), map));
    ASSERT_TRUE(GameEffect::createUnit(unitRecord(1, 5, kEnemy, kEnemyTile, 1), map));
    home = map->getPosition();
}

void BattleInputTest::resetBattle() {
    // Stopped before the map is replaced, so that no action of the earlier battle runs on into the
    // new one. The layer, client and connection are kept.
    layer->stopAllActions();
    layer->removeChildByName("proList");
    GameEffect::initMagicPanel(layer, false);
    GameEffect::hideTurn(layer);
    client->inbox.clear();
    client->clientState = StateBattleHost;
    resetSharedState();
    buildBattle();
}

Vec2 BattleInputTest::screenPoint(int tile) const {
    return map->convertToWorldSpace(GameEffect::convertTileToPostion(map, tile));
}

void BattleInputTest::tapTile(int tile) {
    driver.tap(screenPoint(tile));
}

void BattleInputTest::tapUnit(int tag) {
    Node* sprite = GameEffect::getSPbyTag(layer, tag);
    ASSERT_NE(sprite, nullptr);
    // Aims at where the sprite is now, even between two tiles in a walk, whereas tapTile aims at a
    // tile's centre.
    driver.tap(map->convertToWorldSpace(sprite->getPosition()));
}

void BattleInputTest::pressMenu(const std::string& name) {
    // This button sits directly under the menu; the others are nested in a node of the same name,
    // so "confirm" becomes "menu/confirm/confirm".
    if (name == "order") return driver.press("menu/order");
    Node* system = layer->getChildByName("sysMenu");
    if (system->getChildByName(name)) {
        // The two columns share the strip; the game never shows both.
        system->setVisible(true);
        layer->getChildByName("menu")->setVisible(false);
        return driver.press("sysMenu/" + name + "/" + name);
    }
    driver.press("menu/" + name + "/" + name);
}

void BattleInputTest::expectRequest(const std::string& code, const Json::Value& members) {
    const Json::Value got = nextRequest(*connection);
    ASSERT_TRUE(got.isObject()) << "no request arrived, expected \"" << code << "\"";
    EXPECT_EQ(got["code"].asString(), code) << got.toStyledString();
    // The default null value ends here, with just the code checked.
    if (!members.isObject()) return;
    for (const std::string& name : members.getMemberNames()) {
        // Only the listed members are compared: extra ones in the request pass, and a missing one
        // reads as null.
        EXPECT_EQ(got[name], members[name]) << "member " << name << " of " << code;
    }
}

void BattleInputTest::expectNothingSent() {
    expectNothingBefore(*connection, "a request was sent");
}

int BattleInputTest::unitTile(int tag) const {
    Node* sprite = GameEffect::getSPbyTag(layer, tag);
    return sprite ? GameEffect::convertPostionToTile(map, sprite->getPosition()) : 0;
}

bool BattleInputTest::visible(const std::string& name) const {
    Node* node = layer->getChildByName(name);
    return node && node->isVisible();
}

bool BattleInputTest::idling(int tag) const {
    Node* sprite = GameEffect::getSPbyTag(layer, tag);
    // A unit without a sprite also gives false, so a false result alone does not show that the
    // unit rests.
    return sprite && sprite->getActionByTag(GameEffect::kIdleActionTag) != nullptr;
}

int BattleInputTest::shownMarkers(const std::string& batch) const {
    Node* pool = map->getChildByName(batch);
    if (!pool) return 0;
    int shown = 0;
    for (const auto& marker : pool->getChildren()) shown += marker->isVisible() ? 1 : 0;
    return shown;
}

void BattleInputTest::selectOwnUnit(int tag, int tile, const std::set<int>& range) {
    ClientLogic* state = ClientLogic::getInstance();
    state->selectedUnitTag = tag;
    // Equal origin and destination mean that no move has been chosen yet. The tile is not checked
    // against the sprite, so the caller passes the one the unit stands on.
    state->originTile = state->destinationTile = tile;
    state->moveRange = range;
    GameEffect::showReachableRange(layer, range);
    layer->getChildByName("sysMenu")->setVisible(false);
    layer->getChildByName("menu")->setVisible(true);
    state->battlePhase = PhaseMoveAim;
}

void BattleInputTest::settleMap() {
    driver.runFor(0.4);
    // Set after the wait, because a glide still running would move the map away again.
    map->setPosition(home);
}
