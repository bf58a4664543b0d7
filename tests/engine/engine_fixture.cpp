// The engine tests' fixture.
#include "engine_fixture.h"

// Resets the director before and after each test and points file lookups at a temporary folder, so
// engine code loads exactly what a test has written there. The write helpers build their bytes in
// memory and pass them to writeAsset, which hands back the name that the engine's loaders take.
// The header builders stand apart from the class, so tests can also cut or alter the bytes without
// a file.
void EngineTest::SetUp() {
    director().reset();
    engine::FileUtils::getInstance()->setAssetRoot(folder_.path());
}

void EngineTest::TearDown() {
    director().reset();
}

engine::Scene* EngineTest::runScene() {
    auto scene = engine::Scene::create();
    director().runWithScene(scene);
    // The local reference ends on return, so the caller's plain pointer relies on the director
    // holding the scene.
    return scene.get();
}

std::string EngineTest::writeAsset(const std::string& name, const std::string& bytes) {
    folder_.write(name, bytes);
    return name;
}

std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // Both sizes go in high byte first: 672 becomes 00 00 02 A0.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

std::string jpegHeader(std::uint16_t width, std::uint16_t height) {
    std::string b("\xFF\xD8", 2);
    // An APP0 segment first, as cameras and editors write.
    b += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width here: 800 by 480 gives 01 E0 03 20.
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b;
}

std::string EngineTest::writePng(const std::string& name, std::uint32_t w, std::uint32_t h) {
    return writeAsset(name, pngHeader(w, h));
}

std::string EngineTest::writeJpeg(const std::string& name, std::uint16_t w, std::uint16_t h) {
    return writeAsset(name, jpegHeader(w, h));
}

std::string
EngineTest::writeSheet(const std::string& plist,
                       const std::vector<std::pair<std::string, engine::Rect>>& frames) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                      "<key>frames</key><dict>";
    for (const auto& [name, r] : frames) {
        // The cast drops fractions, so 12.7 is written as 12.
        auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        xml += "<key>" + name + "</key><dict><key>frame</key><string>{{" + n(r.origin.x) + "," +
               n(r.origin.y) + "},{" + n(r.size.width) + "," + n(r.size.height) +
               "}}</string><key>rotated</key><false/></dict>";
    }
    xml += "</dict></dict></plist>\n";
    return writeAsset(plist, xml);
}
