// Placeholder until the group is built.
#include "scenes/lobby/hello_world.h"

void HelloWorld::execute_proc(float) {}

void HelloWorld::onMapPageTurned(engine::Widget*, engine::PageView::EventType) {}

HelloWorld::ActionPtr HelloWorld::unblockPump() {
    return nullptr;
}
HelloWorld::ActionPtr HelloWorld::enterIdlePhase() {
    return nullptr;
}
HelloWorld::ActionPtr HelloWorld::finishStartTurn() {
    return nullptr;
}
HelloWorld::ActionPtr HelloWorld::finishFight() {
    return nullptr;
}
HelloWorld::ActionPtr HelloWorld::finishMove(HelloWorld*, int) {
    return nullptr;
}
HelloWorld::ActionPtr HelloWorld::focusFirstUnit(HelloWorld*) {
    return nullptr;
}
HelloWorld::ActionPtr HelloWorld::returnToLobby(HelloWorld*) {
    return nullptr;
}
