// Sounds and music: the numbered catalogue, screams, timed effects and background music.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "rules/help.h"

#include <iterator>

namespace {

#include "present/sound_tables.inc"

// Turns sound and music numbers into file paths and plays them. Timed effects become delayed
// actions on a node: the running scene for the general calls, the given layer for the battle
// calls, whose actions also carry the battle step tag. Both kinds share the same two schedulers
// and differ only in node and tag. Music skips this path and goes straight to the audio engine.
constexpr int kSoundCount = static_cast<int>(std::size(kSoundNames));
constexpr int kFallbackScream = 29;
constexpr int kNoFactionMusic = 1;
constexpr int kNoTag = -1;

// Both ends of a run count as inside it, and the first run that holds the number wins. A number in
// no run gets the fallback scream.
template <std::size_t N> int screamOf(const ScreamRun (&runs)[N], int num) {
    for (const ScreamRun& run : runs) {
        if (num >= run.first && num <= run.last) return run.sound;
    }
    return kFallbackScream;
}

// N comes from the array itself, so a list can grow or shrink without a change here.
template <std::size_t N> int pickMusic(const int (&list)[N]) {
    return list[Help::getRand(0, static_cast<int>(N) - 1)];
}

// Plays the effect after the delay, waiting on the node (with the tag, unless it is none).
void playLaterOn(engine::Node* node, const std::string& path, float delay, int tag) {
    // The path is copied into the step, which runs after the caller's string may be gone.
    auto wait =
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([path] { kit::playEffectNow(path); }));
    if (tag != kNoTag) wait->setTag(tag);
    node->runAction(std::move(wait));
}

// count times from the delay, the interval apart; nothing without a node to wait on.
void playTimes(engine::Node* node, int tag, int id, float delay, int count, float interval) {
    if (!node) return;
    const std::string path = GameEffect::getSound(id);
    float at = delay;
    // All the waits start at once, each with its own total: delay 0.5, count 3 and interval 0.2
    // play at 0.5, 0.7 and 0.9 s. A count of 0 or less plays nothing.
    for (int k = 0; k < count; ++k) {
        playLaterOn(node, path, at, tag);
        at += interval;
    }
}

void playInTurn(engine::Node* node, int tag, const std::vector<std::pair<int, float>>& sounds,
                float start) {
    if (!node) return;
    float at = start;
    for (const auto& [id, gap] : sounds) {
        at += gap;
        playLaterOn(node, GameEffect::getSound(id), at, tag);
    }
}

// Sounds wait on the running scene, so that they play even when the caller is gone. Without a
// running scene nothing can wait, and nothing plays.
engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

} // namespace

// Ids count from 1, so id 1 reads entry 0 of the table. An id outside the table still gives a
// playable path.
std::string GameEffect::getSound(int id) {
    if (id < 1 || id > kSoundCount) return "sound/ban.ogg";
    return std::string("sound/") + kSoundNames[id - 1] + ".ogg";
}

// Kind 0 reads the commander table and any other value the troop table, so a unit's rank can be
// passed as the kind.
int GameEffect::getScream(int num, int kind) {
    return kind != 0 ? screamOf(kTroopScreams, num) : screamOf(kCommanderScreams, num);
}

void GameEffect::playSound(int id, float delay, int count, float interval) {
    playTimes(runningScene(), kNoTag, id, delay, count, interval);
}

void GameEffect::playSoundSequence(const std::vector<std::pair<int, float>>& sounds, float start) {
    playInTurn(runningScene(), kNoTag, sounds, start);
}

// These waits belong to the layer and not to the scene, and a null layer plays nothing.
void kit::playBattleSound(engine::Node* layer, int id, float delay, int count, float interval) {
    playTimes(layer, GameEffect::kBattleStepTag, id, delay, count, interval);
}

void kit::playBattleSoundSequence(engine::Node* layer,
                                  const std::vector<std::pair<int, float>>& sounds, float start) {
    playInTurn(layer, GameEffect::kBattleStepTag, sounds, start);
}

void GameEffect::preloadSound(int id, bool unload) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (unload) {
        audio->unloadEffect(getSound(id));
    } else {
        audio->preloadEffect(getSound(id));
    }
}

void GameEffect::preloadBGM(int) {}

std::string GameEffect::getBGM(int id) {
    // Any number outside the range becomes the last track.
    if (id < kFirstBGM || id > kLastBGM) id = kLastBGM;
    return "sound/bgm" + Help::intToString(id) + ".ogg";
}

void GameEffect::playBGM(int id, bool release, bool loop) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic(release);
    audio->playBackgroundMusic(getBGM(id), loop);
}

// Answers a track number, not a path. Factions 0 to 3 draw from their own list, so two calls for
// one faction can differ.
int GameEffect::getFactionMusic(int faction) {
    switch (faction) {
    case 0:
        return pickMusic(kFaction0Music);
    case 1:
        return pickMusic(kFaction1Music);
    case 2:
        return pickMusic(kFaction2Music);
    case 3:
        return pickMusic(kFaction3Music);
    default:
        return kNoFactionMusic;
    }
}
