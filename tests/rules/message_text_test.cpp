// Message text: compact sorted JSON with one line feed, reading it back, and writing files.
#include "rules/game_logic.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

TEST(MessageText, WritesCompactSortedJsonWithOneLineFeed) {
    Json::Value request;
    request["tag"] = 103;
    request["code"] = "get_mv_rng";
    // The members are set as tag, then code, and come out as code, then tag, because jsoncpp keeps
    // an object's members ordered by key.
    EXPECT_EQ(GameLogic::toUnstyledString(request), "{\"code\":\"get_mv_rng\",\"tag\":103}\n");

    Json::Value move;
    move["tag"] = 101;
    move["move_to"] = 33;
    move["list"].append(true);
    // A default-constructed Json::Value is null and still takes a place in the list, so three
    // elements are written.
    move["list"].append(Json::Value());
    move["list"].append("a b");
    EXPECT_EQ(GameLogic::toUnstyledString(move),
              "{\"list\":[true,null,\"a b\"],\"move_to\":33,\"tag\":101}\n");
    EXPECT_EQ(GameLogic::toUnstyledString(Json::Value(Json::objectValue)), "{}\n");
    EXPECT_EQ(GameLogic::toUnstyledString(Json::Value(Json::arrayValue)), "[]\n");
}

TEST(MessageText, ReadsBackWhatItWrote) {
    Json::Value army;
    army["factions"][0]["gold"] = 1200;
    // The quote inside the name must be escaped on writing and unescaped on reading, or the
    // comparison below fails.
    army["factions"][0]["name"] = "n\"q";
    army["code"] = "save";
    std::string text = GameLogic::toUnstyledString(army);
    Json::Value back;
    ASSERT_TRUE(GameLogic::toJsonValue(text, back));
    EXPECT_EQ(back, army);
    // Takes off the closing line feed, which the reader must not depend on.
    text.pop_back();
    Json::Value again;
    ASSERT_TRUE(GameLogic::toJsonValue(text, again));
    EXPECT_EQ(again, army);
}

TEST(MessageText, KeepsCommentsAcceptsAnyTopLevelValueAndRefusesNonJson) {
    Json::Value value;
    ASSERT_TRUE(GameLogic::toJsonValue("// saved armies\n{\"a\":1}", value));
    EXPECT_EQ(value["a"].asInt(), 1);
    // The comment belongs to the value that follows it, here the whole object, so it is looked up
    // on value and not on member "a".
    EXPECT_NE(value.getComment(Json::commentBefore).find("saved armies"), std::string::npos);
    Json::Value number;
    EXPECT_TRUE(GameLogic::toJsonValue("42", number));
    EXPECT_EQ(number.asInt(), 42);
    Json::Value bad;
    EXPECT_FALSE(GameLogic::toJsonValue("{\"a\":", bad));
    EXPECT_FALSE(GameLogic::toJsonValue("not json", bad));
}

TEST(MessageText, DeepNestingAnswersFalseInsteadOfThrowing) {
    // The parser of jsoncpp throws past its nesting limit, 1000 by default; toJsonValue has to
    // turn that into a plain false.
    for (size_t depth : {1001u, 5000u, 100000u}) {
        Json::Value value;
        // Starts as true so that a throw in the first call, which skips the assignment, also fails
        // the check after it.
        bool parsed = true;
        EXPECT_NO_THROW(parsed = GameLogic::toJsonValue(std::string(depth, '['), value)) << depth;
        EXPECT_FALSE(parsed) << depth;
        // Unclosed brackets are malformed at any depth. With the closing ones added the text is
        // valid JSON, so only its depth can explain the refusal.
        std::string closed = std::string(depth, '[') + std::string(depth, ']');
        EXPECT_NO_THROW(parsed = GameLogic::toJsonValue(closed, value)) << depth;
        EXPECT_FALSE(parsed) << depth;
    }
    Json::Value shallow;
    EXPECT_TRUE(GameLogic::toJsonValue(std::string(100, '[') + std::string(100, ']'), shallow));
}

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    // A file that can't be opened gives an empty string here, the same as an empty file.
    content << in.rdbuf();
    return content.str();
}

std::string tempPath(const char* name) {
    // The process id keeps test runs going on at the same time from writing to each other's files.
    return testing::TempDir() + name + std::to_string(::getpid());
}

} // namespace

TEST(SaveText, ReplacesTheWholeFileByteForByte) {
    std::string path = tempPath("rules_save_");
    // At 28 bytes this is longer than the 15 that replace it, so a write that failed to truncate
    // would leave a tail behind.
    std::string longer = "a much longer first content\n";
    GameLogic::save_lua(path, longer);
    // The explicit length is needed: without it the string would end at the zero byte, after 10
    // characters.
    std::string text = std::string("line\r\nzero\0byte", 15);
    GameLogic::save_lua(path, text);
    EXPECT_EQ(readFile(path), text);
    std::remove(path.c_str());
}

TEST(SaveText, PathInAMissingFolderCreatesNothing) {
    std::string path = tempPath("rules_missing_dir_") + "/file.lua";
    GameLogic::save_lua(path, "text");
    EXPECT_FALSE(std::ifstream(path).good());
}
