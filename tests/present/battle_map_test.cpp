// The battle map stage: building it, tile and position conversion, scrolling and finding units.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/setting_keys.h"
#include "engine/grid_node.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "support/unit_setup.h"

#include <cmath>
#include <vector>

using engine::Vec2;

namespace {

// "fortress": 24 x 30 tiles of 32 x 32 map units.
constexpr int kW = 24;
constexpr int kH = 30;

} // namespace

using BattleMap = PresentTest;

TEST_F(BattleMap, CreateMapPutsTheScaledMapInAGridStage) {
    engine::SettingsStore::getInstance()->setFloat(setting_key::kMapScale, 2.49f);
    ASSERT_TRUE(GameEffect::createMap(layer, "map/plains.tmx"));
    auto* stage = layer->getChildByName<engine::GridNode>("ngStage");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getContentSize(), engine::Size(800, 480));
    engine::TileMap* map = GameEffect::getMap(layer);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getParent(), stage);
    EXPECT_FLOAT_EQ(map->getScale(), 2.49f);
    EXPECT_EQ(map->getPosition(), Vec2(0, 0));
    EXPECT_EQ(GameEffect::getStageMapSize(layer).width, 40);
    EXPECT_EQ(GameEffect::getStageMapSize(layer).height, 14);

    GameEffect::removeMap(layer);
    EXPECT_EQ(GameEffect::getMap(layer), nullptr);
    EXPECT_EQ(GameEffect::getStageMapSize(layer).width, 0);
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, 5, true), 0);
}

TEST_F(BattleMap, CreateMapOfAMissingFileAddsNothing) {
    EXPECT_FALSE(GameEffect::createMap(layer, "map/nowhere.tmx"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(GameEffect::getMap(layer), nullptr);
    EXPECT_EQ(GameEffect::getMap(nullptr), nullptr);
    EXPECT_FLOAT_EQ(stage("fortress")->getScale(), 2.0f); // the default scale
}

TEST_F(BattleMap, PointsBecomeTileIndices) {
    engine::TileMap* map = stage();
    const struct {
        Vec2 point;
        int tile;
    } cases[] = {
        {{0.5f, 0.5f}, (kH - 1) * kW + 1}, // first tile of the bottom row
        {{16, 944}, 1},                    // centre of the top-left tile
        {{767, 959}, kW},                  // top-right tile
        {{0, 0}, kW * kH},                 // column 0 of the row below the map
        {{0, 16}, (kH - 1) * kW},          // x 0: the last tile of the row above
        {{780, 336}, 20 * kW + 1},         // right of the map: the next row's first tile
        {{100, 1000}, 1},                  // above the map
        {{100, -50}, kW * kH},             // below the map
        {{-40, 944}, 1},                   // left of the top row
        {{1e30f, 1e30f}, 1},               // far off, still a tile
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameEffect::convertPostionToTile(map, c.point), c.tile)
            << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(GameEffect::convertPostionToTile(nullptr, 16, 16), 0);
}

TEST_F(BattleMap, TilesBecomeTheirCentres) {
    engine::TileMap* map = stage();
    EXPECT_EQ(GameEffect::convertTileToPostion(map, 1), Vec2(16, 944));
    EXPECT_EQ(GameEffect::convertTileToPostion(map, kW), Vec2(752, 944));
    EXPECT_EQ(GameEffect::convertTileToPostion(map, kW + 1), Vec2(16, 912));
    EXPECT_EQ(GameEffect::convertTileToPostion(map, kW * kH), Vec2(752, 16));
}

TEST_F(BattleMap, EveryTileRoundTripsOnEveryMap) {
    for (const char* name : {"fortress", "plains", "duel"}) {
        ASSERT_TRUE(GameEffect::createMap(layer, std::string("map/") + name + ".tmx"));
        engine::TileMap* map = GameEffect::getMap(layer);
        const int total =
            GameEffect::getStageMapSize(layer).width * GameEffect::getStageMapSize(layer).height;
        for (int tile = 1; tile <= total; ++tile) {
            const Vec2 centre = GameEffect::convertTileToPostion(map, tile);
            ASSERT_EQ(GameEffect::convertPostionToTile(map, centre), tile) << name;
        }
        GameEffect::removeMap(layer);
    }
}

TEST_F(BattleMap, TouchesFindTheCentreOfTheTileUnderThem) {
    engine::TileMap* map = stage();
    map->setPosition(-100, -60);
    const float s = 2.0f;
    for (int k : {0, 3, 11}) {
        for (int j : {0, 5, 20}) {
            const Vec2 touch{s * (k + 0.5f) * 32 - 100, s * (j + 0.5f) * 32 - 60};
            EXPECT_EQ(GameEffect::convertToMapPostion(map, touch),
                      Vec2((k + 0.5f) * 32, (j + 0.5f) * 32));
        }
    }
    // Anywhere inside a tile gives its centre.
    EXPECT_EQ(GameEffect::convertToMapPostion(map, {s * 3.9f * 32 - 100, s * 5.1f * 32 - 60}),
              Vec2(3.5f * 32, 5.5f * 32));
}

TEST_F(BattleMap, FocusGlidesToANearTileAndMovesTheCursor) {
    engine::TileMap* map = stage();
    const int bottomLeft = (kH - 1) * kW + 1;
    // Target (84, 0) in map units: the left bound holds the map 168 units off the screen edge.
    const float reach = std::sqrt(138.0f * 138.0f + 120.0f * 120.0f);
    const float t = GameEffect::setFocus(layer, bottomLeft, true);
    EXPECT_FLOAT_EQ(t, 84 / reach * 0.3f);
    EXPECT_LE(t, 0.3f);
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(), Vec2(16, 16));

    advanceTicks(ticks(t) - 1);
    EXPECT_NE(map->getPosition(), Vec2(168, 0));
    advanceTicks(1);
    EXPECT_EQ(map->getPosition(), Vec2(168, 0));
    // Already there: nothing moves.
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, bottomLeft, true), 0);
    EXPECT_EQ(map->getNumberOfRunningActions(), 0u);
    // A quarter of a map unit off still glides.
    map->setPosition(168.5f, 0);
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, bottomLeft, true), 0.25f / reach * 0.3f);
}

// Exactly the reach away the map jumps; a map unit nearer it glides for almost 0.3 s.
TEST_F(BattleMap, FocusJumpsFromExactlyTheReachOfAGlide) {
    engine::TileMap* map = stage();
    const int bottomLeft = (kH - 1) * kW + 1;
    const float reach = std::sqrt(138.0f * 138.0f + 120.0f * 120.0f);
    // The target is (84, 0) in map units, at scale 2; 138 and 120 units off is the reach.
    map->setPosition((84 + 138) * 2, 120 * 2);
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, bottomLeft, true), 0);
    EXPECT_EQ(map->getPosition(), Vec2(168, 0));
    map->setPosition((84 + 137) * 2, 120 * 2);
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, bottomLeft, true),
                    std::sqrt(137.0f * 137.0f + 120.0f * 120.0f) / reach * 0.3f);
    EXPECT_EQ(map->getPosition(), Vec2(442, 240));
}

TEST_F(BattleMap, FocusJumpsToAFarTile) {
    engine::TileMap* map = stage();
    // Centre (400, 600): 520 units off, beyond the reach of a glide.
    const int tile = GameEffect::convertPostionToTile(map, 400, 600);
    EXPECT_EQ(GameEffect::convertTileToPostion(map, tile), Vec2(400, 592));
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, tile, true), 0);
    EXPECT_EQ(map->getPosition(), Vec2(-400, -944));
    // Without jumping the same distance glides, longer than 0.3 s.
    map->setPosition(0, 0);
    EXPECT_GT(GameEffect::rollStageMap(map, 400, 592, false), 0.3f);
    EXPECT_EQ(GameEffect::rollStageMap(nullptr, 400, 592, false), 0.0f);
}

TEST_F(BattleMap, FocusWithoutScrollOnlyMovesTheCursor) {
    engine::TileMap* map = stage();
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, 30, false), 0);
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(),
              GameEffect::convertTileToPostion(map, 30));
    EXPECT_EQ(map->getPosition(), Vec2(0, 0));
    GameEffect::moveCursor(map, 31);
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(),
              GameEffect::convertTileToPostion(map, 31));
}

TEST_F(BattleMap, ANewFocusReplacesAGlideUnderWay) {
    engine::TileMap* map = stage();
    const int bottomLeft = (kH - 1) * kW + 1;
    map->setPosition(0, -100);
    // Towards (-168, 0) in map units, then back to (84, 0) before it gets there.
    const float first = GameEffect::setFocus(layer, bottomLeft + 11, true);
    ASSERT_GT(first, 0);
    driver.runFor(first / 4);
    const float second = GameEffect::setFocus(layer, bottomLeft, true);
    ASSERT_GT(second, 0);
    driver.runFor(1.0);
    EXPECT_EQ(map->getPosition(), Vec2(168, 0));
}

TEST_F(BattleMap, AFocusWhereTheMapStandsStopsAGlideUnderWay) {
    engine::TileMap* map = stage();
    const int bottomLeft = (kH - 1) * kW + 1;
    GameEffect::setFocus(layer, bottomLeft, true);
    driver.runFor(1.0);
    ASSERT_EQ(map->getPosition(), Vec2(168, 0));
    ASSERT_GT(GameEffect::setFocus(layer, bottomLeft + 5, true), 0);
    // The map has not moved yet: this focus needs no move, and the glide must not go on.
    EXPECT_FLOAT_EQ(GameEffect::setFocus(layer, bottomLeft, true), 0);
    driver.runFor(1.0);
    EXPECT_EQ(map->getPosition(), Vec2(168, 0));
}

TEST_F(BattleMap, ANarrowMapKeepsToTheRightBound) {
    engine::TileMap* map = stage("duel"); // 256 map units wide
    for (int tile : {1, 8, 44, 96}) {
        map->setPosition(0, 0);
        GameEffect::setFocus(layer, tile, true);
        driver.runFor(1.0);
        // 400 - 256 - 40 = 104 map units, which beats the left bound of 84.
        EXPECT_FLOAT_EQ(map->getPositionX(), 208) << tile;
    }
}

TEST_F(BattleMap, CoverMapShowsEveryCoverSpriteOnItsTile) {
    engine::TileMap* map = stage("duel");
    auto* cover = map->getChildByName<engine::SpriteBatchNode>("black");
    // Sprites whose tags name no tile stay as they were.
    std::vector<engine::Node*> strays;
    for (int tag : {-1, 96}) {
        auto stray = engine::Sprite::createWithSpriteFrameName("star.png");
        stray->setVisible(false);
        cover->addChild(stray, 0, tag);
        strays.push_back(stray.get());
    }
    GameEffect::coverMap(cover, map);
    for (engine::Node* stray : strays) {
        EXPECT_FALSE(stray->isVisible()) << stray->getTag();
        EXPECT_EQ(stray->getPosition(), Vec2(0, 0)) << stray->getTag();
    }
    ASSERT_EQ(cover->getChildrenCount(), 98u);
    for (int tile = 1; tile <= 96; ++tile) {
        engine::Node* sprite = cover->getChildByTag(tile - 1);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->getPosition(), GameEffect::convertTileToPostion(map, tile));
    }
    GameEffect::coverMap(cover, nullptr);
}

TEST_F(BattleMap, UnitsAreFoundByTagAndByPosition) {
    engine::TileMap* map = stage();
    addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    addUnit(unitRecord(0, 105, 101, 31, 10, 1));
    auto odd = engine::Sprite::createWithSpriteFrameName("star.png");
    map->addChild(odd, 5, 99);

    EXPECT_EQ(GameEffect::getSPbyTag(layer, 99), nullptr);
    EXPECT_EQ(support::numShown(GameEffect::getSPbyTag(layer, 100)), 3);
    EXPECT_EQ(support::numShown(GameEffect::getSPbyTag(layer, 101)), 105);
    EXPECT_EQ(GameEffect::getSPbyTag(layer, 102), nullptr);

    EXPECT_EQ(GameEffect::getSPbyPos(map, GameEffect::convertTileToPostion(map, 31))->getTag(),
              101);
    EXPECT_EQ(GameEffect::getSPbyPos(map, GameEffect::convertTileToPostion(map, 32)), nullptr);
    // Two units on one tile: the one added first, though the later one stands lower.
    addUnit(unitRecord(1, 1, 102, 30, 10, 0));
    EXPECT_EQ(GameEffect::getSPbyPos(map, GameEffect::convertTileToPostion(map, 30))->getTag(),
              100);
}

// Units stand at z-orders 100 to 399; a sprite with an HP counter outside them is no unit.
TEST_F(BattleMap, OnlyUnitZOrdersAreFoundByPosition) {
    engine::TileMap* map = stage();
    const std::pair<int, bool> cases[] = {{99, false}, {100, true}, {399, true}, {400, false}};
    int tile = 40;
    for (auto [z, found] : cases) {
        auto sprite = engine::Sprite::createWithSpriteFrameName("star.png");
        sprite->addChild(engine::Node::create(), 0, "hp");
        sprite->setPosition(GameEffect::convertTileToPostion(map, tile));
        map->addChild(sprite, z, 1000 + z);
        engine::Node* at = GameEffect::getSPbyPos(map, GameEffect::convertTileToPostion(map, tile));
        EXPECT_EQ(at, found ? sprite.get() : nullptr) << "z " << z;
        tile += 2;
    }
}

TEST_F(BattleMap, AnExplodingUnitIsNotFoundByPosition) {
    engine::TileMap* map = stage();
    engine::Sprite* unit = addUnit(unitRecord(1, 3, 100, 30, 1, 0));
    GameEffect::reduceHP(layer, 0, 100, 0);
    driver.runFor(0.1);
    ASSERT_EQ(unit->getParent(), map) << "still exploding";
    EXPECT_EQ(GameEffect::getSPbyPos(map, GameEffect::convertTileToPostion(map, 30)), nullptr);
}

TEST_F(BattleMap, TerrainComesFromTheTileProperty) {
    engine::TileMap* map = stage();
    EXPECT_EQ(GameEffect::getTerrainByGid(map, 6), 5); // water
    EXPECT_EQ(GameEffect::getTerrainByGid(map, 1), 0); // the edge tile has no property
    EXPECT_EQ(GameEffect::getTerrainByGid(map, -3), 0);
    EXPECT_EQ(GameEffect::getTerrainByGid(nullptr, 6), 0);
}
