// Scenes and layers: the roots the director runs and the full-screen nodes games build on.
//
// Engine thread only.
#pragma once

#include "engine/node.h"

namespace engine {

// The root of what the director runs. Its content size is the visible size when made.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
    const char* kind() const override { return "Scene"; }
};

// A full-screen node (the visible size when made). Touch listeners registered on a layer
// take touches only while the layer is running (see Node).
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
    const char* kind() const override { return "Layer"; }
};

} // namespace engine
