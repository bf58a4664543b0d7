// Page views: turning by a user's swipe fires the page-turning event, turning by code does not,
// and only the shown page takes touches.
#include "widget_fixture.h"

#include "engine/ui_page_view.h"

using namespace engine;
using Log = std::vector<std::string>;

class PageViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        auto v = PageView::create();
        v->setDirection(ScrollDirection::Vertical);
        v->setContentSize({248, 480});
        for (int i = 0; i < 3; ++i) {
            auto card = Layout::create();
            card->setContentSize({248, 480});
            v->insertPage(card, i);
        }
        v->addEventListener([this](Widget*, PageView::EventType type) {
            log.push_back("turned to " + std::to_string(pager->getCurrentPageIndex()) + " type " +
                          std::to_string(static_cast<int>(type)));
        });
        layer->addChild(v, 5, "mapView");
        pager = v.get();
    }

    PageView* pager = nullptr;
};

TEST_F(PageViewTest, AUserSwipeTurnsOnePageAndFiresTheEvent) {
    EXPECT_EQ(pager->getCurrentPageIndex(), 0);
    driver.drag({124, 100}, {124, 300}, 4); // finger up: the next page
    EXPECT_EQ(pager->getCurrentPageIndex(), 1);
    driver.drag({124, 300}, {124, 100}, 4); // finger down: back
    driver.drag({124, 300}, {124, 100}, 4); // no page before the first: nothing
    driver.drag({124, 100}, {124, 200}, 4); // less than a quarter of the view: nothing
    EXPECT_EQ(log, (Log{"turned to 1 type 0", "turned to 0 type 0"}));
}

TEST_F(PageViewTest, TurningByCodeFiresNothingAndTheHookTurnsAsAUser) {
    pager->setCurrentPageIndex(2);
    EXPECT_EQ(pager->getCurrentPageIndex(), 2);
    pager->setCurrentPageIndex(7);
    EXPECT_EQ(pager->getCurrentPageIndex(), 2);
    EXPECT_TRUE(log.empty());
    pager->turnToPageAsUser(1);
    EXPECT_EQ(log, (Log{"turned to 1 type 0"}));
}

TEST_F(PageViewTest, OnlyTheShownPageTakesTouchesAndADragOnItsButtonTurnsThePage) {
    for (int i = 0; i < 3; ++i)
        addButton(pager->getPage(i), "roleDown" + std::to_string(i), {124, 12}, {40, 40});
    driver.tap(124, 12);
    EXPECT_EQ(log, (Log{"roleDown0 began", "roleDown0 ended"}));
    log.clear();
    driver.drag({124, 12}, {124, 300}, 6);
    EXPECT_EQ(log, (Log{"roleDown0 began", "roleDown0 cancelled", "turned to 1 type 0"}));
    log.clear();
    driver.tap(124, 12);
    EXPECT_EQ(log, (Log{"roleDown1 began", "roleDown1 ended"}));
}

TEST_F(PageViewTest, AViewItsOwnCallbackRemovedDoesNotTurn) {
    RefPtr<PageView> keep(pager);
    pager->addTouchEventListener([](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Ended) sender->removeFromParent();
    });
    driver.drag({124, 100}, {124, 300}, 4);
    EXPECT_EQ(pager->getCurrentPageIndex(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(PageViewTest, InsertingAPageKeepsTheShownPageShown) {
    struct Case {
        int index;
        int shownAfter;
    } cases[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {-1, 1}, {9, 1}};
    for (const auto& c : cases) {
        auto v = PageView::create();
        v->setContentSize({248, 480});
        for (int i = 0; i < 3; ++i) v->insertPage(Layout::create(), i);
        v->setCurrentPageIndex(1);
        Node* shown = v->getPage(1);
        v->insertPage(Layout::create(), c.index);
        EXPECT_EQ(v->getCurrentPageIndex(), c.shownAfter) << c.index;
        EXPECT_EQ(v->getPage(c.shownAfter), shown) << c.index;
        EXPECT_EQ(shown->getPosition(), Vec2(0, 0)) << c.index;
    }
    auto empty = PageView::create();
    empty->insertPage(Layout::create(), 0);
    EXPECT_EQ(empty->getCurrentPageIndex(), 0);
}
