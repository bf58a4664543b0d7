// Text widgets: one line of text in the system font or a TrueType file, at a size, in the node's
// colour.
//
// Engine thread only. Nothing is drawn; the size is deterministic: code points x size x 0.5 wide
// and the size high. The text is neither wrapped nor clipped.
#pragma once

#include "engine/ui_widget.h"

#include <string>

namespace engine {

class Text : public Widget {
public:
    static RefPtr<Text> create();
    // An empty font name is the system's default font.
    static RefPtr<Text> create(const std::string& text, const std::string& fontName,
                               float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    const char* kind() const override { return "Text"; }
    std::string describe() const override;

private:
    void measure();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 10;
};

} // namespace engine
