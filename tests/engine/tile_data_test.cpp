// Decoding TMX tile data: base64, zlib and gzip streams of an exact size, and CSV.
#include "engine/tile_data.h"

#include <gtest/gtest.h>

#include "tests/engine/tile_data_packing.h"

namespace engine {
namespace {

// Feeds the base64 and tile data decoders with good and broken text and checks either the exact
// result or an empty optional. Accepted input must give exactly the number of ids the caller asks
// for; a surplus is refused just like a shortage. Compressed input comes from packTileData, so the
// decoder is not tested against its own inverse.
TEST(Base64, DecodesWithAndWithoutPaddingAndSkipsWhiteSpace) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"", {}},
        {"AA==", {0}},
        {"AAE=", {0, 1}},
        {"AAEC", {0, 1, 2}},
        {"AAE", {0, 1}},
        {"  AA\nEC\r\n\t", {0, 1, 2}},
        {"/+8=", {0xFF, 0xEF}},
    };
    for (const Case& c : cases) {
        auto bytes = decodeBase64(c.text);
        ASSERT_TRUE(bytes.has_value()) << c.text;
        EXPECT_EQ(*bytes, c.bytes) << c.text;
    }
}

TEST(Base64, RefusesBrokenText) {
    // A lone character carries 6 bits, less than a byte. "AB==" has the right shape, but the 4
    // bits left over after its one byte are not zero, unlike in "AA==".
    for (const char* text : {"A", "AB*D", "AA==AA", "AAA==", "AB==", "A===", "AAAAA"}) {
        EXPECT_FALSE(decodeBase64(text).has_value()) << text;
    }
}

TEST(TileData, CsvGivesTheIdsInOrder) {
    auto gids =
        decodeTileData(" 1,2,\n3,4294967295\n", TileEncoding::Csv, TileCompression::None, 4);
    ASSERT_TRUE(gids.has_value());
    // 4294967295 is the largest 32-bit id; one more is refused in the next test.
    EXPECT_EQ(*gids, (std::vector<uint32_t>{1, 2, 3, 4294967295u}));
}

TEST(TileData, CsvRefusesAnythingButExactlyTheCount) {
    const char* texts[] = {"1,2,3",    "1,2,3,4,5", "1,,3,4",          "1,2,3,4,",
                           "1,-2,3,4", "1,x,3,4",   "1,2,3,4294967296"};
    for (const char* text : texts) {
        EXPECT_FALSE(decodeTileData(text, TileEncoding::Csv, TileCompression::None, 4)) << text;
    }
}

TEST(TileData, Base64OfEachCompressionGivesLittleEndianIds) {
    // The id with its top bit set shows that the fourth byte is kept and that flag bits are not
    // removed at this level.
    const std::vector<uint32_t> gids = {1, 0, 26, 0x80000003u, 7, 7, 7, 7};
    for (TileCompression c :
         {TileCompression::None, TileCompression::Zlib, TileCompression::Gzip}) {
        auto decoded = decodeTileData(packTileData(gids, c), TileEncoding::Base64, c, gids.size());
        ASSERT_TRUE(decoded.has_value()) << int(c);
        EXPECT_EQ(*decoded, gids) << int(c);
    }
}

TEST(TileData, RefusesStreamsOfTheWrongSizeOrKind) {
    const std::vector<uint32_t> gids = {1, 2, 3, 4};
    std::string zlib = packTileData(gids, TileCompression::Zlib);
    // The stream inflates to 4 ids, 16 bytes: a count of 3 wants 12 and a count of 5 wants 20, so
    // neither fits.
    EXPECT_FALSE(decodeTileData(zlib, TileEncoding::Base64, TileCompression::Zlib, 3));
    EXPECT_FALSE(decodeTileData(zlib, TileEncoding::Base64, TileCompression::Zlib, 5));
    EXPECT_FALSE(decodeTileData(zlib, TileEncoding::Base64, TileCompression::Gzip, 4));
    EXPECT_FALSE(decodeTileData(zlib, TileEncoding::Base64, TileCompression::None, 4));
    std::string cut = packTileData(gids, TileCompression::Gzip);
    // Eight characters are at most six bytes, all from gzip's 8-byte trailer. The length stays a
    // multiple of four, so the base64 is still valid and the refusal must come from the unfinished
    // stream.
    cut.resize(cut.size() - 8);
    EXPECT_FALSE(decodeTileData(cut, TileEncoding::Base64, TileCompression::Gzip, 4));
    EXPECT_FALSE(decodeTileData("1,2,3,4", TileEncoding::Csv, TileCompression::Zlib, 4));
}

TEST(TileData, AStreamThatInflatesFarBeyondTheLayerIsRefused) {
    // A megabyte of zeros packs into a few kilobytes; a 2 x 2 layer must not take it.
    std::vector<uint32_t> many(1 << 18, 0);
    // 2^18 ids of 4 bytes make 1,048,576 bytes, against the 16 that four ids need.
    std::string zlib = packTileData(many, TileCompression::Zlib);
    EXPECT_LT(zlib.size(), 8000u);
    EXPECT_FALSE(decodeTileData(zlib, TileEncoding::Base64, TileCompression::Zlib, 4));
}

} // namespace
} // namespace engine
