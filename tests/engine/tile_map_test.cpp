// Tile-map nodes: sizes, layers as children below the unit z-orders, TERRAIN by global id, and
// null for what cannot be loaded.
#include "engine/tile_map.h"

#include "engine/dump.h"
#include "engine/file_utils.h"
#include "tools/harness/temp_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using harness::TempFolder;

// Loads maps as node trees and checks their geometry, their layers and the tile properties looked
// up by global id. The fixture sets the asset root first, because map names are relative to it. A
// map that fails to load comes back as a null pointer, which is why each test asserts the pointer
// before using it.
class TileMapTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setAssetRoot(VARNHOLD_ASSET_DIR); }
};

TEST_F(TileMapTest, ThePacksMapsHaveTheirSizesAndLayers) {
    struct Case {
        const char* file;
        float width, height;
    };
    for (Case c : {Case{"map/fortress.tmx", 24, 30}, Case{"map/plains.tmx", 40, 14},
                   Case{"map/duel.tmx", 8, 12}}) {
        RefPtr<TileMap> map = TileMap::create(c.file);
        ASSERT_TRUE(map) << c.file;
        EXPECT_EQ(map->getMapSize(), Size(c.width, c.height));
        EXPECT_EQ(map->getTileSize(), Size(32, 32));
        // The content size is tiles times tile size: fortress, at 24 x 30 tiles of 32, measures
        // 768 x 960.
        EXPECT_EQ(map->getContentSize(), Size(c.width * 32, c.height * 32));
        EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
        ASSERT_EQ(map->getChildrenCount(), 2u);
        int z = 0;
        for (const auto& child : map->getChildren()) {
            // Layers take z-orders 0 and 1 in child order; staying under 100 keeps them beneath
            // the units.
            EXPECT_EQ(child->getLocalZOrder(), z++);
            EXPECT_LT(child->getLocalZOrder(), 100);
            EXPECT_EQ(child->getTag(), -1);
            EXPECT_EQ(child->getContentSize(), map->getContentSize());
        }
        EXPECT_EQ(map->getChildren()[0]->getName(), "ground");
        // The lookup hands back the child node itself, not a copy.
        EXPECT_EQ(map->getLayer("deco"), map->getChildren()[1].get());
        EXPECT_EQ(map->getLayer("none"), nullptr);
    }
}

TEST_F(TileMapTest, TerrainIsReadByGlobalIdAcrossTileSets) {
    RefPtr<TileMap> map = TileMap::create("map/fortress.tmx");
    ASSERT_TRUE(map);
    // The first tile set starts at global id 1, so id 11 is its local tile 10 and id 26 its local
    // tile 25.
    EXPECT_EQ(map->getIntProperty(11, "TERRAIN"), 10); // grass
    EXPECT_EQ(map->getIntProperty(26, "TERRAIN"), 25);
    EXPECT_EQ(map->getIntProperty(1, "TERRAIN"), 0);   // the edge tile has no property
    EXPECT_EQ(map->getIntProperty(27, "TERRAIN"), 20); // first tile of the second set
    EXPECT_EQ(map->getIntProperty(28, "TERRAIN"), 8);
    // Id 0 is an empty cell and 999 lies past both sets. Both read as 0, the same as a tile
    // without the property, so a 0 from getIntProperty does not tell these cases apart.
    EXPECT_EQ(map->getIntProperty(0, "TERRAIN"), 0);
    EXPECT_EQ(map->getIntProperty(999, "TERRAIN"), 0);
    EXPECT_EQ(map->getProperty(27, "name"), "deco0");
    EXPECT_EQ(map->getIntProperty(27, "name"), 0); // not a number
    EXPECT_TRUE(map->getPropertiesForGID(1).empty());

    // The top-left tile is the map's edge; the bridge sits in the middle of the river row.
    TileLayer* ground = map->getLayer("ground");
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 1u);
    EXPECT_EQ(map->getIntProperty(ground->getTileGIDAt(12, 15), "TERRAIN"), 2);
    // Columns run from 0 to 23. Without a range check on x, column 24 of row 0 would index the
    // first cell of row 1 and give a real tile.
    EXPECT_EQ(ground->getTileGIDAt(24, 0), 0u);
    EXPECT_EQ(ground->getTileGIDAt(-1, 0), 0u);
}

TEST_F(TileMapTest, WhatCannotBeLoadedGivesNull) {
    TempFolder folder;
    // A 2 x 2 layer needs four ids and this one has three.
    folder.write("cut.tmx", R"(<map width="2" height="2" tilewidth="32" tileheight="32">
 <layer name="g"><data encoding="csv">1,1,1</data></layer></map>)");
    folder.write("empty.tmx", "");
    // The other inputs are a file that does not exist, an empty one, a property list whose root is
    // no map, and an empty name.
    for (const std::string& file :
         {std::string("map/none.tmx"), folder.file("cut.tmx"), folder.file("empty.tmx"),
          std::string("dialog.plist"), std::string("")}) {
        EXPECT_EQ(TileMap::create(file).get(), nullptr) << file;
    }
}

TEST_F(TileMapTest, DumpNamesTheMapAndItsLayers) {
    RefPtr<TileMap> map = TileMap::create("map/duel.tmx");
    ASSERT_TRUE(map);
    std::string text = dump(map.get());
    EXPECT_NE(text.find("TileMap"), std::string::npos);
    // The dump shows the file name as it was passed to create, without the asset root.
    EXPECT_NE(text.find("file=map/duel.tmx tiles=8x12"), std::string::npos);
    EXPECT_NE(text.find("TileLayer \"ground\""), std::string::npos);
}

} // namespace
} // namespace engine
