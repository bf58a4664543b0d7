// Mercenaries: the chosen commander's hired troops, the troop types it may hire with their
// prices, the troop card, hiring and dismissing.
#include "scenes/editor/config_scene.h"

#include "scenes/editor/editor_kit.h"

#include "client/client_logic.h"
#include "client/gold_change.h"
#include "client/unit_record.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "present/game_effect.h"
#include "present/panel_helpers.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <cstdint>
#include <iterator>
#include <vector>

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;

namespace {

constexpr float kSlotGap = 56;
constexpr float kFirstSlotX = 140;
constexpr float kCandidateWidth = 102;
constexpr float kRowHeight = 56;
constexpr float kTroopScale = 1.4f;
constexpr float kTroopCursorScale = 0.9f;
// Five cells of 102 take 510 of the 540 wide view; the sixth ends at 612, so from six types on
// there is something to scroll to.
constexpr int kArrowFromTypes = 6;
constexpr engine::Rect kFrameInsets{23, 23, 2, 2};

// The one price for hiring and dismissing alike, so a dismissed troop refunds exactly what hiring
// that type costs.
int troopPrice(int troop) {
    return GameLogic::trpBasePty(troop, "cost");
}

// The walk picture of a troop record, with its cursor.
RefPtr<engine::ImageView> troopPicture(const UnitProps& troop) {
    const auto frames = ClientLogic::getMapUnitImg(unit_record::get(troop, "xseq", 0),
                                                   unit_record::get(troop, "yseq", 0));
    return editor::pictureWithCursor(frames.first, kTroopScale, kTroopCursorScale);
}

// The commander's hired troops, in hiring order.
std::vector<UnitProps*> hiredTroops(int slot) {
    // A position in this walk identifies a troop: showMerc stores it as the tag, and the touch and
    // dismiss handlers count to it again. The pointers lead into editTroops itself and are good
    // only until their entries are erased.
    std::vector<UnitProps*> out;
    auto squad = ClientLogic::getInstance()->editTroops.equal_range(slot);
    for (auto troop = squad.first; troop != squad.second; ++troop) out.push_back(&troop->second);
    return out;
}

// The troop card in the place of the item panel.
void showTroopCard(Layer* layer, const UnitProps& troop, int spell) {
    // Both possible occupants of the place go, the item panel and an earlier troop card, so that
    // two cards never overlap.
    layer->removeChildByName("ItemInfo");
    layer->removeChildByName("MercenaryFocus");
    RefPtr<engine::Layout> card = GameEffect::getTrpInfo(layer, troop, spell, 0, 552, 48);
    card->setPosition(168, 74);
    layer->addChild(card, 10, "MercenaryFocus");
}

} // namespace

// Draws a frame for each slot the commander may fill, then the troops over them at the same
// centres. It has to run after every hire, dismissal or ornament change: the pictures carry
// positions, and dismissing troop 1 of 0, 1 and 2 turns troop 2 into troop 1.
void ConfigScene::showMerc(Layer* layer, int slot) {
    if (!layer) return;
    layer->removeChildByName("CurrentMercenary");
    RefPtr<engine::Layout> panel = engine::Layout::create();
    panel->setContentSize({448, kRowHeight});
    panel->setPosition(168, 424);
    layer->addChild(panel, 10, "CurrentMercenary");

    const UnitProps* record = editor::commander(slot);
    if (!record) return;
    // The slot count comes from the range, and the range from class and ornament together, which
    // is why putting on or taking off an ornament can change this row.
    const int slots = GameLogic::getMaxMercCount(GameLogic::getMaxRNG(
        unit_record::get(*record, "num", -1), unit_record::get(*record, "om", unit_record::kNone)));
    for (int i = 0; i < slots; ++i) {
        RefPtr<engine::ImageView> frame =
            engine::ImageView::create("frame4.png", engine::PictureSource::Frame);
        frame->setScale(2);
        // Slot 0 is centred at 140 and slot 2 at 252. The sixth, at 420, ends at 448, the width of
        // the panel.
        frame->setPosition(kFirstSlotX + kSlotGap * static_cast<float>(i), kRowHeight / 2);
        panel->addChild(frame, 1, "frame");
    }
    int i = 0;
    for (const UnitProps* troop : hiredTroops(slot)) {
        RefPtr<engine::ImageView> picture = troopPicture(*troop);
        picture->setPosition(kFirstSlotX + kSlotGap * static_cast<float>(i), kRowHeight / 2);
        picture->setTag(i);
        picture->setTouchEnabled(true);
        picture->addTouchEventListener([slot, i](Widget* sender, TouchPhase phase) {
            onHiredMercTouched(sender, phase, slot, i);
        });
        panel->addChild(picture, 10, kHiredTroop);
        ++i;
    }
}

void ConfigScene::showMercList(Layer* layer, int slot) {
    if (!layer) return;
    layer->removeChildByName("MercenaryList");
    // Stays empty without a commander, which gives an empty list and no need for the arrow.
    std::vector<int> types;
    if (const UnitProps* record = editor::commander(slot)) {
        ClientLogic::getTroopList(unit_record::get(*record, "num", -1),
                                  unit_record::get(*record, "lv", 0), types);
    }
    RefPtr<engine::ScrollView> list = engine::ScrollView::create();
    list->setDirection(engine::ScrollDirection::Horizontal);
    list->setContentSize({540, kRowHeight});
    list->setInnerContainerSize({kCandidateWidth * static_cast<float>(types.size()), kRowHeight});
    list->setPosition(168, 364);
    layer->addChild(list, 10, "MercenaryList");

    for (std::size_t i = 0; i < types.size(); ++i) {
        const int type = types[i];
        const float left = kCandidateWidth * static_cast<float>(i);
        // A throwaway record, made only to find the walk picture of the type; hiring creates its
        // own.
        UnitProps troop;
        GameLogic::createTRP(type, troop);
        RefPtr<engine::ImageView> picture = troopPicture(troop);
        // Cell 2 starts at 204, so its picture is centred at 240, its frame starts at 209 and its
        // price stands at 276.
        picture->setPosition(left + 36, kRowHeight / 2);
        picture->setTag(type);
        picture->setTouchEnabled(true);
        picture->addTouchEventListener([type](Widget* sender, TouchPhase phase) {
            onTroopCandidateTouched(sender, phase, type);
        });
        // Added without a name on purpose of lookup: onHireTouched takes an unnamed choice for a
        // hireable type and reads the type from its tag. Naming this picture would make every hire
        // a refusal.
        list->addChild(picture, 10);

        RefPtr<engine::Layout> frame =
            GameEffect::createFrame({kCandidateWidth, kRowHeight}, "frame11.png", kFrameInsets);
        // Framed per type, centred a little right of the cell's middle.
        frame->setPosition(left + 56 - kCandidateWidth / 2, 0);
        list->addChild(frame, 0, "frame");

        RefPtr<engine::Text> price =
            engine::Text::create(Help::intToString(troopPrice(type)) + "G", "", 22);
        price->setColor(kit::kNameColour);
        price->setPosition(left + 72, 20);
        list->addChild(price, 20);
    }
    editor::listArrow(layer, "mercRight", {704, 396}, "MercenaryList",
                      static_cast<int>(types.size()) >= kArrowFromTypes);
}

void ConfigScene::onTroopCandidateTouched(Widget* sender, TouchPhase phase, int troop) {
    ConfigScene* layer = editor::beginChoice(sender, phase);
    if (!layer) return;
    // The list offers types, not troops, so the card is drawn from a fresh record of the type.
    UnitProps record;
    GameLogic::createTRP(troop, record);
    showTroopCard(layer, record, GameLogic::getTroopMagic(troop));
    setCurrentSelection(layer, sender, true);
    switchActions(layer, true, false, false, false, false);
}

void ConfigScene::onHiredMercTouched(Widget* sender, TouchPhase phase, int slot, int index) {
    ConfigScene* layer = editor::beginChoice(sender, phase);
    if (!layer) return;
    const std::vector<UnitProps*> squad = hiredTroops(slot);
    // The position was captured when the row was drawn, so it is checked against the squad as it
    // is now before it is used as an index.
    if (index < 0 || index >= static_cast<int>(squad.size())) return;
    const UnitProps& troop = *squad[static_cast<std::size_t>(index)];
    showTroopCard(layer, troop, GameLogic::getTroopMagic(unit_record::get(troop, "num", -1)));
    setCurrentSelection(layer, sender, true);
    editor::switchPicks(layer, false, true, false, false);
}

void ConfigScene::onHireTouched(Widget* sender, TouchPhase phase) {
    Node* selection = nullptr;
    ConfigScene* layer =
        editor::beginSelectionAction(sender, phase, GameEffect::kConfirmSound, &selection);
    if (!layer) return;
    ClientLogic* client = ClientLogic::getInstance();
    const int type = selection->getTag();
    const int slot = rosterSlot(layer);
    // Only a troop type of the hireable list names what to hire.
    if (selection->getName().empty() && ClientLogic::canHire(slot, type)) {
        UnitProps troop;
        GameLogic::createTRP(type, troop);
        client->editTroops.emplace(slot, std::move(troop));
        // The price is within the gold: the hire test said so.
        gold_change::add(-std::int64_t{troopPrice(type)});
        showMerc(layer, slot);
        showGold(layer);
        // The candidate stays chosen, so another touch hires the same type again, with canHire
        // asked anew each time.
        GameEffect::toggleButton(layer, "addMcn", true);
        GameEffect::toggleButton(layer, "removeMcn", false);
    } else {
        editor::play(GameEffect::kRefusedSound);
    }
    client->inputLocked = false;
}

void ConfigScene::onDismissTouched(Widget* sender, TouchPhase phase) {
    Node* selection = nullptr;
    ConfigScene* layer =
        editor::beginSelectionAction(sender, phase, GameEffect::kCancelSound, &selection);
    if (!layer) return;
    ClientLogic* client = ClientLogic::getInstance();
    const int index = selection->getTag();
    const int slot = rosterSlot(layer);
    auto squad = client->editTroops.equal_range(slot);
    const int count = static_cast<int>(std::distance(squad.first, squad.second));
    if (selection->getName() == kHiredTroop && index >= 0 && index < count) {
        auto troop = std::next(squad.first, index);
        // A refund the gold cannot hold keeps the troop: it is refunded whole or not at all.
        if (!gold_change::add(troopPrice(unit_record::get(troop->second, "num", -1)))) {
            editor::play(GameEffect::kRefusedSound);
            client->inputLocked = false;
            return;
        }
        client->editTroops.erase(troop);
        showMerc(layer, slot);
        showGold(layer);
        Node* panel = layer->getChildByName("CurrentMercenary");
        // Finds a successor for the choice, since showMerc has replaced the picture that was
        // chosen. The loop keeps the last troop in the panel's child order: with three hired and
        // one dismissed, the choice lands on the second of the remaining two, so repeated touches
        // can empty the squad.
        Node* last = nullptr;
        if (panel) {
            for (const auto& child : panel->getChildren()) {
                if (child->getName() == kHiredTroop) last = child.get();
            }
        }
        setCurrentSelection(layer, last, false);
        // With no troop left, `last` is null and dismissing goes off. Hiring goes off either way,
        // because the choice is no longer a candidate type.
        GameEffect::toggleButton(layer, "removeMcn", last != nullptr);
        GameEffect::toggleButton(layer, "addMcn", false);
    }
    client->inputLocked = false;
}
