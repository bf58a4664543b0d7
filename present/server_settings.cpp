// The server settings panel: the server address, the port and the user name, each edited on the
// on-screen keyboard.
#include "present/game_effect.h"

#include "present/panel_helpers.h"
#include "present/widget_release.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"

#include <string>

using engine::Layout;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;

namespace {

struct Row {
    const char* label;
    const char* labelName;
    const char* setting;
    const char* valueName;
    float y;
    engine::Vec2 edit;
};

const Row kRows[] = {
    {"Server Address", "labelAddr", setting_key::kServerAddress, "textAddr", 432, {736, 456}},
    {"Port", "labelPort", setting_key::kPort, "textPort", 384, {736, 408}},
    {"User Name", "labelName", setting_key::kUserName, "textName", 288, {736, 312}},
};

constexpr float kRowHeight = 46;
constexpr float kLabelX = 16;
constexpr float kValueX = 304;
constexpr engine::Color3B kLabelColour{255, 255, 255};
constexpr engine::Color3B kValueColour{255, 127, 0};

RefPtr<Layout> valueBox(const std::string& text, float y) {
    RefPtr<Layout> box = GameEffect::createEmbeddedText(text, kRowHeight, 336, 32, kValueColour, 1);
    box->setPosition(kValueX, y);
    return box;
}

// The steps work on the layer that holds the button's panel, so a panel taken off its layer
// reaches nothing.
Node* layerOf(const Widget* button) {
    Node* panel = button ? button->getParent() : nullptr;
    return panel ? panel->getParent() : nullptr;
}

// "ok" on the keyboard: the typed text becomes the row's setting and its shown value.
void saveRow(const Row& row, Widget* ok, TouchPhase phase) {
    Node* layer = kit::released(phase) ? layerOf(ok) : nullptr;
    if (!layer) return;
    const std::string text = ClientLogic::getInstance()->keyboardText;
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString(row.setting, text);
    store->flush();
    layer->removeChildByName("panelEdit");
    Node* panel = layer->getChildByName("panelConf");
    if (!panel) return;
    panel->removeChildByName(row.valueName);
    panel->addChild(valueBox(text, row.y), 0, row.valueName);
    panel->setVisible(true);
}

void editRow(const Row& row, Widget* edit, TouchPhase phase) {
    Node* layer = kit::released(phase) ? layerOf(edit) : nullptr;
    if (!layer) return;
    kit::showChild(layer, "panelConf", false);
    const Row* saved = &row;
    RefPtr<Layout> keyboard = GameEffect::createInputPanel(
        engine::SettingsStore::getInstance()->getString(row.setting),
        [saved](Widget* ok, TouchPhase okPhase) { saveRow(*saved, ok, okPhase); });
    keyboard->setPosition(0, 0);
    layer->addChild(keyboard, 1, "panelEdit");
}

// "Go Back": waits while a confirmation box is open, like every other control under one.
void closePanel(Widget* back, TouchPhase phase) {
    Node* layer = kit::released(phase) ? layerOf(back) : nullptr;
    if (!layer || ClientLogic::getInstance()->inputLocked) return;
    layer->removeChildByName("panelConf");
    kit::showChild(layer, "panelControl", true);
}

} // namespace

// The layer is not needed: the steps find it from the panel they are pressed on.
RefPtr<Layout> GameEffect::createConfigPanel(engine::Layer*) {
    RefPtr<Layout> panel = Layout::create();
    panel->setContentSize({800, 480});
    kit::takeTouchesOnFace(panel);
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    for (const Row& row : kRows) {
        RefPtr<Layout> label = createEmbeddedText(row.label, kRowHeight, 240, 32, kLabelColour, 1);
        label->setPosition(kLabelX, row.y);
        panel->addChild(label, 20, row.labelName);
        panel->addChild(valueBox(store->getString(row.setting), row.y), 0, row.valueName);
        const Row* edited = &row;
        RefPtr<engine::Button> edit = createEmbeddedButton2(
            "Edit", [edited](Widget* w, TouchPhase phase) { editRow(*edited, w, phase); },
            kRowHeight, 96);
        edit->setPosition(row.edit);
        panel->addChild(edit);
    }
    RefPtr<engine::Button> back = createEmbeddedButton2("Go Back", closePanel, 48, 144);
    back->setPosition(700, 40);
    panel->addChild(back, 1, "btnCancel");
    return panel;
}
