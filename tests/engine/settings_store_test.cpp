// The settings store: reads see writes at once, the file holds the last flush even after a
// crash, values come back byte for byte, and typed reads fall back to their defaults.
#include "engine/settings_store.h"

#include "engine/file_utils.h"
#include "engine/settings_file.h"
#include "tools/harness/temp_folder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace engine {
namespace {

using harness::TempFolder;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { useFolder(folder.path()); }
    void TearDown() override { store.reload(); }

    void useFolder(const std::string& path) {
        FileUtils::getInstance()->setWritablePath(path);
        store.reload();
    }
    // What a new process would read: memory lost, the file read again.
    void crash() { store.reload(); }

    TempFolder folder;
    SettingsStore& store = *SettingsStore::getInstance();
};

TEST_F(SettingsStoreTest, AfterACrashBetweenSetAndFlushTheFileHoldsTheLastFlush) {
    store.setString("UserName", "first");
    store.setInt("Win", 3);
    ASSERT_TRUE(store.flush());
    store.setString("UserName", "second");
    store.setInt("Lose", 1);
    EXPECT_EQ(store.getString("UserName"), "second"); // reads see the unflushed write
    EXPECT_EQ(store.getInt("Lose"), 1);

    crash();
    EXPECT_EQ(store.getString("UserName"), "first");
    EXPECT_EQ(store.getInt("Win"), 3);
    EXPECT_EQ(store.getInt("Lose", -1), -1);
}

TEST_F(SettingsStoreTest, ACrashDuringAFlushLeavesTheOldFileInForce) {
    store.setString("Port", "9000");
    ASSERT_TRUE(store.flush());
    // A flush cut short: half a temporary file beside the real one.
    folder.write(std::string(SettingsStore::kFileName) + ".tmp", "varnhold-settings 1\n\x04");

    crash();
    EXPECT_EQ(store.getString("Port"), "9000");
    store.setString("Port", "9001");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(
        std::filesystem::exists(folder.file(std::string(SettingsStore::kFileName) + ".tmp")));
    crash();
    EXPECT_EQ(store.getString("Port"), "9001");
}

TEST_F(SettingsStoreTest, ValuesAndKeysComeBackByteForByte) {
    const std::string factions = "[{\"data\":null,\"gold\":\"&quot;x&quot;\"}]\n";
    const std::string binary("a\0b\xff\xfe\r\n\t\"<&>", 12);
    const std::string key("k\0ey \xc3\xa4", 7);
    store.setString("Factions", factions);
    store.setString(key, binary);
    store.setString("empty", "");
    store.setString("long", std::string(100000, 'x'));
    ASSERT_TRUE(store.flush());

    crash();
    EXPECT_EQ(store.getString("Factions"), factions);
    EXPECT_EQ(store.getString(key), binary);
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("long"), std::string(100000, 'x'));
}

TEST_F(SettingsStoreTest, TypedReadsParseTheTextOrAnswerTheirDefault) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Defaults: int -7, float -7.5, bool as asked (true for the switch column).
    const Case cases[] = {
        {"12", 12, 12.0f, true},    {"-3", -3, -3.0f, true},     {"2.5", -7, 2.5f, true},
        {"true", -7, -7.5f, true},  {"false", -7, -7.5f, false}, {"", -7, -7.5f, true},
        {"12abc", -7, -7.5f, true}, {" 12", -7, -7.5f, true},    {"99999999999", -7, 1e11f, true},
    };
    for (const Case& c : cases) {
        store.setString("k", c.text);
        EXPECT_EQ(store.getInt("k", -7), c.asInt) << c.text;
        EXPECT_EQ(store.getFloat("k", -7.5f), c.asFloat) << c.text;
        EXPECT_EQ(store.getBool("k", true), c.asBool) << c.text;
    }
    EXPECT_EQ(store.getInt("absent", 5), 5);
    EXPECT_EQ(store.getFloat("absent", 2.0f), 2.0f);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "d"), "d");
}

TEST_F(SettingsStoreTest, TypedWritesReadBackExactlyAfterAFlush) {
    const float scales[] = {1.99f, 2.0f, 2.49f, 2.99f, 0.1f, 0.37f, 1e-7f};
    for (size_t i = 0; i < std::size(scales); ++i) {
        store.setFloat("f" + std::to_string(i), scales[i]);
    }
    store.setInt("min", INT32_MIN);
    store.setBool("vibrate", false);
    ASSERT_TRUE(store.flush());
    crash();
    for (size_t i = 0; i < std::size(scales); ++i) {
        EXPECT_EQ(store.getFloat("f" + std::to_string(i)), scales[i]) << scales[i];
    }
    EXPECT_EQ(store.getString("f2"), "2.49");
    EXPECT_EQ(store.getInt("min"), INT32_MIN);
    EXPECT_FALSE(store.getBool("vibrate", true));
}

TEST_F(SettingsStoreTest, AFileOfAnotherFormReadsAsEmptyAndACutFileKeepsItsWholeEntries) {
    folder.write(SettingsStore::kFileName, "<?xml version=\"1.0\"?><map/>");
    crash();
    EXPECT_EQ(store.getString("UserName", "none"), "none");

    std::string file = encodeSettings({{"a", "1"}, {"b", "22"}, {"c", "333"}});
    folder.write(SettingsStore::kFileName, file.substr(0, file.size() - 2));
    crash();
    EXPECT_EQ(store.getString("a"), "1");
    EXPECT_EQ(store.getString("b"), "22");
    EXPECT_EQ(store.getString("c", "cut"), "cut");
}

TEST_F(SettingsStoreTest, AFlushThatCannotWriteKeepsTheValuesForTheNextTry) {
    folder.write("not-a-folder", "x");
    useFolder(folder.file("not-a-folder/settings"));
    store.setString("UserName", "kept");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getString("UserName"), "kept");

    // A folder that does not exist yet is made on the first flush.
    FileUtils::getInstance()->setWritablePath(folder.file("new/deeper"));
    EXPECT_TRUE(store.flush());
    crash();
    EXPECT_EQ(store.getString("UserName"), "kept");
}

// A folder in the settings file's place: the store reads as empty, keeps what is set, and a
// flush fails without harm.
TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileReadsAsEmptyAndAFlushFailsCleanly) {
    std::filesystem::create_directory(folder.file(SettingsStore::kFileName));
    crash();
    EXPECT_EQ(store.getString("UserName", "none"), "none");
    store.setInt("Win", 4);
    EXPECT_EQ(store.getInt("Win"), 4);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(std::filesystem::is_directory(folder.file(SettingsStore::kFileName)));
    EXPECT_FALSE(
        std::filesystem::exists(folder.file(std::string(SettingsStore::kFileName) + ".tmp")));
    EXPECT_EQ(store.getInt("Win"), 4);
}

} // namespace
} // namespace engine
