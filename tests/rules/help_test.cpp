// Common helpers: conversions, rounding, clamping, replacing, time text, random numbers and
// the small container helpers.
#include "rules/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <numeric>

// Pins down the edge behaviour of the static Help functions: number and text conversion, rounding,
// limits, in-place replacement, random draws and container merging. Most tests are plain input and
// output tables. The random tests share the generator behind lrand48, so each seeds it before
// drawing. The container tests start from non-empty outputs where it matters whether a function
// appends or overwrites.
TEST(HelpNumbers, IntToStringAsPrintfWritesIt) {
    EXPECT_EQ(Help::intToString(0), "0");
    EXPECT_EQ(Help::intToString(-42), "-42");
    EXPECT_EQ(Help::intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(Help::intToString(INT_MAX), "2147483647");
}

TEST(HelpNumbers, StringToIntReadsTheLeadingInteger) {
    // The rows fix the reading order: white space, one optional sign directly before the digits,
    // then digits up to the first other character. Values outside int stop at the nearer limit, so
    // "2147483648" gives INT_MAX.
    const std::pair<const char*, int> cases[] = {
        {"12abc", 12},
        {"  -7", -7},
        {"+5", 5},
        {"\t\n 8 9", 8},
        {"\v\f\r6", 6}, // every C-locale white space from tab to carriage return
        {"\b6", 0},
        {"\x0e"
         "6",
         0},
        {"007", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"- 7", 0},
        {" ", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(Help::stringToInt(text), value) << '"' << text << '"';
    EXPECT_EQ(Help::stringToInt(std::string("31")), 31);
    // A null pointer gives 0, the same as text without a number, so 0 alone does not prove that a
    // number was read.
    EXPECT_EQ(Help::stringToInt(static_cast<const char*>(nullptr)), 0);
}

TEST(HelpNumbers, CharToIntegerReadsBytesAsSigned) {
    // 'A' is 65 and 'B' is 66, written one after the other without a separator.
    EXPECT_EQ(Help::charToInteger("AB"), "6566");
    EXPECT_EQ(Help::charToInteger("\xC3"), "-61");
    // Bytes from 0x80 up count as negative whatever the platform's plain char does: 0x80 is -128,
    // 0xFF is -1 and 0x7F is 127.
    EXPECT_EQ(Help::charToInteger(std::string("\x80\xFF\x7F", 3)), "-128-1127");
    EXPECT_EQ(Help::charToInteger(""), "");
}

TEST(HelpNumbers, RoundNumberHalvesUp) {
    // Halves go towards plus infinity, as floor(x + 0.5) does: -2.5 gives -2, where std::round
    // would give -3.
    const std::pair<float, int> cases[] = {{2.5f, 3},   {2.49f, 2}, {3.0f, 3},  {-2.5f, -2},
                                           {-2.6f, -3}, {0.0f, 0},  {-0.4f, 0}, {7.5f, 8}};
    for (auto [x, r] : cases) EXPECT_EQ(Help::roundNumber(x), r) << x;
}

TEST(HelpNumbers, RoundNumberKeepsToTheIntRange) {
    const float inf = std::numeric_limits<float>::infinity();
    // Converting a float outside int's range is undefined in C++, so the limits must be tested
    // first. 2147483520 is the largest float below 2^31 and still converts exactly.
    const std::pair<float, int> cases[] = {{3e9f, INT_MAX},
                                           {2147483648.0f, INT_MAX},
                                           {inf, INT_MAX},
                                           {-3e9f, INT_MIN},
                                           {-2147483648.0f, INT_MIN},
                                           {-inf, INT_MIN},
                                           {2147483520.0f, 2147483520}};
    for (auto [x, r] : cases) EXPECT_EQ(Help::roundNumber(x), r) << x;
    // NaN compares false with both limits, so range tests alone would not catch it.
    EXPECT_EQ(Help::roundNumber(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(HelpNumbers, TrimNumberTestsTheMaximumFirst) {
    EXPECT_EQ(Help::trimNumber(120, 100, 1), 100);
    EXPECT_EQ(Help::trimNumber(0, 100, 1), 1);
    EXPECT_EQ(Help::trimNumber(50, 100, 1), 50);
    // The arguments are value, maximum, minimum, and here the limits are crossed. 5 is above 3 and
    // returns 3 at once; 1 is not, so it goes on to the minimum and becomes 10.
    EXPECT_EQ(Help::trimNumber(5, 3, 10), 3);
    EXPECT_EQ(Help::trimNumber(1, 3, 10), 10);
    EXPECT_EQ(Help::trimNumber(3, 3, 10), 10); // at the maximum, still below the minimum
}

TEST(HelpText, ReplaceAllDistinctResumesAfterTheReplacement) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    // Replaced text is not searched again, or "a" to "aa" would never finish. Matches are taken
    // from the left, so "aaa" becomes "ba", and an empty search leaves the text alone.
    const Case cases[] = {
        {"{&quot;a&quot;:1}", "&quot;", "\"", "{\"a\":1}"},
        {"aa", "a", "aa", "aaaa"},
        {"aaa", "aa", "b", "ba"},
        {"xaxa", "a", "", "xx"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
    };
    // The case is copied because the function changes its first argument in place and returns a
    // reference to it.
    for (Case c : cases) {
        std::string& result = Help::replace_all_distinct(c.text, c.search, c.replacement);
        EXPECT_EQ(&result, &c.text);
        EXPECT_EQ(c.text, c.expected) << c.search;
    }
}

TEST(HelpText, MatchStringComparesLengthAndBytes) {
    EXPECT_TRUE(Help::MatchString("", ""));
    EXPECT_TRUE(Help::MatchString("abc", "abc"));
    EXPECT_FALSE(Help::MatchString("abc", "abcd"));
    EXPECT_FALSE(Help::MatchString("abc", "abd"));
    // The explicit length 3 keeps the zero byte inside the string; a C string comparison would
    // stop there and call the two equal.
    EXPECT_FALSE(Help::MatchString(std::string("a\0b", 3), std::string("a\0c", 3)));
}

namespace {

// std::tm counts years from 1900 and months from 0, hence the two subtractions.
std::time_t localMoment(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // -1 lets mktime work out daylight saving; a fixed 0 could shift a summer time by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace

TEST(HelpText, TimeFormatPadsEveryFieldButTheYear) {
    EXPECT_EQ(Help::getTimeFormat(localMoment(2024, 3, 7, 9, 5, 2)), "2024-03-07_09-05-02");
    EXPECT_EQ(Help::getTimeFormat(localMoment(2024, 12, 31, 23, 59, 58)), "2024-12-31_23-59-58");
    // Four digits for the year and five fields of a separator and two digits: 4 + 5 * 3 = 19.
    EXPECT_EQ(Help::getTimeFormat().size(), 19u);
}

TEST(HelpRandom, SeededDrawsRepeat) {
    std::vector<int> first, second;
    Help::seedRand(1234);
    for (int i = 0; i < 20; ++i) first.push_back(Help::getRand(-50, 50));
    Help::seedRand(1234);
    for (int i = 0; i < 20; ++i) second.push_back(Help::getRand(-50, 50));
    EXPECT_EQ(first, second);
}

TEST(HelpRandom, DrawsStayInsideTheirRange) {
    Help::seedRand(7);
    for (int i = 0; i < 2000; ++i) {
        int r = Help::getRand(3, 9);
        EXPECT_TRUE(r >= 3 && r <= 9) << r;
        int p = Help::getRand100();
        EXPECT_TRUE(p >= 0 && p <= 99) << p;
        EXPECT_EQ(Help::getRand(4, 4), 4);
        // This range holds 2^32 values, which does not fit in an int, so the width must be worked
        // out in a wider type.
        EXPECT_GE(Help::getRand(INT_MIN, INT_MAX), INT_MIN);
        EXPECT_GE(Help::getRand(0, INT_MAX), 0);
        EXPECT_LE(Help::getRand(INT_MIN, -1), -1);
    }
    // A reversed range gives back the first argument.
    EXPECT_EQ(Help::getRand(9, 3), 9);
}

TEST(HelpRandom, WholeRangeDrawIsTheGeneratorValue) {
    Help::seedRand(99);
    // The expected value is drawn straight from lrand48, which ties getRand to that generator and
    // its global state.
    long expected = lrand48();
    Help::seedRand(99);
    EXPECT_EQ(Help::getRand(0, INT_MAX), expected);
    Help::seedRand(99);
    EXPECT_EQ(Help::getRand100(), expected % 100);
    // A range of one value still takes its draw.
    Help::seedRand(99);
    EXPECT_EQ(Help::getRand(4, 4), 4);
    // `next` is the second value after the seed if getRand(4, 4) used up the first. Below, one
    // draw is thrown away and the second compared with it.
    long next = lrand48();
    Help::seedRand(99);
    lrand48();
    EXPECT_EQ(Help::getRand(0, INT_MAX), next);
}

TEST(HelpRandom, RandListIsAPermutationAppended) {
    Help::seedRand(42);
    std::vector<int> out{-1};
    Help::getRandList(5, out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], -1);
    // The leading -1 was there before the call and is left out; sorting the rest shows that 0 to 4
    // occur once each in whatever order.
    std::vector<int> drawn(out.begin() + 1, out.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<int> one;
    Help::getRandList(1, one);
    EXPECT_EQ(one, (std::vector<int>{0}));
    std::vector<int> none;
    Help::getRandList(0, none);
    Help::getRandList(-3, none);
    EXPECT_TRUE(none.empty());
}

TEST(HelpContainers, SortMapByValueIsStableOverTheWholeList) {
    std::map<int, int> map{{4, 2}, {7, 1}, {9, 2}};
    std::vector<std::pair<int, int>> out;
    Help::sortMapByValue(map, out);
    EXPECT_EQ(out, (std::vector<std::pair<int, int>>{{7, 1}, {4, 2}, {9, 2}}));

    std::vector<std::pair<int, int>> earlier{{100, 2}, {101, 0}};
    // Entries already in the output are sorted along with the new ones. {100, 2} stays ahead of
    // {4, 2} because it stood earlier and their values tie.
    Help::sortMapByValue(map, earlier);
    EXPECT_EQ(earlier,
              (std::vector<std::pair<int, int>>{{101, 0}, {7, 1}, {100, 2}, {4, 2}, {9, 2}}));

    // 200 entries share three values, so ties are long; a short list might come out in order even
    // from an unstable sort.
    std::map<int, int> big;
    for (int k = 0; k < 200; ++k) big[k] = k % 3;
    std::vector<std::pair<int, int>> sorted;
    Help::sortMapByValue(big, sorted);
    ASSERT_EQ(sorted.size(), 200u);
    for (size_t i = 1; i < sorted.size(); ++i) {
        const auto& [k0, v0] = sorted[i - 1];
        const auto& [k1, v1] = sorted[i];
        EXPECT_TRUE(v0 < v1 || (v0 == v1 && k0 < k1)) << i;
    }
    EXPECT_TRUE(Help::cmp_by_value({9, 1}, {0, 2}));
    // Equal values must compare false in both directions, as the standard sorts require.
    EXPECT_FALSE(Help::cmp_by_value({0, 2}, {9, 2}));
}

TEST(HelpContainers, MergeMapAddsOnlyKeysAboveTheDestinationsLargest) {
    using MM = std::multimap<int, int>;
    MM a{{1, 10}};
    MM source{{5, 50}, {6, 60}};
    Help::mergeMap(a, source);
    EXPECT_EQ(a, (MM{{1, 10}, {5, 50}, {6, 60}}));

    MM b{{1, 10}};
    MM stops{{0, 0}, {6, 60}};
    // 6 is above the destination's 1 and is added; 0 is not and stays out.
    Help::mergeMap(b, stops);
    EXPECT_EQ(b, (MM{{1, 10}, {6, 60}}));

    // A key equal to the destination's largest is not above it and stops the merge.
    MM tie{{1, 10}, {5, 10}};
    MM equal{{2, 20}, {5, 50}, {7, 70}};
    Help::mergeMap(tie, equal);
    EXPECT_EQ(tie, (MM{{1, 10}, {5, 10}, {7, 70}}));

    MM empty;
    // An empty destination has no largest key to compare with, so the whole source is taken.
    Help::mergeMap(empty, source);
    EXPECT_EQ(empty, source);

    MM c{{1, 10}};
    MM same{{5, 1}, {5, 2}};
    Help::mergeMap(c, same);
    // Pairs with equal keys arrive in reverse. Both are added because they are compared with the
    // largest key from before the merge, 1, not with the 5 just inserted.
    EXPECT_EQ(std::vector<MM::value_type>(c.begin(), c.end()),
              (std::vector<MM::value_type>{{1, 10}, {5, 2}, {5, 1}}));
    MM none;
    Help::mergeMap(c, none);
    EXPECT_EQ(c.size(), 3u);
}

TEST(HelpContainers, VectorToSetAddsWithoutEmptying) {
    std::vector<int> values{3, 1, 3};
    std::set<int> set{9};
    Help::vectorToSet(values, set);
    EXPECT_EQ(set, (std::set<int>{1, 3, 9}));
}
