// The reader of outside JSON: what counts as an integer by the source, and the defaults every
// other member and array reads as.
#include "rules/game_logic.h"
#include "rules/safe_json.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A refused text is reported but doesn't stop the caller, since the ASSERT macros can't be used in
// a function that returns a value.
Json::Value parse(const char* text) {
    Json::Value value;
    EXPECT_TRUE(GameLogic::toJsonValue(text, value)) << text;
    return value;
}

// The "n" member under each rule: -1 where it reads as absent.
struct IntCase {
    const char* text;
    int exact;
    int wholeReals;
};

} // namespace

TEST(SafeJson, WhatCountsAsAnIntegerDependsOnTheSource) {
    // The range ends matter under both rules: -2147483648 still fits an int, while 2147483648 is
    // one too large and 3e9, though whole, is out of range. No row may hold a real -1, because
    // that number marks absence.
    const std::vector<IntCase> cases = {
        {R"({"n":149})", 149, 149},
        {R"({"n":-2147483648})", -2147483648, -2147483648},
        // A server's real is another type; a stored text's whole real is the integer.
        {R"({"n":149.0})", -1, 149},
        {R"({"n":3.0})", -1, 3},
        {R"({"n":2.5})", -1, -1},
        {R"({"n":2147483648})", -1, -1},
        {R"({"n":3e9})", -1, -1},
        {R"({"n":"3"})", -1, -1},
        {R"({"n":true})", -1, -1},
        {R"({"n":null})", -1, -1},
        {R"({"m":3})", -1, -1},
        {R"([3])", -1, -1},
    };
    for (const IntCase& c : cases) {
        const Json::Value value = parse(c.text);
        // Passing -1 as the default makes an absent member come back as the very number the table
        // expects.
        EXPECT_EQ(safe_json::intMember(value, "n", safe_json::Integers::Exact, -1), c.exact)
            << c.text;
        EXPECT_EQ(safe_json::intMember(value, "n", safe_json::Integers::WholeReals, -1),
                  c.wholeReals)
            << c.text;
        // Takes no rule and agrees with the exact column: 149.0 doesn't count here, although
        // readInt below accepts it as a whole real.
        EXPECT_EQ(safe_json::hasIntMember(value, "n"), c.exact != -1) << c.text;
        // No row expects 7, so finding it afterwards proves that a failed read left out untouched.
        // For 2.5 the call answers false and out stays 7; for 149.0 it answers true and out
        // becomes 149.
        int out = 7;
        EXPECT_EQ(safe_json::readInt(value, "n", safe_json::Integers::WholeReals, out),
                  c.wholeReals != -1)
            << c.text;
        EXPECT_EQ(out, c.wholeReals != -1 ? c.wholeReals : 7) << c.text;
    }
}

TEST(SafeJson, OtherMembersOfAnotherTypeReadAsTheirDefaults) {
    const Json::Value message =
        parse(R"({"text":"a","flag":true,"one":1,"obj":{"k":2},"list":[1,2,3],"null":null})");
    EXPECT_EQ(safe_json::textMember(message, "text"), "a");
    EXPECT_EQ(safe_json::textMember(message, "one"), "");
    EXPECT_TRUE(safe_json::flagMember(message, "flag"));
    // The number 1 isn't taken as true; only a JSON boolean sets a flag.
    EXPECT_FALSE(safe_json::flagMember(message, "one"));
    EXPECT_EQ(safe_json::intMember(safe_json::objectMember(message, "obj"), "k"), 2);
    EXPECT_TRUE(safe_json::objectMember(message, "list").empty());
    EXPECT_TRUE(safe_json::hasArrayMember(message, "list"));
    // The member exists, but null doesn't count as an array.
    EXPECT_FALSE(safe_json::hasArrayMember(message, "null"));
    EXPECT_TRUE(safe_json::arrayMember(message, "obj").empty());

    std::vector<int> first;
    // The list has three elements and the limit is 2, so the loop sees 1 and 2.
    for (const Json::Value& v : safe_json::firstElementsOf(message, "list", 2))
        first.push_back(v.asInt());
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(safe_json::withFirstElements(message, "list", 1)["list"].size(), 1u);
    // Only the named list is cut, from three elements to one; the other members stay equal to the
    // source.
    EXPECT_EQ(safe_json::withFirstElements(message, "list", 1)["obj"], message["obj"]);

    // Nothing but an object has members.
    const Json::Value list = parse("[1]");
    // Absence is a null pointer here, so a caller has to test it before use, unlike the readers
    // above that answer with a default.
    EXPECT_EQ(safe_json::member(list, "a"), nullptr);
    EXPECT_TRUE(safe_json::firstElementsOf(list, "a", 5).empty());
}
