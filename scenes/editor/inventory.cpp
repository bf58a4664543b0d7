// Inventory and equipment: the weapon, armor and ornament stocks of the faction, the chosen
// commander's equipped items, the item panel, equipping and taking off.
#include "scenes/editor/config_scene.h"

#include "scenes/editor/editor_kit.h"

#include "client/client_logic.h"
#include "client/unit_record.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

#include <map>

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;
using unit_record::kNone;

namespace {

constexpr float kItemGap = 56;
constexpr float kItemScale = 3;
constexpr float kItemCursorScale = 0.4f;
// The visible list is 528 wide, so nine items of 56 take 504 and fit, while the tenth ends at 560,
// past the edge. This count has to move together with kItemGap and the list width.
constexpr int kArrowFromItems = 10;
constexpr int kWiderRangeOrnament = 6;
constexpr engine::Color3B kUnusable{166, 166, 166};
constexpr engine::Rect kPanelInsets{13, 13, 2, 2};

using editor::kArmor;
using editor::kOrnament;
using editor::kWeapon;

// One row of this type lets buildStockList serve all three kinds. The names are used for lookup as
// well as drawing: stockPicture finds the scroll view by `list` and an item in it by `picture`,
// and the button handlers turn a chosen picture's name back into its kind.
struct StockList {
    const char* list;
    engine::Vec2 corner;
    int kind;
    const char* picture;
    bool (*usable)(int cls, int item);
    const char* arrow;
    engine::Vec2 arrowCentre;
};

const StockList kWeapons{"WeaponList",        {168, 242}, kWeapon,   ConfigScene::kWeaponItem,
                         GameLogic::canUseWP, "WPRight",  {704, 284}};
const StockList kArmors{"ArmorList",         {168, 186}, kArmor,    ConfigScene::kArmorItem,
                        GameLogic::canUseAR, "ARRight",  {704, 228}};
const StockList kOrnaments{"OrnamentList",      {168, 130}, kOrnament, ConfigScene::kOrnamentItem,
                           GameLogic::canUseOM, "OMRight",  {704, 172}};

// An equipped-item slot: the record's key, its picture's name and centre, and the client's
// operation that moves what it holds into stock.
struct EquipSlot {
    const char* key;
    const char* name;
    // Centres inside the 168 wide panel: half a cell in, then one step of 56 each, giving 28, 84
    // and 140.
    float x;
    int kind;
    void (*clear)(int slot);
};

// In kind order: a kind indexes its slot.
const EquipSlot kEquipSlots[] = {
    {"wp", ConfigScene::kEquippedWeapon, 28, kWeapon, ClientLogic::clearWP},
    {"ar", ConfigScene::kEquippedArmor, 84, kArmor, ClientLogic::clearAR},
    {"om", ConfigScene::kEquippedOrnament, 140, kOrnament, ClientLogic::clearOM},
};

RefPtr<engine::ImageView> itemPicture(int item, int kind) {
    return editor::pictureWithCursor(ClientLogic::getItemImg(item, kind), kItemScale,
                                     kItemCursorScale);
}

// Decides both what is drawn in a slot and what may be taken off. A natural weapon counts as
// nothing there: an id equal to kLastNaturalWeapon is hidden and the next id is shown. Armor and
// ornaments are tested against kNone alone.
bool shownInSlot(const EquipSlot& slot, int item) {
    if (item == kNone) return false;
    return slot.kind != kWeapon || item > unit_record::kLastNaturalWeapon;
}

// Builds the list anew instead of patching it, so pictures, tags and captured values always match
// the stock at the time of the call. Without a commander the list still appears, with every item
// greyed.
void buildStockList(Layer* layer, int slot, const StockList& kindList) {
    if (!layer) return;
    layer->removeChildByName(kindList.list);
    const std::map<int, int>& stock = *editor::stockOfKind(kindList.kind);
    const UnitProps* record = editor::commander(slot);
    const int cls = record ? unit_record::get(*record, "num", -1) : -1;

    RefPtr<engine::ScrollView> list = engine::ScrollView::create();
    list->setDirection(engine::ScrollDirection::Horizontal);
    list->setContentSize({528, kItemGap});
    // The inner width follows the stock: 12 items make 672, which scrolls inside the 528 wide
    // view, while 3 make 168 and leave the rest blank.
    list->setInnerContainerSize({kItemGap * static_cast<float>(stock.size()), kItemGap});
    list->setPosition(kindList.corner);

    int k = 0;
    for (const auto& [key, item] : stock) {
        RefPtr<engine::ImageView> picture = itemPicture(item, kindList.kind);
        picture->setPosition(kItemGap / 2 + kItemGap * static_cast<float>(k), kItemGap / 2);
        // The tag is the stock key, not the item id. Two equal items share an id but have
        // different keys, and equipping or selling must remove exactly the one that was touched.
        picture->setTag(key);
        picture->setTouchEnabled(true);
        // Decided once, for the class the commander has now, and then fixed in both the tint and
        // the callback. Whatever changes the commander or the class has to rebuild the list.
        const bool usable = record && kindList.usable(cls, item);
        if (!usable) picture->setColor(kUnusable);
        // Plain copies for the callback, which outlives this loop; `item` is a structured binding
        // that refers into the stock map, and lambdas cannot capture such bindings before C++20.
        const int kind = kindList.kind;
        const int id = item;
        picture->addTouchEventListener([kind, id, usable](Widget* sender, TouchPhase phase) {
            ConfigScene::onInventoryItemTouched(sender, phase, kind, id, usable);
        });
        list->addChild(picture, 10, kindList.picture);
        ++k;
    }
    layer->addChild(list, 10, kindList.list);
    editor::listArrow(layer, kindList.arrow, kindList.arrowCentre, kindList.list,
                      static_cast<int>(stock.size()) >= kArrowFromItems);
}

// The item under the stock key of the slot's kind, or null.
const int* stockedItem(const EquipSlot& equipment, int key) {
    const std::map<int, int>& stock = *editor::stockOfKind(equipment.kind);
    const auto entry = stock.find(key);
    return entry == stock.end() ? nullptr : &entry->second;
}

// Puts the item under the stock key on the commander in the slot in place of what the
// equipment slot held; the client moves a held item to stock unless it is a natural weapon.
void equip(int slot, UnitProps& record, const EquipSlot& equipment, int key) {
    // The key must be in stock, because the entry found below is used without a test;
    // onEquipTouched establishes that through stockedItem.
    std::map<int, int>& stock = *editor::stockOfKind(equipment.kind);
    // Runs before the record is written: it reads the old item from the slot, and overwriting that
    // first would lose it. The lookup follows because this call may add to the same map.
    equipment.clear(slot);
    const auto entry = stock.find(key);
    record[equipment.key] = entry->second;
    stock.erase(entry);
}

// Before ornament 6 gives way to another ornament or none, the troops beyond the range left
// are dismissed and refunded; false, with nothing changed, when the gold cannot take the refund.
bool trimForOrnament(int slot, UnitProps& record, int oldOrnament, int newOrnament) {
    if (oldOrnament != kWiderRangeOrnament) return true;
    // The new ornament is put in the record only for the length of the call, so that clearTroops
    // measures the range that will remain. The old one goes back on success as well as on refusal,
    // since the real exchange comes later and still has to find it in the slot.
    record["om"] = newOrnament;
    const bool trimmed = ClientLogic::clearTroops(slot, false);
    record["om"] = oldOrnament;
    return trimmed;
}

// What an item put on or taken off changes: the stock, the gold a lost ornament 6 refunded,
// the current values and the panels showing them.
void refreshAfterEquipment(Layer* layer, int slot, int kind, int oldOrnament) {
    // Dropped before the list is rebuilt, because the chosen picture may belong to the very list
    // that is about to be removed.
    ConfigScene::clearCurrentSelection(layer);
    editor::showStockList(layer, kind, slot);
    // Both tests are needed: the old ornament is passed for weapons and armor too, and changing a
    // weapon while wearing ornament 6 refunds nothing.
    if (kind == kOrnament && oldOrnament == kWiderRangeOrnament) ConfigScene::showGold(layer);
    // Must precede the card, which would otherwise show the values from before the change.
    ClientLogic::updateProperty(slot);
    ConfigScene::showRoleItem(layer, slot);
    editor::showCommanderCard(layer, slot);
    // The hired row depends on the ornament, which sets the number of slots, and on the troops
    // that trimming may have dismissed.
    ConfigScene::showMerc(layer, slot);
}

// An equipment change the rules refuse: nothing moved, and the buttons stay as they were.
void refuse() {
    editor::play(GameEffect::kRefusedSound);
    ClientLogic::getInstance()->inputLocked = false;
}

} // namespace

namespace editor {

Node* stockPicture(Layer* layer, int kind, int key) {
    const StockList* lists[] = {&kWeapons, &kArmors, &kOrnaments};
    // The kind indexes the array above, so its order has to stay weapon, armor, ornament, the same
    // as kEquipSlots.
    if (!layer || kind < 0 || kind > 2) return nullptr;
    const StockList& kindList = *lists[kind];
    Node* list = layer->getChildByName(kindList.list);
    if (!list) return nullptr;
    for (const auto& child : list->getChildren()) {
        if (child->getName() == kindList.picture && child->getTag() == key) return child.get();
    }
    return nullptr;
}

// For use after the stock lists were rebuilt: the earlier choice is matched to its new picture by
// kind and stock key. A choice that is not a stock item is left alone.
void chooseStockItemAgain(Layer* layer) {
    Node* chosen = ConfigScene::currentSelection(layer);
    const int kind = chosen ? kindNamed(chosen->getName()) : -1;
    if (kind < 0) return;
    Node* again = stockPicture(layer, kind, chosen->getTag());
    // When the key is no longer in stock this passes null, so the choice ends, and the item
    // buttons go off with it.
    ConfigScene::setCurrentSelection(layer, again, true);
    if (!again) switchItemsOff(layer);
}

} // namespace editor

void ConfigScene::showWeaponList(Layer* layer, int slot) {
    buildStockList(layer, slot, kWeapons);
}

void ConfigScene::showArmorList(Layer* layer, int slot) {
    buildStockList(layer, slot, kArmors);
}

void ConfigScene::showOrnamentList(Layer* layer, int slot) {
    buildStockList(layer, slot, kOrnaments);
}

void ConfigScene::showRoleItem(Layer* layer, int slot) {
    if (!layer) return;
    layer->removeChildByName("RoleItem");
    RefPtr<engine::Layout> panel = engine::Layout::create();
    panel->setContentSize({168, kItemGap});
    panel->setPosition(280, 298);
    layer->addChild(panel, 10, "RoleItem");

    const char* frames[] = {"frameWP", "frameAR", "frameOM"};
    for (int i = 0; i < 3; ++i) {
        RefPtr<engine::ImageView> frame =
            engine::ImageView::create("frame4.png", engine::PictureSource::Frame);
        frame->setScale(2);
        frame->setPosition(kEquipSlots[i].x, kItemGap / 2);
        panel->addChild(frame, 1, frames[i]);
    }
    const UnitProps* record = editor::commander(slot);
    // The three frames are already in place here, so a slot without a commander shows an empty
    // panel instead of none.
    if (!record) return;
    for (const EquipSlot& equipped : kEquipSlots) {
        const int item = unit_record::get(*record, equipped.key, kNone);
        if (!shownInSlot(equipped, item)) continue;
        RefPtr<engine::ImageView> picture = itemPicture(item, equipped.kind);
        picture->setPosition(equipped.x, kItemGap / 2);
        picture->setTag(item);
        picture->setTouchEnabled(true);
        const int kind = equipped.kind;
        picture->addTouchEventListener([kind, item](Widget* sender, TouchPhase phase) {
            onEquippedItemTouched(sender, phase, kind, item);
        });
        panel->addChild(picture, 5, equipped.name);
    }
}

// Shares its place on the screen with the troop card, so it removes that card first, just as
// showTroopCard removes this panel. The panel itself is kept and refilled on later calls.
void ConfigScene::showItemInfo(Layer* layer, int item, int kind) {
    if (!layer) return;
    layer->removeChildByName("MercenaryFocus");
    auto panel = layer->getChildByName<engine::Layout>("ItemInfo");
    if (panel) {
        panel->removeAllChildren();
    } else {
        RefPtr<engine::Layout> made = engine::Layout::create();
        made->setContentSize({552, 60});
        made->setPosition(168, 71);
        panel = made.get();
        layer->addChild(made, 10, "ItemInfo");
    }
    // An item of -1 means nothing to describe: the old content is already gone, and the panel
    // stays for the next choice.
    if (item == -1) {
        panel->setBackGroundImage("", engine::PictureSource::Frame);
        return;
    }
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage("frame4.png", engine::PictureSource::Frame);
    panel->setBackGroundImageCapInsets(kPanelInsets);
    GameEffect::drawItemInfo(panel, item, kind, 1.0f, 1.0f, 12.0f);
}

void ConfigScene::onInventoryItemTouched(Widget* sender, TouchPhase phase, int kind, int item,
                                         bool usable) {
    ConfigScene* layer = editor::beginChoice(sender, phase);
    if (!layer) return;
    showItemInfo(layer, item, kind);
    setCurrentSelection(layer, sender, true);
    // The third flag follows `usable`, while the last is on for any stock item: an item this
    // commander cannot wear can still be sold.
    switchActions(layer, false, false, usable, false, true);
}

void ConfigScene::onEquippedItemTouched(Widget* sender, TouchPhase phase, int kind, int item) {
    ConfigScene* layer = editor::beginChoice(sender, phase);
    if (!layer) return;
    showItemInfo(layer, item, kind);
    setCurrentSelection(layer, sender, true);
    switchActions(layer, false, false, false, true, false);
}

void ConfigScene::onEquipTouched(Widget* sender, TouchPhase phase) {
    Node* selection = nullptr;
    ConfigScene* layer =
        editor::beginSelectionAction(sender, phase, GameEffect::kConfirmSound, &selection);
    if (!layer) return;
    const int slot = rosterSlot(layer);
    UnitProps* record = editor::commander(slot);
    const int kind = editor::kindNamed(selection->getName());
    const EquipSlot* target = kind >= 0 ? &kEquipSlots[kind] : nullptr;
    const int key = selection->getTag();
    // Null when there is no commander, the choice is not a stock item or its key has left the
    // stock. All three cases skip the exchange and only switch the buttons off and release the
    // input.
    const int* item = record && target ? stockedItem(*target, key) : nullptr;
    if (item) {
        // Read before the exchange overwrites it; the refresh needs the old value to know whether
        // gold may have been refunded.
        const int oldOrnament = unit_record::get(*record, "om", kNone);
        if (kind == kOrnament && !trimForOrnament(slot, *record, oldOrnament, *item)) {
            return refuse();
        }
        equip(slot, *record, *target, key);
        refreshAfterEquipment(layer, slot, target->kind, oldOrnament);
    }
    editor::switchItemsOff(layer);
    ClientLogic::getInstance()->inputLocked = false;
}

void ConfigScene::onUnequipTouched(Widget* sender, TouchPhase phase) {
    Node* selection = nullptr;
    ConfigScene* layer =
        editor::beginSelectionAction(sender, phase, GameEffect::kCancelSound, &selection);
    if (!layer) return;
    const int slot = rosterSlot(layer);
    UnitProps* record = editor::commander(slot);
    const EquipSlot* target = nullptr;
    for (const EquipSlot& equipped : kEquipSlots) {
        if (selection->getName() == equipped.name) target = &equipped;
    }
    // Stays kNone without a commander or a matching slot. Since shownInSlot rejects kNone, the
    // block below can dereference the record.
    const int item = record && target ? unit_record::get(*record, target->key, kNone) : kNone;
    if (target && shownInSlot(*target, item)) {
        if (target->kind == kOrnament && !trimForOrnament(slot, *record, item, kNone)) {
            return refuse();
        }
        // Comes after the trimming, which can still refuse and must then leave the ornament on.
        target->clear(slot);
        refreshAfterEquipment(layer, slot, target->kind, item);
    }
    editor::switchItemsOff(layer);
    ClientLogic::getInstance()->inputLocked = false;
}
