// Sounds and music: the catalogue, screams, timed effects and background music.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "engine/audio_engine.h"
#include "engine/file_utils.h"

#include <set>

using engine::AudioOp;

using Sounds = PresentTest;

// Ids 1 and 66 are the outermost ones with files of their own here; 0, 67 and negative ids fall
// back to the refusal sound.
TEST_F(Sounds, SoundIdsNameTheirFiles) {
    const struct {
        int id;
        const char* file;
    } cases[] = {
        {1, "sound/blow.ogg"},          {4, "sound/explosion.ogg"},
        {19, "sound/scream_beast.ogg"}, {31, "sound/scream_woman.ogg"},
        {45, "sound/tinkle12.ogg"},     {57, "sound/ice_blust.ogg"},
        {65, "sound/turnPage.ogg"},     {66, "sound/armageddon.ogg"},
        {0, "sound/ban.ogg"},           {67, "sound/ban.ogg"},
        {-4, "sound/ban.ogg"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameEffect::getSound(c.id), c.file) << c.id;
    // Every id names a file of the asset pack.
    for (int id = 0; id <= 67; ++id) {
        // The range runs one past both ends, so the fallback file is checked as well.
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(GameEffect::getSound(id))) << id;
    }
}

// Ties each named constant to a file and not to a number, so the catalogue can be renumbered as
// long as the constants follow.
TEST_F(Sounds, TheSoundsPlayedByNameAreTheirCatalogueFiles) {
    const struct {
        int id;
        const char* file;
    } named[] = {
        {GameEffect::kRefusedSound, "sound/ban.ogg"},
        {GameEffect::kUnitDeathSound, "sound/explosion.ogg"},
        {GameEffect::kSummonSound, "sound/gather.ogg"},
        {GameEffect::kHitSound, "sound/hit6.ogg"},
        {GameEffect::kSuperBlowSound, "sound/hit9.ogg"},
        {GameEffect::kCommandSound, "sound/tinkle.ogg"},
        {GameEffect::kCancelSound, "sound/tinkle2.ogg"},
        {GameEffect::kChooseSound, "sound/tinkle3.ogg"},
        {GameEffect::kConfirmSound, "sound/tinkle5.ogg"},
        {GameEffect::kPanelSound, "sound/tinkle6.ogg"},
        {GameEffect::kHealSound, "sound/force_heal.ogg"},
        {GameEffect::kTeleportArrivalSound, "sound/dispel.ogg"},
        {GameEffect::kDiveSound, "sound/dive.ogg"},
        {GameEffect::kLevelUpSound, "sound/level_up.ogg"},
        {GameEffect::kGoldSound, "sound/sell.ogg"},
    };
    for (const auto& n : named) EXPECT_EQ(GameEffect::getSound(n.id), n.file) << n.id;
}

// The second argument picks the table: 0 means commander, anything else troop. Sound 29 is also
// the answer for a number outside the chosen table. Troop 59 still gets 19 while 60 gets 29,
// commander 214 gets 19 while 215 gets 29, and 201 has its scream 22 only as a commander.
TEST_F(Sounds, ScreamsComeFromTheTroopOrTheCommanderTable) {
    const struct {
        int num, kind, sound;
    } cases[] = {
        {30, 1, 19},
        {30, 0, 29},
        {201, 0, 22},
        {0, 1, 24},
        {59, 1, 19},
        {60, 1, 29},
        {100, 0, 29},
        {214, 0, 19},
        {215, 0, 29},
        {99, 0, 29},
        {-1, 1, 29},
        {12, 1, 31},
        {133, 0, 21},
        {150, 0, 25},
        // Any nonzero rank is a troop.
        {30, 2, 19},
        {30, -1, 19},
        {201, 2, 29},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameEffect::getScream(c.num, c.kind), c.sound) << c.num << " " << c.kind;
    }
}

TEST_F(Sounds, PlaySoundRepeatsAtItsInterval) {
    // Moves the clock off zero first, which shows that the delay counts from the call and not from
    // the start of the test.
    driver.runFor(0.25);
    // Sound 7 after 0.5 s, three times, 0.2 s apart: 0.25 + 0.5 = 0.75, then 0.95 and 1.15.
    GameEffect::playSound(7, 0.5f, 3, 0.2f);
    driver.runFor(2);
    EXPECT_EQ(effectTicks("sound/hit.ogg"),
              (std::vector<engine::Ticks>{ticks(0.75), ticks(0.95), ticks(1.15)}));
    for (const engine::AudioCall& call : driver.audioCalls()) {
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.pitch, 1);
        EXPECT_FLOAT_EQ(call.pan, 0);
        EXPECT_FLOAT_EQ(call.gain, 1);
    }
}

// With no delay the sound plays at tick 0. A count of zero or less plays nothing, so sound 7 is
// missing from the list, and the unknown id 99 still plays the fallback.
TEST_F(Sounds, PlaySoundAtOnceAndNotAtAll) {
    GameEffect::playSound(36, 0, 1, 0.1f);
    GameEffect::playSound(7, 0, 0, 0.1f);
    GameEffect::playSound(7, 0, -2, 0.1f);
    GameEffect::playSound(99, 0, 1, 0.1f);
    driver.runFor(1);
    EXPECT_EQ(driver.playedEffects(),
              (std::vector<std::string>{"sound/tinkle3.ogg", "sound/ban.ogg"}));
    EXPECT_EQ(effectTicks("sound/tinkle3.ogg"), std::vector<engine::Ticks>{0});
}

TEST_F(Sounds, SoundsOutliveTheNodeThatAskedForThem) {
    GameEffect::playSound(7, 0.5f, 2, 0.1f);
    // Removed before the first sound is due at 0.5 s, so both plays happen without the layer.
    scene->removeChild(layer);
    driver.runFor(1);
    EXPECT_EQ(effectTicks("sound/hit.ogg").size(), 2u);
}

// Each gap comes before its own sound and adds to the start delay: 0.2 + 0.1 = 0.3 for the first,
// 0.3 + 0.3 = 0.6 for the second. An empty sequence is accepted.
TEST_F(Sounds, SoundSequencesAddUpTheirGaps) {
    GameEffect::playSoundSequence({{34, 0.1f}, {7, 0.3f}}, 0.2f);
    GameEffect::playSoundSequence({}, 0.2f);
    driver.runFor(1);
    EXPECT_EQ(effectTicks("sound/tinkle.ogg"), std::vector<engine::Ticks>{ticks(0.3)});
    EXPECT_EQ(effectTicks("sound/hit.ogg"), std::vector<engine::Ticks>{ticks(0.6)});
}

// The flag turns preloading into unloading. Three requests leave two audio calls, because
// preloading music makes none.
TEST_F(Sounds, PreloadingAsksTheAudioEngine) {
    GameEffect::preloadSound(6, false);
    GameEffect::preloadSound(6, true);
    GameEffect::preloadBGM(3);
    const auto& calls = driver.audioCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, AudioOp::PreloadEffect);
    EXPECT_EQ(calls[1].op, AudioOp::UnloadEffect);
    EXPECT_EQ(calls[1].path, "sound/heal.ogg");
}

// Ids outside 1 to 30 fall back to track 30, as 0 and 31 show.
TEST_F(Sounds, MusicIdsNameTheirFiles) {
    EXPECT_EQ(GameEffect::getBGM(1), "sound/bgm1.ogg");
    EXPECT_EQ(GameEffect::getBGM(27), "sound/bgm27.ogg");
    EXPECT_EQ(GameEffect::getBGM(30), "sound/bgm30.ogg");
    EXPECT_EQ(GameEffect::getBGM(0), "sound/bgm30.ogg");
    EXPECT_EQ(GameEffect::getBGM(31), "sound/bgm30.ogg");
    // The tracks the scenes play by name.
    EXPECT_EQ(GameEffect::getBGM(GameEffect::kEditorBGM), "sound/bgm18.ogg");
    EXPECT_EQ(GameEffect::getBGM(GameEffect::kVictoryBGM), "sound/bgm27.ogg");
    EXPECT_EQ(GameEffect::getBGM(GameEffect::kDefeatBGM), "sound/bgm28.ogg");
}

// Each playBGM makes two calls, a stop and then a play, so the second request owns calls 2 and 3.
// Its second argument arrives as the stop's release flag and its third as the play's loop flag.
TEST_F(Sounds, PlayBgmStopsTheOldMusicFirst) {
    GameEffect::playBGM(3, false, true);
    GameEffect::playBGM(28, true, false);
    const auto& calls = driver.audioCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].op, AudioOp::StopMusic);
    EXPECT_TRUE(calls[2].release);
    EXPECT_EQ(calls[3].op, AudioOp::PlayMusic);
    EXPECT_EQ(calls[3].path, "sound/bgm28.ogg");
    EXPECT_FALSE(calls[3].loop);
    EXPECT_TRUE(calls[1].loop);
}

// Comparing sets checks both directions: no track from outside the faction's list, and none of the
// list left out. The 200 draws give every one of the five or six tracks ample chance to turn up;
// far fewer could make the test fail by luck.
TEST_F(Sounds, FactionMusicPicksFromTheFactionsList) {
    const std::set<int> lists[] = {
        {3, 5, 7, 9, 23, 25}, {4, 15, 17, 19, 20, 22}, {8, 6, 26, 16, 24}, {10, 11, 12, 21, 13}};
    for (int faction = 0; faction < 4; ++faction) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(GameEffect::getFactionMusic(faction));
        EXPECT_EQ(seen, lists[faction]) << faction;
    }
    // A faction outside 0 to 3 gets track 1, which is in none of the four lists.
    EXPECT_EQ(GameEffect::getFactionMusic(7), 1);
    EXPECT_EQ(GameEffect::getFactionMusic(-1), 1);
}
