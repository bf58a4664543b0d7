// Looking into built panels: their children by kind, texts by what they read and pictures by
// name, for the panel tests.
#pragma once

#include "engine/node.h"
#include "engine/ui_image_view.h"
#include "engine/ui_text.h"

#include <string>
#include <vector>

namespace probe {

// The node's children that are Ts, in insertion order.
template <class T> std::vector<T*> childrenOf(const engine::Node* node) {
    std::vector<T*> out;
    if (!node) return out;
    for (const auto& child : node->getChildren()) {
        if (auto t = dynamic_cast<T*>(child.get())) out.push_back(t);
    }
    return out;
}

// The first child text that starts with the prefix, or null.
inline engine::Text* textStarting(const engine::Node* node, const std::string& prefix) {
    for (engine::Text* text : childrenOf<engine::Text>(node)) {
        if (text->getString().rfind(prefix, 0) == 0) return text;
    }
    return nullptr;
}

// The first child image showing the frame, or null.
inline engine::ImageView* imageShowing(const engine::Node* node, const std::string& frame) {
    for (engine::ImageView* image : childrenOf<engine::ImageView>(node)) {
        if (image->getPicture().name == frame) return image;
    }
    return nullptr;
}

// The texts of the node's child texts, in insertion order.
inline std::vector<std::string> textsOf(const engine::Node* node) {
    std::vector<std::string> out;
    for (engine::Text* text : childrenOf<engine::Text>(node)) out.push_back(text->getString());
    return out;
}

inline float leftEdge(const engine::Node* node) {
    return node->getBoundingBox().getMinX();
}

} // namespace probe
