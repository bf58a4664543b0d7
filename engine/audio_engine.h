// The audio engine: background music and sound effects. It plays nothing and records every call.
#pragma once

#include <string>
#include <vector>

#include "engine/record_log.h"
#include "engine/record_time.h"

namespace engine {

enum class AudioOp {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    MusicVolume,
    PlayEffect,
    PreloadEffect,
    UnloadEffect,
    PauseAllEffects,
    ResumeAllEffects,
    EffectsVolume,
};

struct AudioCall {
    AudioOp op = AudioOp::PlayEffect;
    std::string path;     // music or effect file, as given
    bool loop = false;    // play music, play effect
    bool release = false; // stop music: its data released
    float pitch = 1.0f;   // play effect
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;   // the two volume calls, as given
    unsigned effectId = 0; // play effect: the id it answered
    RecordTime time;
};

// Engine thread only. Volumes are kept within 0 to 1; the record holds the value as given.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Music that was started and neither stopped, paused nor ended (a piece without loop plays
    // on for ever here: nothing is heard, so nothing ends).
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return music_; }

    // Answers a new effect id, 1 upward.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The calls so far, in order: the latest RecordLog::kKept of them.
    const RecordLog<AudioCall>& calls() const { return calls_; }
    // Paths of the effects played so far, in order (a shorthand for tests).
    std::vector<std::string> playedEffects() const;
    void clearCalls() { calls_.clear(); }
    // Back to the state at start: no music, volumes 1, no calls, ids from 1.
    void reset();

private:
    AudioEngine() = default;
    AudioCall& record(AudioOp op, const std::string& path = "");

    RecordLog<AudioCall> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
