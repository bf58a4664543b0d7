// Single-touch routing: hit-testing widgets front to back, then the listeners by priority.
#include "engine/touch_dispatcher.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui_widget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

bool takesTouchAt(const Widget& w, Vec2 p) {
    return w.isEnabled() && w.isTouchEnabled() && w.hitTest(p);
}

// The front-most widget under the point in the subtree, or null.
Widget* hitIn(Node* node, Vec2 p) {
    if (!node->isVisible()) return nullptr;
    auto widget = dynamic_cast<Widget*>(node);
    if (widget && widget->clipsContent() && !widget->hitTest(p)) return nullptr;
    std::vector<Node*> children = node->getSortedChildren();
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->getLocalZOrder() >= 0; ++it)
        if (Widget* w = hitIn(*it, p)) return w;
    if (widget && takesTouchAt(*widget, p)) return widget;
    for (; it != children.rend(); ++it)
        if (Widget* w = hitIn(*it, p)) return w;
    return nullptr;
}

// Drawing order: children below z 0, the node, the other children.
void drawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    std::vector<Node*> children = node->getSortedChildren();
    auto it = children.begin();
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it) drawOrder(*it, order);
    order.emplace(node, order.size());
    for (; it != children.end(); ++it) drawOrder(*it, order);
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    // The director first, so that it outlives the nodes the dispatcher holds.
    Director::getInstance();
    static TouchDispatcher dispatcher;
    return &dispatcher;
}

// ---- Listeners ------------------------------------------------------------------------------

void TouchDispatcher::addListener(RefPtr<TouchListener> listener, Node* node) {
    if (!listener || !node) return;
    dropUnheldNodes();
    listeners_.push_back({std::move(listener), node});
}

// A removed listener also loses its claim: it hears nothing more of the touch.
void TouchDispatcher::removeListener(TouchListener* listener) {
    removeWhere([listener](const Entry& e) { return e.listener.get() == listener; });
}

void TouchDispatcher::removeListenersFor(Node* node) {
    removeWhere([node](const Entry& e) { return e.node.get() == node; });
}

void TouchDispatcher::removeWhere(const std::function<bool(const Entry&)>& matches) {
    for (std::vector<Entry>* list : {&listeners_, &claimed_, &ending_})
        list->erase(std::remove_if(list->begin(), list->end(), matches), list->end());
}

bool TouchDispatcher::holds(const std::vector<Entry>& list, const Entry& entry) {
    return std::any_of(list.begin(), list.end(), [&entry](const Entry& e) {
        return e.listener.get() == entry.listener.get() && e.node.get() == entry.node.get();
    });
}

// A node that only the dispatcher still holds can never run again.
void TouchDispatcher::dropUnheldNodes() {
    std::map<const Node*, int> held;
    for (const auto& e : listeners_) ++held[e.node.get()];
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&held](const Entry& e) {
                                        auto it = held.find(e.node.get());
                                        return e.node->getReferenceCount() <= it->second;
                                    }),
                     listeners_.end());
}

std::vector<TouchDispatcher::Entry> TouchDispatcher::listenersFrontToBack(Scene* scene) const {
    std::unordered_map<const Node*, std::size_t> order;
    drawOrder(scene, order);
    std::vector<std::pair<std::size_t, Entry>> ranked;
    for (const auto& e : listeners_) {
        auto it = order.find(e.node.get());
        if (it != order.end() && e.node->isRunning()) ranked.emplace_back(it->second, e);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Entry> out;
    for (auto& r : ranked) out.push_back(std::move(r.second));
    return out;
}

// ---- The touch ------------------------------------------------------------------------------

Widget* TouchDispatcher::widgetAt(Vec2 location) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? hitIn(scene, location) : nullptr;
}

void TouchDispatcher::touchBegan(Vec2 location) {
    if (down_) return;
    dropUnheldNodes();
    down_ = true;
    touch_.begin(location);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (Widget* w = hitIn(scene, location)) {
        widget_ = w;
        // A view holds its own drags.
        view_ = w->clipsContent() ? nullptr : w->getEnclosingView();
        widget_->onTouchBegan(touch_);
        return;
    }
    TouchEvent event{TouchPhase::Began};
    // A listener removed meanwhile (by one in front, or by itself in its call) has no claim.
    for (const auto& e : listenersFrontToBack(scene)) {
        if (!e.listener->onTouchBegan || !e.node->isRunning() || !holds(listeners_, e)) continue;
        if (!e.listener->onTouchBegan(&touch_, &event) || !holds(listeners_, e)) continue;
        claimed_.push_back(e);
        if (e.listener->isSwallowTouches()) break;
    }
}

void TouchDispatcher::touchMoved(Vec2 location) {
    if (!down_) return;
    touch_.moveTo(location);
    if (widget_) {
        if (view_ && distance(touch_.getStartLocation(), location) > kTakeOverDistance) takeOver();
        RefPtr<Widget> w = widget_;
        if (w->isRunning()) w->onTouchMoved(touch_);
        return;
    }
    TouchEvent event{TouchPhase::Moved};
    // A copy, as a listener may remove others; the claim is checked before each call.
    for (const auto& e : std::vector<Entry>(claimed_))
        if (e.listener->onTouchMoved && e.node->isRunning() && holds(claimed_, e))
            e.listener->onTouchMoved(&touch_, &event);
}

void TouchDispatcher::takeOver() {
    RefPtr<Widget> from = std::move(widget_);
    widget_ = std::move(view_);
    if (from->isRunning()) from->onTouchCancelled(touch_);
    Touch start;
    start.begin(touch_.getStartLocation());
    RefPtr<Widget> to = widget_;
    if (to->isRunning()) to->onTouchBegan(start);
}

void TouchDispatcher::touchEnded(Vec2 location) {
    if (!down_) return;
    touch_.moveTo(location);
    down_ = false;
    RefPtr<Widget> w = std::move(widget_);
    view_ = nullptr;
    if (w) {
        if (w->isRunning()) w->onTouchEnded(touch_);
        return;
    }
    // The claims stay until every end is delivered, so that a listener removed by an earlier
    // one's end hears nothing.
    ending_ = std::move(claimed_);
    claimed_.clear();
    TouchEvent event{TouchPhase::Ended};
    for (const auto& e : std::vector<Entry>(ending_))
        if (e.listener->onTouchEnded && e.node->isRunning() && holds(ending_, e))
            e.listener->onTouchEnded(&touch_, &event);
    ending_.clear();
}

void TouchDispatcher::reset() {
    down_ = false;
    widget_ = nullptr;
    view_ = nullptr;
    claimed_.clear();
    ending_.clear();
    listeners_.clear();
}

} // namespace engine
