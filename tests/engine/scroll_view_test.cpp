// Scroll views: where the content starts, dragging within bounds, the drag that starts on a
// button, the timed scroll to the end, and the content's lookups.
#include "widget_fixture.h"

#include "engine/ui_scroll_view.h"

using namespace engine;
using Log = std::vector<std::string>;

class ScrollViewTest : public WidgetTest {
protected:
    ScrollView* addList(ScrollDirection direction, Size view, Size content) {
        auto list = ScrollView::create();
        list->setDirection(direction);
        list->setContentSize(view);
        list->setInnerContainerSize(content);
        list->setPosition(100, 0);
        layer->addChild(list, 1, "list");
        return list.get();
    }
};

TEST_F(ScrollViewTest, ShowsTheTopOrTheLeftEndAtFirstAndAfterAResize) {
    ScrollView* v = addList(ScrollDirection::Vertical, {392, 480}, {392, 800});
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -320));
    driver.drag({200, 100}, {200, 300}, 4);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -120));
    v->setInnerContainerSize({392, 1000});
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -520));
    // Never smaller than the view.
    v->setInnerContainerSize({100, 100});
    EXPECT_EQ(v->getInnerContainerSize(), Size(392, 480));
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));

    ScrollView* h = addList(ScrollDirection::Horizontal, {528, 56}, {1000, 56});
    EXPECT_EQ(h->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DraggingScrollsAlongItsDirectionWithinBounds) {
    ScrollView* v = addList(ScrollDirection::Vertical, {392, 480}, {392, 800});
    driver.drag({200, 100}, {250, 900}, 5); // far past the bottom end
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
    driver.drag({200, 400}, {200, -500}, 5); // far past the top
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -320));

    layer->removeChild(v);
    ScrollView* h = addList(ScrollDirection::Horizontal, {528, 56}, {1000, 56});
    driver.drag({600, 20}, {300, 40}, 3);
    EXPECT_EQ(h->getInnerContainerPosition(), Vec2(-300, 0));
    driver.drag({300, 20}, {0, 20}, 3);
    EXPECT_EQ(h->getInnerContainerPosition(), Vec2(-472, 0));
}

TEST_F(ScrollViewTest, ADragStartingOnAButtonCancelsItAndScrollsSoEveryRowCanBeReached) {
    ScrollView* v = addList(ScrollDirection::Vertical, {392, 480}, {392, 2000});
    // Content y 1760 shows at y 240 while the top of the content is shown.
    Button* row = addButton(v, "row", {196, 1760}, {96, 48});
    addButton(v, "last", {196, 25}, {96, 48});
    EXPECT_NE(driver.whyNotPressable("list/last").find("off the screen"), std::string::npos);

    driver.drag({296, 240}, {296, 440}, 10);
    EXPECT_EQ(log, (Log{"row began", "row cancelled"}));
    EXPECT_FALSE(row->isHighlighted());
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -1320));

    for (int i = 0; i < 3; ++i) driver.drag({296, 10}, {296, 470}, 10);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
    log.clear();
    driver.press("list/last");
    // A wobble within the take-over distance is still a tap.
    driver.drag({296, 25}, {299, 29}, 2);
    EXPECT_EQ(log, (Log{"last began", "last ended", "last began", "last moved", "last moved",
                        "last ended"}));
}

TEST_F(ScrollViewTest, ScrollToTheEndTakesItsTimeAndSlowsDown) {
    ScrollView* v = addList(ScrollDirection::Vertical, {552, 408}, {552, 1408});
    v->scrollToBottom(0.1f, true);
    driver.runFor(0.05);
    float halfway = v->getInnerContainerPosition().y;
    EXPECT_GT(halfway, -1000.0f + 500.0f); // past half the way after half the time
    EXPECT_LT(halfway, 0.0f);
    driver.runFor(0.05);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));

    ScrollView* h = addList(ScrollDirection::Horizontal, {528, 56}, {560, 56});
    h->scrollToRight(0.1f, true);
    driver.runFor(0.1);
    EXPECT_EQ(h->getInnerContainerPosition(), Vec2(-32, 0));
}

TEST_F(ScrollViewTest, LookupsAndRemovalAddressTheContent) {
    ScrollView* v = addList(ScrollDirection::Vertical, {392, 480}, {392, 480});
    Node* asNode = v;
    asNode->addChild(Node::create(), 1, "row");
    auto tagged = Node::create();
    asNode->addChild(tagged, 1, 7);
    EXPECT_EQ(v->getInnerContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(asNode->getChildrenCount(), 2u);
    EXPECT_NE(asNode->getChildByName("row"), nullptr);
    EXPECT_EQ(asNode->getChildByTag(7), tagged.get());
    asNode->removeChildByTag(7);
    EXPECT_EQ(asNode->getChildByTag(7), nullptr);
    asNode->removeAllChildren();
    EXPECT_EQ(asNode->getChildrenCount(), 0u);
    EXPECT_EQ(v->getInnerContainer()->getParent(), v);
}
