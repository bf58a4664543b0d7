// The options panel: its layout, the values it opens with, and what each control stores.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/settings_store.h"
#include "engine/text_dictionary.h"
#include "engine/tile_map.h"
#include "engine/ui_check_box.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_slider.h"
#include "engine/ui_text.h"

#include <fstream>
#include <string>
#include <vector>

using engine::CheckBox;
using engine::Node;
using engine::SettingsStore;
using engine::Slider;
using engine::Vec2;

namespace {

// Where the tests put the panel. slideTo adds a slider's own position to this to find the point to
// tap, so a panel opened elsewhere would be missed.
const Vec2 kAt{188, 48};

SettingsStore* settings() {
    return SettingsStore::getInstance();
}

// Names the picture that tells a control apart. A node of another kind gives its kind in brackets,
// so a failed comparison shows what was found instead.
std::string pictureOf(const Node& node) {
    if (auto icon = dynamic_cast<const engine::ImageView*>(&node)) return icon->getPicture().name;
    if (auto bar = dynamic_cast<const Slider*>(&node)) return bar->getBarPicture().name;
    if (auto box = dynamic_cast<const CheckBox*>(&node)) return box->getBackgroundPicture().name;
    return "(" + std::string(node.kind()) + ")";
}

} // namespace

class OptionsTest : public PresentTest {
protected:
    // Opening again replaces the panel, so pointers and references taken from an earlier one must
    // not be used after this call.
    engine::Layout* open() {
        GameEffect::showConfigration(layer, kAt);
        return layer->getChildByName<engine::Layout>("configration");
    }
    // Controls are named after the setting they store, so the setting key is also the last part of
    // the path. The lookup is done anew on each call because open() builds new controls.
    Slider& slider(const std::string& key) { return driver.getAs<Slider>("configration/" + key); }
    CheckBox& box(const std::string& key) { return driver.getAs<CheckBox>("configration/" + key); }

    // Taps the slider where the player's finger gives the percent.
    void slideTo(const std::string& key, int percent) {
        Slider& bar = slider(key);
        const Vec2 centre = kAt + bar.getPosition();
        // The two ends a little inside the bar.
        const float inside = percent == 0 ? 0.2f : percent == 100 ? -0.2f : 0.0f;
        // The bar is 250 wide and centred on its position, so one percent is 2.5 units, counted
        // from 125 left of the centre. For 37 the tap lands at -125 + 92.5 = -32.5 from the
        // centre.
        driver.tap(centre.x - 125 + 2.5f * static_cast<float>(percent) + inside, centre.y);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(bar.getPercent(), percent);
    }

    // What is in the settings file, as a restarted process would read it.
    static float storedFloat(const std::string& key) {
        // Reloading drops what is held in memory, so the value must have reached the file. The
        // fallback of -100 is a value no slider stores, which makes a missing key stand out.
        settings()->reload();
        return settings()->getFloat(key, -100);
    }

    // The volumes passed to one kind of audio call, in call order. Comparing the whole list also
    // shows calls that should not have happened.
    std::vector<float> volumeCalls(engine::AudioOp op) const {
        std::vector<float> out;
        for (const engine::AudioCall& call : driver.audioCalls()) {
            if (call.op == op) out.push_back(call.volume);
        }
        return out;
    }
};

TEST_F(OptionsTest, ThePanelHoldsItsControlsInOrder) {
    engine::Layout* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), kAt);
    EXPECT_EQ(panel->getLocalZOrder(), 10);
    EXPECT_EQ(panel->getContentSize(), engine::Size(512, 384));
    EXPECT_EQ(panel->getBackGroundImage().name, "frame4.png");
    EXPECT_TRUE(panel->isBackGroundImageScale9Enabled());
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), engine::Rect(13, 13, 2, 2));

    struct Row {
        const char* name;
        const char* picture;
        Vec2 centre;
        float scale;
    };
    // The rows follow the order in which the children were added. Icons have an empty name, while
    // controls carry their setting key, which the other tests use to find them.
    const Row rows[] = {
        {"", "music.png", {48, 48}, 1},
        {setting_key::kMusicVolume, "sliderTrack2.png", {221, 48}, 1},
        {"", "sound.png", {48, 144}, 1},
        {setting_key::kSoundVolume, "sliderTrack2.png", {221, 144}, 1},
        {"", "scale.png", {48, 240}, 1},
        {setting_key::kMapScale, "sliderTrack2.png", {221, 240}, 1},
        {"", "ch.png", {288, 336}, 1.7f},
        {setting_key::kLanguage, "check_box_normal.png", {352, 336}, 1.6f},
        {"", "showBattle.png", {160, 336}, 1.6f},
        {setting_key::kPlayBattle, "check_box_normal.png", {224, 336}, 1.6f},
        {"", "dialog.png", {32, 336}, 1},
        {setting_key::kPlayDialog, "check_box_normal.png", {96, 336}, 1.6f},
        {"", "vibrate.png", {416, 336}, 0.78f},
        {setting_key::kVibrate, "check_box_normal.png", {480, 336}, 1.6f},
    };
    const auto& children = panel->getChildren();
    // This has to stop the test on a mismatch, because the loop below indexes rows by the child's
    // number and would run past its end.
    ASSERT_EQ(children.size(), std::size(rows));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Node& child = *children[i];
        SCOPED_TRACE(rows[i].picture);
        EXPECT_EQ(child.getName(), rows[i].name);
        EXPECT_EQ(pictureOf(child), rows[i].picture);
        EXPECT_EQ(child.getPosition(), rows[i].centre);
        EXPECT_FLOAT_EQ(child.getScale(), rows[i].scale);
        if (auto icon = dynamic_cast<const engine::ImageView*>(&child)) {
            EXPECT_GT(icon->getPicture().size.width, 0) << "a frame of the pack";
        }
    }

    const Slider& bar = slider(setting_key::kSoundVolume);
    EXPECT_EQ(bar.getThumbPicture().name, "sliderThumb.png");
    EXPECT_EQ(bar.getThumbPressedPicture().name, "sliderThumb.png");
    EXPECT_TRUE(bar.getThumbDisabledPicture().isEmpty());
    EXPECT_EQ(bar.getProgressBarPicture().name, "slider_bar_active_9patch.png");
    EXPECT_TRUE(bar.isScale9Enabled());
    EXPECT_EQ(bar.getCapInsets(), engine::Rect(0, 0, 0, 0));
    // slideTo counts on this width: its 125 is half of it and its 2.5 a hundredth. Change them
    // together.
    EXPECT_EQ(bar.getContentSize(), engine::Size(250, 19));

    const CheckBox& tick = box(setting_key::kVibrate);
    EXPECT_EQ(tick.getBackgroundSelectedPicture().name, "check_box_normal_press.png");
    EXPECT_EQ(tick.getCrossPicture().name, "check_box_active.png");
    EXPECT_EQ(tick.getBackgroundDisabledPicture().name, "check_box_normal_disable.png");
    EXPECT_EQ(tick.getCrossDisabledPicture().name, "check_box_active_disable.png");
}

TEST_F(OptionsTest, ANewPanelReplacesTheOld) {
    engine::Layout* first = open();
    // This reference keeps the first panel alive once the layer drops it. Without it the parent
    // check would read a freed object, and the second panel could even land at the same address.
    engine::RefPtr<Node> keep(first);
    engine::Layout* second = open();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getParent(), nullptr);
    int panels = 0;
    // The comparison adds 1 for each child of that name and 0 for the others.
    for (const auto& child : layer->getChildren()) panels += child->getName() == "configration";
    EXPECT_EQ(panels, 1);
    // A null layer is accepted and opens nothing.
    GameEffect::showConfigration(nullptr, kAt);
}

TEST_F(OptionsTest, ItOpensWithTheStoredValues) {
    open();
    // These are the values for a player who has stored nothing yet: full volume, the lowest scale
    // shown, names in English and the three switches on.
    EXPECT_EQ(slider(setting_key::kMusicVolume).getPercent(), 100);
    EXPECT_EQ(slider(setting_key::kSoundVolume).getPercent(), 100);
    EXPECT_EQ(slider(setting_key::kMapScale).getPercent(), 1);
    EXPECT_FALSE(box(setting_key::kLanguage).isSelected());
    EXPECT_TRUE(box(setting_key::kPlayDialog).isSelected());
    EXPECT_TRUE(box(setting_key::kPlayBattle).isSelected());
    EXPECT_TRUE(box(setting_key::kVibrate).isSelected());

    // Stored texts as the slider reads them: cut toward zero, then kept in range. Values far out
    // of range, or no number at all, are kept in range too.
    struct Case {
        const char* stored;
        int volume;
        int scale;
    };
    // A volume shows as value * 100: 0.999 gives 99.9, cut to 99. A scale shows as (value - 1.99)
    // * 100: 2.49 gives 50, and 2.995 gives 100.5, cut to 100. The lowest percent shown is 1, not
    // 0, so 0.005 and -2 both open at 1.
    const Case cases[] = {
        {"0", 1, 1},       {"0.005", 1, 1},     {"0.5", 50, 1},   {"0.999", 99, 1},
        {"1.7", 100, 1},   {"-2", 1, 1},        {"1.99", 100, 1}, {"2", 100, 1},
        {"2.49", 100, 50}, {"2.995", 100, 100}, {"5", 100, 100},  {"1e30", 100, 100},
        {"-1e30", 1, 1},   {"inf", 100, 100},   {"-inf", 1, 1},   {"nan", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Storing text lets the table hold spellings such as "nan" and "inf" next to plain
        // numbers.
        settings()->setString(setting_key::kMusicVolume, c.stored);
        settings()->setString(setting_key::kSoundVolume, c.stored);
        settings()->setString(setting_key::kMapScale, c.stored);
        open();
        EXPECT_EQ(slider(setting_key::kMusicVolume).getPercent(), c.volume);
        EXPECT_EQ(slider(setting_key::kSoundVolume).getPercent(), c.volume);
        EXPECT_EQ(slider(setting_key::kMapScale).getPercent(), c.scale);
    }

    // "Language" 0 means names by language; any other value is English.
    for (int language : {0, 1, 2}) {
        settings()->setInt(setting_key::kLanguage, language);
        // The dialog switch is off for language 0 and on for 1 and 2, so both of its states are
        // seen, and it always differs from the language box.
        settings()->setBool(setting_key::kPlayDialog, language != 0);
        settings()->setBool(setting_key::kVibrate, false);
        open();
        EXPECT_EQ(box(setting_key::kLanguage).isSelected(), language == 0) << language;
        EXPECT_EQ(box(setting_key::kPlayDialog).isSelected(), language != 0) << language;
        // This switch is never written here, so it keeps showing its default while its neighbours
        // change.
        EXPECT_TRUE(box(setting_key::kPlayBattle).isSelected());
        EXPECT_FALSE(box(setting_key::kVibrate).isSelected());
    }
}

TEST_F(OptionsTest, VolumeSlidersStoreAndApplyAtOnce) {
    // A stored 0 opens at 1, which makes the tap at 0 below a real change that is stored and
    // applied.
    settings()->setFloat(setting_key::kMusicVolume, 0);
    open();
    EXPECT_EQ(slider(setting_key::kMusicVolume).getPercent(), 1);
    slideTo(setting_key::kMusicVolume, 0);
    EXPECT_EQ(storedFloat(setting_key::kMusicVolume), 0.0f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    slideTo(setting_key::kMusicVolume, 37);
    EXPECT_FLOAT_EQ(storedFloat(setting_key::kMusicVolume), 0.37f);
    // One call for each change, in order, and none on the effects side: the two sliders do not
    // touch each other's volume.
    EXPECT_EQ(volumeCalls(engine::AudioOp::MusicVolume), (std::vector<float>{0.0f, 0.37f}));
    EXPECT_TRUE(volumeCalls(engine::AudioOp::EffectsVolume).empty());

    // The bar already stands at 100, so this tap changes nothing and makes no audio call. That is
    // why the list below holds 0.64 alone.
    slideTo(setting_key::kSoundVolume, 100);
    slideTo(setting_key::kSoundVolume, 64);
    EXPECT_FLOAT_EQ(storedFloat(setting_key::kSoundVolume), 0.64f);
    EXPECT_EQ(volumeCalls(engine::AudioOp::EffectsVolume), (std::vector<float>{0.64f}));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.64f);

    // Every percent a player sets shows again when the panel is opened anew.
    for (int percent = 1; percent <= 100; ++percent) {
        open();
        // Each percent is tried because the panel cuts toward zero. 0.29 has no exact binary form,
        // and a product a hair under 29 would show as 28.
        slideTo(setting_key::kSoundVolume, percent);
        open();
        EXPECT_EQ(slider(setting_key::kSoundVolume).getPercent(), percent);
    }
}

TEST_F(OptionsTest, TheScaleSliderStoresAndRescalesTheMap) {
    open();
    // The slider opens at 1, so going to 0 is a change. The stored scale is 1.99 + percent / 100:
    // 1.99 at 0, 2.49 at 50 and 2.99 at 100.
    slideTo(setting_key::kMapScale, 0);
    EXPECT_FLOAT_EQ(storedFloat(setting_key::kMapScale), 1.99f);
    slideTo(setting_key::kMapScale, 50);
    EXPECT_FLOAT_EQ(storedFloat(setting_key::kMapScale), 2.49f);
    open();
    EXPECT_EQ(slider(setting_key::kMapScale).getPercent(), 50);

    // Up to here there was no map and the slider only stored its value. A map made now starts at
    // the stored 2.49.
    engine::TileMap* map = stage();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->getScale(), 2.49f);
    open();
    // With a map on the layer the slider rescales it at once, as well as storing the value.
    slideTo(setting_key::kMapScale, 100);
    EXPECT_FLOAT_EQ(map->getScale(), 2.99f);
    EXPECT_FLOAT_EQ(storedFloat(setting_key::kMapScale), 2.99f);

    // Every percent a player sets shows again when the panel is opened anew.
    for (int percent = 1; percent <= 100; ++percent) {
        open();
        slideTo(setting_key::kMapScale, percent);
        // The map on screen and the stored setting must agree after each move, or the map would
        // change size the next time it is made.
        EXPECT_FLOAT_EQ(map->getScale(), settings()->getFloat(setting_key::kMapScale));
        open();
        EXPECT_EQ(slider(setting_key::kMapScale).getPercent(), percent);
    }

    // 1.99 is percent 0 of the scale range, and like a stored volume of 0 it opens at 1.
    settings()->setFloat(setting_key::kMapScale, 1.99f);
    open();
    EXPECT_EQ(slider(setting_key::kMapScale).getPercent(), 1);
}

TEST_F(OptionsTest, CheckBoxesStoreTheirSwitches) {
    open();
    for (const char* key :
         {setting_key::kPlayDialog, setting_key::kPlayBattle, setting_key::kVibrate}) {
        SCOPED_TRACE(key);
        driver.press(std::string("configration/") + key);
        EXPECT_FALSE(box(key).isSelected());
        settings()->reload();
        // The fallback is the opposite of what is expected, here and below, so a key that was
        // never written fails the check.
        EXPECT_FALSE(settings()->getBool(key, true));
        driver.press(std::string("configration/") + key);
        settings()->reload();
        EXPECT_TRUE(settings()->getBool(key, false));
    }

    // This setting is a number, not a switch: ticking the box stores 0 and clearing it stores 1.
    // The fallback of -1 tells a missing key from both.
    driver.press("configration/Language");
    settings()->reload();
    EXPECT_EQ(settings()->getInt(setting_key::kLanguage, -1), 0);
    driver.press("configration/Language");
    settings()->reload();
    EXPECT_EQ(settings()->getInt(setting_key::kLanguage, -1), 1);
}

TEST_F(OptionsTest, NamesFollowTheLanguageBoxFromThenOn) {
    const std::string file = driver.settingsFolder() + "/names.plist";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the dictionary loads it.
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>TERRAIN5</key><string>Wasser</string></dict></plist>
)";
    engine::TextDictionary::getInstance()->loadFile(file);
    const std::string english = GameEffect::getTerrainName(5);
    // If the two names were equal, the checks after the presses could not tell which source was
    // used.
    ASSERT_NE(english, "Wasser");
    auto shownBefore = GameEffect::getRoleName(501);
    const std::string before = shownBefore->getString();

    open();
    driver.press("configration/Language");
    EXPECT_EQ(GameEffect::getTerrainName(5), "Wasser");
    // The language is looked up when a name is asked for. A text made before the switch keeps its
    // words, so a screen must be built again to change language.
    EXPECT_EQ(shownBefore->getString(), before);
    driver.press("configration/Language");
    EXPECT_EQ(GameEffect::getTerrainName(5), english);
}
