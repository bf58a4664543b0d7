// Node paths: finding a node of the running scene by the names on the way to it.
//
// A path is names joined by "/", e.g. "panelControl/btnCreate". The first name is looked for
// anywhere in the scene, nearest the scene first (breadth first, children in insertion order);
// each further name among the children of the node before it (a scroll view's children are its
// content). A name may carry one choice among the children of that name:
//   "btnList[1]"        the second child named "btnList" (counting from 0);
//   "btnList[Log Off]"  the child named "btnList" whose label reads "Log Off";
//   "[\"7\"]"           quotes make a label of digits (here an unnamed child showing "7");
//   "castMagic#9"       the child named "castMagic" with tag 9.
// A node's label is its own text (labels, texts) or the text of its child "text".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace harness {

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PathStep {
    enum class Choice { First, Index, Label, Tag };

    std::string name;
    Choice choice = Choice::First;
    int number = 0;    // Index, Tag
    std::string label; // Label

    // The step as written in a path.
    std::string text() const;
};

// Throws DriverError for a path that cannot be read.
std::vector<PathStep> parsePath(const std::string& path);

// The node at the end of the path under `root`, or null with the reason in `why`.
engine::Node* resolvePath(engine::Node* root, const std::string& path, std::string* why);

// The text a node shows: its own, or that of its child "text"; "" when none.
std::string labelOf(const engine::Node* node);

// "Button \"btnCreate\"" and the like, for messages.
std::string nodeTitle(const engine::Node* node);

} // namespace harness
