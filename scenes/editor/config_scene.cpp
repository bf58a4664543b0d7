// The editor scene: creation with its nine buttons, entry, "save", "home" with its question, the
// dialog answers and the two selections.
#include "scenes/editor/config_scene.h"

#include "scenes/editor/editor_kit.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "present/game_effect.h"
#include "present/widget_release.h"

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Vec2;
using engine::Widget;

namespace {

constexpr Vec2 kDialogAt{208, 208};
constexpr engine::Size kDialogSize{480, 76};
constexpr int kHomeQuestion = 6;

struct CommandButton {
    const char* name;
    const char* image;
    Vec2 corner;
    GameEffect::TouchHandler handler;
};

struct ActionButton {
    const char* name;
    const char* image;
    float scale;
    Vec2 centre;
    int z;
    GameEffect::TouchHandler handler;
};

} // namespace

// If the layer cannot be made, the caller still gets a scene, but one without a child named
// "layer".
RefPtr<engine::Scene> ConfigScene::createScene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<ConfigScene> layer = create();
    if (layer) scene->addChild(layer, 0, "layer");
    return scene;
}

RefPtr<ConfigScene> ConfigScene::create() {
    return engine::makeNode<ConfigScene>();
}

ConfigScene::~ConfigScene() = default;

// Makes only the buttons, which need no faction data. The panels are built in
// onEnterTransitionDidFinish, from the working model as it stands at that moment.
bool ConfigScene::init() {
    const CommandButton commands[] = {
        {"home", "return.png", {720, 312}, onHomeTouched},
        {"save", "save.png", {720, 232}, onSaveTouched},
        {"change", "turn.png", {720, 72}, onChangeTouched},
        {"trade", "trade.png", {720, 152}, toggleShop},
    };
    for (const CommandButton& c : commands) {
        RefPtr<engine::Layout> button =
            GameEffect::createEmbeddedButton(c.name, c.image, {80, 80}, 0.8f, c.handler);
        button->setPosition(c.corner);
        addChild(button, 0, c.name);
    }
    // The three item buttons get z 5 and the two troop buttons z 0. Each child's name is the key
    // by which switchActions and the shop code find it later, so a renamed button would no longer
    // be switched or hidden.
    const ActionButton actions[] = {
        {"sellIt", "sell.png", 1.6f, {532, 326}, 5, onSellTouched},
        {"removeIt", "off.png", 2.5f, {252, 326}, 5, onUnequipTouched},
        {"addIt", "on.png", 2.5f, {196, 326}, 5, onEquipTouched},
        {"removeMcn", "minus.png", 2.5f, {252, 448}, 0, onDismissTouched},
        {"addMcn", "add.png", 2.5f, {196, 448}, 0, onHireTouched},
    };
    for (const ActionButton& a : actions) {
        RefPtr<engine::Button> button =
            GameEffect::createButton(a.name, a.image, a.scale, a.handler);
        button->setPosition(a.centre);
        addChild(button, a.z, a.name);
    }
    return true;
}

void ConfigScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    GameEffect::playBGM(GameEffect::kEditorBGM, false, true);
    ClientLogic* client = ClientLogic::getInstance();
    // With no commanders the slot is -1, which the panel builders treat as a slot without a
    // commander and answer with empty panels.
    const int first = client->editCommanders.empty() ? -1 : client->editCommanders.begin()->first;
    showRoleList(this);
    showGold(this);
    editor::showCommanderPanels(this, first);
    showItemInfo(this, -1, 0);
    // Nothing has been chosen yet on a fresh layer, so no action button has anything to act on.
    switchActions(this, false, false, false, false, false);
    // Opened last, so touches that respect the lock are accepted only once every panel exists, and
    // a lock still set on entry does not block the editor.
    client->inputLocked = false;
}

void ConfigScene::onSaveTouched(Widget*, TouchPhase phase) {
    ClientLogic* client = ClientLogic::getInstance();
    if (!kit::released(phase) || client->inputLocked) return;
    client->inputLocked = true;
    editor::play(GameEffect::kCommandSound);
    // Must come before factionsJson is read below: it writes the working model into that text, and
    // without it the settings would receive the text without the latest edits.
    ClientLogic::convertToJsonUnit(client->editFaction);
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setString(setting_key::kFactions, client->factionsJson);
    settings->flush();
    client->inputLocked = false;
}

// Checks the lock but does not set it here; both answer handlers clear it.
void ConfigScene::onHomeTouched(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer || ClientLogic::getInstance()->inputLocked) return;
    editor::play(GameEffect::kPanelSound);
    GameEffect::createConfirmDialog(layer, kDialogAt, kDialogSize,
                                    GameEffect::getQuestion(kHomeQuestion), onHomeConfirmed,
                                    onHomeCancelled);
}

// Does not test inputLocked, unlike the button handlers: the lock is held while the question is
// open, so a test would refuse the answer itself.
void ConfigScene::onHomeConfirmed(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    ClientLogic* client = ClientLogic::getInstance();
    // The edits stay in the army text for this run; only "save" stores them.
    ClientLogic::convertToJsonUnit(client->editFaction);
    editor::play(GameEffect::kConfirmSound);
    if (Node* dialog = layer->getChildByName("questionDialog")) dialog->setVisible(false);
    // The shared state is reset before popScene, so whatever runs because of the pop already finds
    // the lock open and editingArmy false.
    client->inputLocked = false;
    client->editingArmy = false;
    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    engine::Director::getInstance()->popScene();
}

void ConfigScene::onHomeCancelled(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    if (Node* dialog = layer->getChildByName("questionDialog")) dialog->setVisible(false);
    editor::play(GameEffect::kCancelSound);
    ClientLogic::getInstance()->inputLocked = false;
}

// Removes the dialog, where the home answers only hide theirs. The removal comes last, when
// neither the sender nor the dialog is needed any more.
void ConfigScene::closeQuestionDialog(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    editor::play(GameEffect::kCancelSound);
    ClientLogic::getInstance()->inputLocked = false;
    layer->removeChildByName("questionDialog");
}

// Starts at the node itself and climbs the parents, so it works for a button directly on the layer
// and for a picture deep inside a list. A null node, or one no longer attached under an editor,
// gives null, and the handlers then do nothing.
ConfigScene* ConfigScene::editorOf(Node* node) {
    for (; node; node = node->getParent()) {
        if (auto layer = dynamic_cast<ConfigScene*>(node)) return layer;
    }
    return nullptr;
}

// A missing layer, a missing roster and a roster without a chosen tile all end at -1, so callers
// need only one check.
int ConfigScene::rosterSlot(Layer* layer) {
    Node* roster = layer ? layer->getChildByName("RoleList") : nullptr;
    auto tile = roster ? dynamic_cast<Node*>(roster->getUserObject()) : nullptr;
    return tile ? tile->getTag() : -1;
}

Node* ConfigScene::currentSelection(Layer* layer) {
    // The cast gives null both for an empty user object and for one that is not a Node.
    return layer ? dynamic_cast<Node*>(layer->getUserObject()) : nullptr;
}

void ConfigScene::setCurrentSelection(Layer* layer, Node* node, bool shown) {
    if (!layer) return;
    // Must run before the user object is replaced: afterwards the old node can no longer be found
    // from the layer, and its cursor would stay visible. Choosing the same node again hides its
    // cursor and then shows it, so it ends up visible.
    editor::showCursor(currentSelection(layer), false);
    layer->setUserObject(node);
    if (shown) editor::showCursor(node, true);
}

// Touches no cursor, unlike setCurrentSelection with a null node, so it does not look at the old
// node at all.
void ConfigScene::clearCurrentSelection(Layer* layer) {
    if (layer) layer->setUserObject(nullptr);
}

void ConfigScene::switchActions(Layer* layer, bool addMcn, bool removeMcn, bool addIt,
                                bool removeIt, bool sellIt) {
    editor::switchPicks(layer, addMcn, removeMcn, addIt, removeIt);
    GameEffect::toggleButton(layer, "sellIt", sellIt);
}
