// Showing and hiding a named child of a node: the lobby panel and the two battle menus.
//
// Engine thread.
#pragma once

#include "engine/node.h"

namespace scene {

// Nothing when the node has no child of that name.
inline void setChildVisible(engine::Node* parent, const char* name, bool visible) {
    engine::Node* child = parent ? parent->getChildByName(name) : nullptr;
    if (child) child->setVisible(visible);
}

} // namespace scene
