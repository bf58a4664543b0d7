// Reading TMX files: the pack's maps in each encoding, tile properties by global id, bad files.
#include "engine/tmx_map_info.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/engine/tile_data_packing.h"

namespace engine {
namespace {

// Parses TMX text without building any nodes and checks the resulting sizes, layer ids and tile
// properties. Small maps are put together in memory, with smallMap as the frame and dataOf as the
// tile data, while the pack's own maps are read from disk as raw bytes. TmxMapInfo::parse gives an
// empty optional for text it refuses, so has_value is checked before the map is read.
std::string packFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, which parse refuses, so the caller's
    // has_value check catches it.
    std::ifstream in(std::string(VARNHOLD_ASSET_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 3 x 2 map with one tile set (tiles 0 and 2 carry properties) and one layer.
std::string smallMap(const std::string& dataElement) {
    // With firstgid 5, local tiles 0 and 2 become global ids 5 and 7. The sizes differ in each
    // direction, 3 x 2 and 16 x 24, so a swapped width and height would show.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="24">
 <tileset firstgid="5" name="t" tilewidth="16" tileheight="24">
  <tile id="0"><properties><property name="TERRAIN" value="7"/></properties></tile>
  <tile id="2"><properties><property name="TERRAIN" value="x"/><property name="a" value="b"/>
  </properties></tile>
 </tileset>
 <layer name="ground" width="3" height="2">)" +
           dataElement + R"(</layer>
</map>)";
}

std::string dataOf(const std::vector<uint32_t>& gids, TileCompression c) {
    // The array is indexed by the enumerator's value, so its order must match None, Zlib, Gzip.
    // The line breaks and spaces put around the data also check that white space is skipped.
    const char* names[] = {"", " compression=\"zlib\"", " compression=\"gzip\""};
    return "<data encoding=\"base64\"" + std::string(names[int(c)]) + ">\n   " +
           packTileData(gids, c) + "\n  </data>";
}

TEST(TmxMapInfo, ReadsEachStorageOfTileData) {
    const std::vector<uint32_t> gids = {5, 6, 7, 0, 5, 0x80000006u};
    // The top bit of an id marks a flipped tile in TMX and is removed by parse: 0x80000006 becomes
    // 6. The CSV text holds the same id in decimal, 2147483654 = 2147483648 + 6.
    const std::vector<uint32_t> unflipped = {5, 6, 7, 0, 5, 6};
    const std::string csv = "<data encoding=\"csv\">\n5,6,7,\n0,5,2147483654\n</data>";
    for (const std::string& data :
         {csv, dataOf(gids, TileCompression::None), dataOf(gids, TileCompression::Zlib),
          dataOf(gids, TileCompression::Gzip)}) {
        auto map = TmxMapInfo::parse(smallMap(data));
        ASSERT_TRUE(map.has_value()) << data;
        EXPECT_EQ(map->width, 3);
        EXPECT_EQ(map->height, 2);
        EXPECT_EQ(map->tileWidth, 16);
        EXPECT_EQ(map->tileHeight, 24);
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers[0].name, "ground");
        EXPECT_EQ(map->layers[0].gids, unflipped);
    }
}

TEST(TmxMapInfo, TilePropertiesAreFiledUnderGlobalIds) {
    auto map = TmxMapInfo::parse(smallMap("<data encoding=\"csv\">5,5,5,5,5,5</data>"));
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->tileProperties.size(), 2u);
    EXPECT_EQ(map->tileProperties.at(5).at("TERRAIN"), "7");
    // Values are filed as text, so one that is not a number is kept too.
    EXPECT_EQ(map->tileProperties.at(7).at("TERRAIN"), "x");
    EXPECT_EQ(map->tileProperties.at(7).at("a"), "b");
    // A tile without properties gets no entry at all, not an empty one.
    EXPECT_EQ(map->tileProperties.count(6), 0u);
}

TEST(TmxMapInfo, TilesBeyondTheRangeOfGlobalIdsAreLeftOut) {
    // The first set starts at 2^63 - 1, so adding local id 1 would overflow a signed 64-bit
    // integer. The second starts at 2^29 - 1, the highest id that is kept: its tile 0 stays and
    // its tile 1, at 2^29, is left out.
    auto map = TmxMapInfo::parse(R"(<map width="1" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="9223372036854775807"><tile id="1"><properties>
  <property name="TERRAIN" value="1"/></properties></tile></tileset>
 <tileset firstgid="536870911"><tile id="0"><properties>
  <property name="TERRAIN" value="2"/></properties></tile><tile id="1"><properties>
  <property name="TERRAIN" value="3"/></properties></tile></tileset>
 <layer name="g"><data encoding="csv">0</data></layer></map>)");
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->tileProperties.size(), 1u);
    EXPECT_EQ(map->tileProperties.at(536870911u).at("TERRAIN"), "2");
}

TEST(TmxMapInfo, RefusesWhatCannotBeShown) {
    // Besides text that is no map, these cover a zero width, a negative tile width and 10^10
    // tiles, a product that does not fit in 32 bits.
    const char* texts[] = {
        "",
        "not xml at all",
        "<tiles/>",
        R"(<map width="0" height="2" tilewidth="16" tileheight="16"/>)",
        R"(<map width="3" height="2" tilewidth="-16" tileheight="16"/>)",
        R"(<map width="100000" height="100000" tilewidth="16" tileheight="16"/>)",
    };
    for (const char* text : texts) EXPECT_FALSE(TmxMapInfo::parse(text).has_value()) << text;
    // In turn: five ids for six cells, CSV marked as compressed, no encoding given, an unknown
    // compression, broken zlib data, and a layer without a data element.
    const std::string layers[] = {
        "<data encoding=\"csv\">5,5,5,5,5</data>",
        "<data encoding=\"csv\" compression=\"zlib\">5,5,5,5,5,5</data>",
        "<data>5,5,5,5,5,5</data>",
        "<data encoding=\"base64\" compression=\"zstd\">AAAA</data>",
        "<data encoding=\"base64\" compression=\"zlib\">eJw=</data>",
        "",
    };
    // The map around each layer is the one that loads in the tests above, so the refusal comes
    // from the layer.
    for (const std::string& layer : layers) {
        EXPECT_FALSE(TmxMapInfo::parse(smallMap(layer)).has_value()) << layer;
    }
}

// 2^22 tiles is the most a map or a layer may have: exactly that many load, one row more not.
TEST(TmxMapInfo, TakesMapsOfAtMostTwoToThe22Tiles) {
    for (int height : {2048, 2049}) {
        // 2048 x 2048 is 4,194,304 = 2^22 tiles; a height of 2049 adds one row of 2048. Zlib keeps
        // the text small, as every id is 0.
        const std::vector<uint32_t> gids(static_cast<std::size_t>(2048) * height, 0);
        const std::string text = "<map width=\"2048\" height=\"" + std::to_string(height) +
                                 "\" tilewidth=\"8\" tileheight=\"8\"><layer name=\"g\">" +
                                 dataOf(gids, TileCompression::Zlib) + "</layer></map>";
        auto map = TmxMapInfo::parse(text);
        EXPECT_EQ(map.has_value(), height == 2048) << height;
        if (map) {
            EXPECT_EQ(map->layers.at(0).gids.size(), 2048u * 2048u);
        }
    }
}

struct PackMap {
    const char* file;
    int width, height;
};

TEST(TmxMapInfo, ThePacksMapsLoadWithTerrainOnEveryTile) {
    // fortress: base64 + zlib; plains: base64 + gzip; duel: CSV.
    for (PackMap m : {PackMap{"map/fortress.tmx", 24, 30}, PackMap{"map/plains.tmx", 40, 14},
                      PackMap{"map/duel.tmx", 8, 12}}) {
        auto map = TmxMapInfo::parse(packFile(m.file));
        ASSERT_TRUE(map.has_value()) << m.file;
        EXPECT_EQ(map->width, m.width) << m.file;
        EXPECT_EQ(map->height, m.height) << m.file;
        EXPECT_EQ(map->tileWidth, 32);
        EXPECT_EQ(map->tileHeight, 32);
        ASSERT_EQ(map->layers.size(), 2u);
        for (uint32_t gid : map->layers[0].gids) {
            // The ground layer has no empty cells and uses only the first tile set, whose ids run
            // from 1 to 26.
            ASSERT_GE(gid, 1u) << m.file;
            ASSERT_LE(gid, 26u) << m.file;
            // Tile 1 is the map's edge (terrain 0) and carries no property.
            if (gid > 1) {
                // The terrain number equals the local tile id. at() throws if a tile lacks the
                // property, which fails the test.
                EXPECT_EQ(map->tileProperties.at(gid).at("TERRAIN"), std::to_string(gid - 1));
            }
        }
    }
}

TEST(TmxMapInfo, ThePacksMapsFitTheirPurpose) {
    auto fortress = TmxMapInfo::parse(packFile("map/fortress.tmx"));
    auto plains = TmxMapInfo::parse(packFile("map/plains.tmx"));
    auto duel = TmxMapInfo::parse(packFile("map/duel.tmx"));
    // All three must have loaded before the lines below dereference them.
    ASSERT_TRUE(fortress && plains && duel);
    // At the default map scale of 2.0: larger than the 800 x 480 screen both ways.
    EXPECT_GT(fortress->width * fortress->tileWidth * 2, 800);
    EXPECT_GT(fortress->height * fortress->tileHeight * 2, 480);
    EXPECT_GT(plains->width, plains->height);
    // Narrower than the 552-unit play area at scale 2.0.
    EXPECT_LT(duel->width * duel->tileWidth, 276);
}

} // namespace
} // namespace engine
