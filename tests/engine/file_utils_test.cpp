// File utilities: paths under the asset root, existence, reading, the writable folder.
#include "engine_fixture.h"

using namespace engine;

// Checks the shared FileUtils against files written to the fixture's asset folder: lookup,
// existence, reading and the writable path.
class Files : public EngineTest {
protected:
    FileUtils& files() { return *FileUtils::getInstance(); }
};

TEST_F(Files, NamesResolveUnderTheAssetRoot) {
    writeAsset("map/m1.tmx", "<map/>");
    EXPECT_EQ(files().fullPathForFilename("map/m1.tmx"), assetFolder() + "/map/m1.tmx");
    // An absolute path comes back as it is, without the asset root in front.
    EXPECT_EQ(files().fullPathForFilename("/etc/hosts"), "/etc/hosts");
    EXPECT_TRUE(files().isFileExist("map/m1.tmx"));
    EXPECT_FALSE(files().isFileExist("map/absent.tmx"));
    EXPECT_FALSE(files().isFileExist("map")) << "a folder is not a file";
    EXPECT_EQ(files().getStringFromFile("map/m1.tmx"), "<map/>");
    // A missing file reads as an empty string, so only isFileExist tells it from an empty one.
    EXPECT_EQ(files().getStringFromFile("map/absent.tmx"), "");
}

TEST_F(Files, BytesComeBackAsStored) {
    // The length 6 keeps the inner zero; that byte and the line ending would expose text handling.
    std::string bytes("a\0b\r\n\xFF", 6);
    writeAsset("raw.bin", bytes);
    EXPECT_EQ(files().getStringFromFile("raw.bin"), bytes);
}

TEST_F(Files, WritablePathEndsInASlash) {
    files().setWritablePath(assetFolder());
    EXPECT_EQ(files().getWritablePath(), assetFolder() + "/");
    files().setWritablePath("");
    EXPECT_FALSE(files().getWritablePath().empty());
    EXPECT_EQ(files().getWritablePath().back(), '/');
}
