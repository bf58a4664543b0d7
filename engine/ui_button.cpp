// Buttons.
#include "engine/ui_button.h"

namespace engine {

// Keeps three pictures and picks the one to show from the widget's enabled and highlighted state
// each time it is asked, so no state change has to update a stored choice.
Button::Button() {
    setTouchEnabled(true);
}

RefPtr<Button> Button::create() {
    return makeNode<Button>();
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, PictureSource source) {
    RefPtr<Button> button = create();
    button->loadTextures(normal, pressed, disabled, source);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, PictureSource source) {
    normal_ = loadPicture(normal, source);
    pressed_ = loadPicture(pressed, source);
    disabled_ = loadPicture(disabled, source);
    // Only the normal picture sets the size; the other two never change it.
    setPictureSize(normal_.size);
}

const Picture& Button::getShownPicture() const {
    // Disabled is tested before pressed, so it wins when both hold. A missing picture falls
    // through to the next test, ending at the normal one.
    if (!isEnabled() && !disabled_.isEmpty()) return disabled_;
    if (isHighlighted() && !pressed_.isEmpty()) return pressed_;
    return normal_;
}

std::string Button::describe() const {
    return withFlags(describePicture("picture", getShownPicture()));
}

} // namespace engine
