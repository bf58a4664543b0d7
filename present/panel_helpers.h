// Small pieces the information panels, the dialogs and the battle panels share: texts placed by
// their left edge, pictures from the sprite sheets, showing a named child, the arrow under a list
// that goes on, the face of a dialog that keeps touches from what lies beneath, the frame4 insets
// and the colours of names and magic.
//
// Engine thread only.
#pragma once

#include "present/game_effect.h"

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_text.h"
#include "engine/ui_widget.h"

#include <string>

namespace kit {

inline constexpr engine::Color3B kNameColour{255, 208, 117};
inline constexpr engine::Color3B kMagicColour{39, 169, 255};

// The stretch insets of the frame4.png panel frame.
inline constexpr engine::Rect kFrame4Insets{13, 13, 2, 2};

// Puts the node's left edge at x and its centre at y.
inline void placeLeft(engine::Node* node, float x, float y) {
    node->setPosition(x + node->getContentSize().width * node->getScale() / 2, y);
}

// A picture of the loaded sprite sheets; a missing frame gives an empty image.
inline engine::RefPtr<engine::ImageView> frameImage(const std::string& name) {
    return engine::ImageView::create(name, engine::PictureSource::Frame);
}

// One line of text; an empty font name is the default font.
inline engine::RefPtr<engine::Text> textLine(const std::string& text, const std::string& font,
                                             float size, engine::Color3B colour) {
    engine::RefPtr<engine::Text> line = engine::Text::create(text, font, size);
    line->setColor(colour);
    return line;
}

// Shows or hides the parent's child of that name, if it has one.
inline void showChild(engine::Node* parent, const char* name, bool shown) {
    if (engine::Node* child = parent->getChildByName(name)) child->setVisible(shown);
}

// A dialog stands over widgets that stay live: a touch on its face that none of its own controls
// takes is taken by the face, and nothing beneath the dialog hears of it.
inline void takeTouchesOnFace(engine::Widget* dialog) {
    dialog->setTouchEnabled(true);
}

// The bobbing arrow, named "roleDown", that says a list goes on below; the caller places and adds
// it.
inline engine::RefPtr<engine::Button> moreBelowArrow() {
    const char* const picture = "arrow3.png";
    engine::RefPtr<engine::Button> arrow =
        engine::Button::create(picture, picture, picture, engine::PictureSource::Frame);
    arrow->setName("roleDown");
    arrow->setScale(0.5f);
    arrow->setRotation(90);
    GameEffect::doScale(0.3f, arrow.get(), 0.4f, 0.5f, false);
    return arrow;
}

} // namespace kit
