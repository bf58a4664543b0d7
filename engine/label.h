// Text labels: bitmap font (.fnt), TrueType file or the system font.
//
// Engine thread only. Nothing is drawn; the content size is deterministic: with a bitmap font,
// the sum of the glyphs' advances (the widest line) by the font's line height times the lines;
// otherwise code points x size x 0.5 (the widest line) by size times the lines.
#pragma once

#include "engine/node.h"

#include <memory>
#include <string>

namespace engine {

struct BitmapFont;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    enum class FontKind { Bitmap, TrueType, System };

    // A missing .fnt file falls back to the code-point rule at size 0.
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text);
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                       float fontSize);
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font,
                                              float fontSize);

    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    FontKind getFontKind() const { return fontKind_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

    void setAlignment(TextHAlignment h, TextVAlignment v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    const char* kind() const override { return "Label"; }
    std::string describe() const override;

private:
    static RefPtr<Label> make(FontKind kind, const std::string& font, float fontSize,
                              const std::string& text);
    void measure();

    std::string text_;
    FontKind fontKind_ = FontKind::System;
    std::string fontName_;
    float fontSize_ = 0;
    std::shared_ptr<const BitmapFont> bitmapFont_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};

// Width of one line of text at a font size by the code-point rule: code points x size x 0.5.
float codePointWidth(const std::string& text, float fontSize);
// Code points of UTF-8 text; a byte that starts no valid sequence counts as one.
std::size_t countCodePoints(const std::string& text);

} // namespace engine
