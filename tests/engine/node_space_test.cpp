// Bounding boxes and conversions between node, parent and world space.
#include "engine_fixture.h"

using namespace engine;

namespace {

// Checks bounding boxes and conversions between spaces on small trees whose results can be worked
// out by hand. Both comparisons allow 0.001 for float rounding, and the one for rectangles uses
// the one for points.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

void expectNear(const Rect& a, const Rect& b) {
    expectNear(a.origin, b.origin);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

} // namespace

TEST(NodeSpace, BoundingBoxIncludesAnchorScaleAndRotation) {
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition(100, 50);
    expectNear(n->getBoundingBox(), {100, 50, 40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setScale(0.5f);
    // The anchor sits at the position, so the halved 20 by 10 box is centred on (100, 50) and
    // starts at (90, 45).
    expectNear(n->getBoundingBox(), {90, 45, 20, 10});
    n->setRotation(90);
    // A quarter turn about that centre swaps the sides to 10 by 20.
    expectNear(n->getBoundingBox(), {95, 40, 10, 20});
}

TEST(NodeSpace, RotationIsClockwise) {
    auto n = Node::create();
    n->setRotation(90);
    // With y pointing up, clockwise takes the x axis to negative y.
    expectNear(n->getNodeToParentTransform().apply({1, 0}), {0, -1});
}

TEST(NodeSpace, WorldAndNodeSpaceConvertBothWays) {
    auto root = Node::create();
    auto map = Node::create();
    auto unit = Node::create();
    root->addChild(map);
    map->addChild(unit);
    map->setPosition(-30, 10);
    map->setScale(2);
    unit->setContentSize({48, 48});
    unit->setAnchorPoint({0.5f, 0.5f});
    unit->setPosition(24, 24);
    unit->setScale(0.5f);
    // The unit's centre lies at map (24, 24), world (-30 + 48, 10 + 48).
    expectNear(unit->convertToWorldSpace({24, 24}), {18, 58});
    // The way back: (18 + 30) / 2 and (58 - 10) / 2 are both 24.
    expectNear(map->convertToNodeSpace({18, 58}), {24, 24});
    expectNear(unit->convertToNodeSpace(unit->convertToWorldSpace({3, 7})), {3, 7});
}
