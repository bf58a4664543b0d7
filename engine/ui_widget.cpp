// The widget base: flags, the touch callback and hit-testing.
#include "engine/ui_widget.h"

namespace engine {

// Hit tests convert the point into the widget's own space, so they need only compare it with a
// rectangle from 0,0 to the content size. The touch handlers update the highlight before firing,
// so a callback sees the current state. Two walks up the parents find the views that clip this
// widget.
Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Widget::hitTest(Vec2 world) const {
    std::optional<Vec2> p = tryConvertToNodeSpace(world);
    if (!p) return false;
    // A widget of no size (a missing picture, say) is nowhere.
    Size s = getContentSize();
    // Written as a negated test so that a NaN size is rejected too.
    if (!(s.width > 0 && s.height > 0)) return false;
    return Rect(0, 0, s.width, s.height).containsPoint(*p);
}

bool Widget::isInsideEnclosingViews(Vec2 world) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto view = dynamic_cast<const Widget*>(n);
        // Each clipping ancestor must contain the point, so with nested views the innermost alone
        // does not decide.
        if (view && view->clipsContent() && !view->hitTest(world)) return false;
    }
    return true;
}

Widget* Widget::getEnclosingView() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto view = dynamic_cast<Widget*>(n);
        // A clipping view that is disabled or takes no touch is passed over for one further out.
        if (view && view->clipsContent() && view->isEnabled() && view->isTouchEnabled())
            return view;
    }
    return nullptr;
}

void Widget::onTouchBegan(const Touch&) {
    highlighted_ = true;
    fireTouch(TouchPhase::Began);
}

void Widget::onTouchMoved(const Touch& touch) {
    highlighted_ = hitTestUnclipped(touch.getLocation());
    fireTouch(TouchPhase::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    highlighted_ = false;
    // A finger lifted off the widget reports Cancelled, not Ended.
    fireTouch(hitTestUnclipped(touch.getLocation()) ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Widget::onTouchCancelled(const Touch&) {
    highlighted_ = false;
    fireTouch(TouchPhase::Cancelled);
}

std::string Widget::withFlags(std::string detail) const {
    auto add = [&detail](const char* flag) {
        if (!detail.empty()) detail += ' ';
        detail += flag;
    };
    if (!enabled_) add("disabled");
    if (touchEnabled_) add("touch");
    return detail;
}

} // namespace engine
