// The recording audio engine: every call in order with its arguments, and the music's state.
#include "engine/audio_engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives the shared audio engine and reads back its record of calls along with the state it
// reports for music and volume. Calls that change nothing audible, such as pausing silence, are
// still expected in the record. The tests therefore check two things side by side: what was asked
// for and what state resulted.
class AudioEngineTest : public ::testing::Test {
protected:
    // The engine is a single shared instance, so this reset is what lets a test count on a first
    // id of 1, an empty record and both volumes at 1.
    void SetUp() override { audio.reset(); }
    AudioEngine& audio = *AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, RecordsEffectsWithPitchPanAndGainAndAnswersFreshIds) {
    EXPECT_EQ(audio.playEffect("sound/hit.ogg"), 1u);
    EXPECT_EQ(audio.playEffect("sound/ban.ogg", true, 0.5f, -1.0f, 0.25f), 2u);
    audio.preloadEffect("sound/dive.ogg");
    audio.unloadEffect("sound/dive.ogg");
    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, AudioOp::PlayEffect);
    // The first call gave just a path, so these four checks fix the defaults: no loop, pitch 1,
    // pan 0, gain 1.
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[0].pitch, 1.0f);
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].gain, 1.0f);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 0.5f);
    EXPECT_EQ(calls[1].pan, -1.0f);
    EXPECT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[1].effectId, 2u);
    EXPECT_EQ(calls[2].op, AudioOp::PreloadEffect);
    EXPECT_EQ(calls[3].op, AudioOp::UnloadEffect);
    EXPECT_EQ(calls[3].path, "sound/dive.ogg");
    // Preloading and unloading are in the record but don't count as played, so dive.ogg is absent.
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/hit.ogg", "sound/ban.ogg"}));
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/bgm3.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "sound/bgm3.ogg"); // still loaded
    audio.playBackgroundMusic("sound/bgm27.ogg", false);
    audio.stopBackgroundMusic(true);
    // Stopping with release forgets the track, unlike the stop above.
    EXPECT_EQ(audio.currentMusic(), "");

    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, AudioOp::PlayMusic);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].op, AudioOp::PauseMusic);
    EXPECT_EQ(calls[2].op, AudioOp::ResumeMusic);
    EXPECT_EQ(calls[3].op, AudioOp::StopMusic);
    EXPECT_FALSE(calls[3].release);
    EXPECT_FALSE(calls[4].loop);
    EXPECT_EQ(calls[5].op, AudioOp::StopMusic);
    EXPECT_TRUE(calls[5].release);
    // The record still names the track that was released, though currentMusic() is already empty.
    EXPECT_EQ(calls[5].path, "sound/bgm27.ogg");
}

// Playing doesn't depend on the file being there: an id is handed out and the music counts as
// playing.
TEST_F(AudioEngineTest, AMissingFileIsPlayedAndRecordedLikeAnyOther) {
    EXPECT_EQ(audio.playEffect("sound/no-such-sound.ogg"), 1u);
    audio.playBackgroundMusic("sound/bgm99.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.calls().size(), 2u);
}

TEST_F(AudioEngineTest, PausingMusicThatIsNotPlayingLeavesItStopped) {
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    // The resume finds no paused music to continue, so nothing starts, yet both calls are
    // recorded.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.calls().size(), 2u);
}

TEST_F(AudioEngineTest, VolumesStayWithinZeroAndOneWhileTheRecordKeepsTheValueGiven) {
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setBackgroundMusicVolume(0.0f);
    audio.setEffectsVolume(0.37f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.37f);
    // 1.5 is held to 1 and -2 to 0 in the state the getters report.
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-2.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.calls().back().op, AudioOp::EffectsVolume);
    // The raw argument, before clamping, is what the record keeps.
    EXPECT_EQ(audio.calls().back().volume, -2.0f);
}

} // namespace
} // namespace engine
