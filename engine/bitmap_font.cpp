// Reading .fnt metrics: the font's size and line height, and each glyph's advance.
#include "engine/bitmap_font.h"

#include "engine/file_utils.h"
#include "engine/label.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// The number after "key=" in a line of key=value pairs, or the fallback.
float field(const std::string& line, const std::string& key, float fallback) {
    // The space before and the "=" after make the whole key match: "size" is not found inside
    // "fontsize=".
    std::string needle = " " + key + "=";
    auto at = line.find(needle);
    if (at == std::string::npos) return fallback;
    const char* start = line.c_str() + at + needle.size();
    char* end = nullptr;
    float v = std::strtof(start, &end);
    // strtof stops at the first character that is no part of a number, so the pairs that follow do
    // no harm; if it read nothing, end is still at start.
    return end == start ? fallback : v;
}

bool startsWith(const std::string& line, const char* word) {
    return line.compare(0, std::char_traits<char>::length(word), word) == 0;
}

std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
    return cache;
}

// The code point at `at` of UTF-8 text, moving `at` past it; a bad byte stands for itself.
unsigned nextCodePoint(const std::string& s, std::size_t& at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    // Continuation bytes announced by the lead byte. Values from 0xF8 up also land on 2 here, but
    // the next test turns them away, along with stray continuation bytes and sequences cut off by
    // the end of the text.
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0xF8 || (c >= 0x80 && c < 0xC0) || at + extra >= s.size()) {
        ++at;
        return c;
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. For C3
    // A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 233.
    unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char n = static_cast<unsigned char>(s[at + i]);
        if ((n & 0xC0) != 0x80) {
            // Moves past the lead byte alone, so the byte that broke the sequence is decoded
            // afresh by the next call.
            ++at;
            return c;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    at += 1 + extra;
    return cp;
}

} // namespace

std::size_t countCodePoints(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); ++n) nextCodePoint(text, at);
    return n;
}

float BitmapFont::lineWidth(const std::string& line) const {
    float width = 0;
    for (std::size_t at = 0; at < line.size();) {
        auto it = advances.find(nextCodePoint(line, at));
        width += it != advances.end() ? it->second : size * 0.5f;
    }
    return width;
}

BitmapFont parseBitmapFont(const std::string& text) {
    BitmapFont font;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lets field() find a key at the very start of a line, and is why the words below begin
        // with a space. Their closing space keeps "chars" lines out of the "char" branch.
        line.insert(0, " ");
        if (startsWith(line, " info ")) {
            font.size = std::abs(field(line, "size", 0));
        } else if (startsWith(line, " common ")) {
            font.lineHeight = field(line, "lineHeight", 0);
        } else if (startsWith(line, " char ")) {
            // A float holds whole numbers exactly up to 16777216, well above the largest code
            // point. A missing id becomes -1 and fails the range test.
            float id = field(line, "id", -1);
            // Only code points; anything else in a damaged file is skipped.
            if (id >= 0 && id <= 0x10FFFF)
                font.advances[static_cast<unsigned>(id)] = field(line, "xadvance", 0);
        }
    }
    // Done after the loop, since the info and common lines may come in either order.
    if (font.lineHeight <= 0) font.lineHeight = font.size;
    return font;
}

std::shared_ptr<const BitmapFont> loadBitmapFont(const std::string& file) {
    auto& cache = fontCache();
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    // A missing file is not cached, so a later call looks for it again.
    if (!FileUtils::getInstance()->isFileExist(file)) return nullptr;
    auto font = std::make_shared<const BitmapFont>(
        parseBitmapFont(FileUtils::getInstance()->getStringFromFile(file)));
    cache.emplace(file, font);
    return font;
}

void clearBitmapFonts() {
    fontCache().clear();
}

} // namespace engine
