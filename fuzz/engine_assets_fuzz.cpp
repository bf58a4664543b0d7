// The engine's readers of asset files: property lists, picture headers and .fnt metrics take
// any bytes without crashing.
#include "engine/bitmap_font.h"
#include "engine/picture_size.h"
#include "engine/plist.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Walks the whole tree, reading every value every way.
void readAll(const engine::PlistValue& v) {
    (void)v.asInt();
    (void)v.asDouble();
    (void)v.asBool();
    (void)v.get("frames").asString();
    for (const auto& [key, member] : v.members()) readAll(member);
    for (const auto& element : v.elements()) readAll(element);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    readAll(engine::parsePlist(bytes));
    (void)engine::pictureSizeFromBytes(bytes);
    engine::BitmapFont font = engine::parseBitmapFont(bytes);
    (void)font.lineWidth(bytes);
    return 0;
}
