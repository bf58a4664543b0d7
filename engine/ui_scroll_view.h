// Scroll views: a view onto a larger scrollable content, dragged within its bounds, with an
// animated scroll to the end.
//
// Engine thread only. Children added to the view go into its content, and lookups and removals
// on the view address the content. The content is never smaller than the view. A vertical view
// shows the top of its content at first and again whenever the content's or the view's size
// changes; a horizontal view shows the left end. Content outside the view takes no touch. A drag
// that starts on a widget inside the view goes over to the view (see TouchDispatcher).
#pragma once

#include "engine/ui_layout.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal };

class ScrollView : public Layout {
public:
    static RefPtr<ScrollView> create();

    ScrollView();

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }

    // The size of the view.
    void setContentSize(Size size) override;
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    Layout* getInnerContainer() const { return inner_.get(); }
    // Where the content's lower-left corner stands in the view (0 or below on each axis).
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    // Scroll to the content's end over `seconds` of engine time, slowing down towards the end
    // when attenuated. A drag stops the scroll.
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);

    // ---- The content ------------------------------------------------------------------
    void addChild(RefPtr<Node> child) override;
    void addChild(RefPtr<Node> child, int localZOrder) override;
    void addChild(RefPtr<Node> child, int localZOrder, int tag) override;
    void addChild(RefPtr<Node> child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child) override;
    void removeAllChildren() override;
    const std::vector<RefPtr<Node>>& getChildren() const override;
    using Node::getChildByName;
    using Node::getChildByTag;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    // ---- Touch routing (engine) -------------------------------------------------------
    bool clipsContent() const override { return true; }
    void onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;

    const char* kind() const override { return "ScrollView"; }
    std::string describe() const override;

private:
    void showStart();
    void scrollTo(Vec2 position, float seconds, bool attenuated);
    Vec2 clamped(Vec2 position) const;

    RefPtr<Layout> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    Vec2 lastTouch_;
};

} // namespace engine
