// Node geometry: transforms between a node's, its parent's and the world's space.
#include "engine/node.h"

#include <cmath>

namespace engine {

// Builds a node's transform from its position, rotation, scale and anchor, then combines it with
// each ancestor's to reach world space. Point conversions apply that product or its inverse, while
// the bounding box stops at the parent's space. Nothing is stored, so each world conversion walks
// up the parents again.
AffineTransform Node::getNodeToParentTransform() const {
    // position * rotation (clockwise) * scale * (- anchor in points)
    float radians = -rotation_ * 3.14159265358979f / 180.0f;
    float cs = std::cos(radians) * scale_;
    float sn = std::sin(radians) * scale_;
    Vec2 a{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    AffineTransform t;
    t.a = cs;
    t.b = sn;
    t.c = -sn;
    t.d = cs;
    // Puts the anchor point exactly on the position: unrotated at scale 2, size 100 by 40, anchor
    // 0.5, 0.5 and position 200, 100 give a translation of 100, 60.
    t.tx = position_.x - (cs * a.x - sn * a.y);
    t.ty = position_.y - (sn * a.x + cs * a.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

std::optional<Vec2> Node::tryConvertToNodeSpace(Vec2 worldPoint) const {
    AffineTransform toWorld = getNodeToWorldTransform();
    if (!toWorld.isInvertible()) return std::nullopt;
    return toWorld.inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

} // namespace engine
