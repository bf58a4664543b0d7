// Page views: turning by a user's swipe fires the page-turning event, turning by code does not,
// and only the shown page takes touches.
#include "widget_fixture.h"

#include "engine/ui_page_view.h"

using namespace engine;
using Log = std::vector<std::string>;

// Drives a vertical view of three pages with scripted touches and checks the shown index and the
// order of events. SetUp builds the view and gives it a listener that adds a line to the log for
// each turn; button touches land in the same log, so one comparison covers both. Tests on
// inserting and removing pages build views of their own, one for each case, so that no case
// depends on the one before.
class PageViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        auto v = PageView::create();
        v->setDirection(ScrollDirection::Vertical);
        v->setContentSize({248, 480});
        for (int i = 0; i < 3; ++i) {
            auto card = Layout::create();
            // Pages as large as the view: buttons at the same spot on two pages then share one
            // place on the screen when shown.
            card->setContentSize({248, 480});
            v->insertPage(card, i);
        }
        // The listener reads pager when it is called, not here, so the pointer only has to be set
        // before the first turn.
        v->addEventListener([this](Widget*, PageView::EventType type) {
            log.push_back("turned to " + std::to_string(pager->getCurrentPageIndex()) + " type " +
                          std::to_string(static_cast<int>(type)));
        });
        layer->addChild(v, 5, "mapView");
        // The layer keeps the view alive once v is gone; this pointer holds no reference.
        pager = v.get();
    }

    PageView* pager = nullptr;
};

TEST_F(PageViewTest, AUserSwipeTurnsOnePageAndFiresTheEvent) {
    EXPECT_EQ(pager->getCurrentPageIndex(), 0);
    // A quarter of the height is 120: this drag covers 200 and turns the page, the last one below
    // covers only 100.
    driver.drag({124, 100}, {124, 300}, 4); // finger up: the next page
    EXPECT_EQ(pager->getCurrentPageIndex(), 1);
    driver.drag({124, 300}, {124, 100}, 4); // finger down: back
    driver.drag({124, 300}, {124, 100}, 4); // no page before the first: nothing
    driver.drag({124, 100}, {124, 200}, 4); // less than a quarter of the view: nothing
    // The index in each line is the new one, so the view has already turned when the event fires.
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
    // The buttons lie at the same spot of each page, so the name in the log tells which page took
    // the touch.
    for (int i = 0; i < 3; ++i)
        addButton(pager->getPage(i), "roleDown" + std::to_string(i), {124, 12}, {40, 40});
    driver.tap(124, 12);
    EXPECT_EQ(log, (Log{"roleDown0 began", "roleDown0 ended"}));
    log.clear();
    driver.drag({124, 12}, {124, 300}, 6);
    // The press goes to the button first; once the drag turns into a swipe the button is
    // cancelled, and it never sees an end.
    EXPECT_EQ(log, (Log{"roleDown0 began", "roleDown0 cancelled", "turned to 1 type 0"}));
    log.clear();
    driver.tap(124, 12);
    EXPECT_EQ(log, (Log{"roleDown1 began", "roleDown1 ended"}));
}

TEST_F(PageViewTest, AViewItsOwnCallbackRemovedDoesNotTurn) {
    // This reference keeps the view readable after the callback has taken it off the layer.
    RefPtr<PageView> keep(pager);
    pager->addTouchEventListener([](Widget* sender, TouchPhase phase) {
        // The callback runs before the view decides on the turn. The drag below is long enough to
        // turn a page, so only the removal can stop it.
        if (phase == TouchPhase::Ended) sender->removeFromParent();
    });
    driver.drag({124, 100}, {124, 300}, 4);
    EXPECT_EQ(pager->getCurrentPageIndex(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(PageViewTest, InsertingAPageKeepsTheShownPageShown) {
    // Page 1 of three is shown. Inserting at 0 or 1 pushes it to index 2; inserting at 2 or 3
    // leaves it at 1, and so do the out-of-range indices -1 and 9.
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
        // The shown page must stay at the view's origin, whatever its new index.
        EXPECT_EQ(shown->getPosition(), Vec2(0, 0)) << c.index;
    }
    auto empty = PageView::create();
    empty->insertPage(Layout::create(), 0);
    EXPECT_EQ(empty->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, ARemovedPageLeavesThePagesAndTheShownIndexStaysInRange) {
    // Pages can also leave through the plain node calls, and the view has to notice each of them.
    // The numeric value is printed when a check fails.
    enum class Removal { Child, Tag, Name, FromParent, All };
    // Removing a page before the shown one lowers the index by one, from 1 to 0. Removing the
    // shown page brings up the next one under the same index, or the previous one if it was the
    // last, from 2 to 1. An empty view has index -1.
    struct Case {
        Removal how;
        int shown;
        int removed;
        int shownAfter;
        int shownBefore; // the index, before the removal, of the page shown after it; -1: none
    } cases[] = {
        {Removal::Child, 1, 0, 0, 1}, {Removal::Tag, 1, 1, 1, 2},
        {Removal::Name, 2, 2, 1, 1},  {Removal::FromParent, 0, 2, 0, 0},
        {Removal::All, 1, 1, -1, -1},
    };
    for (const auto& c : cases) {
        auto v = PageView::create();
        v->setContentSize({248, 480});
        // Holds the pages beyond their removal, so they can be compared and inserted again.
        std::vector<RefPtr<Node>> pages;
        for (int i = 0; i < 3; ++i) {
            pages.push_back(Layout::create());
            // Tags start at 10, so a tag mistaken for an index would find no page.
            pages.back()->setTag(10 + i);
            pages.back()->setName("page" + std::to_string(i));
            v->insertPage(pages.back(), i);
        }
        v->setCurrentPageIndex(c.shown);
        Node* removed = pages[static_cast<std::size_t>(c.removed)].get();
        switch (c.how) {
        case Removal::Child:
            v->removeChild(removed);
            break;
        case Removal::Tag:
            v->removeChildByTag(removed->getTag());
            break;
        case Removal::Name:
            v->removeChildByName(removed->getName());
            break;
        case Removal::FromParent:
            removed->removeFromParent();
            break;
        case Removal::All:
            v->removeAllChildren();
            break;
        }
        const auto how = static_cast<int>(c.how);
        const std::size_t left = c.how == Removal::All ? 0 : 2;
        EXPECT_EQ(removed->getParent(), nullptr) << how;
        ASSERT_EQ(v->getPageCount(), left) << how;
        EXPECT_EQ(v->getCurrentPageIndex(), c.shownAfter) << how;
        for (std::size_t i = 0; i < left; ++i)
            EXPECT_EQ(v->getPage(static_cast<int>(i))->getParent(), v.get()) << how;
        if (c.shownBefore >= 0) {
            Node* shown = v->getPage(c.shownAfter);
            EXPECT_EQ(shown, pages[static_cast<std::size_t>(c.shownBefore)].get()) << how;
            // A page that takes over must also have been moved into view, not just counted as
            // shown.
            EXPECT_EQ(shown->getPosition(), Vec2(0, 0)) << how;
        }
        // The index -1 appends, so the page lands at the old count: 2, or 0 after removing all. A
        // removed page can thus be used again.
        v->insertPage(removed, -1);
        EXPECT_EQ(v->getPageCount(), left + 1) << how;
        EXPECT_EQ(v->getPage(static_cast<int>(left)), removed) << how;
    }
}
