// Distances between tiles of a battle map (1-based, row by row) and the pass-through test.
#include "rules/game_logic.h"

#include <climits>
#include <cstdint>

namespace {

struct Offset {
    int64_t rows;
    int64_t columns;
};

// Rows count from 1 (the last tile of a row stays in that row), columns from 0. Exact in 64
// bits for every int index; the width must be 1 or more.
Offset offsetBetween(int width, int a, int b) {
    auto row = [width](int64_t t) { return t > 0 ? (t - 1) / width + 1 : t / width; };
    auto column = [width](int64_t t) { return (t - 1) % width; };
    return {row(a) - row(b), column(a) - column(b)};
}

int64_t magnitude(int64_t v) {
    return v < 0 ? -v : v;
}

int clampToInt(int64_t v) {
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Beyond this a single square already passes INT_MAX.
constexpr int64_t kLargestSquareRoot = 46340;

} // namespace

int GameLogic::getManhattan(int width, int a, int b) {
    if (width <= 0) return 0;
    Offset d = offsetBetween(width, a, b);
    int64_t rows = magnitude(d.rows);
    int64_t columns = magnitude(d.columns);
    if (rows > kLargestSquareRoot || columns > kLargestSquareRoot) return INT_MAX;
    return clampToInt(rows * rows + columns * columns);
}

int GameLogic::getManhattan2(int width, int a, int b) {
    if (width <= 0) return 0;
    Offset d = offsetBetween(width, a, b);
    return clampToInt(magnitude(d.rows) + magnitude(d.columns));
}

std::pair<int, int> GameLogic::getManhattan3(int width, int a, int b) {
    if (width <= 0) return {0, 0};
    Offset d = offsetBetween(width, a, b);
    return {clampToInt(magnitude(d.columns)), clampToInt(magnitude(d.rows))};
}

bool GameLogic::isTileThrough(int a, int b) {
    return b == -1 || b == a;
}
