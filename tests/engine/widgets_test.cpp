// Widget pictures, sizes, backgrounds, texts, rich text and the registration of callbacks.
#include "widget_fixture.h"

#include "engine/dump.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui_check_box.h"
#include "engine/ui_image_view.h"
#include "engine/ui_page_view.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_slider.h"
#include "engine/ui_text.h"

using namespace engine;

class Widgets : public WidgetTest {
protected:
    // The base sets up first, so the driver and scene stand before the two sheets go into the
    // shared frame cache, where the tests look pictures up by frame name.
    void SetUp() override {
        WidgetTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("background.plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icons.plist");
    }
    static Size frameSize(const std::string& name) {
        const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // An unknown frame gives an empty size. A test must therefore check the result is above
        // zero, or a picture that failed to load would compare equal to it.
        return f ? f->originalSize : Size();
    }
};

TEST_F(Widgets, AButtonTakesItsPictureSizeUnlessNineSliceGivesItTheSizeSet) {
    Size frame4 = frameSize("frame4.png");
    ASSERT_GT(frame4.width, 0);
    auto plain = Button::create("frame4.png", "frame4.png", "frame4.png", PictureSource::Frame);
    EXPECT_EQ(plain->getContentSize(), frame4);
    // The size set has no effect yet but is remembered: once nine-slice is on, the button reports
    // 144 x 48 without being told again.
    plain->setContentSize({144, 48});
    EXPECT_EQ(plain->getContentSize(), frame4);
    plain->setScale9Enabled(true);
    EXPECT_EQ(plain->getContentSize(), Size(144, 48));
    plain->setCapInsets({13, 13, 2, 2});
    EXPECT_EQ(plain->getCapInsets(), Rect(13, 13, 2, 2));

    auto fromFile = Button::create("faction2.jpg", "", "", PictureSource::File);
    EXPECT_GT(fromFile->getContentSize().width, 0);
    // A picture that cannot be found leaves the size at zero, yet the button still reports the
    // name it was asked for.
    auto missing = Button::create("no-such.png", "", "", PictureSource::Frame);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(missing->getNormalPicture().name, "no-such.png");
    // Buttons have no child of their own: the game's label is the one "text".
    EXPECT_EQ(plain->getChildrenCount(), 0u);
}

TEST_F(Widgets, AButtonShowsItsDisabledAndPressedPictures) {
    Button* b = addButton(layer, "b", {100, 100}, {80, 80});
    // The disabled picture is a name with no frame, which shows that the choice of picture follows
    // the button's state and not whether the picture exists. The size stays 80 x 80 because
    // addButton turned nine-slice on.
    b->loadTextures("frame4.png", "frame11.png", "no-such.png", PictureSource::Frame);
    EXPECT_EQ(b->getContentSize(), Size(80, 80));
    EXPECT_EQ(b->getShownPicture().name, "frame4.png");
    b->setEnabled(false);
    EXPECT_EQ(b->getShownPicture().name, "no-such.png");
    b->setEnabled(true);
    // The point is the button's centre. The pressed picture lasts only while the touch is down, so
    // it is checked before touchUp.
    driver.touchDown(100, 100);
    EXPECT_EQ(b->getShownPicture().name, "frame11.png");
    driver.touchUp();
    EXPECT_EQ(b->getShownPicture().name, "frame4.png");
}

TEST_F(Widgets, DefaultsOfAnchorAndTouch) {
    // Each row holds a reference to its widget, since these widgets have no parent to keep them.
    // The kind is printed on failure to tell which row broke.
    struct Case {
        RefPtr<Widget> w;
        Vec2 anchor;
        bool touch;
    } cases[] = {{Button::create(), {0.5f, 0.5f}, true},
                 {ImageView::create(), {0.5f, 0.5f}, false},
                 {Text::create("x", "", 20), {0.5f, 0.5f}, false},
                 {RichText::create(), {0.5f, 0.5f}, false},
                 {Layout::create(), {0, 0}, false},
                 {Slider::create(), {0.5f, 0.5f}, true},
                 {CheckBox::create(), {0.5f, 0.5f}, true},
                 {ScrollView::create(), {0, 0}, true},
                 {PageView::create(), {0, 0}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.w->getAnchorPoint(), c.anchor) << c.w->kind();
        EXPECT_EQ(c.w->isTouchEnabled(), c.touch) << c.w->kind();
        EXPECT_TRUE(c.w->isEnabled()) << c.w->kind();
    }
}

TEST_F(Widgets, APanelsBackgroundCanBeReplacedAndShowsInTheDump) {
    Layout* tab = addPanel(layer, "tab", {0, 432}, {184, 48});
    tab->setBackGroundImageScale9Enabled(true);
    // The insets are set once, before any picture, and must survive both the first picture and its
    // replacement.
    tab->setBackGroundImageCapInsets({16, 23, 2, 2});
    tab->setBackGroundImage("tab.png", PictureSource::Frame);
    EXPECT_NE(dump(tab).find("background=\"tab.png\""), std::string::npos);
    tab->setBackGroundImage("tab2.png", PictureSource::Frame);
    EXPECT_EQ(tab->getBackGroundImage().name, "tab2.png");
    EXPECT_EQ(tab->getBackGroundImageCapInsets(), Rect(16, 23, 2, 2));
}

TEST_F(Widgets, TextMeasuresItsOneLine) {
    auto t = Text::create("Unconnected", "", 24);
    // Widths are compared with each other and not with fixed numbers, so the test does not depend
    // on the font's exact measures. Only the empty string has a known width, 0.
    float w = t->getContentSize().width;
    EXPECT_GT(w, 0);
    t->setString("Unconnected!");
    EXPECT_GT(t->getContentSize().width, w);
    t->setString("");
    EXPECT_EQ(t->getContentSize().width, 0);
}

TEST_F(Widgets, RichTextKeepsItsSizeWrapsAndReplacesElements) {
    auto r = RichText::create();
    r->setContentSize({120, 40});
    r->pushBackElement(RichElementText::create(0, {255, 208, 117}, 255, "", "", 24));
    ASSERT_EQ(r->getElements().size(), 1u);
    // An element with empty text still makes one line, an empty one, and not an empty list.
    EXPECT_EQ(r->getLines(), std::vector<std::string>{""});

    // The dialog's step: drop the first element, push the new text.
    r->removeElement(0);
    // "Do you want" is 11 code points, 132 units, so the line breaks after "Do you". "want to
    // load" would take 144, so "load" goes to a third line.
    r->pushBackElement(
        RichElementText::create(0, Color3B::white(), 255, "Do you want to load", "", 24));
    r->removeElement(5); // no such element
    ASSERT_EQ(r->getElements().size(), 1u);
    EXPECT_EQ(r->getElements()[0]->getText(), "Do you want to load");
    // 12 units a code point at size 24: ten fit on a line of 120.
    EXPECT_EQ(r->getLines(), (std::vector<std::string>{"Do you", "want to", "load"}));
    // The size set is kept although the text now takes three lines.
    EXPECT_EQ(r->getContentSize(), Size(120, 40));

    // The new text carries on from the last line: "load edited" would take 132 units, so it wraps
    // at the space, which is dropped. The newline then forces "teams?" onto its own line.
    auto second = RichElementText::create(1, Color3B::white(), 255, " edited\nteams?", "", 24);
    r->pushBackElement(second);
    EXPECT_EQ(r->getLines(),
              (std::vector<std::string>{"Do you", "want to", "load", "edited", "teams?"}));
    // Removal also works by element; the local reference keeps the pointer valid for the call.
    r->removeElement(second.get());
    EXPECT_EQ(r->getElements().size(), 1u);
}

TEST_F(Widgets, ANewCallbackReplacesTheOld) {
    using Log = std::vector<std::string>;
    // addButton has already registered a logging listener, so the touch case starts with one more
    // callback to replace.
    Button* button = addButton(layer, "button", {100, 100}, {40, 40});
    // The slider spans x from 250 to 350, so the tap at 270 lands on it, away from its middle. The
    // widgets stand apart so that each tap meets just one of them.
    Slider* slider = addSlider(layer, "slider", {300, 100}, {100, 20});
    auto box = CheckBox::create();
    box->setContentSize({40, 40});
    box->setPosition(500, 100);
    layer->addChild(box);
    auto pager = PageView::create();
    pager->setContentSize({100, 100});
    // Two pages are needed, so that turning to page 1 is a real change.
    for (int i = 0; i < 2; ++i) pager->insertPage(Layout::create(), i);
    pager->setPosition(600, 300);
    layer->addChild(pager);

    struct Case {
        const char* what;
        std::function<void(const std::string&)> listen; // registers a callback logging the name
        std::function<void()> provoke;
    } cases[] = {
        {"touch",
         [&](const std::string& name) {
             // The name is captured by copy because the parameter is gone by the time the callback
             // runs.
             button->addTouchEventListener([&, name](Widget*, TouchPhase) { log.push_back(name); });
         },
         [&] { driver.tap(100, 100); }},
        {"slider",
         [&](const std::string& name) {
             slider->addEventListener(
                 [&, name](Widget*, Slider::EventType) { log.push_back(name); });
         },
         [&] { driver.tap(270, 100); }},
        {"check box",
         [&](const std::string& name) {
             box->addEventListener(
                 [&, name](Widget*, CheckBox::EventType) { log.push_back(name); });
         },
         [&] { driver.tap(500, 100); }},
        {"page view",
         [&](const std::string& name) {
             pager->addEventListener(
                 [&, name](Widget*, PageView::EventType) { log.push_back(name); });
         },
         [&] { pager->turnToPageAsUser(1); }},
    };
    for (const auto& c : cases) {
        log.clear();
        c.listen("old");
        c.listen("new");
        c.provoke();
        // An empty log would equal the empty list expected below, so a provocation that reached no
        // callback must fail here.
        ASSERT_FALSE(log.empty()) << c.what;
        // One provocation may log several entries, as a tap does with its phases, so the expected
        // list takes its length from the log. A single "old" anywhere in it fails.
        EXPECT_EQ(log, Log(log.size(), "new")) << c.what;
    }
}
