// The base of every widget: enabled and touch-enabled flags, the touch callback, and what the
// touch routing asks of a widget.
//
// Engine thread only. Buttons, images, texts, sliders and check boxes are placed by their centre,
// panels, scroll views and page views by their lower-left corner. Buttons, sliders, check boxes,
// scroll views and page views take touches from the start; panels, images and texts only once
// made touchable.
#pragma once

#include "engine/node.h"
#include "engine/touch.h"

#include <functional>
#include <string>

namespace engine {

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;

    Widget();

    // A disabled widget takes no touch: the touch goes on to what lies behind it.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // The one touch callback, called with each phase of a touch the widget holds: began, moved,
    // then ended when the finger is lifted over the widget or cancelled when it is lifted
    // elsewhere (or a scroll view takes the touch over). A new callback replaces the old; the
    // callback may remove the widget or its parents.
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    // While a touch holds the widget and the finger is over it.
    bool isHighlighted() const { return highlighted_; }

    // ---- Touch routing (engine) ---------------------------------------------------------
    // The design-space point lies in the widget's content rectangle, which has a width and a
    // height above 0.
    bool hitTest(Vec2 world) const;
    // The point lies inside every scroll or page view that encloses the widget.
    bool isInsideEnclosingViews(Vec2 world) const;
    // Both: the point is over the part of the widget that is not clipped away.
    bool hitTestUnclipped(Vec2 world) const {
        return hitTest(world) && isInsideEnclosingViews(world);
    }
    // The nearest enclosing scroll or page view that is enabled and takes touches, or null: a
    // drag that starts on this widget goes over to it.
    Widget* getEnclosingView() const;
    // Scroll and page views: content outside the view takes no touch.
    virtual bool clipsContent() const { return false; }

    virtual void onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    // The touch was taken away (a scroll view took it over).
    virtual void onTouchCancelled(const Touch& touch);

    const char* kind() const override { return "Widget"; }
    std::string describe() const override { return withFlags({}); }

protected:
    // Calls the touch callback, keeping the widget alive meanwhile.
    void fireTouch(TouchPhase phase) { fireEvent(callback_, phase); }
    // Calls a widget's callback with (this, event), keeping the widget alive meanwhile; a copy
    // runs, so the callback may replace itself.
    template <class Callback, class Event> void fireEvent(const Callback& callback, Event event) {
        if (!callback) return;
        RefPtr<Widget> keep(this);
        Callback copy = callback;
        copy(this, event);
    }
    // `detail` followed by the flags that differ from a plain widget's: "disabled", "touch".
    std::string withFlags(std::string detail) const;

private:
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    TouchCallback callback_;
};

} // namespace engine
