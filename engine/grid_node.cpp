// The grid node and its shake effect.
#include "engine/grid_node.h"

#include "engine/actions.h"

namespace engine {

// Makes grid nodes and the shake that turns their grid on; the shake's start sets the cells only
// when the cast shows its target is a GridNode.
RefPtr<GridNode> GridNode::create() {
    return makeNode<GridNode>();
}

std::unique_ptr<GridShake> GridShake::create(float seconds, Size cells, int range, bool shakeZ) {
    return std::unique_ptr<GridShake>(new GridShake(seconds, cells, range, shakeZ));
}

void GridShake::start(Node* target) {
    IntervalAction::start(target);
    if (auto* grid = dynamic_cast<GridNode*>(target)) grid->setGrid(cells_);
}

} // namespace engine
