// Leaving the main scene for good: the network loop stops and its thread is joined before the
// client goes; an exit asked for while unconnected ends the program at the next tick; and a
// later launch in the same process, without the network, says so at its first log-on. Each
// case ends the process-wide loop for good, so each runs its body in a process of its own.
#include "support/played_test.h"

#include "engine/touch_dispatcher.h"
#include "net/network_loop.h"
#include "scenes/lobby/app_delegate.h"
#include "support/own_process.h"

#include <memory>
#include <string>

using namespace support;

namespace {

// Each case boots the scene itself, in its own process.
class LeavingForGood : public PlayedTest {
protected:
    void SetUp() override {}
};

// The network's state when the client was destroyed.
struct AtTeardown {
    bool destroyed = false;
    bool stopped = false;
    bool joined = false;
};

// Held only by the client's status function, so it goes when the client does.
struct TeardownProbe {
    AtTeardown* seen = nullptr;
    ~TeardownProbe() {
        seen->destroyed = true;
        seen->stopped = new_io_service.stopped();
        seen->joined = !t.joinable();
    }
};

TEST_F(LeavingForGood, StopsTheNetworkThenDestroysTheClient) {
    support::inOwnProcess([this] {
        boot();
        auto connection = logOn();
        HelloWorld* main = layer();
        engine::RefPtr<HelloWorld> keep(main);
        AtTeardown seen;
        auto probe = std::make_shared<TeardownProbe>();
        probe->seen = &seen;
        client().statusHandler = [probe](HelloWorld* l, const std::string& text) {
            HelloWorld::show_status(l, text);
        };
        probe.reset();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        driver.step();
        ASSERT_TRUE(seen.destroyed);
        EXPECT_TRUE(seen.stopped) << "the client went while the network loop still ran";
        EXPECT_TRUE(seen.joined) << "the client went before the network thread was joined";
        EXPECT_EQ(main->client(), nullptr);
    });
}

TEST_F(LeavingForGood, LeavingAfterAPurgeMakesNoNewAdsWrapper) {
    support::inOwnProcess([this] {
        boot();
        Ads::purge();
        engine::AdsAgent::getInstance()->clearCalls();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        driver.step();
        EXPECT_EQ(Ads::peekInstance(), nullptr);
        for (const engine::AdsCall& call : driver.adsCalls())
            EXPECT_NE(call.op, engine::AdsOp::SetListener) << "a new wrapper registered itself";
    });
}

TEST_F(LeavingForGood, ExitWhileUnconnectedEndsAtTheNextTickWithoutSending) {
    support::inOwnProcess([this] {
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
    });
}

TEST_F(LeavingForGood, LogOnAfterALaunchThatFollowedAnExitFailsAtOnce) {
    support::inOwnProcess([this] {
        AppDelegate first;
        ASSERT_TRUE(driver.launch(first));
        driver.runFor(0.2);
        driver.press("panelControl/btnClose");
        driver.runFor(1.0);
        ASSERT_TRUE(engine::Director::getInstance()->hasEnded());

        // The platform starts the application again in the same process: a fresh engine, while
        // the library, its settings and its stopped network loop stay as they were.
        engine::TouchDispatcher::getInstance()->reset();
        engine::Director::getInstance()->reset();
        AppDelegate second;
        ASSERT_TRUE(driver.launch(second));
        driver.runFor(0.2);
        ASSERT_EQ(status(), "Unconnected");
        driver.press("panelControl/btnConnect");
        EXPECT_EQ(status(), "connect_failed");
        EXPECT_EQ(client().clientState, StateUnconnected);
        driver.runFor(1.0);
        EXPECT_EQ(status(), "connect_failed");
        EXPECT_EQ(server.acceptedCount(), 0u);
    });
}

} // namespace
