// Placeholder until the group is built.
#include "scenes/lobby/hello_world.h"

void HelloWorld::bindMagicInfo(HelloWorld*, const std::vector<int>&) {}
void HelloWorld::onSpellTouched(int, engine::Widget*, engine::TouchPhase) {}
