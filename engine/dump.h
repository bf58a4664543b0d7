// A subtree as indented text, one node a line: kind, name, tag, z, position, size, visible,
// and text or frame name.
//
// Engine thread only.
#pragma once

#include <string>

namespace engine {

class Node;

// Children are listed in insertion order, two spaces deeper than their parent. A null node
// gives "".
std::string dump(const Node* node);

} // namespace engine
