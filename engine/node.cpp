// Node properties, tree operations and life cycle.
#include "engine/node.h"

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps the tree, drives the life cycle and passes actions and timers on to the Director's
// managers. A child comes in through insertChild, which links it before any enter call, and goes
// out through detachChild, which runs onExit and cleanup before unlinking it. Those calls may
// change the tree, so the life-cycle walks use a retained snapshot and check parent_ again for
// each child. Removed children leave null slots in children_, which code reading that vector
// directly has to skip or close first.
Director& director() {
    return *Director::getInstance();
}

} // namespace

RefPtr<Node> Node::create() {
    return makeNode<Node>();
}

Node::~Node() {
    director().actions().stopAll(this);
    director().scheduler().stopAll(this);
    // A child held by another reference outlives this node, and its parent_ would then dangle.
    for (auto& child : children_)
        if (child) child->parent_ = nullptr;
}

// ---- Tree -----------------------------------------------------------------------------------

void Node::addChild(RefPtr<Node> child) {
    if (!child) return;
    // Read before the move: within one call the order of evaluating arguments is unspecified, so
    // child could already be empty.
    int z = child->localZOrder_;
    insertChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) {
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    // insertChild makes the same test, but a refused child must also keep its old tag.
    if (!child || child->parent_) return;
    child->tag_ = tag;
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, const std::string& name) {
    if (!child || child->parent_) return;
    child->name_ = name;
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(RefPtr<Node> child, int z) {
    if (!child || child->parent_ || child.get() == this) return;
    child->localZOrder_ = z;
    child->parent_ = this;
    // Remembering the index lets detachChild empty the slot without a search.
    child->slot_ = children_.size();
    // Copied, not moved: the local reference keeps the child alive if onEnter removes it again.
    children_.push_back(child);
    if (!running_) return;
    child->onEnter();
    child->onEnterTransitionDidFinish();
}

void Node::detachChild(Node* child) {
    // Emptying the slot may drop the last other reference, so the child is held until the end.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    child->cleanup();
    if (child->parent_ != this) return; // the exit call already took it away
    child->parent_ = nullptr;
    children_[child->slot_] = nullptr;
    // Closing up only when more than half are empty spreads the cost over many removals: of 4
    // slots, the second removal gives 4 > 4 and waits, the third gives 6 > 4 and closes.
    if (++emptySlots_ * 2 > children_.size()) closeEmptySlots();
}

void Node::closeEmptySlots() const {
    if (emptySlots_ == 0) return;
    std::size_t kept = 0;
    for (auto& child : children_) {
        if (!child) continue;
        // Set while child still points to the node; the move on the next line empties it.
        child->slot_ = kept;
        // Children ahead of the first gap are already in place, so the test avoids moving a slot
        // onto itself.
        if (&children_[kept] != &child) children_[kept] = std::move(child);
        ++kept;
    }
    children_.resize(kept);
    emptySlots_ = 0;
}

std::vector<RefPtr<Node>> Node::snapshotChildren() const {
    std::vector<RefPtr<Node>> now;
    now.reserve(children_.size() - emptySlots_);
    for (const auto& child : children_)
        if (child) now.push_back(child);
    return now;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    closeEmptySlots();
    return children_;
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    detachChild(child);
}

void Node::removeChildByTag(int tag) {
    removeChild(getChildByTag(tag));
}

void Node::removeChildByName(const std::string& name) {
    removeChild(getChildByName(name));
}

// Each child leaves its slot empty, and the slots close up now and then: linear in all. A
// child whose exit removes a sibling leaves that one nothing to do here.
void Node::removeAllChildren() {
    for (auto& child : snapshotChildren())
        if (child->parent_ == this) detachChild(child.get());
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

std::vector<Node*> Node::getSortedChildren() const {
    std::vector<Node*> sorted;
    sorted.reserve(children_.size() - emptySlots_);
    for (const auto& child : children_)
        if (child) sorted.push_back(child.get());
    // The sort must be stable, or siblings with equal z could lose their insertion order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_;
    });
    return sorted;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child && child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child && child->name_ == name) return child.get();
    return nullptr;
}

// ---- Life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    if (!running_) {
        running_ = true;
        // One reading of the time serves both managers, so timers and actions resume from the same
        // tick.
        Ticks now = director().getTicks();
        director().scheduler().resume(this, now);
        director().actions().resume(this, now);
    }
    // A sibling's onEnter may remove a child and add it back, and insertChild then enters it at
    // once; the running_ test keeps it from entering twice.
    for (auto& child : snapshotChildren())
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : snapshotChildren())
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    if (running_) {
        Ticks now = director().getTicks();
        director().scheduler().pause(this, now);
        director().actions().pause(this, now);
        running_ = false;
    }
    // This node is already paused and marked as not running here, so a child added during these
    // calls is not entered by insertChild.
    for (auto& child : snapshotChildren())
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Goes through the virtual cleanup of each child, so overrides run at every level below.
    for (auto& child : snapshotChildren())
        if (child->parent_ == this) child->cleanup();
}

// ---- Actions --------------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    return director().actions().add(std::move(action), this, director().getTicks());
}

void Node::stopAction(Action* action) {
    // Looked up rather than read: the pointer may be of an action that has ended.
    if (!action || !actions_.contains(action)) return;
    director().actions().stop(action);
}

void Node::stopActionByTag(int tag) {
    stopAction(getActionByTag(tag));
}

void Node::stopAllActionsByTag(int tag) {
    director().actions().stopTagged(this, tag);
}

void Node::stopAllActions() {
    director().actions().stopAll(this);
}

Action* Node::getActionByTag(int tag) const {
    return actions_.find([tag](const Action* a) { return a->getTag() == tag; });
}

// ---- Timers ---------------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    // Without this, two timers could share the key, and unschedule, which stops just the one it
    // finds, would leave the other running.
    unschedule(key);
    director().scheduler().add(this, std::move(fn), toTicks(interval), key, director().getTicks());
}

void Node::unschedule(const std::string& key) {
    if (Timer* t = timers_.find([&](const Timer* t) { return t->getKey() == key; }))
        director().scheduler().stop(t);
}

void Node::unscheduleAllCallbacks() {
    director().scheduler().stopAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return timers_.find([&](const Timer* t) { return t->getKey() == key; }) != nullptr;
}

} // namespace engine
