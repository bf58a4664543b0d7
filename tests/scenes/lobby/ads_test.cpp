// The ads wrapper: one instance, calls only for supported types of a present plug-in, and the
// SDK's results on the status line through the engine's thread.
#include "support/played_test.h"

#include "engine/texture_cache.h"

#include <thread>

using namespace support;

namespace {

class AdsWrapper : public PlayedTest {
protected:
    // Each case boots the scene itself, some after a look at the ads before it.
    void SetUp() override {}
    // Keeps call order and leaves out whatever other operations the driver records, so a case can
    // compare the whole list exactly.
    std::vector<engine::AdsOp> adOps() const {
        std::vector<engine::AdsOp> ops;
        for (const engine::AdsCall& call : driver.adsCalls())
            if (call.op == engine::AdsOp::Show || call.op == engine::AdsOp::Hide ||
                call.op == engine::AdsOp::Preload)
                ops.push_back(call.op);
        return ops;
    }
};

TEST_F(AdsWrapper, TheSceneMakesTheOneInstanceAndShowsTheStartAd) {
    // Has to come before boot() and before the first getInstance(), or it could not show that the
    // scene makes the instance.
    EXPECT_EQ(Ads::peekInstance(), nullptr);
    boot();
    Ads* ads = Ads::peekInstance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Ads::getInstance(), ads);
    EXPECT_EQ(ads->adsLayer, layer());
    std::vector<std::pair<int, int>> shown;
    for (const engine::AdsCall& call : driver.adsCalls())
        if (call.op == engine::AdsOp::Preload || call.op == engine::AdsOp::Show)
            shown.push_back({call.type, call.index});
    // A pair holds type and index but not the operation, so one preload and one show of ad 1 of
    // type 1 give two equal entries.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
}

TEST_F(AdsWrapper, UnsupportedTypesAreNeitherShownHiddenNorPreloaded) {
    Ads* ads = Ads::getInstance();
    ads->adsPlugin->setSupportedTypes({0});
    // Cleared after the wrapper exists, so only the calls below are counted.
    engine::AdsAgent::getInstance()->clearCalls();
    ads->showAds(1, 1);
    ads->hideAds(1, 1);
    ads->preloadAds(1, 1);
    EXPECT_TRUE(adOps().empty());
    ads->showAds(0, 1);
    ads->hideAds(0, 1);
    ads->preloadAds(0, 1);
    // The same three calls with the supported type 0 get through in order, so the empty list above
    // is due to the type check and not to an idle plug-in.
    EXPECT_EQ(adOps(), (std::vector<engine::AdsOp>{engine::AdsOp::Show, engine::AdsOp::Hide,
                                                   engine::AdsOp::Preload}));
    ads->adsPlugin->setPoints(12);
    EXPECT_EQ(ads->queryPoints(), 12);
}

TEST_F(AdsWrapper, WithoutAPluginEveryCallDoesNothing) {
    engine::AdsAgent::getInstance()->reset();
    engine::AdsAgent::getInstance()->setAdsPluginPresent(false);
    // The agent has to finish loading without a plug-in before getInstance() first makes the
    // wrapper, which then holds a null adsPlugin.
    engine::AdsAgent::getInstance()->loadAllPlugins();
    Ads* ads = Ads::getInstance();
    EXPECT_EQ(ads->adsPlugin, nullptr);
    ads->showAds(1, 1);
    ads->hideAds(0, 1);
    ads->preloadAds(0, 1);
    ads->spendPoints(3);
    EXPECT_EQ(ads->queryPoints(), 0);
    // With no plug-in to inject a result, the callback is called directly; the step then lets
    // anything it handed over run.
    ads->onAdsResult(1, "");
    driver.step();
    EXPECT_TRUE(adOps().empty());
    boot();
    EXPECT_EQ(status(), "Unconnected");
}

TEST_F(AdsWrapper, ResultsReachTheStatusLineFromAnyThread) {
    boot();
    struct Case {
        int code;
        const char* shown;
    };
    // The rows build on each other: a code that leaves the line alone expects the text of the row
    // above, so moving a row can break the next.
    const Case cases[] = {{0, "kAdsReceived"},  {1, "kAdsShown"},     {2, "kAdsDismissed"},
                          {3, "kAdsDismissed"}, {4, "kAdsDismissed"}, {5, "kNetworkError"},
                          {6, "kUnknownError"}, {7, "kUnknownError"}, {-1, "kUnknownError"}};
    // A code without a text of its own leaves the last one shown.
    for (const Case& c : cases) {
        const std::string before = status();
        std::thread sdk([&] { Ads::getInstance()->adsPlugin->injectResult(c.code, "msg"); });
        // Joined before the status is read, so the result has been handed over and the captured
        // row is still alive.
        sdk.join();
        // The SDK's thread only hands the text over; the engine's next frame shows it.
        EXPECT_EQ(status(), before) << c.code;
        driver.step();
        EXPECT_EQ(status(), c.shown) << c.code;
    }
}

TEST_F(AdsWrapper, ResultsBeforeTheLobbyExistsShowNothing) {
    // Set before the boot, so that the loads stay pending and the lobby is not yet built when the
    // results come.
    engine::TextureCache::getInstance()->setHoldLoads(true);
    boot(false);
    Ads::getInstance()->adsPlugin->injectResult(0, "");
    Ads::getInstance()->adsPlugin->injectResult(1, "");
    driver.step();
    engine::TextureCache::getInstance()->setHoldLoads(false);
    driver.runFor(0.2);
    EXPECT_EQ(status(), "Unconnected");
    // A code that showed nothing earlier now shows its text, so the early results were dropped and
    // the path itself works.
    Ads::getInstance()->adsPlugin->injectResult(1, "");
    driver.step();
    EXPECT_EQ(status(), "kAdsShown");
}

TEST_F(AdsWrapper, PurgeUnregistersSoLaterResultsGoNowhere) {
    boot();
    // Fetched before purge(), since asking getInstance() afterwards could make and register a
    // wrapper again.
    engine::AdsPlugin* plugin = Ads::getInstance()->adsPlugin;
    Ads::purge();
    plugin->injectResult(1, "");
    driver.step();
    EXPECT_EQ(status(), "Unconnected");
}

} // namespace
