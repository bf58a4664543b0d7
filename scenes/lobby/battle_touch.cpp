// Placeholder until the group is built.
#include "scenes/lobby/hello_world.h"

bool HelloWorld::TouchBegan(engine::Touch*, engine::TouchEvent*) {
    return false;
}
void HelloWorld::TouchMoved(engine::Touch*, engine::TouchEvent*) {}
void HelloWorld::TouchEnded(engine::Touch*, engine::TouchEvent*) {}
void HelloWorld::TouchCancelled(engine::Touch*, engine::TouchEvent*) {}
