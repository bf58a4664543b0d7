// Scroll views: content, bounds, dragging and the animated scroll.
#include "engine/ui_scroll_view.h"

#include "engine/actions.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// The view holds one inner panel and scrolls by moving it; calls about children are forwarded to
// that panel. Size and direction changes end in showStart, while drags and scrolls pass through
// clamped, so the content's edges do not come inside the view. At most one animated scroll runs at
// a time: it is found by this tag, and a new scroll, a touch or a return to the start stops it.
constexpr int kAutoScrollTag = 0x5C011;

// Moves the content to a point over a time, optionally slowing down towards the end.
class ContentScroll : public IntervalAction {
public:
    static std::unique_ptr<ContentScroll> create(float seconds, Vec2 to, bool attenuated) {
        return std::unique_ptr<ContentScroll>(new ContentScroll(seconds, to, attenuated));
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        // Read when the action starts rather than when it is created, so the motion begins
        // wherever the content then stands.
        from_ = target->getPosition();
    }

protected:
    ContentScroll(float seconds, Vec2 to, bool attenuated)
        : IntervalAction(seconds), to_(to), attenuated_(attenuated) {}
    void update(float progress) override {
        float rest = 1 - progress;
        // The attenuated curve is a cubic ease-out: at half the time rest is 0.5 and t is 1 -
        // 0.125 = 0.875, so little distance is left for the second half.
        float t = attenuated_ ? 1 - rest * rest * rest : progress;
        target_->setPosition(from_ + (to_ - from_) * t);
    }

private:
    Vec2 from_, to_;
    bool attenuated_;
};

} // namespace

RefPtr<ScrollView> ScrollView::create() {
    return makeNode<ScrollView>();
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    setTouchEnabled(true);
    // Node's version is named because this class's addChild forwards to inner_, which would add
    // the panel to itself.
    Node::addChild(inner_, 0);
}

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    showStart();
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    // Passing the content its own size applies the minimum again for the new view. Content that
    // grew to fill a larger view keeps that size when the view shrinks.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    // This minimum also keeps the lower bounds in clamped at 0 or below, as std::clamp requires.
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    showStart();
}

void ScrollView::showStart() {
    inner_->stopActionByTag(kAutoScrollTag);
    // Lines up the top edges: content 300 high in a view 100 high goes to y = -200.
    inner_->setPosition(0, getContentSize().height - inner_->getContentSize().height);
}

Vec2 ScrollView::clamped(Vec2 p) const {
    Size view = getContentSize();
    Size content = inner_->getContentSize();
    // With those same sizes y may run from -200, showing the top, to 0, showing the bottom.
    return {std::clamp(p.x, view.width - content.width, 0.0f),
            std::clamp(p.y, view.height - content.height, 0.0f)};
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollTo({inner_->getPositionX(), 0}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    Vec2 end{getContentSize().width - inner_->getContentSize().width, inner_->getPositionY()};
    scrollTo(end, seconds, attenuated);
}

void ScrollView::scrollTo(Vec2 position, float seconds, bool attenuated) {
    // Needed for an immediate jump too, since a scroll still running would overwrite the new
    // position at its next update.
    inner_->stopActionByTag(kAutoScrollTag);
    Vec2 target = clamped(position);
    if (seconds <= 0) {
        inner_->setPosition(target);
        return;
    }
    inner_->runAction(ContentScroll::create(seconds, target, attenuated))->setTag(kAutoScrollTag);
}

// ---- The content ----------------------------------------------------------------------------

void ScrollView::addChild(RefPtr<Node> child) {
    inner_->addChild(std::move(child));
}

void ScrollView::addChild(RefPtr<Node> child, int localZOrder) {
    inner_->addChild(std::move(child), localZOrder);
}

void ScrollView::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    inner_->addChild(std::move(child), localZOrder, tag);
}

void ScrollView::addChild(RefPtr<Node> child, int localZOrder, const std::string& name) {
    inner_->addChild(std::move(child), localZOrder, name);
}

void ScrollView::removeChild(Node* child) {
    inner_->removeChild(child);
}

void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

// Lists the content's children; the inner panel itself does not appear and is reached through
// getInnerContainer.
const std::vector<RefPtr<Node>>& ScrollView::getChildren() const {
    return inner_->getChildren();
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

// ---- Dragging -------------------------------------------------------------------------------

void ScrollView::onTouchBegan(const Touch& touch) {
    // Without this a running scroll would go on overwriting the positions set by the drag.
    inner_->stopActionByTag(kAutoScrollTag);
    lastTouch_ = touch.getLocation();
    Layout::onTouchBegan(touch);
}

void ScrollView::onTouchMoved(const Touch& touch) {
    // Both points are converted with the view's present transform, so the difference is in the
    // view's own units even when the view is scaled.
    std::optional<Vec2> now = tryConvertToNodeSpace(touch.getLocation());
    std::optional<Vec2> before = tryConvertToNodeSpace(lastTouch_);
    // Stored even when a conversion fails, so the next move is measured from here.
    lastTouch_ = touch.getLocation();
    if (now && before) {
        Vec2 delta = *now - *before;
        if (direction_ == ScrollDirection::Vertical)
            delta.x = 0;
        else
            delta.y = 0;
        inner_->setPosition(clamped(inner_->getPosition() + delta));
    }
    Layout::onTouchMoved(touch);
}

std::string ScrollView::describe() const {
    Size content = inner_->getContentSize();
    Vec2 at = inner_->getPosition();
    std::ostringstream out;
    out << (direction_ == ScrollDirection::Vertical ? "vertical" : "horizontal") << " content=("
        << content.width << "," << content.height << ") at=(" << at.x << "," << at.y << ")";
    return withFlags(out.str());
}

} // namespace engine
