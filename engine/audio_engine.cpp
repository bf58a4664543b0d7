// The recording audio engine.
#include "engine/audio_engine.h"

#include <algorithm>

namespace engine {

namespace {

// Brings a volume into 0 to 1: 1.5 gives 1 and -0.2 gives 0. NaN fails the comparison and gives 0
// too.
float clampVolume(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine audio;
    return &audio;
}

// Stamps the call with its time and logs it, then hands back the logged entry so that the caller
// can fill in the fields its operation uses; the others keep their defaults.
AudioCall& AudioEngine::record(AudioOp op, const std::string& path) {
    AudioCall call;
    call.op = op;
    call.path = path;
    call.time = recordTime();
    return calls_.push(std::move(call));
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record(AudioOp::PlayMusic, path).loop = loop;
    music_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // Logged before music_ may be cleared, so the entry names the music being stopped. Without
    // releaseData the name stays, and currentMusic() goes on answering it.
    record(AudioOp::StopMusic, music_).release = releaseData;
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) music_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    record(AudioOp::PauseMusic, music_);
    // Only started music can become paused, so musicPaused_ implies musicPlaying_; the call is
    // logged either way.
    if (musicPlaying_) musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    record(AudioOp::ResumeMusic, music_);
    musicPaused_ = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    record(AudioOp::MusicVolume).volume = volume;
    musicVolume_ = clampVolume(volume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    AudioCall& call = record(AudioOp::PlayEffect, path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.effectId = nextEffectId_++;
    return call.effectId;
}

void AudioEngine::preloadEffect(const std::string& path) {
    record(AudioOp::PreloadEffect, path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    record(AudioOp::UnloadEffect, path);
}

void AudioEngine::pauseAllEffects() {
    record(AudioOp::PauseAllEffects);
}

void AudioEngine::resumeAllEffects() {
    record(AudioOp::ResumeAllEffects);
}

void AudioEngine::setEffectsVolume(float volume) {
    record(AudioOp::EffectsVolume).volume = volume;
    effectsVolume_ = clampVolume(volume);
}

// Filters the log, so effects it no longer holds, by its limit or after clearCalls(), are missing
// here. An effect played twice is listed twice.
std::vector<std::string> AudioEngine::playedEffects() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : calls_) {
        if (call.op == AudioOp::PlayEffect) paths.push_back(call.path);
    }
    return paths;
}

void AudioEngine::reset() {
    *this = AudioEngine();
}

} // namespace engine
