// Placeholder until the group is built.
#include "scenes/lobby/hello_world.h"

void HelloWorld::handleShowTreasure(const Json::Value&) {}
void HelloWorld::handleShowMoveRange(const Json::Value&) {}
void HelloWorld::handleShowAttackRange(const Json::Value&) {}
void HelloWorld::handleShowMagicList(const Json::Value&) {}
void HelloWorld::handleShowMagicRange(const Json::Value&) {}
void HelloWorld::handleShowTeleportRange(const Json::Value&) {}
void HelloWorld::handleSwitchOrder(const Json::Value&) {}
void HelloWorld::handleCastSummon(const Json::Value&) {}
void HelloWorld::handleMoveSprite(const Json::Value&) {}
void HelloWorld::handleFightEnemy(const Json::Value&) {}
void HelloWorld::handleCastTeleport(const Json::Value&) {}
void HelloWorld::handleCastDive(const Json::Value&) {}
void HelloWorld::handleCastMagic(const Json::Value&) {}
void HelloWorld::handleSelectClass(const Json::Value&) {}
void HelloWorld::handleChangeClass(const Json::Value&) {}
void HelloWorld::handleUpdateStatus(const Json::Value&) {}
void HelloWorld::handleEndTurn(const Json::Value&) {}
void HelloWorld::handleStartTurn(const Json::Value&) {}

HelloWorld::ActionPtr HelloWorld::applyHpTarget(HelloWorld*, int, const Json::Value&, int) {
    return nullptr;
}
