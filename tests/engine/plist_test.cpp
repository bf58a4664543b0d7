// Property lists: value types, nesting, numbers as text, and safe reads of bad input.
#include "engine_fixture.h"

#include "engine/plist.h"

using namespace engine;

TEST(Plist, ReadsEveryValueType) {
    PlistValue top = parsePlist(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x\">\n"
        "<plist version=\"1.0\"><dict>"
        "<key>ServerAddress</key><string>127.0.0.1</string>"
        "<key>Port</key><integer>8009</integer>"
        "<key>Scale</key><real>2.50</real>"
        "<key>On</key><true/><key>Off</key><false/>"
        "<key>List</key><array><string>a</string><integer>2</integer></array>"
        "<key>Nested</key><dict><key>k</key><string>&quot;v&quot; &amp; w</string></dict>"
        "<key>Blank</key><string> </string>"
        "</dict></plist>");
    ASSERT_TRUE(top.isDict());
    EXPECT_EQ(top.get("ServerAddress").asString(), "127.0.0.1");
    EXPECT_EQ(top.get("Port").asString(), "8009");
    EXPECT_EQ(top.get("Port").asInt(), 8009);
    EXPECT_EQ(top.get("Scale").asString(), "2.50");
    EXPECT_DOUBLE_EQ(top.get("Scale").asDouble(), 2.5);
    EXPECT_TRUE(top.get("On").asBool());
    EXPECT_FALSE(top.get("Off").asBool(true));
    ASSERT_EQ(top.get("List").elements().size(), 2u);
    EXPECT_EQ(top.get("List").elements()[1].asInt(), 2);
    EXPECT_EQ(top.get("Nested").get("k").asString(), "\"v\" & w");
    EXPECT_EQ(top.get("Blank").asString(), " ");
}

TEST(Plist, AbsentOrMistypedReadsGiveDefaults) {
    PlistValue top = parsePlist("<plist><dict><key>a</key><dict/><key>s</key><string>x</string>"
                                "<key>dangling</key></dict></plist>");
    EXPECT_TRUE(top.get("missing").isNone());
    EXPECT_EQ(top.get("missing").asString(), "");
    EXPECT_EQ(top.get("a").asInt(7), 7);
    EXPECT_EQ(top.get("s").asInt(7), 7);
    EXPECT_EQ(top.get("s").get("deeper").asString(), "");
    EXPECT_TRUE(top.get("dangling").isNone());
    EXPECT_TRUE(top.get("s").elements().empty());
}

TEST(Plist, BrokenTextGivesNone) {
    EXPECT_TRUE(parsePlist("").isNone());
    EXPECT_TRUE(parsePlist("<plist><dict><key>a</key>").isNone());
    EXPECT_TRUE(parsePlist("<plist></plist>").isNone());
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    EXPECT_TRUE(parsePlist(deep).isArray()) << "depth is bounded, not fatal";
}

class PlistFiles : public EngineTest {};

TEST_F(PlistFiles, MissingFileGivesNone) {
    EXPECT_TRUE(readPlistFile("dialog.plist").isNone());
    writeAsset("dialog.plist", "<plist><dict><key>Port</key><string>8009</string></dict></plist>");
    EXPECT_EQ(readPlistFile("dialog.plist").get("Port").asString(), "8009");
}
