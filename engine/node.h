// The scene-graph node: properties, tree, life cycle, actions and timers of one node.
//
// Everything here runs on the engine's thread.
//
// Life cycle: a node is "running" between onEnter and onExit, that is while it belongs to the
// running scene. Only running nodes advance their timers and actions, and the touch routing
// serves only running nodes, so a scene covered by a pushed scene (which gets its exit call)
// has its timers, actions and touch listeners paused until it is uncovered.
#pragma once

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/slot_list.h"
#include "engine/ticks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Timer;
using ActionPtr = std::unique_ptr<Action>;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    // Nodes live on the heap under reference counting (the destructor is protected): make
    // them with create() or makeNode<T>().
    Node() = default;

    // Run once by the factories right after construction; false makes the factory answer null.
    virtual bool init() { return true; }

    // ---- Properties -----------------------------------------------------------------------
    // Position in the parent's space (design units, y up), of the anchor point.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Fractions of the content size: (0, 0) lower left, (0.5, 0.5) centre. Plain nodes, scenes,
    // layers, batches and grid nodes default to lower left; sprites and labels to the centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }

    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) { scale_ = s; }
    float getScale() const { return scale_; }

    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Drawing and touch order among siblings; the game also reads it back as data.
    void setLocalZOrder(int z) { localZOrder_ = z; }
    int getLocalZOrder() const { return localZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // One slot, read as a pointer or as an integer.
    void setUserData(void* p) { userData_ = reinterpret_cast<std::intptr_t>(p); }
    void* getUserData() const { return reinterpret_cast<void*>(userData_); }
    void setUserInt(std::intptr_t v) { userData_ = v; }
    std::intptr_t getUserInt() const { return userData_; }

    // Retained for as long as the node keeps it.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // Hidden nodes still run their actions and timers.
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }

    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }

    // ---- Tree ---------------------------------------------------------------------------
    // Adding a node that already has a parent does nothing. A child added to a running node
    // enters at once. The tree operations are virtual so that a container widget can keep its
    // children inside itself.
    virtual void addChild(RefPtr<Node> child);
    virtual void addChild(RefPtr<Node> child, int localZOrder);
    virtual void addChild(RefPtr<Node> child, int localZOrder, int tag);
    virtual void addChild(RefPtr<Node> child, int localZOrder, const std::string& name);

    // Removing a node that is not a child does nothing. Removal always cleans up: the child's
    // and its descendants' actions and timers stop for good. Their touch listeners stay
    // registered: a layer removed and added back hears touches again through its old listener
    // (the touch dispatcher lets a listener go once nothing but the dispatcher holds its node).
    virtual void removeChild(Node* child);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByName(const std::string& name);
    virtual void removeAllChildren();
    void removeFromParent();

    Node* getParent() const { return parent_; }
    // In insertion order.
    virtual const std::vector<RefPtr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return getChildren().size(); }
    // Drawing order: by local z-order, then insertion; touch order is this one reversed.
    std::vector<Node*> getSortedChildren() const;

    // Direct children only; the first match in insertion order, or null. Names may repeat.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T> T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    // ---- Space --------------------------------------------------------------------------
    // The content rectangle in the parent's space, with scale, rotation and anchor.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    // For a node scaled to nothing, the world point as it is.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // Empty when the node or an ancestor is scaled to 0: no world point has a place in the
    // node's space then.
    std::optional<Vec2> tryConvertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // ---- Life cycle ---------------------------------------------------------------------
    // Overrides call the base operation (onExit: last).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the actions and timers of this node and all its descendants for good; touch
    // listeners are left as they are.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- Actions ------------------------------------------------------------------------
    // Starts the action on this node, counting from the engine time of this call; on a node
    // that is not running yet, the action starts (reads the node's state) and counts from the
    // node's entry into the running scene. Answers the action, which lives until it finishes
    // or is stopped.
    Action* runAction(ActionPtr action);
    void stopAction(Action* action);
    // Stops the first-started running action with the tag.
    void stopActionByTag(int tag);
    // Stops every running action with the tag, in one pass over the node's actions.
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    // The first-started running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const { return actions_.size(); }

    // ---- Timers -------------------------------------------------------------------------
    // Calls fn(interval in seconds) every interval, repeating, under the key. The first call
    // comes one interval after the later of this call and the node's entry into the running
    // scene; a long frame calls it once per elapsed interval, and an interval of 0 once a
    // frame. Scheduling a key again replaces the old timer. Time already run survives a pause.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    template <class T> void schedule(void (T::*fn)(float), float interval, const std::string& key) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, interval, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // ---- Inspection ---------------------------------------------------------------------
    // Kind name for dump(): "Node", "Sprite", "Label" ...
    virtual const char* kind() const { return "Node"; }
    // Extra detail for dump(): text, frame name; empty for plain nodes.
    virtual std::string describe() const { return {}; }

protected:
    ~Node() override;

private:
    friend class ActionManager;
    friend class Scheduler;

    void insertChild(RefPtr<Node> child, int z);
    void detachChild(Node* child);
    // Closes the empty slots that removed children left in children_.
    void closeEmptySlots() const;
    // The children as they are now, kept alive while callbacks change the tree.
    std::vector<RefPtr<Node>> snapshotChildren() const;

    // What a frame reads of every node first, together.
    bool running_ = false;
    bool visible_ = true;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scale_ = 1;
    float rotation_ = 0;
    int localZOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    std::intptr_t userData_ = 0;
    RefPtr<Ref> userObject_;
    bool flippedX_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    Node* parent_ = nullptr;
    // In insertion order. A removed child leaves an empty slot, closed up at the next reading of
    // the list or once half the slots are empty, so removing many children costs linear time.
    mutable std::vector<RefPtr<Node>> children_;
    mutable std::size_t emptySlots_ = 0;
    std::size_t slot_ = 0;     // this node's index in its parent's children_
    SlotList<Action> actions_; // in the order started
    SlotList<Timer> timers_;   // in the order scheduled
};

// Makes a node of type T and runs its init(); null when init() fails.
template <class T, class... Args> RefPtr<T> makeNode(Args&&... args) {
    RefPtr<T> node(new T(std::forward<Args>(args)...));
    if (!node->init()) return nullptr;
    return node;
}

} // namespace engine
