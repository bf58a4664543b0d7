// Text widgets.
#include "engine/ui_text.h"

#include "engine/label.h"

namespace engine {

// Keeps the content size in step with the text: a new string or font size measures again, while
// the font name has no effect on the size.
RefPtr<Text> Text::create() {
    return makeNode<Text>();
}

RefPtr<Text> Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    RefPtr<Text> t = create();
    t->fontName_ = fontName;
    t->fontSize_ = fontSize;
    // Comes after the font size, so that measuring uses it rather than the default.
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    measure();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    measure();
}

void Text::measure() {
    setContentSize({codePointWidth(text_, fontSize_), fontSize_});
}

std::string Text::describe() const {
    return withFlags("text=\"" + text_ + "\"");
}

} // namespace engine
