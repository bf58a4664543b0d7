// The hidden-offset encoding: round trips under the build's offset and others, byte shapes,
// wrapping, and unscrambling.
#include "rules/help.h"
#include "rules/offset_shift.h"

#include "varnhold/hidden_offset.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Checks an encoding that writes an int as decimal text and raises each byte by an offset modulo
// 256, and its reverse. Help applies the build's own offset, while offset_shift takes the offset
// as an argument, so the tests can compare the two. The values include both int limits and
// negative numbers, because the sign is shifted like a digit.
const int kValues[] = {0, 1, -1, -5, 42, 1200, 999999, INT_MAX, INT_MIN};

} // namespace

TEST(HiddenOffset, BuildOffsetRoundTripsEveryValue) {
    for (int v : kValues) {
        std::string shifted = Help::Zkjisodf(v);
        // One byte per character of the decimal text, so the length of the number stays visible.
        EXPECT_EQ(shifted.size(), Help::intToString(v).size()) << v;
        EXPECT_NE(shifted, Help::intToString(v)) << v;
        EXPECT_EQ(Help::Fosyksju(shifted), v) << v;
    }
    EXPECT_EQ(Help::Zkjisodf(INT_MIN).size(), 11u);
    EXPECT_EQ(Help::Zkjisodf(0).size(), 1u);
    EXPECT_EQ(Help::Fosyksju(""), 0);
}

TEST(HiddenOffset, BuildOffsetIsTheScrambledCopyUnscrambled) {
    int offset = offset_shift::readScrambled(varnhold_build::kScrambledOffset,
                                             varnhold_build::kScrambledOffsetKey);
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 9999);
    // A multiple of 256 would leave the bytes unchanged, and the shifted text would equal the
    // plain one.
    EXPECT_NE(offset % 256, 0);
    EXPECT_EQ(Help::Zkjisodf(-5), offset_shift::shiftUp(-5, offset));
    // The stored constant is not changed by reading it.
    char again[5];
    // EazeEstr works in place, so it is given a copy of the constant.
    std::memcpy(again, varnhold_build::kScrambledOffset, sizeof again);
    EXPECT_EQ(Help::stringToInt(Help::EazeEstr(again, varnhold_build::kScrambledOffsetKey)),
              offset);
    EXPECT_EQ(offset_shift::readScrambled(varnhold_build::kScrambledOffset,
                                          varnhold_build::kScrambledOffsetKey),
              offset);
}

TEST(HiddenOffset, ShiftRaisesEachByteModulo256) {
    std::string minusFive = offset_shift::shiftUp(-5, 300);
    ASSERT_EQ(minusFive.size(), 2u);
    // 300 % 256 is 44, so '-' (45) becomes 89 and '5' (53) becomes 97. The cast to unsigned char
    // keeps values above 127 from comparing as negative.
    EXPECT_EQ(static_cast<unsigned char>(minusFive[0]), ('-' + 300) % 256);
    EXPECT_EQ(static_cast<unsigned char>(minusFive[1]), ('5' + 300) % 256);
    EXPECT_EQ(offset_shift::shiftUp(1200, 0), "1200");
    // '9' + 200 passes 255 and wraps; shifting down wraps back.
    std::string wrapped = offset_shift::shiftUp(9, 200);
    // '9' is 57, and 57 + 200 - 256 = 1.
    EXPECT_EQ(static_cast<unsigned char>(wrapped[0]), ('9' + 200) - 256);
    EXPECT_EQ(offset_shift::shiftDown(wrapped, 200), 9);
}

TEST(HiddenOffset, RoundTripsUnderSeveralOffsets) {
    // The offsets include 0, both neighbours of 256 and values many times larger, so wrapping is
    // covered in full turns as well.
    for (int offset : {0, 1, 17, 198, 209, 255, 257, 4657, 9999}) {
        for (int v : kValues) {
            EXPECT_EQ(offset_shift::shiftDown(offset_shift::shiftUp(v, offset), offset), v)
                << "offset " << offset << " value " << v;
        }
    }
}

TEST(HiddenOffset, EazeEstrStopsAtTheTerminatorAndTouchesNothingAfter) {
    const char key = 0x5A;
    // XOR with the key turns a byte equal to the key into zero, so the third byte is the
    // terminator and 'x' and 'y' must stay as they are.
    char buffer[6] = {static_cast<char>('4' ^ key), static_cast<char>('2' ^ key), key, 'x', 'y', 0};
    EXPECT_EQ(Help::EazeEstr(buffer, key), buffer);
    EXPECT_STREQ(buffer, "42");
    EXPECT_EQ(buffer[3], 'x');
    EXPECT_EQ(buffer[4], 'y');

    char empty[3] = {key, 'q', 0};
    EXPECT_STREQ(Help::EazeEstr(empty, key), "");
    EXPECT_EQ(empty[1], 'q');
}

TEST(HiddenOffset, TerminatorCheckFindsTheKeyWithinFiveBytes) {
    // The three trailing 9s equal the key and so read as zero bytes, which gives the text "12" its
    // end.
    constexpr char good[5] = {'1' ^ 9, '2' ^ 9, 9, 9, 9};
    constexpr char bad[5] = {1, 2, 3, 4, 5};
    // These checks run at compile time, so a constant without a terminator stops the build instead
    // of being read past its end.
    static_assert(offset_shift::holdsTerminator(good, 9));
    static_assert(!offset_shift::holdsTerminator(bad, 9));
    static_assert(offset_shift::holdsTerminator(varnhold_build::kScrambledOffset,
                                                varnhold_build::kScrambledOffsetKey));
    EXPECT_EQ(offset_shift::readScrambled(good, 9), 12);
}
