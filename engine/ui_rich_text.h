// Rich text: a block of the size it is given holding text elements that wrap inside it.
//
// Engine thread only. Nothing is drawn; the lines are laid out by the code-point rule (code
// points x size x 0.5 wide), breaking at spaces, so tests can see what wraps.
#pragma once

#include "engine/color.h"
#include "engine/ui_widget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RichElementText : public Ref {
public:
    // An empty font name is the system's default font.
    static RefPtr<RichElementText> create(int tag, Color3B color, std::uint8_t opacity,
                                          const std::string& text, const std::string& fontName,
                                          float fontSize);

    int getTag() const { return tag_; }
    Color3B getColor() const { return color_; }
    std::uint8_t getOpacity() const { return opacity_; }
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    RichElementText() = default;
    int tag_ = 0;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
};

class RichText : public Widget {
public:
    static RefPtr<RichText> create();

    void pushBackElement(RefPtr<RichElementText> element);
    // An index outside the elements, or an element not held, removes nothing.
    void removeElement(int index);
    void removeElement(RichElementText* element);
    const std::vector<RefPtr<RichElementText>>& getElements() const { return elements_; }

    // The elements' texts, laid out in lines no wider than the block (a word wider than the block
    // stands alone on its line; a newline breaks the line). A block of width 0 does not wrap.
    std::vector<std::string> getLines() const;

    const char* kind() const override { return "RichText"; }
    std::string describe() const override;

private:
    std::vector<RefPtr<RichElementText>> elements_;
};

} // namespace engine
