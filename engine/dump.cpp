// The subtree as indented text.
#include "engine/dump.h"

#include "engine/node.h"

#include <sstream>

namespace engine {

namespace {

// Writes one line for the node, then recurses into its children one level deeper, so the shared
// stream collects the subtree with parents ahead of their children. dump makes the null check and
// starts at depth 0; dumpNode dereferences its node at once.
void dumpNode(const Node* node, int depth, std::ostringstream& out) {
    // Two spaces a level: depth 3 gives six.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->kind();
    if (!node->getName().empty()) out << " \"" << node->getName() << "\"";
    Vec2 p = node->getPosition();
    Size s = node->getContentSize();
    out << " tag=" << node->getTag() << " z=" << node->getLocalZOrder() << " pos=(" << p.x << ","
        << p.y << ") size=(" << s.width << "," << s.height << ")"
        << (node->isVisible() ? " visible" : " hidden");
    std::string detail = node->describe();
    if (!detail.empty()) out << " " << detail;
    out << "\n";
    for (const auto& child : node->getChildren()) dumpNode(child.get(), depth + 1, out);
}

} // namespace

std::string dump(const Node* node) {
    if (!node) return {};
    std::ostringstream out;
    dumpNode(node, 0, out);
    return out.str();
}

} // namespace engine
