// Panels.
#include "engine/ui_layout.h"

namespace engine {

// The Widget base constructor has already centred the anchor, so this body moves it. The
// background is only remembered and never sizes the panel.
Layout::Layout() {
    setAnchorPoint({0, 0});
}

RefPtr<Layout> Layout::create() {
    return makeNode<Layout>();
}

void Layout::setBackGroundImage(const std::string& name, PictureSource source) {
    background_ = loadPicture(name, source);
}

std::string Layout::describe() const {
    return withFlags(describePicture("background", background_));
}

} // namespace engine
