// The widget kit: framed widgets, buttons, the confirmation box, tab strips and the sprite sheets.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_text.h"

#include <string>
#include <vector>

using engine::Button;
using engine::Color3B;
using engine::Layout;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Builds widgets through the static GameEffect helpers, reads their sizes, pictures, names and
// positions back, and sends touches through `driver` to see handlers run. Tests that answer a
// touch pass in a closure made by the fixture, which writes to `log`, and then compare the whole
// log. `layer` and `driver` come from PresentTest. ClientLogic is a singleton, so inputLocked and
// selectedClass are shared state that the helpers set and the tests read back. kGrey is the tint
// expected on a disabled button.
const Color3B kGrey{166, 166, 166};

} // namespace

// The handlers built here keep a bare `this`, so they must not run during teardown: `log` belongs
// to this class and is destroyed before the members of PresentTest.
class WidgetKitTest : public PresentTest {
protected:
    // A handler that logs its name on each release and does what `then` says.
    GameEffect::TouchHandler logOnRelease(const std::string& name,
                                          std::function<void()> then = {}) {
        // `name` and `then` are captured by copy because the handler outlives the arguments of
        // this call.
        return [this, name, then](engine::Widget*, TouchPhase phase) {
            // Phases other than Ended are dropped, so one full press gives one log entry, and a
            // touch that never ends on the widget gives none.
            if (phase != TouchPhase::Ended) return;
            // The name is logged before `then` runs, since `then` may take the button's own box
            // off the layer.
            log.push_back(name);
            // `then` is empty by default, and calling an empty std::function would throw.
            if (then) then();
        };
    }
    // The answer's handler as the scenes write it: close the box, unlock.
    std::function<void()> closeBox() {
        // Two steps are needed because the lock is a flag in the ClientLogic singleton, not a
        // property of the box being removed.
        return [this] {
            layer->removeChildByName("questionDialog");
            ClientLogic::getInstance()->inputLocked = false;
        };
    }
    std::vector<std::string> log;
};

TEST_F(WidgetKitTest, FramesAreNineSlicePanels) {
    // Just the size is given, so the picture and cap insets checked below are the helper's
    // defaults.
    RefPtr<Layout> frame = GameEffect::createFrame({200, 100});
    EXPECT_EQ(frame->getContentSize(), Size(200, 100));
    EXPECT_EQ(frame->getBackGroundImage().name, "frame11.png");
    EXPECT_TRUE(frame->isBackGroundImageScale9Enabled());
    // Nine-slice insets are x, y, width, height: the 2 by 2 patch starting at (23, 23) stretches,
    // while the corners keep their size.
    EXPECT_EQ(frame->getBackGroundImageCapInsets(), Rect(23, 23, 2, 2));
    RefPtr<Layout> other = GameEffect::createFrame({248, 480}, "frame4.png", {13, 13, 2, 2});
    EXPECT_EQ(other->getBackGroundImage().name, "frame4.png");
    EXPECT_EQ(other->getBackGroundImageCapInsets(), Rect(13, 13, 2, 2));
}

TEST_F(WidgetKitTest, LabelledButtonsCarryTheirText) {
    RefPtr<Button> two = GameEffect::createEmbeddedButton2("Edit", {}, 46, 96);
    // The helper takes height before width, so the arguments 46, 96 come back as Size(96, 46).
    EXPECT_EQ(two->getContentSize(), Size(96, 46));
    EXPECT_EQ(two->getNormalPicture().name, "frame4.png");
    // The disabled picture is the normal one, so a disabled button looks different only through
    // the tint that toggleButton gives it.
    EXPECT_EQ(two->getDisabledPicture().name, "frame4.png");
    EXPECT_TRUE(two->isScale9Enabled());
    EXPECT_EQ(two->getCapInsets(), Rect(13, 13, 2, 2));
    EXPECT_TRUE(two->isPressedActionEnabled());
    auto* text = two->getChildByName<engine::Label>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Edit");
    EXPECT_EQ(text->getFontName(), "fonts/futura-48.fnt");
    EXPECT_FLOAT_EQ(text->getScale(), 0.72f);
    // The centre of the button: 96 / 2 = 48 and 46 / 2 = 23.
    EXPECT_EQ(text->getPosition(), Vec2(48, 23));
    EXPECT_EQ(text->getLocalZOrder(), 1);

    // Here the cap insets come third, ahead of height 40 and width 80, and replace the default
    // while the picture stays frame11.png.
    RefPtr<Button> three = GameEffect::createEmbeddedButton3("ok", {}, {20, 20, 4, 4}, 40, 80);
    EXPECT_EQ(three->getNormalPicture().name, "frame11.png");
    EXPECT_EQ(three->getCapInsets(), Rect(20, 20, 4, 4));
    EXPECT_FLOAT_EQ(three->getChildByName("text")->getScale(), 0.56f);
}

TEST_F(WidgetKitTest, ImageButtonsAndFramedImageButtons) {
    RefPtr<Button> plain = GameEffect::createButton("btnHint", "hint.png", 0.5f, {});
    EXPECT_EQ(plain->getName(), "btnHint");
    EXPECT_FLOAT_EQ(plain->getScale(), 0.5f);
    // One picture name serves the pressed state as well as the normal one.
    EXPECT_EQ(plain->getPressedPicture().name, "hint.png");
    EXPECT_TRUE(plain->isPressedActionEnabled());

    RefPtr<Layout> framed = GameEffect::createEmbeddedButton("btnSave", "save.png", {96, 96}, 0.8f,
                                                             logOnRelease("save"));
    EXPECT_EQ(framed->getName(), "btnSave");
    // The frame and the button inside it share a name, so the first lookup finds the frame and a
    // second one, on the frame, finds the button.
    auto* inner = framed->getChildByName<Button>("btnSave");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getPosition(), Vec2(48, 48));
    EXPECT_EQ(inner->getLocalZOrder(), 10);
    // The scale of 0.8 goes to the inner button; its position is still the middle of the unscaled
    // frame, 96 / 2 = 48.
    EXPECT_FLOAT_EQ(inner->getScale(), 0.8f);
    EXPECT_EQ(inner->getNormalPicture().name, "save.png");

    framed->setPosition(100, 100);
    layer->addChild(framed);
    // The path goes frame first, then button, because the handler is expected to answer on the
    // inner button.
    driver.press("btnSave/btnSave");
    EXPECT_EQ(log, std::vector<std::string>{"save"});
}

TEST_F(WidgetKitTest, FramedTextsStartAtTheLeftEdgeOrSitInTheMiddle) {
    RefPtr<Layout> left =
        GameEffect::createEmbeddedText("Server Address", 46, 240, 32, {255, 127, 0}, 0);
    auto* text = left->getChildByName<engine::Text>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(left->getBackGroundImage().name, "frame4.png");
    EXPECT_EQ(text->getColor(), Color3B(255, 127, 0));
    EXPECT_FLOAT_EQ(text->getFontSize(), 32);
    EXPECT_EQ(text->getFontName(), "");
    // The last argument, 0, asks for left alignment. The bounding box is measured rather than the
    // position, which would depend on the text's anchor.
    EXPECT_FLOAT_EQ(text->getBoundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(text->getPositionY(), 23);

    RefPtr<Layout> middle = GameEffect::createEmbeddedText2("Port", 46, 240, 32, {}, 1);
    EXPECT_EQ(middle->getBackGroundImage().name, "frame11.png");
    // With alignment 1 the text sits in the middle: 240 / 2 = 120 and 46 / 2 = 23.
    EXPECT_EQ(middle->getChildByName("text")->getPosition(), Vec2(120, 23));

    // A text longer than its box sticks out of it.
    RefPtr<Layout> tight =
        GameEffect::createEmbeddedText("A rather long line of text", 48, 40, 32, {}, 1);
    // The middle of the box is at 40 / 2 = 20, so a centred text wider than 40 begins left of 0.
    // The helper neither shrinks nor clips it to fit.
    EXPECT_LT(tight->getChildByName("text")->getBoundingBox().getMinX(), 0);
}

TEST_F(WidgetKitTest, TogglingGreysAndDisablesButtons) {
    auto panel = Layout::create();
    // createEmbeddedButton2 takes no name, so it is given while adding the child; toggleButton
    // needs it to find the button.
    panel->addChild(GameEffect::createEmbeddedButton2("save", {}, 48, 96), 0, "btnSave");
    panel->addChild(GameEffect::createEmbeddedButton("btnTrade", "trade.png", {96, 96}, 1, {}));
    GameEffect::toggleButton(panel, "btnSave", false);
    auto* save = panel->getChildByName<Button>("btnSave");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->getColor(), kGrey);
    GameEffect::toggleButton(panel, "btnSave", true);
    EXPECT_TRUE(save->isEnabled());
    // Enabling must also put the white tint back, or the button would work but still look
    // disabled.
    EXPECT_EQ(save->getColor(), Color3B::white());

    // Name first and parent second, the reverse of toggleButton. The change has to reach the
    // button inside the frame, hence the double lookup below.
    GameEffect::enableEmbeddedButton("btnTrade", panel, false);
    auto* trade = panel->getChildByName("btnTrade")->getChildByName<Button>("btnTrade");
    EXPECT_FALSE(trade->isEnabled());
    EXPECT_EQ(trade->getColor(), kGrey);
    // These four calls have no expectations after them: they pass by returning without a crash
    // when the name, the inner button or the parent is absent.
    GameEffect::toggleButton(panel, "missing", false);
    GameEffect::enableEmbeddedButton("missing", panel, false);
    GameEffect::enableEmbeddedButton("btnSave", panel, false); // no inner button of that name
    GameEffect::toggleButton(nullptr, "btnSave", false);
}

TEST_F(WidgetKitTest, AConfirmationBoxLocksInputAndAnswersOnRelease) {
    GameEffect::createConfirmDialog(layer, {200, 200}, {400, 160}, "Do you want to sell this item?",
                                    logOnRelease("yes", closeBox()),
                                    logOnRelease("no", closeBox()));
    // Creating the box sets the lock; clearing it is left to the answer's handler.
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);
    auto* box = layer->getChildByName<Layout>("questionDialog");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 100);
    EXPECT_EQ(box->getPosition(), Vec2(200, 200));
    EXPECT_EQ(box->getBackGroundImage().name, "frame4.png");
    Node* yes = box->getChildByName("dialogYes");
    Node* no = box->getChildByName("dialogNo");
    // Positions are relative to the box, and a negative y puts both buttons below its bottom edge.
    // On the layer "yes" is at 200 + 250 = 450, 200 - 25 = 175.
    EXPECT_EQ(yes->getPosition(), Vec2(250, -25));
    EXPECT_EQ(no->getPosition(), Vec2(350, -25));
    EXPECT_FLOAT_EQ(yes->getScale(), 0.8f);

    engine::RichText* question = nullptr;
    for (const auto& child : box->getChildren()) {
        // The question is found by its type, as the test relies on no name for it.
        if (auto rich = dynamic_cast<engine::RichText*>(child.get())) question = rich;
    }
    ASSERT_NE(question, nullptr);
    // 24 less than the box in both directions: 400 - 24 = 376 and 160 - 24 = 136, which leaves a
    // margin of 12 on each side.
    EXPECT_EQ(question->getContentSize(), Size(376, 136));
    EXPECT_EQ(question->getPosition(), Vec2(200, 80));
    ASSERT_EQ(question->getElements().size(), 1u);
    EXPECT_EQ(question->getElements()[0]->getText(), "Do you want to sell this item?");
    EXPECT_FLOAT_EQ(question->getElements()[0]->getFontSize(), 24);
    EXPECT_EQ(question->getElements()[0]->getColor(), Color3B::white());

    // A finger that slides off "yes" before it lifts answers nothing.
    driver.drag({450, 175}, {450, 400}, 4);
    // The drag starts on "yes" at (450, 175) and ends at y 400, above the box's top edge at 200 +
    // 160 = 360.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);

    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(log, std::vector<std::string>{"no"});
    // The box is gone because closeBox() ran as part of the "no" handler.
    EXPECT_EQ(layer->getChildByName("questionDialog"), nullptr);
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
}

TEST_F(WidgetKitTest, ASecondBoxReplacesTheFirst) {
    // This handler gets no closeBox(), so the first box is still up and input still locked when
    // the second is created.
    GameEffect::createConfirmDialog(layer, {200, 200}, {400, 160}, "first", logOnRelease("first"),
                                    {});
    GameEffect::createConfirmDialog(layer, {100, 100}, {400, 160}, "second",
                                    logOnRelease("second", closeBox()), {});
    int boxes = 0;
    // Children are counted because getChildByName would hand back one box even if two were there.
    for (const auto& child : layer->getChildren()) boxes += child->getName() == "questionDialog";
    EXPECT_EQ(boxes, 1);
    // Taking the first box away must not release the lock that the second one needs.
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);

    GameEffect::createConfirmDialog(nullptr, {0, 0}, {100, 100}, "nowhere", {}, {});
    // With no parent there is no box to answer, so a lock set here could not be released by a
    // handler.
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
}

TEST_F(WidgetKitTest, TabStripsSelectAndSwitchPages) {
    auto panel = Layout::create();
    // The numbers fit together: 552 / 3 = 184 is a tab's width, and 432 - 48 = 384 is both the
    // tabs' y and the pages' height.
    panel->setContentSize({552, 432});
    panel->setPosition(168, 48);
    layer->addChild(panel, 50, "proList");
    const std::vector<int> ids{120, 131, 142, 150};
    // Ids, labels and pages run in parallel: index i of each describes the same tab.
    std::vector<RefPtr<Node>> labels, pages;
    for (int id : ids) {
        labels.push_back(engine::Text::create("class " + std::to_string(id), "", 20));
        auto page = Layout::create();
        page->setContentSize({546, 384});
        page->setName("page" + std::to_string(id));
        pages.push_back(page);
    }
    GameEffect::createTabList(panel, ids, labels, pages);
    // Creating the strip already selects the first id, without a touch.
    EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 120);

    // A tab is found by its class id, which serves as its tag; a page is found by the name set in
    // the loop above.
    auto tab = [&](int id) { return panel->getChildByTag<Layout>(id); };
    auto page = [&](int id) { return panel->getChildByName("page" + std::to_string(id)); };
    ASSERT_NE(tab(131), nullptr);
    EXPECT_EQ(tab(131)->getPosition(), Vec2(184, 384));
    EXPECT_EQ(tab(131)->getContentSize(), Size(184, 48));
    EXPECT_EQ(tab(150)->getPosition(), Vec2(552, 384)); // a fourth tab lies beyond the edge
    EXPECT_EQ(tab(120)->getBackGroundImage().name, "tab.png");
    EXPECT_EQ(tab(131)->getBackGroundImage().name, "tab2.png");
    EXPECT_EQ(tab(120)->getBackGroundImageCapInsets(), Rect(16, 23, 2, 2));
    EXPECT_EQ(tab(120)->getLocalZOrder(), 1);
    EXPECT_EQ(page(120)->getLocalZOrder(), 2);
    EXPECT_TRUE(page(120)->isVisible());
    EXPECT_FALSE(page(131)->isVisible());
    // The panel's user object is the selected tab, which is how the current choice can be read
    // back from the panel.
    EXPECT_EQ(panel->getUserObject(), tab(120));

    // Panel origin, plus tab origin, plus half a tab: (168 + 184 + 92, 48 + 384 + 24) = (444,
    // 456), the middle of the second tab.
    driver.tap(168 + 184 + 92, 48 + 384 + 24);
    EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 131);
    EXPECT_FALSE(page(120)->isVisible());
    EXPECT_TRUE(page(131)->isVisible());
    EXPECT_EQ(tab(120)->getBackGroundImage().name, "tab2.png");
    EXPECT_EQ(tab(131)->getBackGroundImage().name, "tab.png");

    // The selected tab again: nothing changes.
    driver.tap(168 + 184 + 92, 48 + 384 + 24);
    // Here the old and the new tab are the same, so a switch that showed the new page and then hid
    // the old one would leave nothing visible.
    EXPECT_TRUE(page(131)->isVisible());
    EXPECT_EQ(tab(131)->getBackGroundImage().name, "tab.png");
    EXPECT_EQ(panel->getUserObject(), tab(131));
}

TEST_F(WidgetKitTest, AnEmptyTabStripAddsNothing) {
    auto panel = Layout::create();
    // 77 is a marker: if an empty strip still selected something, it would be overwritten.
    ClientLogic::getInstance()->selectedClass = 77;
    GameEffect::createTabList(panel, {}, {}, {});
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 77);
}

TEST_F(WidgetKitTest, SheetsLoadOnceAndUserObjectsReadBack) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"map_units.plist", "background.plist", "icons.plist", "battle_units.plist", "role.plist",
          "skill.plist", "terrain.plist", "item.plist"}) {
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    // All eight sheets are in the cache by now, so this call must cope with that and leave their
    // frames available.
    GameEffect::initRes();
    EXPECT_NE(cache->getSpriteFrameByName("frame4.png"), nullptr);

    EXPECT_EQ(GameEffect::getLayerUserObject(layer), nullptr);
    auto selection = engine::Node::create();
    layer->setUserObject(selection);
    EXPECT_EQ(GameEffect::getLayerUserObject(layer), selection);
    // A null layer and a layer without a user object both give null, so the caller cannot tell
    // them apart.
    EXPECT_EQ(GameEffect::getLayerUserObject(nullptr), nullptr);
}

TEST_F(WidgetKitTest, ExitGameEndsTheApplication) {
    GameEffect::exitGame();
    // The result is read after one step of the driver, which lets the request to end take effect
    // in the frame loop.
    driver.step();
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}
