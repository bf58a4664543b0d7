// The grid node: a node that can run full-screen grid effects (a shake) over its children.
//
// Engine thread only. Nothing is drawn: the node records which effect is on.
#pragma once

#include "engine/node.h"

namespace engine {

class GridNode : public Node {
public:
    static RefPtr<GridNode> create();
    GridNode() = default;

    // Set by a grid effect when it starts; stays until removed.
    bool hasGrid() const { return gridCells_ != Size(); }
    Size getGridSize() const { return gridCells_; }
    void setGrid(Size cells) { gridCells_ = cells; }
    // Takes the grid effect off the node.
    void removeGrid() { gridCells_ = {}; }

    const char* kind() const override { return "GridNode"; }

private:
    Size gridCells_;
};

} // namespace engine
