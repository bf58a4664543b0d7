// Page views: pages the size of the view, one shown at a time, turned by a user's swipe.
//
// Engine thread only. A swipe along the view's direction of at least a quarter of the view turns
// one page (a finger moving up, or left, shows the next page) and fires the page-turning event;
// showing a page by code fires nothing. The pages not shown lie outside the view and take no touch.
#pragma once

#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"

#include <functional>
#include <vector>

namespace engine {

class PageView : public Layout {
public:
    enum class EventType { Turning = 0 };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    static RefPtr<PageView> create();

    PageView();

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }
    void setContentSize(Size size) override;

    // The page becomes a child of the view; an index outside 0 to the page count appends. The
    // page shown stays shown (its index moves up when the new page goes at or before it).
    void insertPage(RefPtr<Node> page, int index);
    std::size_t getPageCount() const { return pages_.size(); }
    // Null outside the pages.
    Node* getPage(int index) const;

    // A page removed (by any of the removals, which all come here) leaves the pages; the page
    // shown stays shown, or when it was the one removed, the page after it (else the last).
    void removeChild(Node* child) override;
    void removeAllChildren() override;

    // -1 while there are no pages.
    int getCurrentPageIndex() const { return pages_.empty() ? -1 : current_; }
    // Shows the page, as code does: no event. An index outside the pages does nothing.
    void setCurrentPageIndex(int index);

    // One callback; a new one replaces the old.
    void addEventListener(EventCallback callback) { event_ = std::move(callback); }

    // Tests: turns to the page as a user's swipe does, firing the event when the page changes.
    void turnToPageAsUser(int index);

    // ---- Touch routing (engine) -------------------------------------------------------
    bool clipsContent() const override { return true; }
    void onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    const char* kind() const override { return "PageView"; }
    std::string describe() const override;

private:
    void placePages();

    std::vector<RefPtr<Node>> pages_;
    int current_ = 0;
    ScrollDirection direction_ = ScrollDirection::Horizontal;
    Vec2 touchStart_;
    EventCallback event_;
};

} // namespace engine
