// The options panel: sliders for the music and sound volumes and the map scale, and check boxes
// for names by language, the two display switches and vibration. Every change is stored and
// flushed at once.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/panel_helpers.h"

#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/tile_map.h"
#include "engine/ui_check_box.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_slider.h"

#include <cmath>

using engine::CheckBox;
using engine::Node;
using engine::PictureSource;
using engine::RefPtr;
using engine::SettingsStore;
using engine::Slider;
using engine::Vec2;
using engine::Widget;

namespace {

constexpr const char* kPanelName = "configration";
constexpr int kPanelZ = 10;
constexpr engine::Size kPanelSize{512, 384};
constexpr const char* kBackground = "frame4.png";
constexpr engine::Size kSliderSize{250, 19};
constexpr float kBoxScale = 1.6f;
constexpr float kDefaultVolume = 1.0f;

enum class Kind { Icon, Slider, Box };

// An icon's picture, or the setting a control edits (also the control's name).
struct Element {
    Kind kind;
    const char* name;
    Vec2 centre;
    float scale;
};

// In the order they are added.
const Element kLayout[] = {
    {Kind::Icon, "music.png", {48, 48}, 1},
    {Kind::Slider, setting_key::kMusicVolume, {221, 48}, 1},
    {Kind::Icon, "sound.png", {48, 144}, 1},
    {Kind::Slider, setting_key::kSoundVolume, {221, 144}, 1},
    {Kind::Icon, "scale.png", {48, 240}, 1},
    {Kind::Slider, setting_key::kMapScale, {221, 240}, 1},
    {Kind::Icon, "ch.png", {288, 336}, 1.7f},
    {Kind::Box, setting_key::kLanguage, {352, 336}, kBoxScale},
    {Kind::Icon, "showBattle.png", {160, 336}, 1.6f},
    {Kind::Box, setting_key::kPlayBattle, {224, 336}, kBoxScale},
    {Kind::Icon, "dialog.png", {32, 336}, 1},
    {Kind::Box, setting_key::kPlayDialog, {96, 336}, kBoxScale},
    {Kind::Icon, "vibrate.png", {416, 336}, 0.78f},
    {Kind::Box, setting_key::kVibrate, {480, 336}, kBoxScale},
};

SettingsStore* settings() {
    return SettingsStore::getInstance();
}

bool isName(const char* a, const char* b) {
    return std::string(a) == b;
}

// A stored fraction is a float a hair off its decimal (0.53 is kept as 0.52999997), so the cut
// allows that much: a percent the panel stored shows again as itself.
constexpr float kFloatSlack = 0.001f;

// The product cut toward zero, then kept within the bounds. Bounding first gives the same for
// every value an int holds, and keeps a stored value far out of range, or not a number at all,
// from overflowing the cut.
int wholeWithin(float product, int high, int low) {
    const float value = product + kFloatSlack;
    if (!(value > static_cast<float>(low))) return low;
    if (value >= static_cast<float>(high)) return high;
    return static_cast<int>(value);
}

int volumePercent(const char* key) {
    return wholeWithin(settings()->getFloat(key, kDefaultVolume) * 100, 100, 1);
}

int scalePercent() {
    return wholeWithin(kit::mapScale() * 100, 299, 200) - 199;
}

int initialPercent(const char* key) {
    return isName(key, setting_key::kMapScale) ? scalePercent() : volumePercent(key);
}

bool initiallyTicked(const char* key) {
    if (isName(key, setting_key::kLanguage)) return kit::language() == 0;
    return settings()->getBool(key, true);
}

// The layer the panel stands on, found when a handler runs.
engine::Layer* panelLayer(Widget* control) {
    Node* panel = control ? control->getParent() : nullptr;
    return panel ? dynamic_cast<engine::Layer*>(panel->getParent()) : nullptr;
}

void onSlide(Widget* sender, const std::string& key) {
    auto slider = dynamic_cast<Slider*>(sender);
    if (!slider) return;
    const int percent = slider->getPercent();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (key == setting_key::kMapScale) {
        const float scale = static_cast<float>(percent - 1) / 100 + kit::kDefaultMapScale;
        settings()->setFloat(key, scale);
        if (engine::TileMap* map = GameEffect::getMap(panelLayer(sender))) map->setScale(scale);
        settings()->flush();
        return;
    }
    const float volume = static_cast<float>(percent) / 100;
    settings()->setFloat(key, volume);
    settings()->flush();
    if (key == setting_key::kMusicVolume) {
        audio->setBackgroundMusicVolume(volume);
    } else {
        audio->setEffectsVolume(volume);
    }
}

void onTick(const std::string& key, bool ticked) {
    if (key == setting_key::kLanguage) {
        // Ticked: names from the dictionary; unticked: the English tables.
        settings()->setInt(key, ticked ? 0 : 1);
    } else {
        settings()->setBool(key, ticked);
    }
    settings()->flush();
}

RefPtr<Node> icon(const Element& e) {
    return engine::ImageView::create(e.name, PictureSource::Frame);
}

RefPtr<Node> slider(const Element& e) {
    RefPtr<Slider> control = Slider::create();
    control->loadBarTexture("sliderTrack2.png", PictureSource::Frame);
    control->loadSlidBallTextures("sliderThumb.png", "sliderThumb.png", "", PictureSource::Frame);
    control->loadProgressBarTexture("slider_bar_active_9patch.png", PictureSource::Frame);
    control->setScale9Enabled(true);
    control->setCapInsets({0, 0, 0, 0});
    control->setContentSize(kSliderSize);
    control->setPercent(initialPercent(e.name));
    const std::string key = e.name;
    control->addEventListener([key](Widget* sender, Slider::EventType type) {
        if (type == Slider::EventType::PercentChanged) onSlide(sender, key);
    });
    return control;
}

RefPtr<Node> box(const Element& e) {
    RefPtr<CheckBox> control = CheckBox::create(
        "check_box_normal.png", "check_box_normal_press.png", "check_box_active.png",
        "check_box_normal_disable.png", "check_box_active_disable.png", PictureSource::Frame);
    control->setSelected(initiallyTicked(e.name));
    const std::string key = e.name;
    control->addEventListener([key](Widget*, CheckBox::EventType type) {
        onTick(key, type == CheckBox::EventType::Selected);
    });
    return control;
}

RefPtr<Node> build(const Element& e) {
    switch (e.kind) {
    case Kind::Icon:
        return icon(e);
    case Kind::Slider:
        return slider(e);
    case Kind::Box:
        return box(e);
    }
    return nullptr;
}

} // namespace

void GameEffect::showConfigration(engine::Layer* layer, Vec2 position) {
    if (!layer) return;
    layer->removeChildByName(kPanelName);
    RefPtr<engine::Layout> panel = createFrame(kPanelSize, kBackground, kit::kFrame4Insets);
    panel->setPosition(position);
    kit::takeTouchesOnFace(panel);
    layer->addChild(panel, kPanelZ, kPanelName);
    for (const Element& e : kLayout) {
        RefPtr<Node> element = build(e);
        if (!element) continue;
        element->setPosition(e.centre);
        element->setScale(e.scale);
        if (e.kind != Kind::Icon) element->setName(e.name);
        panel->addChild(element);
    }
}
