// Common helpers: number and text conversion, rounding, clamping, random numbers, sorting,
// the local time as text and the hidden-offset number encoding.
#pragma once

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A class with no instance and no data. The random helpers share the process's one generator
// and are called on the engine's thread only; every other helper may run on any thread.
class Help {
public:
    Help() = delete;

    // Text and numbers ----------------------------------------------------------------------
    // Decimal, as "%d" writes it.
    static std::string intToString(int value);
    // The leading integer as "%d" reads it (white space, optional sign, digits). No leading
    // integer (the empty text included) gives 0; a number beyond the int range clamps to it.
    static int stringToInt(const char* text);
    static int stringToInt(const std::string& text);
    // Each byte as a signed 8-bit number in decimal, joined ("AB" gives "6566").
    static std::string charToInteger(std::string text);
    // Nearest whole number, halves toward plus infinity (-2.5 gives -2); beyond the int range
    // the nearer end of it, and 0 for not a number.
    static int roundNumber(float value);
    // max when value is above it, else min when value is below that, else value.
    static int trimNumber(int value, int max, int min);
    // Replaces every occurrence left to right, resuming after each inserted replacement. An
    // empty search text leaves the text unchanged.
    static std::string& replace_all_distinct(std::string& text, const std::string& search,
                                             const std::string& replacement);
    static bool MatchString(std::string a, std::string b);
    // Local time as "YYYY-MM-DD_hh-mm-ss", now or at the given moment.
    static std::string getTimeFormat();
    static std::string getTimeFormat(std::time_t when);

    // Random numbers (engine thread) --------------------------------------------------------
    // Seeds the generator from the clock, once at start-up.
    static void setRand();
    // Seeds the generator with a fixed value, for reproducible draws in tests and tools.
    static void seedRand(long seed);
    // a + (draw mod (b - a + 1)), over the whole int range too; b < a gives a.
    static int getRand(int a, int b);
    // 0 to 99.
    static int getRand100();
    // Appends 0 to n - 1, each once, in random order; n of 0 or less appends nothing.
    static void getRandList(int n, std::vector<int>& out);

    // Containers ----------------------------------------------------------------------------
    static bool cmp_by_value(const std::pair<int, int>& a, const std::pair<int, int>& b);
    // Appends the map's pairs in key order, then sorts all of out by value, stably.
    static void sortMapByValue(std::map<int, int>& map, std::vector<std::pair<int, int>>& out);
    // Adds the source's pairs whose keys lie above the destination's largest key, taken from
    // the source's end backwards; an empty destination receives every pair.
    static void mergeMap(std::multimap<int, int>& destination, std::multimap<int, int>& source);
    static void vectorToSet(std::vector<int>& values, std::set<int>& set);

    // Hidden-offset encoding (any thread) ---------------------------------------------------
    // Unscrambles in place, xor key, up to and including the byte that becomes the terminator.
    // It has no length of its own: call it only on a copy of the build's scrambled offset.
    static char* EazeEstr(char* buffer, char key);
    // The value's decimal text with every byte raised by the hidden offset, modulo 256.
    static std::string Zkjisodf(int value);
    // The inverse: every byte lowered by the offset, then read as stringToInt does.
    static int Fosyksju(std::string shifted);
};
