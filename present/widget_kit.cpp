// The widget kit: framed panels, labelled and image buttons, framed texts, the confirmation box,
// tab strips, enabling buttons, the sprite sheets and ending the application.
#include "present/game_effect.h"

#include "present/panel_helpers.h"
#include "present/widget_release.h"

#include "client/client_logic.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_text.h"

#include <algorithm>

using engine::Button;
using engine::Color3B;
using engine::Layout;
using engine::Node;
using engine::PictureSource;
using engine::Rect;
using engine::RefPtr;
using engine::Size;

namespace {

// Assembles the game's common widgets from engine nodes whose pictures are sprite frames, looked
// up by the names that initRes loads from the sheets. Panels go through framedPanel and buttons
// through imageButton, and the public functions mostly choose frame, size and scale for them. Two
// values in ClientLogic are shared with the rest of the client: selectedClass, written by the tab
// strip, and inputLocked, set by the confirmation box. A strip keeps its state in user objects:
// the strip's points to the selected tab, and each tab's to its page.
struct NineSlice {
    const char* image;
    Rect insets;
};

// Insets are x, y, width and height: the 2 by 2 patch starting 23 in from the corner stretches,
// and the border around it keeps its thickness at any panel size.
const NineSlice kFrame11{"frame11.png", {23, 23, 2, 2}};
const NineSlice kFrame4{"frame4.png", kit::kFrame4Insets};
const Rect kTabInsets{16, 23, 2, 2};
constexpr const char* kSelectedTab = "tab.png";
constexpr const char* kOtherTab = "tab2.png";
constexpr float kTabHeight = 48;

constexpr const char* kButtonFont = "fonts/futura-48.fnt";
// A white tint leaves the picture's own colours unchanged, while 166 of 255 darkens it to about 65
// percent.
constexpr Color3B kEnabled{255, 255, 255};
constexpr Color3B kDisabled{166, 166, 166};

constexpr const char* kSheets[] = {"map_units.plist",    "background.plist", "icons.plist",
                                   "battle_units.plist", "role.plist",       "skill.plist",
                                   "terrain.plist",      "item.plist"};

// Nine-slice mode is what makes the insets count; without it the whole picture, border included,
// would be stretched to size.
RefPtr<Layout> framedPanel(Size size, const std::string& image, Rect insets) {
    RefPtr<Layout> panel = Layout::create();
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage(image, PictureSource::Frame);
    panel->setBackGroundImageCapInsets(insets);
    panel->setContentSize(size);
    return panel;
}

// One picture serves the normal, pressed and disabled states, so a press shows only through the
// pressed action and a disabled button only through the tint set by enable.
RefPtr<Button> imageButton(const std::string& image) {
    return Button::create(image, image, image, PictureSource::Frame);
}

// The insets come separately from the frame so that createEmbeddedButton3 can replace the frame's
// own. The label is a child named "text", placed at half the size: a button 96 wide and 48 high
// has it at (48, 24).
RefPtr<Button> labelledButton(const std::string& label, GameEffect::TouchHandler handler,
                              const NineSlice& frame, Rect insets, float height, float width,
                              float labelScale) {
    RefPtr<Button> button = imageButton(frame.image);
    button->setScale9Enabled(true);
    button->setCapInsets(insets);
    button->setContentSize({width, height});
    button->addTouchEventListener(std::move(handler));
    button->setPressedActionEnabled(true);
    auto text = engine::Label::createWithBMFont(kButtonFont, label);
    text->setPosition(width / 2, height / 2);
    text->setScale(labelScale);
    button->addChild(text, 1, "text");
    return button;
}

RefPtr<Layout> framedText(const NineSlice& frame, const std::string& text, float height,
                          float width, float fontSize, Color3B colour, int centred) {
    RefPtr<Layout> panel = framedPanel({width, height}, frame.image, frame.insets);
    auto line = engine::Text::create(text, "", fontSize);
    line->setColor(colour);
    const float x = centred != 0 ? width / 2 : line->getContentSize().width / 2;
    line->setPosition(x, height / 2);
    panel->addChild(line, 1, "text");
    return panel;
}

// A null node, or one that is no widget, fails the cast and is ignored, so callers may pass the
// result of a failed name lookup.
void enable(Node* node, bool on) {
    auto widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    widget->setEnabled(on);
    widget->setColor(on ? kEnabled : kDisabled);
}

void setTabBackground(Layout* tab, const char* image) {
    tab->setBackGroundImage(image, PictureSource::Frame);
}

// A tab built without a page has a null user object; the cast then gives null and nothing is shown
// or hidden.
void showPage(Layout* tab, bool shown) {
    if (auto page = dynamic_cast<Node*>(tab->getUserObject())) page->setVisible(shown);
}

// A tab released: it becomes the strip's selected tab, and its page the one shown.
void selectTab(engine::Widget* sender, engine::TouchPhase phase) {
    if (!kit::released(phase)) return;
    auto tab = dynamic_cast<Layout*>(sender);
    Node* strip = tab ? tab->getParent() : nullptr;
    if (!strip) return;
    ClientLogic::getInstance()->selectedClass = tab->getTag();
    // The old tab is cleared before the new one is set. When the selected tab is released again
    // both are the same node, and this order leaves its page visible; the reverse would leave it
    // hidden.
    if (auto selected = dynamic_cast<Layout*>(strip->getUserObject())) {
        setTabBackground(selected, kOtherTab);
        showPage(selected, false);
    }
    setTabBackground(tab, kSelectedTab);
    showPage(tab, true);
    // The next release reads this to learn which tab to clear.
    strip->setUserObject(tab);
}

// One of the confirmation box's two buttons, centred at the point in the box.
RefPtr<Button> answerButton(const char* name, const char* label, GameEffect::TouchHandler handler,
                            engine::Vec2 centre) {
    // The button is built 96 by 48 and drawn at 0.8, so it covers about 77 by 38.
    RefPtr<Button> button = GameEffect::createEmbeddedButton2(label, std::move(handler), 48, 96);
    button->setName(name);
    button->setPosition(centre);
    button->setScale(0.8f);
    button->setPressedActionEnabled(true);
    return button;
}

} // namespace

RefPtr<Layout> GameEffect::createFrame(Size size) {
    return framedPanel(size, kFrame11.image, kFrame11.insets);
}

RefPtr<Layout> GameEffect::createFrame(Size size, const std::string& image, Rect capInsets) {
    return framedPanel(size, image, capInsets);
}

// Frame and button carry the same name, which is how enableEmbeddedButton finds the button in two
// steps. toggleButton with that name would reach the frame instead.
RefPtr<Layout> GameEffect::createEmbeddedButton(const std::string& name, const std::string& image,
                                                Size size, float scale, TouchHandler handler) {
    RefPtr<Layout> frame = createFrame(size);
    frame->setName(name);
    RefPtr<Button> button = imageButton(image);
    button->setPosition(size.width / 2, size.height / 2);
    button->addTouchEventListener(std::move(handler));
    button->setScale(scale);
    button->setPressedActionEnabled(true);
    frame->addChild(button, 10, name);
    return frame;
}

RefPtr<Button> GameEffect::createEmbeddedButton2(const std::string& label, TouchHandler handler,
                                                 float height, float width) {
    return labelledButton(label, std::move(handler), kFrame4, kFrame4.insets, height, width, 0.72f);
}

RefPtr<Button> GameEffect::createEmbeddedButton3(const std::string& label, TouchHandler handler,
                                                 Rect capInsets, float height, float width) {
    return labelledButton(label, std::move(handler), kFrame11, capInsets, height, width, 0.56f);
}

RefPtr<Layout> GameEffect::createEmbeddedText(const std::string& text, float height, float width,
                                              float fontSize, Color3B colour, int centred) {
    return framedText(kFrame4, text, height, width, fontSize, colour, centred);
}

RefPtr<Layout> GameEffect::createEmbeddedText2(const std::string& text, float height, float width,
                                               float fontSize, Color3B colour, int centred) {
    return framedText(kFrame11, text, height, width, fontSize, colour, centred);
}

RefPtr<Button> GameEffect::createButton(const std::string& name, const std::string& image,
                                        float scale, TouchHandler handler) {
    RefPtr<Button> button = imageButton(image);
    button->setName(name);
    button->setScale(scale);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(std::move(handler));
    return button;
}

void GameEffect::toggleButton(Node* parent, const std::string& name, bool on) {
    if (parent) enable(parent->getChildByName(name), on);
}

void GameEffect::enableEmbeddedButton(const std::string& name, Node* parent, bool on) {
    Node* frame = parent ? parent->getChildByName(name) : nullptr;
    if (frame) enable(frame->getChildByName(name), on);
}

void GameEffect::createConfirmDialog(engine::Layer* layer, engine::Vec2 position, Size size,
                                     const std::string& question, TouchHandler yes,
                                     TouchHandler no) {
    // No box without a layer, and so no lock that no answer would clear.
    if (!layer) return;
    // Nothing in this function clears the lock again, nor removes the box; both are left to
    // whoever handles the answer.
    ClientLogic::getInstance()->inputLocked = true;
    // A box still on the layer is dropped first, so a second question replaces the first and the
    // name stays unique.
    layer->removeChildByName("questionDialog");
    RefPtr<Layout> box = framedPanel(size, kFrame4.image, kFrame4.insets);
    box->setPosition(position);
    kit::takeTouchesOnFace(box);
    layer->addChild(box, 100, "questionDialog");

    // Both buttons hang half below the box's lower edge, "yes" left of "no".
    box->addChild(answerButton("dialogNo", "no", std::move(no), {size.width - 50, -25}));
    // In a box 400 wide, "yes" is centred at x 250 and "no" at 350.
    box->addChild(answerButton("dialogYes", "yes", std::move(yes), {size.width - 150, -25}));

    RefPtr<engine::RichText> text = engine::RichText::create();
    // Leaves a margin of 12 on each side: a box of 400 by 200 gives the question 376 by 176 to
    // wrap in.
    text->setContentSize({size.width - 24, size.height - 24});
    text->setPosition(size.width / 2, size.height / 2);
    text->pushBackElement(engine::RichElementText::create(0, kEnabled, 255, question, "", 24));
    box->addChild(text);
}

// The three lists run in parallel and the shortest decides the count, so surplus entries are
// ignored. With an empty list, selectedClass and the panel's user object stay as they were. The
// panel's user object belongs to the strip from here on, as selectTab relies on it.
void GameEffect::createTabList(Node* panel, const std::vector<int>& ids,
                               const std::vector<RefPtr<Node>>& labels,
                               const std::vector<RefPtr<Node>>& pages) {
    if (!panel) return;
    const Size size = panel->getContentSize();
    const std::size_t count = std::min({ids.size(), labels.size(), pages.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0) ClientLogic::getInstance()->selectedClass = ids[0];
        RefPtr<Layout> tab = framedPanel({size.width / 3, kTabHeight},
                                         i == 0 ? kSelectedTab : kOtherTab, kTabInsets);
        // Each tab takes a third of the width whatever the count: on a panel 300 wide they start
        // at 0, 100 and 200.
        tab->setPosition(static_cast<float>(i) * size.width / 3, size.height - kTabHeight);
        // selectTab reads the id back from the tag when the tab is released.
        tab->setTag(ids[i]);
        if (labels[i]) tab->addChild(labels[i]);
        tab->setUserObject(pages[i].get());
        tab->setTouchEnabled(true);
        tab->addTouchEventListener(selectTab);
        panel->addChild(tab, 1);
        if (pages[i]) {
            panel->addChild(pages[i], 2);
            pages[i]->setVisible(i == 0);
        }
        // Without this the first release would find no selected tab, and the first page would stay
        // visible under the new one.
        if (i == 0) panel->setUserObject(tab.get());
    }
}

// For a panel filled by createTabList this is the selected tab.
engine::Ref* GameEffect::getLayerUserObject(Node* layer) {
    return layer ? layer->getUserObject() : nullptr;
}

// Sheets already in the cache are skipped, so calling this again loads only what is absent.
void GameEffect::initRes() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        if (!cache->isSpriteFramesWithFileLoaded(sheet)) cache->addSpriteFramesWithFile(sheet);
    }
}

void GameEffect::exitGame() {
    // Level 0 leaves no scene on the stack; level 1 would stop at the root scene.
    engine::Director::getInstance()->popToSceneStackLevel(0);
}
