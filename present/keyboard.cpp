// The on-screen keyboard: a key for each character the server settings take, the typed text,
// "del" and "ok".
#include "present/game_effect.h"

#include "present/panel_helpers.h"
#include "present/widget_release.h"

#include "client/client_logic.h"
#include "engine/label.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"

#include <algorithm>
#include <cstddef>
#include <string>

using engine::Layout;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;

namespace {

constexpr char kKeys[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=+-/.";
constexpr int kKeysPerRow = 13;
constexpr float kKeySize = 48;
constexpr float kFirstKeyX = 112;
constexpr float kTopRowY = 312;
// A key is still taken while the text is this long or shorter, so the text ends at 21.
constexpr std::size_t kLongestTextTakingKeys = 20;
constexpr engine::Color3B kTypedColour{255, 127, 0};

// Texts are counted and shortened by whole characters: a stored value may hold more than the
// keys' plain letters, and cutting one in half would store a broken text.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}

// The bytes of the character a lead byte starts, or 0 for a byte that starts none.
std::size_t characterLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0x80) return 1;
    if ((byte & 0xE0) == 0xC0) return 2;
    if ((byte & 0xF0) == 0xE0) return 3;
    if ((byte & 0xF8) == 0xF0) return 4;
    return 0;
}

// A whole character when its lead byte and its continuation bytes agree; a stray or broken byte
// goes alone, so that the text before it is kept.
void dropLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t continuations = 0;
    while (continuations < 3 && continuations < text.size() &&
           continuesCharacter(text[text.size() - 1 - continuations])) {
        ++continuations;
    }
    const std::size_t whole = continuations + 1;
    const bool starts = whole <= text.size() && characterLength(text[text.size() - whole]) == whole;
    text.resize(text.size() - (starts ? whole : 1));
}

// The text inside the keyboard's field "SN", or null.
engine::Text* typedText(const Node* keyboard) {
    Node* field = keyboard ? keyboard->getChildByName("SN") : nullptr;
    return field ? field->getChildByName<engine::Text>("text") : nullptr;
}

void showTyped(engine::Text* field, const std::string& text) {
    field->setString(text);
    ClientLogic::getInstance()->keyboardText = text;
}

void typeKey(Widget* key, TouchPhase phase) {
    if (!kit::released(phase) || !key) return;
    engine::Text* field = typedText(key->getParent());
    const auto* label = key->getChildByName<engine::Label>("text");
    if (!field || !label) return;
    std::string text = field->getString();
    if (characterCount(text) <= kLongestTextTakingKeys) text += label->getString();
    showTyped(field, text);
}

void deleteKey(Widget* key, TouchPhase phase) {
    if (!kit::released(phase) || !key) return;
    engine::Text* field = typedText(key->getParent());
    if (!field) return;
    std::string text = field->getString();
    dropLastCharacter(text);
    showTyped(field, text);
}

void addButton(Layout* panel, RefPtr<engine::Button> button, float x, float y) {
    button->setPosition(x, y);
    panel->addChild(button);
}

} // namespace

RefPtr<Layout> GameEffect::createInputPanel(const std::string& text, TouchHandler ok) {
    ClientLogic::getInstance()->keyboardText = text;
    RefPtr<Layout> panel = Layout::create();
    panel->setContentSize({800, 480});
    kit::takeTouchesOnFace(panel);

    const int keys = static_cast<int>(sizeof kKeys - 1);
    for (int i = 0; i < keys; ++i) {
        const float x = static_cast<float>(i % kKeysPerRow) * kKeySize + kFirstKeyX;
        const float y = kTopRowY - static_cast<float>(i / kKeysPerRow) * kKeySize;
        addButton(panel, createEmbeddedButton2(std::string(1, kKeys[i]), typeKey, 48, 48), x, y);
    }

    RefPtr<Layout> field = createEmbeddedText(text, 48, 336, 32, kTypedColour, 1);
    field->setPosition(88, 384);
    panel->addChild(field, 20, "SN");

    addButton(panel, createEmbeddedButton2("del", deleteKey, 48, 96), 520, 408);
    RefPtr<engine::Button> okButton = createEmbeddedButton2("ok", std::move(ok), 48, 96);
    addButton(panel, okButton, 664, 408);
    doScale(0.5f, okButton, 1.12f, 1.0f, false);
    return panel;
}
