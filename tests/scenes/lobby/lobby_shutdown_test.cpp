// Leaving the main scene for good: the network loop stops and its thread is joined before the
// client goes; and an exit asked for while unconnected ends the program at the next tick.
#include "lobby_fixture.h"

#include "net/network_loop.h"

using namespace lobbytest;

namespace {

class LeavingForGood : public SceneTest {};

TEST_F(LeavingForGood, StopsTheNetworkThenDestroysTheClient) {
    boot();
    auto connection = logOn();
    HelloWorld* main = layer();
    engine::RefPtr<HelloWorld> keep(main);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    driver.step();
    EXPECT_TRUE(new_io_service.stopped());
    EXPECT_FALSE(t.joinable());
    EXPECT_EQ(main->client(), nullptr);
}

TEST_F(LeavingForGood, ExitWhileUnconnectedEndsAtTheNextTickWithoutSending) {
    boot();
    driver.runFor(0.7); // just before the tick at 1 s
    driver.press("panelControl/btnClose");
    EXPECT_TRUE(client().exitRequested);
    EXPECT_EQ(server.acceptedCount(), 0u);
    driver.runFor(0.05);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    driver.runFor(0.3);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    EXPECT_TRUE(new_io_service.stopped());
}

} // namespace
