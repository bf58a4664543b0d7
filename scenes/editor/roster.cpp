// The roster of commander tiles, the commander card, the gold panel, choosing a commander and
// the class change.
#include "scenes/editor/config_scene.h"

#include "scenes/editor/editor_kit.h"

#include "client/client_logic.h"
#include "client/unit_record.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "present/game_effect.h"
#include "present/panel_helpers.h"
#include "present/widget_release.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <json/value.h>

#include <algorithm>
#include <vector>

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;

namespace {

constexpr float kTile = 72;
// Eleven tiles of 72 make 792, just over the 768 wide view, so the strip is filled even with few
// commanders.
constexpr int kRosterMinTiles = 11;
constexpr engine::Rect kRosterInsets{23, 23, 1, 1};
constexpr engine::Rect kGoldInsets{23, 23, 2, 2};

} // namespace

// Rebuilds the strip and makes the first commander the chosen one, whoever was chosen before. The
// strip's user object holds the chosen tile, and onCommanderTouched relies on it to find the
// cursor it must take away.
void ConfigScene::showRoleList(Layer* layer) {
    if (!layer) return;
    layer->removeChildByName("RoleList");
    RefPtr<engine::ScrollView> roster = engine::ScrollView::create();
    roster->setDirection(engine::ScrollDirection::Horizontal);
    roster->setBackGroundImageScale9Enabled(true);
    roster->setBackGroundImage("frame11.png", engine::PictureSource::Frame);
    roster->setBackGroundImageCapInsets(kRosterInsets);
    roster->setContentSize({768, kTile});
    roster->setPosition(0, 0);

    const auto& commanders = ClientLogic::getInstance()->editCommanders;
    // Three commanders still get the minimum of 792, while 15 get 1080.
    const float width =
        kTile * static_cast<float>(std::max<std::size_t>(commanders.size(), kRosterMinTiles));
    roster->setInnerContainerSize({width, kTile});
    roster->setName("RoleList");

    int i = 0;
    for (const auto& [slot, record] : commanders) {
        RefPtr<engine::Layout> tile = GameEffect::drawRoleInfo(
            layer, unit_record::get(record, "role", -1), unit_record::get(record, "num", -1), 0);
        tile->setPosition(kTile * static_cast<float>(i), 0);
        // The tag is the commander's slot, which need not equal the tile's position: the map may
        // skip numbers, while `i` counts without gaps.
        tile->setTag(slot);
        if (i == 0) {
            // Brings the current values up to date before the card below reads them.
            ClientLogic::updateProperty(slot);
            roster->setUserObject(tile.get());
            editor::showCommanderCard(layer, slot);
            editor::showCursor(tile.get(), true);
        }
        tile->setTouchEnabled(true);
        // Copied because `slot` is a structured binding, which lambdas cannot capture before
        // C++20.
        const int bound = slot;
        tile->addTouchEventListener([bound](Widget* sender, TouchPhase phase) {
            onCommanderTouched(sender, phase, bound);
        });
        roster->addChild(tile);
        ++i;
    }
    layer->addChild(roster, 0, "RoleList");

    // The arrow hangs on the layer, not on the strip, so it survives a rebuild and is created only
    // once.
    if (!layer->getChildByName("roleDown")) {
        RefPtr<engine::Button> down = GameEffect::createButton("roleDown", "arrow3.png", 0.5f, {});
        down->setPosition(784, 36);
        layer->addChild(down, 0, "roleDown");
    }
}

// The spell list depends on class, level, weapon and ornament, so the card has to be redrawn after
// a change to any of them, not only after choosing another commander.
void ConfigScene::showRoleInfo(Layer* layer, const UnitProps& commander) {
    if (!layer) return;
    std::vector<int> spells;
    GameLogic::getMagicList(unit_record::get(commander, "num", -1),
                            unit_record::get(commander, "lv", 0),
                            unit_record::get(commander, "wp", unit_record::kNone),
                            unit_record::get(commander, "om", unit_record::kNone), spells);
    // The card takes its spells as an array of objects: spells 3 and 7 become
    // [{"magic_num":3},{"magic_num":7}]. With no spells it stays an empty array.
    Json::Value list(Json::arrayValue);
    for (int spell : spells) {
        Json::Value entry(Json::objectValue);
        entry["magic_num"] = spell;
        list.append(entry);
    }
    RefPtr<engine::Layout> card = GameEffect::getCmdInfo(layer, commander, list, 0, 168, 360);
    card->setPosition(0, 120);
    layer->removeChildByName("RoleInfo");
    layer->addChild(card, 1, "RoleInfo");
}

void ConfigScene::showGold(Layer* layer) {
    if (!layer) return;
    const std::string gold = Help::intToString(ClientLogic::get_G());
    // The panel and the text inside it share this name, so it is looked up first on the layer and
    // then in the panel. Once the panel exists only the text changes, and an animation on it is
    // not cut off by a rebuild.
    if (Node* panel = layer->getChildByName("grossG")) {
        if (auto text = panel->getChildByName<engine::Text>("grossG")) text->setString(gold);
        return;
    }
    RefPtr<engine::Layout> panel = GameEffect::createFrame({168, 48}, "frame11.png", kGoldInsets);
    RefPtr<engine::Text> text = engine::Text::create(gold, "", 32);
    text->setColor(kit::kNameColour);
    text->setPosition(108, 24);
    panel->addChild(text, 10, "grossG");
    RefPtr<engine::ImageView> coin =
        engine::ImageView::create("gold.png", engine::PictureSource::Frame);
    coin->setPosition(24, 24);
    coin->setScale(0.7f);
    panel->addChild(coin, 10);
    panel->setPosition(0, 72);
    layer->addChild(panel, 10, "grossG");
}

void ConfigScene::pulseGold(Layer* layer) {
    Node* panel = layer ? layer->getChildByName("grossG") : nullptr;
    GameEffect::doScale(0.2f, panel ? panel->getChildByName("grossG") : nullptr, 1.6f, 1.0f, true);
}

// Choosing a commander also closes an open shop and ends any choice of item or troop, since those
// belonged to the commander shown before.
void ConfigScene::onCommanderTouched(Widget* sender, TouchPhase phase, int slot) {
    ConfigScene* layer = editor::beginChoice(sender, phase);
    if (!layer) return;
    ClientLogic::updateProperty(slot);
    layer->removeChildByName("shop");
    layer->removeChildByName("arrowShop");
    editor::showAfterShop(layer);
    editor::play(GameEffect::kChooseSound);

    Node* roster = layer->getChildByName("RoleList");
    // The old tile loses its cursor before the touched one gains it. When the chosen tile is
    // touched again both are the same tile, and the reverse order would leave it without a cursor.
    if (roster) editor::showCursor(dynamic_cast<Node*>(roster->getUserObject()), false);
    setCurrentSelection(layer, nullptr, false);
    layer->removeChildByName("MercenaryFocus");
    editor::showCursor(sender, true);
    // Replaced only after the old tile was read from it above.
    if (roster) roster->setUserObject(sender);

    editor::showCommanderCard(layer, slot);
    editor::showCommanderPanels(layer, slot);
    editor::switchPicks(layer, false, false, false, false);
}

void ConfigScene::onChangeTouched(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    ClientLogic* client = ClientLogic::getInstance();
    if (!kit::released(phase) || !layer || client->inputLocked) return;
    // Held until the panels are rebuilt; both outcomes below run on to the release at the end.
    client->inputLocked = true;
    editor::play(GameEffect::kCommandSound);
    const int slot = rosterSlot(layer);
    if (ClientLogic::changeEditRole(slot)) {
        // The fresh record carries its master values; the card shows them with the level and
        // equipment terms, as everywhere else.
        ClientLogic::updateProperty(slot);
        editor::showCommanderCard(layer, slot);
        editor::showCommanderPanels(layer, slot);
        // Has to follow the rebuilding of the panels, because it searches the new lists for the
        // picture with the same kind and key.
        editor::chooseStockItemAgain(layer);
        showGold(layer);
        editor::switchPicks(layer, false, false, false, false);
        // Panels rebuilt while the shop is open stay under it.
        if (editor::shopOpen(layer)) editor::hideUnderShop(layer);
    } else {
        editor::play(GameEffect::kRefusedSound);
    }
    client->inputLocked = false;
}
