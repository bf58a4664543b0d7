// The ads stand-in: a plug-in that may be absent, supported types, recorded calls, results from
// any thread.
#include "engine/ads_agent.h"

#include <atomic>
#include <climits>
#include <thread>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CountingListener : AdsListener {
    std::atomic<int> results{0};
    std::atomic<int> lastCode{-1};
    void onAdsResult(int code, const std::string&) override {
        lastCode = code;
        ++results;
    }
};

class AdsAgentTest : public ::testing::Test {
protected:
    // The agent outlives each test, so the reset here clears what code outside this fixture may
    // have left.
    void SetUp() override { AdsAgent::getInstance()->reset(); }
    void TearDown() override { AdsAgent::getInstance()->reset(); }
    AdsAgent& agent = *AdsAgent::getInstance();
};

TEST_F(AdsAgentTest, ThePluginExistsOnlyOnceLoadedAndWhenPresent) {
    EXPECT_EQ(agent.getAdsPlugin(), nullptr);
    agent.init({"key", "secret", "private", "login.example"});
    // Configuring alone is not enough; the plug-in appears only with loadAllPlugins.
    EXPECT_EQ(agent.getAdsPlugin(), nullptr);
    agent.loadAllPlugins();
    AdsPlugin* plugin = agent.getAdsPlugin();
    ASSERT_NE(plugin, nullptr);
    // Loading again keeps the same plug-in, so pointers already handed out stay good.
    agent.loadAllPlugins();
    EXPECT_EQ(agent.getAdsPlugin(), plugin);
    EXPECT_TRUE(agent.initialised());
    EXPECT_EQ(agent.config().loginServer, "login.example");

    agent.reset();
    // Set before loading, since loading is what makes the plug-in appear.
    agent.setAdsPluginPresent(false);
    agent.loadAllPlugins();
    EXPECT_EQ(agent.getAdsPlugin(), nullptr);
}

TEST_F(AdsAgentTest, RecordsEveryCallButNeverTheConfiguration) {
    agent.init({"key", "secret", "private", "login"});
    agent.loadAllPlugins();
    AdsPlugin& plugin = *agent.getAdsPlugin();
    plugin.setPoints(30);
    EXPECT_TRUE(plugin.isAdTypeSupported(1));
    plugin.preloadAds(1, 2);
    plugin.showAds(1, 2);
    plugin.hideAds(0, 1);
    EXPECT_EQ(plugin.queryPoints(), 30);
    plugin.spendPoints(12);
    EXPECT_EQ(plugin.queryPoints(), 18);

    struct Expected {
        AdsOp op;
        int type, index, points;
    };
    // setPoints leaves no entry, as it is a test's way of setting the balance. SpendPoints records
    // the amount spent, 12, and not the 18 left.
    const Expected expected[] = {
        {AdsOp::Init, 0, 0, 0},        {AdsOp::LoadPlugins, 0, 0, 0},
        {AdsOp::IsSupported, 1, 0, 0}, {AdsOp::Preload, 1, 2, 0},
        {AdsOp::Show, 1, 2, 0},        {AdsOp::Hide, 0, 1, 0},
        {AdsOp::QueryPoints, 0, 0, 0}, {AdsOp::SpendPoints, 0, 0, 12},
        {AdsOp::QueryPoints, 0, 0, 0},
    };
    auto calls = agent.calls();
    // Ends the test on a different count, because the loop uses the index into calls for expected
    // too.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, expected[i].op) << i;
        EXPECT_EQ(calls[i].type, expected[i].type) << i;
        EXPECT_EQ(calls[i].index, expected[i].index) << i;
        EXPECT_EQ(calls[i].points, expected[i].points) << i;
    }
}

TEST_F(AdsAgentTest, SupportsEveryTypeUntilATestNamesThem) {
    agent.loadAllPlugins();
    AdsPlugin& plugin = *agent.getAdsPlugin();
    EXPECT_TRUE(plugin.isAdTypeSupported(0));
    EXPECT_TRUE(plugin.isAdTypeSupported(7));
    // From now on the given set is the whole list: type 1, allowed until here, is refused.
    plugin.setSupportedTypes({0});
    EXPECT_TRUE(plugin.isAdTypeSupported(0));
    EXPECT_FALSE(plugin.isAdTypeSupported(1));
}

TEST_F(AdsAgentTest, ResultsReachTheListenerFromAnyThread) {
    agent.loadAllPlugins();
    AdsPlugin& plugin = *agent.getAdsPlugin();
    plugin.injectResult(1, "before any listener"); // nobody to tell: nothing happens
    CountingListener listener;
    plugin.setAdsListener(&listener);
    std::thread sdk([&] {
        for (int i = 0; i < 100; ++i) plugin.injectResult(i % 7, "msg");
    });
    // Runs alongside the other thread in no fixed order, so only the number of results is checked.
    plugin.injectResult(5, "engine thread");
    sdk.join();
    // 100 from the thread and one from here; the result sent before there was a listener is not
    // delivered late.
    EXPECT_EQ(listener.results, 101);
    plugin.setAdsListener(nullptr);
    plugin.injectResult(2, "after");
    EXPECT_EQ(listener.results, 101);
}

TEST_F(AdsAgentTest, SpendingKeepsThePointsWithinTheIntRange) {
    agent.loadAllPlugins();
    AdsPlugin& plugin = *agent.getAdsPlugin();
    struct Case {
        // 0 - INT_MIN is one more than INT_MAX and is held at INT_MAX, while -1 - INT_MIN is
        // exactly INT_MAX. At the other end, -2 - INT_MAX is one below INT_MIN. A negative amount
        // adds points.
        int points, spent, left;
    } cases[] = {{0, INT_MIN, INT_MAX},
                 {-1, INT_MIN, INT_MAX},
                 {INT_MIN + 5, 10, INT_MIN},
                 {INT_MIN, INT_MAX, INT_MIN},
                 {INT_MAX, -1, INT_MAX},
                 {-2, INT_MAX, INT_MIN},
                 {100, 30, 70},
                 {0, -INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        plugin.setPoints(c.points);
        plugin.spendPoints(c.spent);
        EXPECT_EQ(plugin.queryPoints(), c.left) << c.points << " - " << c.spent;
    }
}

// A listener that takes its time over each result.
struct SlowListener : AdsListener {
    std::atomic<int> inCall{0};
    std::atomic<int> work{0};
    void onAdsResult(int, const std::string&) override {
        // inCall is above zero for the whole length of a call, and the loop stretches the call so
        // that an unregistering is likely to fall inside one.
        ++inCall;
        for (int i = 0; i < 200; ++i) ++work;
        --inCall;
    }
};

// Once unregistering returns, no result is being delivered to the old listener and none will
// be: it may be deleted at once, while another thread goes on delivering.
TEST_F(AdsAgentTest, AnUnregisteredListenerHearsNothingMoreAndMayBeDeletedAtOnce) {
    agent.loadAllPlugins();
    AdsPlugin& plugin = *agent.getAdsPlugin();
    std::atomic<bool> stop{false};
    std::thread sdk([&] {
        while (!stop) plugin.injectResult(1, "result");
    });
    // The first listener waits for a result, so that the deliveries are under way.
    int caught = 0;
    for (int i = 0; i < 2000; ++i) {
        auto* listener = new SlowListener;
        plugin.setAdsListener(listener);
        while (i == 0 && listener->work == 0) {
        }
        // Has to wait for a delivery in progress on the other thread. If it returned early, that
        // call would go on using the listener deleted below.
        plugin.setAdsListener(nullptr);
        // Read before the delete, while the listener still exists.
        if (listener->inCall != 0) ++caught;
        delete listener;
    }
    // Must come before the join, as the thread loops until it sees the flag.
    stop = true;
    sdk.join();
    EXPECT_EQ(caught, 0);
}

// The listener may call back into the plug-in from its call, and unregister itself there.
TEST_F(AdsAgentTest, AListenerMayUnregisterItselfFromItsOwnCall) {
    agent.loadAllPlugins();
    AdsPlugin& plugin = *agent.getAdsPlugin();
    struct Leaving : AdsListener {
        AdsPlugin* plugin = nullptr;
        // A plain int is enough: the thread that adds to it is joined before this thread goes on.
        int results = 0;
        void onAdsResult(int, const std::string&) override {
            ++results;
            // Calls the plug-in from inside a delivery; a lock held there that the same thread
            // can't take again would hang the test.
            plugin->queryPoints();
            // Unregistering waits for deliveries on other threads but must not wait for the one it
            // is called from, which could never end.
            plugin->setAdsListener(nullptr);
        }
    } leaving;
    leaving.plugin = &plugin;
    plugin.setAdsListener(&leaving);
    std::thread sdk([&] { plugin.injectResult(3, "once"); });
    sdk.join();
    // Finds no listener any more, so the count stays at 1.
    plugin.injectResult(3, "twice");
    EXPECT_EQ(leaving.results, 1);
}

} // namespace
} // namespace engine
