// The help panel with the map's hint and the illustrated help pages, and the portrait dialog.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/panel_helpers.h"
#include "present/widget_release.h"

#include "client/client_logic.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"

using engine::Color3B;
using engine::Node;
using engine::PictureSource;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kFrame = "frame4.png";
constexpr const char* kArrow = "arrow3.png";

// The scroll content is given this same width, so the help panel has nothing to scroll sideways,
// and pages centred on kPageX (336) sit in its middle.
constexpr float kPanelWidth = 672;
constexpr float kPageX = kPanelWidth / 2;

// English pages, from the bottom of the panel up.
constexpr const char* kEnglishPages[] = {"Etip7.png", "Etip6.png", "Etip5.png", "Etip4.png",
                                         "Etip3.png", "Etip2.png", "Etip1.png"};

// These centres are fixed by hand, so a picture of another height needs new values here and
// perhaps a new content height in addLocalizedPages.
struct PlacedPage {
    const char* file;
    float y; // centre
};
constexpr PlacedPage kLocalizedPages[] = {
    {"tip1.png", 3048}, {"tip2.png", 2541}, {"tip3.png", 1605}, {"tip4.png", 356}};

RefPtr<engine::RichElementText> textElement(const std::string& text, float size) {
    return engine::RichElementText::create(0, kit::kNameColour, 255, text, "", size);
}

RefPtr<engine::RichText> fixedRichText(engine::Size size) {
    RefPtr<engine::RichText> text = engine::RichText::create();
    text->setContentSize(size);
    text->setColor(kit::kNameColour);
    return text;
}

// The caller may pass a provisional y: the English pages are placed again once the loaded picture
// has told its height.
RefPtr<engine::ImageView> page(const char* file, float y) {
    RefPtr<engine::ImageView> picture = engine::ImageView::create(file, PictureSource::File);
    picture->setPosition(kPageX, y);
    return picture;
}

RefPtr<engine::Button> arrowButton() {
    return engine::Button::create(kArrow, kArrow, kArrow, PictureSource::Frame);
}

// Stacks the pages without gaps by carrying the top edge of the last one in below. With heights
// 700 and 600 the first two centres fall at 350 and 1000. The content height and the places of the
// hint and arrow are constants, not derived from that stack, so changed pictures call for checking
// them too.
void addEnglishPages(engine::ScrollView* panel, engine::RichText* hint) {
    panel->setInnerContainerSize({kPanelWidth, 5048});
    hint->setPosition(kPageX, 4808);
    float below = 0;
    for (const char* file : kEnglishPages) {
        RefPtr<engine::ImageView> picture = page(file, 0);
        const float height = picture->getContentSize().height;
        picture->setPosition(kPageX, below + height / 2);
        below += height;
        panel->addChild(picture);
    }
    RefPtr<engine::Button> arrow = kit::moreBelowArrow();
    arrow->setPosition(kPageX, 4600);
    panel->addChild(arrow);
}

void addLocalizedPages(engine::ScrollView* panel, engine::RichText* hint) {
    hint->setPosition(kPageX, 3700);
    panel->setInnerContainerSize({kPanelWidth, 3914});
    for (const PlacedPage& placed : kLocalizedPages) panel->addChild(page(placed.file, placed.y));
}

// Finds the panel by name or builds it, so a layer holds one at most. The child names given here
// are the ones showDialog looks up. The layer's reference keeps the panel alive after the local
// RefPtr is gone, so the plain pointer holds while the panel stays on the layer.
engine::Layout* dialogPanel(engine::Layer* layer) {
    if (auto panel = layer->getChildByName<engine::Layout>("dialogPanel")) return panel;
    RefPtr<engine::Layout> panel = GameEffect::createFrame({544, 304}, kFrame, kit::kFrame4Insets);
    panel->setPosition(172, 48);
    kit::takeTouchesOnFace(panel);
    layer->addChild(panel, 20, "dialogPanel");

    RefPtr<engine::Sprite> picture = engine::Sprite::create();
    picture->setScale(1.5f);
    picture->setPosition(48, 352);
    panel->addChild(picture, 1, "pic");

    RefPtr<engine::Text> name = engine::Text::create("Name", "", 32);
    name->setPosition(name->getContentSize().width / 2, 288);
    panel->addChild(name, 1, "name");

    RefPtr<engine::RichText> dialog = fixedRichText({300, 288});
    dialog->setScale(1.6f);
    dialog->setPosition(248, 40);
    // An empty placeholder, because showDialog removes element 0 before it adds the new text, the
    // first time as well.
    dialog->pushBackElement(textElement("", 24));
    panel->addChild(dialog, 1, "dialog");

    // Hidden from the start, so that a prepareOnly call builds the panel without showing it.
    panel->setVisible(false);
    RefPtr<engine::Button> arrow = arrowButton();
    arrow->setName("arrow");
    arrow->setPosition(504, 37);
    arrow->addTouchEventListener(GameEffect::closeDialog);
    // The arrow must stay a direct child of the panel, since closeDialog hides the parent of
    // whatever widget was touched.
    panel->addChild(arrow);
    return panel.get();
}

} // namespace

// Works as a toggle: with the panel open, a call just removes it and ignores the text, so showing
// another hint takes a second call, which builds everything afresh.
void GameEffect::showHint(engine::Layer* layer, const std::string& text) {
    if (!layer) return;
    if (layer->getChildByName("hintPanel")) {
        layer->removeChildByName("hintPanel");
        return;
    }
    RefPtr<engine::ScrollView> panel = engine::ScrollView::create();
    panel->setDirection(engine::ScrollDirection::Vertical);
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage(kFrame, PictureSource::Frame);
    panel->setBackGroundImageCapInsets(kit::kFrame4Insets);
    panel->setContentSize({kPanelWidth, 480});
    panel->setPosition(0, 0);
    layer->addChild(panel, 30, "hintPanel");

    RefPtr<engine::RichText> hint = fixedRichText({480, 400});
    hint->pushBackElement(textElement(text, 32));
    panel->addChild(hint, 1, "hint");

    if (kit::language() != 0) {
        addEnglishPages(panel.get(), hint.get());
    } else {
        addLocalizedPages(panel.get(), hint.get());
    }
}

void GameEffect::showDialog(engine::Layer* layer, const std::string& portrait,
                            const std::string& speaker, const std::string& text, bool prepareOnly) {
    if (!layer) return;
    engine::Layout* panel = dialogPanel(layer);
    // Leaves an existing panel as it is, with its contents and visibility unchanged.
    if (prepareOnly) return;

    if (auto picture = panel->getChildByName<engine::Sprite>("pic")) {
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(portrait);
        // A portrait name without a cached frame leaves the picture of the previous call in place.
        if (frame) picture->setSpriteFrame(frame);
    }
    if (auto name = panel->getChildByName<engine::Text>("name")) {
        name->setString(speaker);
        // Half the width plus 4 keeps the left edge at x = 4 for a name of any length: a width of
        // 120 puts the centre at 64. The width depends on the string, so this has to follow
        // setString.
        name->setPosition(name->getContentSize().width / 2 + 4, 288);
    }
    if (auto dialog = panel->getChildByName<engine::RichText>("dialog")) {
        // Taking out the old element before adding the new one keeps the text at a single element.
        // The font size is read on each call, so a changed size shows from the next text on.
        dialog->removeElement(0);
        dialog->pushBackElement(
            textElement(text, static_cast<float>(ClientLogic::getInstance()->fontSize)));
    }
    panel->setVisible(true);
}

// Closes the dialog, unless a confirmation box waits for its answer.
void GameEffect::closeDialog(engine::Widget* sender, engine::TouchPhase phase) {
    ClientLogic* client = ClientLogic::getInstance();
    // A touch refused here leaves the dialog open and the pump held, so the arrow can be pressed
    // again once the input lock is gone.
    if (!kit::released(phase) || !sender || client->inputLocked) return;
    Node* dialog = sender->getParent();
    if (!dialog) return;
    dialog->stopAllActions();
    dialog->setVisible(false);
    // Reached only when a dialog was really hidden; the early returns above skip it.
    ClientLogic::releasePump();
}
