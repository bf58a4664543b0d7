// Labels and their deterministic measures.
#include "engine/label.h"

#include "engine/bitmap_font.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// Builds labels and derives their content size from text and font. The factories all go through
// make, which fills in the font fields before it calls setString, because measure reads them. Each
// setString measures again, using the bitmap font's widths and line height when one is loaded and
// codePointWidth with fontSize_ otherwise.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    // getline reports no empty line after a closing newline, so it is added here: "a\n" counts as
    // two lines. Empty text gives one empty line.
    if (lines.empty() || (!text.empty() && text.back() == '\n')) lines.emplace_back();
    return lines;
}

} // namespace

float codePointWidth(const std::string& text, float fontSize) {
    // Four code points at size 20 give 4 * 20 * 0.5 = 40.
    return static_cast<float>(countCodePoints(text)) * fontSize * 0.5f;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::make(FontKind kind, const std::string& font, float fontSize,
                          const std::string& text) {
    RefPtr<Label> label = makeNode<Label>();
    label->fontKind_ = kind;
    label->fontName_ = font;
    label->fontSize_ = fontSize;
    if (kind == FontKind::Bitmap) {
        label->bitmapFont_ = loadBitmapFont(font);
        // The loaded font's own size replaces the size passed in, which is 0 from
        // createWithBMFont.
        if (label->bitmapFont_) label->fontSize_ = label->bitmapFont_->size;
    }
    label->setString(text);
    return label;
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
    return make(FontKind::Bitmap, fntFile, 0, text);
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                   float fontSize) {
    return make(FontKind::TrueType, fontFile, fontSize, text);
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                          float fontSize) {
    return make(FontKind::System, font, fontSize, text);
}

void Label::setString(const std::string& text) {
    text_ = text;
    measure();
}

void Label::measure() {
    std::vector<std::string> lines = linesOf(text_);
    float width = 0;
    for (const auto& line : lines)
        width = std::max(width, bitmapFont_ ? bitmapFont_->lineWidth(line)
                                            : codePointWidth(line, fontSize_));
    float lineHeight = bitmapFont_ ? bitmapFont_->lineHeight : fontSize_;
    // linesOf returns one line even for empty text, so without this test an empty label would be
    // one line high.
    float height = text_.empty() ? 0 : lineHeight * static_cast<float>(lines.size());
    setContentSize({width, height});
}

std::string Label::describe() const {
    return "text=\"" + text_ + "\"";
}

} // namespace engine
