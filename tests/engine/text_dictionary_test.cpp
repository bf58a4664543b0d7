// The text dictionary: the pack's "dialog.plist", numbers as text, and what reads as "".
#include "engine/text_dictionary.h"

#include "engine/file_utils.h"
#include "tools/harness/temp_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using harness::TempFolder;

// Loads property lists into the dictionary and checks the text each key gives back. The dictionary
// is one shared instance that outlives a test, so the fixture empties it and sets the asset root
// before each test runs. Relative names such as "dialog.plist" are looked up under that root,
// while files made in a temporary folder are passed by full path.
class TextDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(VARNHOLD_ASSET_DIR);
        dictionary.clear();
    }
    TextDictionary& dictionary = *TextDictionary::getInstance();
};

TEST_F(TextDictionaryTest, ThePacksDictionaryAnswersTheKeysTheGameReads) {
    dictionary.loadFile("dialog.plist");
    EXPECT_EQ(dictionary.getText("ServerAddress"), "127.0.0.1");
    EXPECT_EQ(dictionary.getText("Port"), "9000"); // stored as a number
    EXPECT_EQ(dictionary.getText("CMD105"), "Klasse 105");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "c" of "chtest" would become part of \xb6.
    EXPECT_EQ(dictionary.getText("QS1"), "M\xc3\xb6"
                                         "chtest du diesen Gegenstand kaufen?");
    EXPECT_FALSE(dictionary.getText("EQS6").empty());
    EXPECT_FALSE(dictionary.getText("fortress").empty()); // a map's hint
    for (const char* prefix :
         {"ROLE501", "MAGIC35", "TRP59", "TERRAIN25", "WP24", "DESAR5", "OM15", "DESOM0"}) {
        EXPECT_TRUE(dictionary.hasKey(prefix)) << prefix;
    }
    EXPECT_EQ(dictionary.getText("CMD99"), "");
    EXPECT_FALSE(dictionary.hasKey("CMD99")); // a lookup never adds the key
}

TEST_F(TextDictionaryTest, ScalarsReadAsWrittenAndContainersAsEmpty) {
    TempFolder folder;
    folder.write("d.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>text</key><string>a &amp; b &lt;c&gt;</string>
 <key>int</key><integer>-42</integer>
 <key>real</key><real>2.50</real>
 <key>yes</key><true/>
 <key>no</key><false/>
 <key>nested</key><dict><key>x</key><string>inner</string></dict>
 <key>list</key><array><string>one</string></array>
 <key>empty</key><string></string>
</dict></plist>)");
    dictionary.loadFile(folder.file("d.plist"));
    EXPECT_EQ(dictionary.getText("text"), "a & b <c>");
    EXPECT_EQ(dictionary.getText("int"), "-42");
    // The trailing zero must survive, so a real has to be kept as its source text; formatting a
    // parsed 2.5 could give "2.5".
    EXPECT_EQ(dictionary.getText("real"), "2.50");
    EXPECT_EQ(dictionary.getText("yes"), "true");
    EXPECT_EQ(dictionary.getText("no"), "false");
    EXPECT_EQ(dictionary.getText("nested"), "");
    EXPECT_EQ(dictionary.getText("x"), ""); // not flattened
    EXPECT_EQ(dictionary.getText("list"), "");
    // getText gives "" for an absent key as well, so hasKey is what tells a stored empty string
    // apart.
    EXPECT_TRUE(dictionary.hasKey("empty"));
}

TEST_F(TextDictionaryTest, AMissingOrBrokenFileGivesAnEmptyDictionary) {
    dictionary.loadFile("dialog.plist");
    // Entries must be present first, or the zero size after the failed load would prove nothing
    // about old entries being dropped.
    ASSERT_GT(dictionary.size(), 0u);
    dictionary.loadFile("no-such-dialog.plist");
    EXPECT_EQ(dictionary.size(), 0u);
    EXPECT_EQ(dictionary.getText("ServerAddress"), "");

    TempFolder folder;
    // The first file stops in the middle of an element; the second is complete, but its root value
    // is an array, not a dict.
    folder.write("broken.plist", "<plist><dict><key>a</key><string>cut");
    folder.write("array.plist", "<plist><array><string>a</string></array></plist>");
    for (const char* name : {"broken.plist", "array.plist"}) {
        dictionary.loadFile(folder.file(name));
        EXPECT_EQ(dictionary.size(), 0u) << name;
    }
}

} // namespace
} // namespace engine
