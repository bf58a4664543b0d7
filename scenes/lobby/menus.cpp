// Placeholder until the group is built.
#include "scenes/lobby/hello_world.h"

void HelloWorld::menuCallback(engine::Widget*, engine::TouchPhase) {}
