// Records carry the due time of the step that caused them, to the tick, not the frame's end,
// and keep only the latest calls of a long run.
#include "engine/actions.h"
#include "engine/ads_agent.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RecordTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        director.reset();
        AudioEngine::getInstance()->reset();
        Device::clearVibrations();
        AdsAgent::getInstance()->reset();
        scene = Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override { director.reset(); }

    // Runs fn on the scene after `seconds`.
    void after(float seconds, std::function<void()> fn) {
        scene->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(fn)));
    }

    Director& director = *Director::getInstance();
    RefPtr<Scene> scene;
};

TEST_F(RecordTimeTest, AudioCallsCarryTheDueTimeOfTheirStep) {
    AudioEngine& audio = *AudioEngine::getInstance();
    // 0.048 s and 0.7 s fall inside frames of 1/60 s; 0.5 s on a frame's end.
    after(0.048f, [&] { audio.playEffect("sound/hit.ogg"); });
    after(0.5f, [&] { audio.playBackgroundMusic("sound/bgm3.ogg", true); });
    after(0.7f, [&] { audio.stopBackgroundMusic(false); });
    director.runFor(1.0);
    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].time.ticks, 28800);
    EXPECT_EQ(calls[1].time.ticks, 300000);
    EXPECT_EQ(calls[2].time.ticks, 420000);
    EXPECT_DOUBLE_EQ(calls[0].time.seconds, 0.048);
}

TEST_F(RecordTimeTest, ACallOutsideAnyStepCarriesTheCurrentEngineTime) {
    director.runFor(0.25);
    AudioEngine::getInstance()->pauseAllEffects();
    EXPECT_EQ(AudioEngine::getInstance()->calls().at(0).time.ticks, 150000);
}

TEST_F(RecordTimeTest, VibrationsAndAdsCallsCarryTheirTimesToo) {
    AdsAgent& agent = *AdsAgent::getInstance();
    agent.loadAllPlugins();
    after(0.37f, [] { Device::vibrate(2.0f); });
    after(0.08f, [&] { agent.getAdsPlugin()->showAds(0, 1); });
    director.runFor(0.5);
    ASSERT_EQ(Device::vibrations().size(), 1u);
    EXPECT_EQ(Device::vibrations()[0].seconds, 2.0f);
    EXPECT_EQ(Device::vibrations()[0].time.ticks, 222000);
    auto calls = agent.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, AdsOp::LoadPlugins);
    EXPECT_EQ(calls[0].time.ticks, 0);
    EXPECT_EQ(calls[1].op, AdsOp::Show);
    EXPECT_EQ(calls[1].time.ticks, 48000);
}

// A long run keeps each record bounded: the latest calls stay, the oldest are dropped and
// counted.
TEST_F(RecordTimeTest, EachRecordKeepsTheLatestCallsAndCountsTheOnesDropped) {
    constexpr std::size_t kept = RecordLog<AudioCall>::kKept;
    AudioEngine& audio = *AudioEngine::getInstance();
    AdsAgent& agent = *AdsAgent::getInstance();
    agent.loadAllPlugins();
    for (std::size_t i = 0; i < kept + 9; ++i) {
        audio.setEffectsVolume(static_cast<float>(i));
        Device::vibrate(static_cast<float>(i));
        agent.getAdsPlugin()->showAds(0, static_cast<int>(i));
    }
    ASSERT_EQ(audio.calls().size(), kept);
    EXPECT_EQ(audio.calls().dropped(), 9u);
    EXPECT_EQ(audio.calls().front().volume, 9.0f);
    EXPECT_EQ(audio.calls().back().volume, static_cast<float>(kept + 8));
    ASSERT_EQ(Device::vibrations().size(), kept);
    EXPECT_EQ(Device::vibrations().dropped(), 9u);
    EXPECT_EQ(Device::vibrations().front().seconds, 9.0f);
    auto calls = agent.calls();
    ASSERT_EQ(calls.size(), kept);
    EXPECT_EQ(agent.droppedCalls(), 10u); // and the loading of the plug-ins
    EXPECT_EQ(calls.front().index, 9);
    EXPECT_EQ(calls.back().index, static_cast<int>(kept + 8));

    audio.clearCalls();
    Device::clearVibrations();
    agent.clearCalls();
    EXPECT_EQ(audio.calls().dropped(), 0u);
    EXPECT_EQ(Device::vibrations().dropped(), 0u);
    EXPECT_EQ(agent.droppedCalls(), 0u);
}

} // namespace
} // namespace engine
