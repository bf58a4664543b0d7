// Tile distances on a map given by its width, including widths and spans beyond real maps.
#include "rules/game_logic.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct TileCase {
    int width, a, b;
    int squared, manhattan;
    std::pair<int, int> offset; // (columns, rows)
};

} // namespace

TEST(TileGeometry, DistancesBetweenTiles) {
    const TileCase cases[] = {
        {10, 14, 14, 0, 0, {0, 0}},     {10, 14, 15, 1, 1, {1, 0}}, // neighbours in a row
        {10, 14, 24, 1, 1, {0, 1}},                                 // neighbours in a column
        {10, 14, 25, 2, 2, {1, 1}},                                 // diagonal
        {20, 20, 21, 362, 20, {19, 1}}, // last of a row and first of the next
        {10, 3, 25, 8, 4, {2, 2}},      {1, 3, 9, 36, 6, {0, 6}},
        {7, 7, 14, 1, 1, {0, 1}}, // k x w stays in row k
        {10, 0, 1, 2, 2, {1, 1}}, // tile 0 lies in the row before the first
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " tiles " << c.a << ", " << c.b);
        for (auto [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            EXPECT_EQ(GameLogic::getManhattan(c.width, a, b), c.squared);
            EXPECT_EQ(GameLogic::getManhattan2(c.width, a, b), c.manhattan);
            EXPECT_EQ(GameLogic::getManhattan3(c.width, a, b), c.offset);
        }
    }
    EXPECT_FLOAT_EQ(std::sqrt(static_cast<float>(GameLogic::getManhattan(10, 3, 25))) * 0.04f,
                    std::sqrt(8.0f) * 0.04f);
}

TEST(TileGeometry, WidthOfZeroOrLessGivesZero) {
    for (int width : {0, -1, INT_MIN}) {
        EXPECT_EQ(GameLogic::getManhattan(width, 3, 25), 0);
        EXPECT_EQ(GameLogic::getManhattan2(width, 3, 25), 0);
        EXPECT_EQ(GameLogic::getManhattan3(width, 3, 25), std::make_pair(0, 0));
    }
}

TEST(TileGeometry, LargeSpansClampInsteadOfOverflowing) {
    EXPECT_EQ(GameLogic::getManhattan(1, 1, 46341), 46340 * 46340);
    EXPECT_EQ(GameLogic::getManhattan(1, 1, 46342), INT_MAX);
    EXPECT_EQ(GameLogic::getManhattan(100000, 1, 46341), 46340 * 46340); // the same along a row
    EXPECT_EQ(GameLogic::getManhattan(100000, 1, 46342), INT_MAX);
    EXPECT_EQ(GameLogic::getManhattan(1, 1, 50000), INT_MAX);
    EXPECT_EQ(GameLogic::getManhattan(1, 1, INT_MAX), INT_MAX);
    EXPECT_EQ(GameLogic::getManhattan2(1, 1, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(GameLogic::getManhattan2(1, INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(GameLogic::getManhattan3(1, INT_MIN, INT_MAX), std::make_pair(0, INT_MAX));
    EXPECT_EQ(GameLogic::getManhattan(INT_MAX, 1, INT_MAX), INT_MAX);
    EXPECT_EQ(GameLogic::getManhattan3(INT_MAX, 1, INT_MAX), std::make_pair(INT_MAX - 1, 0));
}

TEST(TileGeometry, TileThroughWhenFreeOrTheSame) {
    EXPECT_TRUE(GameLogic::isTileThrough(5, -1));
    EXPECT_TRUE(GameLogic::isTileThrough(5, 5));
    EXPECT_FALSE(GameLogic::isTileThrough(5, 6));
    EXPECT_TRUE(GameLogic::isTileThrough(-1, -1));
}
