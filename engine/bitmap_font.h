// Bitmap-font metrics read from the text form of a .fnt file.
//
// Engine thread only (the cache is shared).
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

struct BitmapFont {
    float size = 0;                     // "info size", the font's nominal size
    float lineHeight = 0;               // "common lineHeight"
    std::map<unsigned, float> advances; // "char id" -> "xadvance"

    // Sum of the advances of one line; a code point without a glyph counts size x 0.5.
    float lineWidth(const std::string& line) const;
};

// Parsed from .fnt text; lines it does not know are skipped.
BitmapFont parseBitmapFont(const std::string& text);
// Cached by file name; null when the file is missing.
std::shared_ptr<const BitmapFont> loadBitmapFont(const std::string& file);
// Tests: forgets the cached fonts.
void clearBitmapFonts();

} // namespace engine
