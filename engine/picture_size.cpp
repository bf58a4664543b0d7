// Reading the pixel size from PNG and JPEG headers, bounds-checked.
#include "engine/picture_size.h"

#include "engine/file_utils.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint32_t bigEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// A picture is at least one pixel, and at most 2^31 - 1, each way; other sizes are malformed.
Size pictureSize(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kLargest = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return {};
    return {static_cast<float>(width), static_cast<float>(height)};
}

Size pngSize(const std::string& b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return {};
    return pictureSize(bigEndian(b, 16, 4), bigEndian(b, 20, 4));
}

bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

Size jpegSize(const std::string& b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<std::uint8_t>(b[at]) != 0xFF) return {};
        std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2; // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return {}; // end or scan before any frame
        std::uint32_t length = bigEndian(b, at + 2, 2);
        if (length < 2) return {};
        if (isStartOfFrame(marker)) {
            // length, precision, height, width
            if (at + 9 > b.size()) return {};
            return pictureSize(bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2));
        }
        at += 2 + length;
    }
    return {};
}

} // namespace

Size pictureSizeFromBytes(const std::string& bytes) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return pngSize(bytes);
    if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
        static_cast<std::uint8_t>(bytes[1]) == 0xD8)
        return jpegSize(bytes);
    return {};
}

Size pictureSizeOfFile(const std::string& file) {
    return pictureSizeFromBytes(FileUtils::getInstance()->getStringFromFile(file));
}

} // namespace engine
