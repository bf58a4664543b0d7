// Page views: pages, the shown page and turning by a swipe.
#include "engine/ui_page_view.h"

#include <algorithm>

namespace engine {

RefPtr<PageView> PageView::create() {
    return makeNode<PageView>();
}

PageView::PageView() {
    setTouchEnabled(true);
}

void PageView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    placePages();
}

void PageView::setContentSize(Size size) {
    Layout::setContentSize(size);
    placePages();
}

void PageView::insertPage(RefPtr<Node> page, int index) {
    if (!page || page->getParent()) return;
    if (index < 0 || static_cast<std::size_t>(index) > pages_.size())
        index = static_cast<int>(pages_.size());
    // The shown page stays shown.
    if (!pages_.empty() && index <= current_) ++current_;
    pages_.insert(pages_.begin() + index, page);
    addChild(page);
    placePages();
}

Node* PageView::getPage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

void PageView::removeChild(Node* child) {
    auto page = std::find_if(pages_.begin(), pages_.end(),
                             [child](const RefPtr<Node>& p) { return p.get() == child; });
    if (page != pages_.end()) {
        int index = static_cast<int>(page - pages_.begin());
        pages_.erase(page);
        if (index < current_ || current_ == static_cast<int>(pages_.size()))
            current_ = std::max(current_ - 1, 0);
        placePages();
    }
    Layout::removeChild(child);
}

void PageView::removeAllChildren() {
    pages_.clear();
    current_ = 0;
    Layout::removeAllChildren();
}

void PageView::setCurrentPageIndex(int index) {
    if (!getPage(index)) return;
    current_ = index;
    placePages();
}

void PageView::turnToPageAsUser(int index) {
    if (!getPage(index) || index == current_) return;
    setCurrentPageIndex(index);
    fireEvent(event_, EventType::Turning);
}

// The shown page fills the view; page i lies i - current pages further along.
void PageView::placePages() {
    Size view = getContentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        float offset = static_cast<float>(static_cast<int>(i) - current_);
        if (direction_ == ScrollDirection::Vertical)
            pages_[i]->setPosition(0, -offset * view.height);
        else
            pages_[i]->setPosition(offset * view.width, 0);
    }
}

void PageView::onTouchBegan(const Touch& touch) {
    touchStart_ = touch.getLocation();
    Layout::onTouchBegan(touch);
}

void PageView::onTouchEnded(const Touch& touch) {
    Layout::onTouchEnded(touch);
    // The touch callback may have taken the view out of the scene: then the swipe is void.
    if (!isRunning()) return;
    std::optional<Vec2> now = tryConvertToNodeSpace(touch.getLocation());
    std::optional<Vec2> start = tryConvertToNodeSpace(touchStart_);
    if (!now || !start) return;
    Vec2 moved = *now - *start;
    Size view = getContentSize();
    bool vertical = direction_ == ScrollDirection::Vertical;
    // Towards the next page is up for a vertical view, left for a horizontal one.
    float towardsNext = vertical ? moved.y : -moved.x;
    float needed = (vertical ? view.height : view.width) / 4;
    if (needed <= 0) return;
    if (towardsNext >= needed) turnToPageAsUser(current_ + 1);
    if (towardsNext <= -needed) turnToPageAsUser(current_ - 1);
}

std::string PageView::describe() const {
    return withFlags("page=" + std::to_string(getCurrentPageIndex()) + "/" +
                     std::to_string(pages_.size()));
}

} // namespace engine
