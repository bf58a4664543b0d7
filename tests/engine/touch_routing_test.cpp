// Touch routing: which widget a touch reaches, swallowing, release outside, listeners by
// priority, handlers that change the tree, covered scenes and widgets scaled to nothing.
#include "widget_fixture.h"

#include "engine/director.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_page_view.h"
#include "engine/ui_scroll_view.h"

using namespace engine;
using Log = std::vector<std::string>;

// Sends taps and drags through a driver and compares a shared text log with the exact sequence of
// handlers expected to run. Widgets and plain listeners write to the same log, so it shows who got
// a touch, in which order, and who got nothing. A listener on the bottom layer often serves as a
// witness: it hears a touch when no widget in front has swallowed it. Tests that run several cases
// clear the log in between.
class TouchRouting : public WidgetTest {
protected:
    // A listener on the node that logs "<name> <phase>" and claims the touch as told.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows = false) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, TouchEvent*) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch* t, TouchEvent*) {
            // The cast to int keeps the log text short: a step of 30 reads "moved by 30", not
            // "30.000000".
            log.push_back(name + " moved by " + std::to_string(static_cast<int>(t->getDelta().x)));
        };
        l->onTouchEnded = [this, name](Touch*, TouchEvent*) { log.push_back(name + " ended"); };
        TouchDispatcher::getInstance()->addListener(l, node);
        // The caller gets a plain pointer for changing handlers or removing the listener. The
        // dispatcher keeps the listener registered, so the pointer must not be used once it has
        // been removed.
        return l.get();
    }
};

TEST_F(TouchRouting, FrontMostWidgetTakesTheTouchAndSwallowsIt) {
    listen(layer, "layer", true);
    // Overlapping at (100, 100): by z, among equal z the later child, a child before its parent.
    addButton(layer, "low", {100, 100}, {60, 60}, 1);
    // "high" spans x 80 to 140 and "low" 70 to 130, so both lie under x 100 and only "low" lies
    // under x 75.
    addButton(layer, "high", {110, 100}, {60, 60}, 2);
    addButton(layer, "first", {300, 100}, {60, 60});
    // Both have the same z. "first" spans 270 to 330 and "later" 280 to 340: the later child wins
    // at 300, and at 275 only "first" is hit.
    addButton(layer, "later", {310, 100}, {60, 60});
    Layout* tab = addPanel(layer, "tab", {500, 70}, {100, 60});
    // A panel takes touches only once this is switched on; a later test shows that a plain one
    // lets them through.
    tab->setTouchEnabled(true);
    logTouches(tab);
    addButton(tab, "inTab", {30, 30}, {40, 40});
    addButton(tab, "hanging", {30, -20}, {40, 40}); // half below the panel's edge

    // (580, 100) hits the tab beside its buttons. (530, 45) is below the tab's lower edge at y 70
    // and still reaches "hanging", so a plain panel does not limit where its children can be
    // touched.
    struct Case {
        Vec2 at;
        const char* taker;
    } cases[] = {{{100, 100}, "high"},  {{75, 100}, "low"},    {{300, 100}, "later"},
                 {{275, 100}, "first"}, {{530, 100}, "inTab"}, {{580, 100}, "tab"},
                 {{530, 45}, "hanging"}};
    for (const auto& c : cases) {
        log.clear();
        driver.tap(c.at);
        EXPECT_EQ(log, (Log{std::string(c.taker) + " began", std::string(c.taker) + " ended"}))
            << c.taker;
    }
    log.clear();
    driver.tap(700, 400);
    // No widget lies at this point, so the touch gets through to the layer.
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
}

TEST_F(TouchRouting, HiddenAncestorsDisabledAndUntouchableWidgetsTakeNothing) {
    listen(layer, "layer", true);
    addButton(layer, "behind", {100, 100}, {80, 80});
    Layout* hiddenPanel = addPanel(layer, "hiddenPanel", {0, 0}, {400, 400}, 5);
    addButton(hiddenPanel, "inHidden", {100, 100}, {40, 40});
    // The button inside stays visible itself; it is out of reach because its parent is hidden.
    hiddenPanel->setVisible(false);
    // This button and the next both cover (100, 100) in front of "behind". They must neither take
    // the touch nor block it.
    addButton(layer, "disabled", {110, 100}, {40, 40}, 6)->setEnabled(false);
    addButton(layer, "untouchable", {90, 100}, {40, 40}, 7)->setTouchEnabled(false);
    // A plain panel lying over the button does not block it.
    addPanel(layer, "cover", {0, 0}, {400, 400}, 8);

    driver.tap(100, 100);
    EXPECT_EQ(log, (Log{"behind began", "behind ended"}));

    log.clear();
    // With the last usable widget hidden, the same tap falls through to the layer.
    layer->getChildByName("behind")->setVisible(false);
    driver.tap(100, 100);
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
}

// A widget needs a width and a height to take a touch, even at its exact point.
TEST_F(TouchRouting, AWidgetOfNoSizeTakesNoTouch) {
    listen(layer, "layer", true);
    addButton(layer, "none", {100, 100}, {0, 0});
    addButton(layer, "noWidth", {200, 100}, {0, 40});
    addButton(layer, "noHeight", {300, 100}, {40, 0});
    // Besides the centers, (200, 80) and (280, 100) are the ends of the two degenerate buttons,
    // where a bounds test that counts the edges would still report a hit.
    for (Vec2 at : {Vec2(100, 100), Vec2(200, 100), Vec2(200, 80), Vec2(300, 100), Vec2(280, 100)})
        driver.tap(at);
    Log behind;
    for (int i = 0; i < 5; ++i) behind.insert(behind.end(), {"layer began", "layer ended"});
    EXPECT_EQ(log, behind);
}

TEST_F(TouchRouting, ReleaseOutsideGivesCancelledAndBackInsideGivesEnded) {
    addButton(layer, "b", {100, 100}, {40, 40});
    // Two steps give moves at x 200 and 300. The button ends at x 120, so the release is outside
    // and reads as cancelled.
    driver.drag({100, 100}, {300, 100}, 2);
    EXPECT_EQ(log, (Log{"b began", "b moved", "b moved", "b cancelled"}));

    log.clear();
    driver.touchDown(100, 100);
    driver.touchMove(300, 100);
    // The highlight follows the finger although the button keeps the touch: off at x 300, on again
    // at 105, inside its 80 to 120. Where the finger is at release decides between ended and
    // cancelled.
    EXPECT_FALSE(layer->getChildByName<Button>("b")->isHighlighted());
    driver.touchMove(105, 100);
    EXPECT_TRUE(layer->getChildByName<Button>("b")->isHighlighted());
    driver.touchUp();
    EXPECT_EQ(log, (Log{"b began", "b moved", "b moved", "b ended"}));
}

TEST_F(TouchRouting, ListenersAreServedFrontToBackAndOnlyAClaimedOneGetsMovesAndEnd) {
    auto back = Layer::create();
    auto front = Layer::create();
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    listen(back.get(), "back", true);
    // "front" is asked first and declines, so it hears nothing after began. The other two claim
    // without swallowing, so both go on to get the moves and the end.
    listen(front.get(), "front", false);
    listen(layer, "bottom", true);

    driver.drag({100, 100}, {130, 100}, 1);
    EXPECT_EQ(log, (Log{"front began", "back began", "bottom began", "back moved by 30",
                        "bottom moved by 30", "back ended", "bottom ended"}));

    log.clear();
    // The old listener has to go first, or "front" would still log its began from the same node.
    TouchDispatcher::getInstance()->removeListenersFor(front.get());
    listen(front.get(), "swallower", true, true);
    driver.drag({100, 100}, {90, 100}, 1);
    // A listener that claims and swallows stops the touch at once: those behind it do not even get
    // began.
    EXPECT_EQ(log, (Log{"swallower began", "swallower moved by -10", "swallower ended"}));
}

TEST_F(TouchRouting, AListenerRemovedDuringATouchItClaimedHearsNothingMore) {
    auto frontLayer = Layer::create();
    scene->addChild(frontLayer, 1);
    enum class When { BetweenSteps, OnFrontMoved, OnFrontEnded };
    // Each case sets the moment at which the back listener is removed and whether that is done
    // through its node or by its pointer. In every case it has already claimed the touch.
    struct Case {
        When when;
        bool byNode;
        Log heard;
    } cases[] = {
        {When::BetweenSteps,
         false,
         {"front began", "back began", "front moved by 10", "front ended"}},
        {When::BetweenSteps,
         true,
         {"front began", "back began", "front moved by 10", "front ended"}},
        {When::OnFrontMoved,
         false,
         {"front began", "back began", "front moved by 10", "front ended"}},
        {When::OnFrontEnded,
         true,
         {"front began", "back began", "front moved by 10", "back moved by 10", "front ended"}},
    };
    for (const auto& c : cases) {
        // The front listener of the previous case is still registered; without the reset it would
        // log as well and spoil the count at the end.
        TouchDispatcher::getInstance()->reset();
        log.clear();
        TouchListener* front = listen(frontLayer.get(), "front", true);
        TouchListener* back = listen(layer, "back", true);
        auto removeBack = [this, back, &c] {
            if (c.byNode)
                TouchDispatcher::getInstance()->removeListenersFor(layer);
            else
                TouchDispatcher::getInstance()->removeListener(back);
        };
        // The logging handler is copied out and called first by its replacement, so the front's
        // line is in the log before the removal happens.
        auto moved = front->onTouchMoved;
        front->onTouchMoved = [&c, moved, removeBack](Touch* t, TouchEvent* e) {
            moved(t, e);
            // The back listener is removed while this very move is being delivered, front first,
            // so the move must no longer reach it.
            if (c.when == When::OnFrontMoved) removeBack();
        };
        auto ended = front->onTouchEnded;
        front->onTouchEnded = [&c, ended, removeBack](Touch* t, TouchEvent* e) {
            ended(t, e);
            // By now the back listener has had its move, so the end is all it misses; that is why
            // this case alone lists "back moved by 10".
            if (c.when == When::OnFrontEnded) removeBack();
        };

        driver.touchDown(100, 100);
        if (c.when == When::BetweenSteps) removeBack();
        driver.touchMove(110, 100);
        driver.touchUp();
        EXPECT_EQ(log, c.heard) << static_cast<int>(c.when) << " " << c.byNode;
        // Only the front listener is left, so either way of removing took out the back one and
        // nothing else.
        EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), 1u);
    }
}

// A listener removed during "began", by itself or by a listener in front, has no claim: it
// gets nothing of the touch (or nothing more of it).
TEST_F(TouchRouting, AListenerRemovedDuringBeganGetsNothingOfTheTouch) {
    auto frontLayer = Layer::create();
    scene->addChild(frontLayer, 1);
    struct Case {
        bool byFront;
        Log heard;
    } cases[] = {
        {false, {"front began", "back began", "front moved by 10", "front ended"}},
        {true, {"front began", "front moved by 10", "front ended"}},
    };
    for (const auto& c : cases) {
        TouchDispatcher::getInstance()->reset();
        log.clear();
        TouchListener* front = listen(frontLayer.get(), "front", true);
        TouchListener* back = listen(layer, "back", true);
        // When the back listener removes itself, it has already logged began and still returns
        // true, but that claim must not count. When the front one removes it, its turn has not
        // come yet and it logs nothing.
        TouchListener* removing = c.byFront ? front : back;
        auto began = removing->onTouchBegan;
        removing->onTouchBegan = [began, back](Touch* t, TouchEvent* e) {
            bool claims = began(t, e);
            TouchDispatcher::getInstance()->removeListener(back);
            return claims;
        };
        driver.drag({100, 100}, {110, 100}, 1);
        EXPECT_EQ(log, c.heard) << c.byFront;
        EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), 1u);
    }
}

TEST_F(TouchRouting, HandlersMayRemoveTheirWidgetOrItsPanel) {
    Layout* panel = addPanel(layer, "panel", {0, 0}, {300, 300});
    Button* closer = addButton(panel, "closer", {50, 50}, {40, 40});
    // This handler takes the place of the logging one from addButton, so it writes its own log
    // line; the expected log has each phase once.
    closer->addTouchEventListener([this](Widget* sender, TouchPhase phase) {
        log.push_back(std::string("closer ") + phaseName(phase));
        // This takes out the panel and with it the button whose handler is still running.
        if (phase == TouchPhase::Ended) sender->getParent()->removeFromParent();
    });
    Button* vanisher = addButton(panel, "vanisher", {150, 50}, {40, 40});
    vanisher->addTouchEventListener([this](Widget* sender, TouchPhase phase) {
        log.push_back(std::string("vanisher ") + phaseName(phase));
        // There is no test of the phase: the button goes on began, so the move and release that
        // follow find no receiver.
        sender->removeFromParent();
    });

    driver.drag({150, 50}, {160, 50}, 1);
    EXPECT_EQ(log, (Log{"vanisher began"}));
    EXPECT_EQ(panel->getChildByName("vanisher"), nullptr);

    log.clear();
    driver.tap(50, 50);
    EXPECT_EQ(log, (Log{"closer began", "closer ended"}));
    EXPECT_EQ(layer->getChildByName("panel"), nullptr);
    // The same spot is tapped again to show that nothing of the removed panel still answers; the
    // log keeps its two lines.
    driver.tap(50, 50);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchRouting, ACoveredSceneGetsNoTouchesUntilUncovered) {
    listen(layer, "layer", true);
    addButton(layer, "b", {100, 100}, {40, 40});
    auto cover = Scene::create();
    Director::getInstance()->pushScene(cover);
    // A pushed scene takes over at the end of a frame, so a step is needed before the taps. The
    // same holds after popScene.
    driver.step();
    driver.tap(100, 100);
    driver.tap(300, 300);
    // The cover is empty, so the touches had nothing in front to take them; they still must not
    // fall through to the scene below.
    EXPECT_TRUE(log.empty());

    Director::getInstance()->popScene();
    driver.step();
    driver.tap(100, 100);
    driver.tap(300, 300);
    EXPECT_EQ(log, (Log{"b began", "b ended", "layer began", "layer ended"}));
}

TEST_F(TouchRouting, AHandlerPushingASceneCoversItsOwnAtTheFrameEndAndTheButtonWorksOncePopped) {
    auto cover = Scene::create();
    Button* b = addButton(layer, "b", {100, 100}, {40, 40});
    // The handler holds its own reference to the cover, which has to exist again for the second
    // tap.
    b->addTouchEventListener([this, cover](Widget*, TouchPhase phase) {
        log.push_back(phaseName(phase));
        if (phase == TouchPhase::Ended) Director::getInstance()->pushScene(cover);
    });
    driver.tap(100, 100);
    // The push was asked for inside the handler, but the running scene stays the same until the
    // step below.
    EXPECT_EQ(driver.runningScene(), scene) << "until the frame ends";
    driver.step();
    EXPECT_EQ(driver.runningScene(), cover.get());
    driver.tap(100, 100);
    // The tap on the covered button adds nothing to the log.
    EXPECT_EQ(log, (Log{"began", "ended"}));

    Director::getInstance()->popScene();
    driver.step();
    EXPECT_EQ(driver.runningScene(), scene);
    driver.tap(100, 100);
    // The button went through its scene being covered in the middle of its own ended handler, and
    // still gets a full began and ended afterwards.
    EXPECT_EQ(log, (Log{"began", "ended", "began", "ended"}));
}

TEST_F(TouchRouting, ContentOutsideItsScrollViewTakesNoTouch) {
    addButton(layer, "save", {100, 30}, {60, 40});
    auto list = ScrollView::create();
    list->setDirection(ScrollDirection::Horizontal);
    // The view covers x 0 to 200 and y 60 to 116. Its contents are 600 wide, so items can lie
    // beyond its right end.
    list->setContentSize({200, 56});
    list->setInnerContainerSize({600, 56});
    list->setPosition(0, 60);
    layer->addChild(list, 5);
    // An item of the list hanging below the view's edge, over "save".
    addButton(list.get(), "item", {100, 0}, {40, 60});
    // An item beyond the view's right end.
    addButton(list.get(), "far", {300, 28}, {40, 40});

    // The item spans y 30 to 90 and is in front of "save", which spans 10 to 50. At y 40 both are
    // under the finger, but the item's part there is outside the view, so "save" gets the tap.
    driver.tap(100, 40); // over "save", where the item would be outside the view
    driver.tap(100, 80); // inside the view
    // No widget is left at this point once the view cuts off the far item, so the log gets no line
    // for it.
    driver.tap(300, 88); // over the far item's place, outside the view
    EXPECT_EQ(log, (Log{"save began", "save ended", "item began", "item ended"}));
}

TEST_F(TouchRouting, AWidgetScaledToNothingTakesNoTouchAnywhere) {
    listen(layer, "layer", true);
    enum class Flat { Button, Parent, Slider };
    // The zero scale is put on the button itself, on its parent panel, or on a slider, which has
    // its own touch handling.
    for (Flat flat : {Flat::Button, Flat::Parent, Flat::Slider}) {
        Layout* panel = addPanel(layer, "panel", {0, 0}, {800, 480});
        Widget* w = nullptr;
        if (flat == Flat::Slider) {
            w = addSlider(panel, "slider", {400, 240}, {250, 19});
            logTouches(w);
        } else {
            w = addButton(panel, "b", {400, 240}, {120, 60});
        }
        (flat == Flat::Parent ? static_cast<Node*>(panel) : w)->setScale(0);
        log.clear();
        Log behind;
        // A scale of zero has no inverse, so a screen point cannot be turned into a point of the
        // widget. Several places are tapped, the widget's center and the screen corner among them,
        // because a faulty conversion could make any of them count as a hit.
        for (Vec2 at : {Vec2(400, 240), Vec2(10, 10), Vec2(0, 0), Vec2(100, 50)}) {
            driver.tap(at);
            behind.insert(behind.end(), {"layer began", "layer ended"});
        }
        EXPECT_EQ(log, behind) << static_cast<int>(flat);
        // The panel is removed so that the next case starts without this one's widgets.
        layer->removeChild(panel);
    }
}

TEST_F(TouchRouting, AWidgetScaledToNothingDuringATouchIgnoresTheFinger) {
    Slider* slider = addSlider(layer, "slider", {221, 48}, {250, 19});
    auto list = ScrollView::create();
    list->setDirection(ScrollDirection::Vertical);
    list->setContentSize({200, 200});
    list->setInnerContainerSize({200, 800});
    list->setPosition(400, 0);
    layer->addChild(list);
    auto pager = PageView::create();
    pager->setDirection(ScrollDirection::Vertical);
    pager->setContentSize({200, 200});
    // Two pages are needed, or a drag could not change the page index anyway.
    for (int i = 0; i < 2; ++i) pager->insertPage(Layout::create(), i);
    pager->setPosition(0, 200);
    layer->addChild(pager);

    // Each case pairs a widget with a drag across it and a reading of the value that such a drag
    // would normally change: percent, scroll position or page. The three widgets do not overlap,
    // so each drag concerns one of them.
    struct Case {
        Widget* widget;
        Vec2 from, to;
        std::function<std::string()> state;
    } cases[] = {
        {slider, {221, 48}, {300, 48}, [&] { return std::to_string(slider->getPercent()); }},
        {list.get(),
         {500, 20},
         {500, 180},
         [&] { return std::to_string(list->getInnerContainerPosition().y); }},
        {pager.get(),
         {100, 220},
         {100, 380},
         [&] { return std::to_string(pager->getCurrentPageIndex()); }},
    };
    for (const auto& c : cases) {
        driver.touchDown(c.from);
        // The value is read after the press, so a change made by the press alone does not count
        // against the widget.
        std::string before = c.state();
        // The widget has already taken the touch and goes on receiving it. With no usable
        // conversion from screen to widget, the move and the release must leave its value as it
        // was.
        c.widget->setScale(0);
        driver.touchMove(c.to);
        driver.touchUp();
        EXPECT_EQ(c.state(), before) << c.widget->kind();
        c.widget->setScale(1);
    }
}
