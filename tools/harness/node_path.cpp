// Reading node paths and finding their nodes.
#include "tools/harness/node_path.h"

#include "engine/label.h"
#include "engine/node.h"
#include "engine/ui_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>

namespace harness {

using engine::Node;

namespace {

// Turns a written path into steps and walks a node tree along them. parsePath cuts the text at its
// slashes and reads each part into a PathStep; resolvePath searches the whole tree for the first
// step, then looks for each later one among the direct children of the node just found. Text that
// cannot be read throws DriverError, while a readable path that leads nowhere gives null and a
// reason listing what the tree offers under that name. Nothing is kept between calls, and the
// nodes handed back are plain pointers into the caller's tree.
bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Splits at "/" outside brackets, so a label may hold a slash.
std::vector<std::string> splitSteps(const std::string& path) {
    // Starting with one empty part keeps back() valid and means the result has at least one entry.
    // "a//b" gives "a", "" and "b"; the empty part becomes a step that matches unnamed children.
    std::vector<std::string> parts(1);
    // A flag, not a depth: the first "]" ends the bracket. "a[b/c]/d" gives "a[b/c]" and "d".
    bool inBrackets = false;
    for (char c : path) {
        if (c == '[') inBrackets = true;
        if (c == ']') inBrackets = false;
        if (c == '/' && !inBrackets)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The whole number the digits (with an optional "-") spell, or the error `bad` makes.
template <class Bad> int toInt(const std::string& digits, const Bad& bad) {
    int n = 0;
    const char* end = digits.data() + digits.size();
    auto [at, ec] = std::from_chars(digits.data(), end, n);
    // from_chars reports overflow through ec and stops early at a foreign character, so both are
    // tested. "99999999999" passes allDigits but is refused here.
    if (ec != std::errc() || at != end) throw bad("a number out of range");
    return n;
}

PathStep parseStep(const std::string& text, const std::string& path) {
    auto bad = [&](const char* what) {
        return DriverError("node path \"" + path + "\": " + what + " in \"" + text + "\"");
    };
    PathStep step;
    // Whichever of the two comes first decides the kind of choice, so "btn[a#1]" is a label "a#1"
    // and not a tag.
    std::size_t open = text.find_first_of("[#");
    step.name = text.substr(0, open);
    if (open == std::string::npos) return step;
    std::string rest = text.substr(open + 1);
    if (text[open] == '#') {
        bool negative = !rest.empty() && rest[0] == '-';
        if (!allDigits(negative ? rest.substr(1) : rest)) throw bad("a tag must be a whole number");
        step.choice = PathStep::Choice::Tag;
        step.number = toInt(rest, bad);
        return step;
    }
    // The empty test comes first because back() and pop_back() need a character; "btn[" ends here.
    if (rest.empty() || rest.back() != ']') throw bad("a \"[\" without its \"]\"");
    rest.pop_back();
    // Quotes are looked at before digits, so ["7"] is the label "7" and [7] is an index. The size
    // test keeps a lone quote from counting as both ends.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        step.choice = PathStep::Choice::Label;
        step.label = rest.substr(1, rest.size() - 2);
    } else if (allDigits(rest)) {
        step.choice = PathStep::Choice::Index;
        step.number = toInt(rest, bad);
    } else {
        // Empty brackets end up here too, as allDigits refuses "": "btn[]" asks for a child whose
        // label is empty.
        step.choice = PathStep::Choice::Label;
        step.label = rest;
    }
    return step;
}

// Keeps the order of getChildren, which the First and Index choices count by.
std::vector<Node*> childrenNamed(const Node* parent, const std::string& name) {
    std::vector<Node*> named;
    for (const auto& child : parent->getChildren())
        if (child->getName() == name) named.push_back(child.get());
    return named;
}

// The child the step picks, or null.
Node* pick(const Node* parent, const PathStep& step) {
    std::vector<Node*> named = childrenNamed(parent, step.name);
    switch (step.choice) {
    case PathStep::Choice::First:
        return named.empty() ? nullptr : named.front();
    case PathStep::Choice::Index:
        // With two children of the name, [2] gives null. A negative number in a hand-made step
        // turns into a huge size_t and gives null as well.
        return static_cast<std::size_t>(step.number) < named.size() ? named[step.number] : nullptr;
    case PathStep::Choice::Label:
        // When several children show the same label, the earliest wins; tags below work the same
        // way.
        for (Node* n : named)
            if (labelOf(n) == step.label) return n;
        return nullptr;
    case PathStep::Choice::Tag:
        for (Node* n : named)
            if (n->getTag() == step.number) return n;
        return nullptr;
    }
    return nullptr;
}

// Visits the root and its descendants breadth first, children in insertion order, until the
// visit answers true.
template <class Visit> void breadthFirst(Node* root, const Visit& visit) {
    std::deque<Node*> queue{root};
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (visit(n)) return;
        for (const auto& child : n->getChildren()) queue.push_back(child.get());
    }
}

// Breadth first from the root: the first node with a child the step picks.
Node* pickAnywhere(Node* root, const PathStep& step) {
    Node* found = nullptr;
    // Each failed pick sets found back to null, so a search that runs out returns null. The root
    // itself cannot match, since pick looks at children. An index counts within one parent:
    // "btnList[1]" needs a node with two such children of its own.
    breadthFirst(root, [&](Node* n) { return (found = pick(n, step)) != nullptr; });
    return found;
}

// Every node of that name under the root, nearest the root first.
std::vector<Node*> namedAnywhere(Node* root, const std::string& name) {
    std::vector<Node*> named;
    breadthFirst(root, [&](Node* n) {
        // The root is left out because pickAnywhere cannot find it either; answering false keeps
        // the walk going through the whole tree.
        if (n != root && n->getName() == name) named.push_back(n);
        return false;
    });
    return named;
}

// What the nodes of a name offer, for a message: their count, labels and tags (the first few).
std::string offered(const std::vector<Node*>& named, const char* none) {
    constexpr std::size_t kShown = 5;
    if (named.empty()) return none;
    std::string s = std::to_string(named.size()) + " of that name:";
    for (std::size_t i = 0; i < named.size() && i < kShown; ++i)
        s +=
            " [label \"" + labelOf(named[i]) + "\" tag " + std::to_string(named[i]->getTag()) + "]";
    if (named.size() > kShown) s += " ...";
    return s;
}

} // namespace

std::string PathStep::text() const {
    switch (choice) {
    case Choice::First:
        return name;
    case Choice::Index:
        return name + "[" + std::to_string(number) + "]";
    case Choice::Label:
        // Written with quotes even if the path had none, so that a label of digits reads back as a
        // label and not as an index.
        return name + "[\"" + label + "\"]";
    case Choice::Tag:
        return name + "#" + std::to_string(number);
    }
    return name;
}

std::vector<PathStep> parsePath(const std::string& path) {
    if (path.empty()) throw DriverError("node path is empty");
    std::vector<PathStep> steps;
    for (const std::string& part : splitSteps(path)) steps.push_back(parseStep(part, path));
    return steps;
}

Node* resolvePath(Node* root, const std::string& path, std::string* why) {
    // Parsed before the root is tested, so a malformed path throws even when no scene is running.
    std::vector<PathStep> steps = parsePath(path);
    if (!root) {
        if (why) *why = "no scene is running";
        return nullptr;
    }
    // The first step is settled here without regard to the later ones, and there is no going back:
    // if two nodes "a" exist and just the second has a child "b", "a/b" can still fail at the
    // first.
    Node* node = pickAnywhere(root, steps.front());
    if (!node) {
        if (why)
            *why = "no \"" + steps.front().text() + "\" in the running scene (" +
                   offered(namedAnywhere(root, steps.front().name), "none of that name") + ")";
        return nullptr;
    }
    for (std::size_t i = 1; i < steps.size(); ++i) {
        Node* next = pick(node, steps[i]);
        if (!next) {
            if (why)
                *why = "no \"" + steps[i].text() + "\" under " + nodeTitle(node) + " (" +
                       offered(childrenNamed(node, steps[i].name), "it has no child of that name") +
                       ")";
            return nullptr;
        }
        node = next;
    }
    return node;
}

std::string labelOf(const Node* node) {
    if (!node) return {};
    if (auto label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    if (auto text = dynamic_cast<const engine::Text*>(node)) return text->getString();
    // A node with no text of its own is read through its child. If child is null, both casts below
    // give null and the label is "".
    Node* child = node->getChildByName("text");
    if (auto label = dynamic_cast<const engine::Label*>(child)) return label->getString();
    if (auto text = dynamic_cast<const engine::Text*>(child)) return text->getString();
    return {};
}

std::string nodeTitle(const Node* node) {
    if (!node) return "nothing";
    std::string title = node->kind();
    if (!node->getName().empty()) title += " \"" + node->getName() + "\"";
    return title;
}

} // namespace harness
