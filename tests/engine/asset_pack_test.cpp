// The asset pack as the game reads it: every frame it names in the eight sheets, frame
// animations with their numbered frames, nine-slice frames that hold their cap insets, pictures
// whose headers give their size, fonts, sounds and music, and maps with their previews.
#include "engine/bitmap_font.h"
#include "engine/file_utils.h"
#include "engine/picture_size.h"
#include "engine/plist.h"
#include "engine/sprite_frame_cache.h"
#include "engine/tile_map.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the asset folder against the names, counts and sizes written out in the tables below.
// SetUp points the file utilities at that folder and empties the shared frame cache, so a test
// that looks up frames has to load its sheets or animations first. Frames are then looked up by
// name in the cache, while picture sizes come straight from the picture files. The sheet names
// carry no extension because the tests add .plist for the frame list and .png for the picture.
const char* const kSheets[] = {"map_units", "background", "icons",   "battle_units",
                               "role",      "skill",      "terrain", "item"};

// Frame names the game asks the sheets for, as it spells them.
// clang-format off
const char* const kNamedFrames[] = {
    "bg.png", "star.png", "cursor.png", "cursor_cast.png", "cursor_fight.png", "cursor_shoot.png",
    "frame.png", "frame4.png", "frame11.png", "board9335blue.png", "tab.png", "tab2.png",
    "fail.png", "clear.png", "arrow.png", "arrow3.png", "add.png", "minus.png", "on.png", "off.png",
    "return.png", "hint.png", "setting.png", "turn.png", "fight.png", "cast.png", "yes2.png",
    "no2.png", "order.png", "save.png", "sell.png", "trade.png", "gold.png",
    "music.png", "sound.png", "scale.png", "ch.png", "showBattle.png", "dialog.png", "vibrate.png",
    "sliderTrack2.png", "sliderThumb.png", "slider_bar_active_9patch.png",
    "check_box_normal.png", "check_box_normal_press.png", "check_box_active.png",
    "check_box_normal_disable.png", "check_box_active_disable.png",
    "HR.png", "FR.png", "CR.png", "LR.png", "WR.png",
    "infantry.png", "pike.png", "horse.png", "bow.png", "airforce.png", "navy.png", "taoist.png",
    "holy.png", "demi_god.png", "monster.png", "ghost.png", "evil.png", "undead.png",
    "evil_god.png", "dragon.png",
    "hollow.png", "hollow2.png", "hollow3.png", "hollow4.png", "hollow5.png", "hollow6.png",
    "hollow7.png", "T1.png", "Bless3.png", "Beatitude8.png", "om1.gif", "Cmd1442.gif",
};

// The name is both the plist's base name and the start of its frame names. Numbering begins at 1,
// so the count is also the last number: levelUp with 6 needs levelUp1.png to levelUp6.png.
struct Animation { const char* name; int frames; };
const Animation kAnimations[] = {
    {"levelUp", 6},       {"shine", 16},       {"Explosion", 7},    {"spiral", 6},
    {"HealMP", 11},       {"Heal", 14},        {"Cure", 6},         {"ForceHeal", 9},
    {"ForceHeal2", 9},    {"Bless", 11},       {"Beatitude", 8},    {"flash", 5},
    {"fist", 6},          {"block", 9},        {"StoneSkin", 15},   {"Teleport", 6},
    {"Dispel", 18},       {"Terror", 22},      {"Blind", 14},       {"HolyLight", 5},
    {"Exorcism", 17},     {"Inferno", 16},     {"FireRain", 18},    {"Thunder", 5},
    {"IceBlast", 9},      {"Blizzard", 23},    {"Tornado", 13},     {"Storm", 20},
    {"hit1", 6},          {"SpectralClaw", 15}, {"splatter", 8},    {"Temblor", 15},
    {"Meteor", 15},       {"BlackHole", 8},    {"Armageddon1", 19}, {"Armageddon2", 12},
    {"ThunderStorm", 16}, {"Restraint", 1},    {"Sleep", 1},        {"Mute", 1},
    {"Seduce", 1},
};

// left and top are the insets before the stretching middle, and width and height are the size of
// that middle. The insets on the far sides are taken to be equal, so they aren't stored.
struct NineSlice { const char* frame; float left, top, width, height; };
const NineSlice kNineSlices[] = {
    {"frame4.png", 13, 13, 2, 2},  {"frame11.png", 23, 23, 2, 2}, {"frame.png", 60, 60, 2, 2},
    {"tab.png", 16, 23, 2, 2},     {"tab2.png", 16, 23, 2, 2},    {"board9335blue.png", 46, 17, 1, 1},
    {"slider_bar_active_9patch.png", 0, 0, 0, 0},
};
// clang-format on

std::string twoDigits(int n) {
    // Two digits at least, padded with a zero: 3 becomes "03" and 25 stays "25". The sheet's unit
    // names are spelled that way, so a plain to_string would miss columns 1 to 9.
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

class AssetPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before anything loads, since the tests give paths relative to it.
        FileUtils::getInstance()->setAssetRoot(VARNHOLD_ASSET_DIR);
        // The cache outlives a single test. Without this, frames left by an earlier test could
        // satisfy a lookup that should fail.
        cache.clear();
    }
    void loadSheets() {
        // The sheets all go into one cache, so later lookups need not know which sheet holds a
        // frame.
        for (const char* sheet : kSheets)
            cache.addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
    SpriteFrameCache& cache = *SpriteFrameCache::getInstance();
};

// Sheets are added one after another without clearing, so a name that occurs in two of them meets
// its namesake here.
TEST_F(AssetPackTest, EverySheetLoadsAndItsFramesLieInsideItsPicture) {
    for (const char* sheet : kSheets) {
        std::string plist = std::string(sheet) + ".plist";
        cache.addSpriteFramesWithFile(plist);
        ASSERT_TRUE(cache.isSpriteFramesWithFileLoaded(plist)) << sheet;
        Size picture = pictureSizeOfFile(std::string(sheet) + ".png");
        ASSERT_GT(picture.width, 0) << sheet;
        // The plist is read a second time, apart from the cache, to get the names the sheet itself
        // declares and hold the cache to them.
        PlistValue top = readPlistFile(plist);
        const auto& names = top.get("frames").members();
        EXPECT_GT(names.size(), 0u) << sheet;
        for (const auto& entry : names) {
            const SpriteFrame* frame = cache.getSpriteFrameByName(entry.first);
            ASSERT_NE(frame, nullptr) << entry.first;
            // The cached entry may belong to the other sheet, and its rectangle can't be measured
            // against this sheet's picture.
            if (frame->textureFile != std::string(sheet) + ".png") continue; // named twice
            // The far edge may equal the picture's size: a frame at x 464 that is 48 wide ends at
            // 512 and fits a picture 512 wide.
            EXPECT_LE(frame->rect.origin.x + frame->rect.size.width, picture.width) << entry.first;
            EXPECT_LE(frame->rect.origin.y + frame->rect.size.height, picture.height)
                << entry.first;
        }
    }
}

// Joins the fixed names with 648 generated ones, 450 of them unit pictures, and looks them all up
// in one pass.
TEST_F(AssetPackTest, EveryFrameTheGameNamesIsInTheSheets) {
    loadSheets();
    std::vector<std::string> names(std::begin(kNamedFrames), std::end(kNamedFrames));
    // Unit pictures: two rows per cell, rows 1..18, columns 1..25.
    for (int row = 1; row <= 18; ++row) {
        for (int col = 1; col <= 25; ++col) {
            // Row 3, column 7 gives map_units_03_07.png.
            names.push_back("map_units_" + twoDigits(row) + "_" + twoDigits(col) + ".png");
        }
    }
    // The upper bounds here are inclusive: skill0 to skill35 makes 36 names.
    for (int i = 0; i <= 35; ++i) names.push_back("skill" + std::to_string(i) + ".png");
    for (int i = 0; i <= 24; ++i) names.push_back("wp" + std::to_string(i) + ".gif");
    for (int i = 0; i <= 5; ++i) names.push_back("ar" + std::to_string(i) + ".gif");
    for (int i = 0; i <= 15; ++i) names.push_back("om" + std::to_string(i) + ".gif");
    for (int c = 100; c <= 214; ++c) names.push_back("Cmd" + std::to_string(c) + ".gif");
    for (const std::string& name : names) {
        const SpriteFrame* frame = cache.getSpriteFrameByName(name);
        // Stops at the first missing name, because the next line reads through the pointer.
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->originalSize.width, 0) << name;
    }
}

TEST_F(AssetPackTest, NineSliceFramesAreAtLeastAsLargeAsTheirCapInsets) {
    loadSheets();
    for (const NineSlice& n : kNineSlices) {
        const SpriteFrame* frame = cache.getSpriteFrameByName(n.frame);
        ASSERT_NE(frame, nullptr) << n.frame;
        // The inset counts twice, once for either side. tab.png with 16, 23, 2, 2 must be at least
        // 2 * 16 + 2 = 34 wide and 2 * 23 + 2 = 48 high.
        EXPECT_GE(frame->originalSize.width, 2 * n.left + n.width) << n.frame;
        EXPECT_GE(frame->originalSize.height, 2 * n.top + n.height) << n.frame;
    }
}

TEST_F(AssetPackTest, EveryFrameAnimationHasItsNumberedFrames) {
    for (const Animation& a : kAnimations) {
        std::string plist = std::string(a.name) + ".plist";
        cache.addSpriteFramesWithFile(plist);
        ASSERT_TRUE(cache.isSpriteFramesWithFileLoaded(plist)) << a.name;
        for (int i = 1; i <= a.frames; ++i) {
            // The number follows the name directly, even when the name ends in a digit: hit1 has
            // frames hit11.png to hit16.png.
            std::string frame = a.name + std::to_string(i) + ".png";
            // A missing frame doesn't end the test, so one run reports all the gaps.
            EXPECT_NE(cache.getSpriteFrameByName(frame), nullptr) << frame;
        }
    }
}

TEST_F(AssetPackTest, PicturesReportTheirSizeFromTheirHeaders) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictureSizeOfFile("faction" + std::to_string(i) + ".jpg"), Size(192, 192));
    }
    float english = 0;
    for (int i = 1; i <= 7; ++i) {
        Size page = pictureSizeOfFile("Etip" + std::to_string(i) + ".png");
        EXPECT_EQ(page.width, 672) << i;
        // The sum has to stay below 5048 - 400 = 4648, so the seven pages may average just under
        // 664 in height.
        english += page.height;
    }
    // The English pages stack below the hint text inside the 5048-high help page.
    EXPECT_LT(english, 5048 - 400);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(pictureSizeOfFile("tip" + std::to_string(i) + ".png").width, 672) << i;
    }
    for (const char* overlay :
         {"blue.png", "green.png", "red.png", "yellow.png", "blueviolet.png", "black.png"}) {
        EXPECT_EQ(pictureSizeOfFile(overlay), Size(32, 32)) << overlay;
    }
}

TEST_F(AssetPackTest, EachMapHasAPreviewPictureOfItsShape) {
    for (const char* name : {"fortress", "plains", "duel"}) {
        std::string base = std::string("map/") + name;
        RefPtr<TileMap> map = TileMap::create(base + ".tmx");
        ASSERT_TRUE(map) << name;
        Size preview = pictureSizeOfFile(base + ".png");
        Size tiles = map->getMapSize();
        // Compares the two aspect ratios by cross-multiplying, which avoids a division and its
        // rounding. A map of 20 by 15 tiles matches a preview of 200 by 150, as 200 * 15 = 150 *
        // 20.
        EXPECT_EQ(preview.width * tiles.height, preview.height * tiles.width) << name;
    }
}

TEST_F(AssetPackTest, FontsCarryMetricsForTheTextsTheGameWrites) {
    for (const char* file : {"fonts/futura-48.fnt", "fonts/konqa32.fnt"}) {
        auto font = loadBitmapFont(file);
        ASSERT_TRUE(font) << file;
        // A font of size 48 needs a line height above 43.2, or stacked lines would crowd each
        // other.
        EXPECT_GT(font->lineHeight, font->size * 0.9f) << file;
        // The six status letters and every digit have their own glyphs.
        for (char c : std::string("RHMBST0123456789")) {
            // The cast keeps the key from going negative where char is signed.
            EXPECT_EQ(font->advances.count(static_cast<unsigned char>(c)), 1u) << file << " " << c;
        }
        // Fails if the glyphs all had the same advance, so it shows that the widths are truly
        // proportional.
        EXPECT_LT(font->lineWidth("il"), font->lineWidth("MW"));
    }
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist("fonts/Marker Felt.ttf"));
}

TEST_F(AssetPackTest, SoundsAndMusicAreThere) {
    FileUtils& files = *FileUtils::getInstance();
    for (const char* sound : {"sound/blow.ogg", "sound/explosion.ogg", "sound/ice_blust.ogg",
                              "sound/scream_soldier2.ogg", "sound/turnPage.ogg",
                              "sound/armageddon.ogg", "sound/ban.ogg"}) {
        EXPECT_TRUE(files.isFileExist(sound)) << sound;
    }
    for (int i = 1; i <= 30; ++i) {
        EXPECT_TRUE(files.isFileExist("sound/bgm" + std::to_string(i) + ".ogg")) << i;
    }
    // Pins the number of tracks at 30. Adding a track means changing this line and the loop above
    // together.
    EXPECT_FALSE(files.isFileExist("sound/bgm31.ogg"));
}

} // namespace
} // namespace engine
