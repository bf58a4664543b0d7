// Single-touch routing: widgets first, then the layers' touch listeners.
//
// Engine thread only. One touch at a time, in design units (y up). When a touch begins:
//  1. Widgets are served front to back (the reverse of drawing order: higher z first, among
//     equal z the later child first, a parent after its children of z 0 and above). A widget
//     takes the touch when it and every ancestor is visible, it is enabled and touch-enabled,
//     the point lies inside it and inside every scroll or page view that encloses it. It then
//     holds the touch to its end, and nothing else sees the touch.
//  2. Otherwise the listeners are served front to back by the drawing order of their nodes.
//     "Began" answers whether a listener claims the touch; only claimed listeners get the moves
//     and the end. A claiming listener that swallows hides the touch from those behind it.
// Only the running scene is served: a scene covered by a pushed one has left the running scene,
// so its widgets and listeners get nothing until it is uncovered.
//
// A drag that starts on a widget (other than a view) inside a scroll or page view goes over to
// the nearest such view once the finger has moved more than kTakeOverDistance from where it
// began: the widget gets "cancelled", the view a "began" at the touch's start, and the view then
// scrolls with the finger.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/touch.h"

#include <functional>
#include <vector>

namespace engine {

class Node;
class Scene;
class Widget;

class TouchDispatcher {
public:
    static constexpr float kTakeOverDistance = 10;

    static TouchDispatcher* getInstance();

    // Registers a listener at the node's scene-graph priority. The dispatcher keeps the node
    // alive until the listener is removed, or until nothing else holds the node.
    void addListener(RefPtr<TouchListener> listener, Node* node);
    // A listener removed during a touch gets nothing more of it: removed during "began" (by
    // itself or by a listener served before it), it is not asked or does not claim.
    void removeListener(TouchListener* listener);
    void removeListenersFor(Node* node);
    std::size_t getListenerCount() const { return listeners_.size(); }

    // The platform's touch (in tests, the driver's). A touch that begins while one is down is
    // ignored, and so are moves and ends while none is.
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    bool isTouchDown() const { return down_; }
    // The touch down, or the last one.
    const Touch& getTouch() const { return touch_; }

    // The widget that a touch beginning at the location would reach, or null.
    Widget* widgetAt(Vec2 location) const;

    // Tests: no listeners and no touch down.
    void reset();

private:
    TouchDispatcher() = default;

    struct Entry {
        RefPtr<TouchListener> listener;
        RefPtr<Node> node;
    };

    void removeWhere(const std::function<bool(const Entry&)>& matches);
    static bool holds(const std::vector<Entry>& list, const Entry& entry);
    void dropUnheldNodes();
    std::vector<Entry> listenersFrontToBack(Scene* scene) const;
    void takeOver();

    std::vector<Entry> listeners_;

    bool down_ = false;
    Touch touch_;
    RefPtr<Widget> widget_; // the widget holding the touch
    RefPtr<Widget> view_;   // the scroll or page view that may take the touch over
    std::vector<Entry> claimed_;
    std::vector<Entry> ending_; // the claims whose end is being delivered
};

} // namespace engine
