// Scenes and layers.
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

// Gives scenes and layers the director's visible size at construction; create hands each new one
// out in an owning reference.
Scene::Scene() {
    setContentSize(Director::getInstance()->getVisibleSize());
}

RefPtr<Scene> Scene::create() {
    return makeNode<Scene>();
}

Layer::Layer() {
    setContentSize(Director::getInstance()->getVisibleSize());
}

RefPtr<Layer> Layer::create() {
    return makeNode<Layer>();
}

} // namespace engine
