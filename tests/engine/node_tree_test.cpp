// Node properties, tree order, lookups, removal with cleanup and self-removal.
#include "engine_fixture.h"

#include "engine/actions.h"
#include "engine/grid_node.h"
#include "engine/label.h"
#include "engine/sprite.h"

using namespace engine;

// Builds small node trees and checks their order, parent links, reference counts and running state
// after changes. Several tests change the tree from inside an exit, an action step or a timer
// call, then step the director and count which calls still came. Those that need nodes to enter or
// time to pass start with runScene. References held by a test keep removed nodes readable, and
// where a test drops them on purpose, the tree alone decides how long a node lives.
class NodeTree : public EngineTest {};

TEST_F(NodeTree, PropertiesStartAtTheirDefaults) {
    auto n = Node::create();
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->getName(), "");
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B::white());
    EXPECT_EQ(n->getScale(), 1.0f);
    EXPECT_EQ(n->getLocalZOrder(), 0);
    EXPECT_FALSE(n->isFlippedX());
    EXPECT_EQ(n->getUserData(), nullptr);
    struct Case {
        RefPtr<Node> node;
        Vec2 anchor;
    } anchors[] = {{Node::create(), {0, 0}},
                   {Layer::create(), {0, 0}},
                   {GridNode::create(), {0, 0}},
                   {SpriteBatchNode::create("none.png"), {0, 0}},
                   {Sprite::create(), {0.5f, 0.5f}},
                   {Label::createWithSystemFont("x", "Arial", 20), {0.5f, 0.5f}}};
    // The kind in the message tells which entry of the table failed.
    for (const auto& c : anchors) EXPECT_EQ(c.node->getAnchorPoint(), c.anchor) << c.node->kind();
}

TEST_F(NodeTree, UserDataHoldsAPointerOrAnIntAndUserObjectIsRetained) {
    auto n = Node::create();
    n->setUserInt(-3);
    EXPECT_EQ(n->getUserInt(), -3);
    int x = 0;
    n->setUserData(&x);
    EXPECT_EQ(n->getUserData(), &x);
    auto held = Node::create();
    n->setUserObject(held);
    // One reference is the local variable's, the other the node's; clearing the user object gives
    // up the second.
    EXPECT_EQ(held->getReferenceCount(), 2);
    n->setUserObject(nullptr);
    EXPECT_EQ(held->getReferenceCount(), 1);
}

TEST_F(NodeTree, ChildrenKeepInsertionOrderAndSortByZThenInsertion) {
    auto parent = Node::create();
    std::vector<Node*> made;
    for (int z : {5, 1, 5, 0, 1}) {
        auto c = Node::create();
        made.push_back(c.get());
        parent->addChild(c, z);
    }
    ASSERT_EQ(parent->getChildrenCount(), 5u);
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(parent->getChildren()[i].get(), made[i]);
    // The z values 0, 1, 1, 5, 5 belong to indices 3, 1, 4, 0, 2. Equal values keep their
    // insertion order, while getChildren above ignores z altogether.
    EXPECT_EQ(parent->getSortedChildren(),
              (std::vector<Node*>{made[3], made[1], made[4], made[0], made[2]}));
}

TEST_F(NodeTree, LookupsAnswerTheFirstDirectChildOrNull) {
    auto parent = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto grandchild = Node::create();
    parent->addChild(a, 1, "btnList");
    parent->addChild(b, 1, "btnList");
    a->addChild(grandchild, 0, "deep");
    b->setTag(-7);
    // Both children carry this name, and the one added first wins.
    EXPECT_EQ(parent->getChildByName("btnList"), a.get());
    EXPECT_EQ(parent->getChildByTag(-7), b.get());
    // The grandchild does not count, as lookups do not go below the direct children.
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // The name matches, but the child is a plain Node and not a Sprite, so the typed lookup gives
    // null.
    EXPECT_EQ(parent->getChildByName<Sprite>("btnList"), nullptr);
}

TEST_F(NodeTree, AddingAChildThatHasAParentOrRemovingOneThatIsNotThereDoesNothing) {
    auto p1 = Node::create();
    auto p2 = Node::create();
    auto c = Node::create();
    p1->addChild(c);
    // The second add is ignored and does not move the child: it has to leave its first parent
    // before another can take it.
    p2->addChild(c);
    EXPECT_EQ(c->getParent(), p1.get());
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    p2->removeChild(c);
    p2->removeChildByTag(3);
    p2->removeChildByName("none");
    EXPECT_EQ(c->getParent(), p1.get());
}

// A node that runs `onLeave` when it leaves the running scene.
struct Leaving : Node {
    std::function<void()> onLeave;
    void onExit() override {
        // Runs before the base exit, so the callback changes the siblings while this node's own
        // exit is still under way.
        if (onLeave) onLeave();
        Node::onExit();
    }
};

// Removing all children: a child whose exit removes siblings (before or after it) or adds a
// child still leaves none of the old ones, and what the exit added stays.
TEST_F(NodeTree, RemoveAllChildrenCopesWithExitsThatChangeTheChildren) {
    Scene* scene = runScene();
    auto parent = Node::create();
    scene->addChild(parent);
    std::vector<RefPtr<Node>> made;
    for (int i = 0; i < 6; ++i) {
        auto child = makeNode<Leaving>();
        made.push_back(child);
        parent->addChild(child, 0, i);
    }
    auto added = Node::create();
    // The cast holds because the loop above made each entry as a Leaving. Child 2 takes out one
    // sibling before it and one after it, so a plain walk by index would skip or repeat children.
    static_cast<Leaving*>(made[2].get())->onLeave = [&] {
        parent->removeChild(made[0]);
        parent->removeChild(made[4]);
        parent->addChild(added, 0, 99);
    };
    parent->removeAllChildren();
    // The references in made keep the removed children alive for this check.
    for (const auto& child : made) EXPECT_EQ(child->getParent(), nullptr);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()[0], added);
    EXPECT_EQ(parent->getChildByTag(99), added.get());
    // The parent itself is still in the running scene, so a child added during the removal enters
    // at once.
    EXPECT_TRUE(added->isRunning());
}

// Removals here and there keep the others in insertion order for every reading of them.
TEST_F(NodeTree, RemovalsKeepTheOthersInOrder) {
    auto parent = Node::create();
    std::vector<RefPtr<Node>> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(Node::create());
        // z falls as i rises, so the sorted order is the exact reverse of the insertion order; the
        // check on the reversed list below relies on this.
        parent->addChild(made.back(), 40 - i, i);
    }
    std::vector<Node*> left;
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) {
            parent->removeChild(made[i]);
            EXPECT_EQ(parent->getChildByTag(i), nullptr);
        } else {
            left.push_back(made[i].get());
        }
        // A lookup between removals: 0, 3, 6 and 9 are gone by now, and tag 11 must still find its
        // own node rather than a shifted neighbour.
        if (i == 10) {
            EXPECT_EQ(parent->getChildByTag(11), made[11].get());
        }
    }
    std::vector<Node*> read;
    for (const auto& child : parent->getChildren()) read.push_back(child.get());
    EXPECT_EQ(read, left);
    std::vector<Node*> sorted = parent->getSortedChildren();
    EXPECT_EQ(std::vector<Node*>(sorted.rbegin(), sorted.rend()), left);
    // A child that comes back goes to the end, not to its old place at the front.
    parent->addChild(made[0], 0, 0);
    EXPECT_EQ(parent->getChildren().back(), made[0]);
    parent->removeChild(made[0]);
    EXPECT_EQ(parent->getChildrenCount(), left.size());
}

TEST_F(NodeTree, RemovalStopsTheSubtreesActionsAndTimersForGood) {
    Scene* scene = runScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, 0.1f, "t");
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    parent->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    scene->removeChild(parent);
    // The child was not removed itself; the cleanup reaches it through its parent.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("t"));
    scene->addChild(parent); // back in the running scene: nothing resumes
    director().runFor(1.0);
    // Nothing was stepped before the removal either, so a single call from the timer or from one
    // of the two actions would show here.
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTree, CallStepMayRemoveItsOwnNodeAndNothingAfterItRuns) {
    Scene* scene = runScene();
    // A plain pointer, because the block below gives up the test's own reference. The scene then
    // holds the node alone, and the first step of the sequence may destroy the node whose action
    // is running.
    Node* n;
    {
        auto made = Node::create();
        n = made.get();
        scene->addChild(made, 0, "fx");
    }
    int after = 0;
    n->runAction(Sequence::create(CallFunc::create([&] { scene->removeChildByName("fx"); }),
                                  CallFunc::create([&] { ++after; })));
    director().step();
    // Ask the scene, not n, which may no longer point to a live node.
    EXPECT_EQ(scene->getChildByName("fx"), nullptr);
    EXPECT_EQ(after, 0);
}

TEST_F(NodeTree, TimerMayRemoveItsNodesParent) {
    Scene* scene = runScene();
    auto panel = Node::create();
    auto button = Node::create();
    panel->addChild(button);
    scene->addChild(panel);
    int calls = 0;
    Node* p = panel.get();
    // The lambda takes the panel as a plain pointer: a counted reference would close a ring from
    // panel to button to timer and back, and keep the panel alive.
    button->schedule(
        [&calls, p](float) {
            // Count first, since the removal may destroy the button that owns this timer.
            ++calls;
            p->removeFromParent();
        },
        0.1f, "t");
    panel = nullptr; // only the scene holds it now
    director().step(1.0);
    // The step of one second spans about ten periods, yet the timer must stop after its first
    // call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ChildAddedToARunningNodeEntersAndLeavesWithIt) {
    Scene* scene = runScene();
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    // Having a parent is not enough: b runs only once a running scene is above it.
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeTree, HiddenNodesRunTheirActionsAndTimers) {
    Scene* scene = runScene();
    auto n = Node::create();
    n->setVisible(false);
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.1f, "t");
    n->runAction(FadeTo::create(0.2f, 0));
    director().runFor(0.2);
    // The calls at 0.1 and 0.2 both count, so work due exactly at the end of the run is still
    // done, as is the last step of the fade.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(NodeTree, ReleasedNodeStopsItsActions) {
    Scene* scene = runScene();
    int calls = 0;
    {
        // When this block ends, the last reference held here goes too. The counter lives outside
        // it, so a late call would still be counted.
        auto n = Node::create();
        n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
        scene->addChild(n);
        scene->removeChild(n);
    }
    director().runFor(0.1);
    EXPECT_EQ(calls, 0);
}
