// Small pieces the army editor's files share.
#include "scenes/editor/editor_kit.h"

#include "scenes/editor/config_scene.h"

#include "client/client_logic.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "present/widget_release.h"

#include <cstdint>

using engine::Node;
using engine::RefPtr;

namespace editor {

namespace {

constexpr float kArrowScale = 0.5f;
constexpr int kArrowZ = 20;
constexpr float kScrollSeconds = 0.1f;
// The mark a list arrow carries while the shop keeps it hidden.
constexpr std::intptr_t kHiddenByShop = 1;

// The list arrows: each stands over the shop's rows, so the open shop keeps them hidden.
constexpr const char* kListArrows[] = {"mercRight", "WPRight", "ARRight", "OMRight"};

// What the shop covers and brings back; absent ones are passed over.
constexpr const char* kUnderShop[] = {
    "MercenaryList", "CurrentMercenary", "MercenaryFocus", "addMcn",   "removeMcn",
    "addIt",         "removeIt",         "sellIt",         "RoleItem", "ItemInfo"};

} // namespace

void play(int sound) {
    GameEffect::playSound(sound, 0, 1, 0);
}

// Only tests the lock and does not take it, so the caller has nothing to release. Compare
// beginSelectionAction, which does take it.
ConfigScene* beginChoice(engine::Widget* sender, engine::TouchPhase phase) {
    ConfigScene* layer = ConfigScene::editorOf(sender);
    if (!kit::released(phase) || !layer || ClientLogic::getInstance()->inputLocked) return nullptr;
    return layer;
}

// A non-null result hands the lock to the caller, who must see that it is released on every path,
// directly or through the answers of a dialog. After a null result this call has taken nothing.
// The selection is written only once the phase and layer checks have passed, so read it only when
// the result is not null.
ConfigScene* beginSelectionAction(engine::Widget* sender, engine::TouchPhase phase, int sound,
                                  engine::Node** selection) {
    ConfigScene* layer = ConfigScene::editorOf(sender);
    if (!kit::released(phase) || !layer) return nullptr;
    // Played before the selection and the lock are checked, so a released button is heard even
    // when the action is then refused.
    if (sound >= 0) play(sound);
    ClientLogic* client = ClientLogic::getInstance();
    *selection = ConfigScene::currentSelection(layer);
    if (!*selection || client->inputLocked) return nullptr;
    client->inputLocked = true;
    return layer;
}

void switchPicks(engine::Layer* layer, bool addMcn, bool removeMcn, bool addIt, bool removeIt) {
    GameEffect::toggleButton(layer, "addMcn", addMcn);
    GameEffect::toggleButton(layer, "removeMcn", removeMcn);
    GameEffect::toggleButton(layer, "addIt", addIt);
    GameEffect::toggleButton(layer, "removeIt", removeIt);
}

void switchItemsOff(engine::Layer* layer) {
    GameEffect::toggleButton(layer, "addIt", false);
    GameEffect::toggleButton(layer, "removeIt", false);
    GameEffect::toggleButton(layer, "sellIt", false);
}

// Names of equipped pictures, such as "RoleWP", also give -1, which tells a stock item from an
// equipped one.
int kindNamed(const std::string& name) {
    if (name == ConfigScene::kWeaponItem) return kWeapon;
    if (name == ConfigScene::kArmorItem) return kArmor;
    if (name == ConfigScene::kOrnamentItem) return kOrnament;
    return -1;
}

// The pointer leads into the client's working model, so a change made through it is a change to
// the army under edit.
std::map<int, int>* stockOfKind(int kind) {
    ClientLogic* client = ClientLogic::getInstance();
    switch (kind) {
    case kWeapon:
        return &client->weaponStock;
    case kArmor:
        return &client->armorStock;
    case kOrnament:
        return &client->ornamentStock;
    default:
        return nullptr;
    }
}

void showStockList(engine::Layer* layer, int kind, int slot) {
    switch (kind) {
    case kWeapon:
        return ConfigScene::showWeaponList(layer, slot);
    case kArmor:
        return ConfigScene::showArmorList(layer, slot);
    // Any kind other than weapon or armor lands here, -1 included, whereas stockOfKind answers
    // null for an unknown kind. Check the kind first where it may be unknown.
    default:
        return ConfigScene::showOrnamentList(layer, slot);
    }
}

UnitProps* commander(int slot) {
    // Bound by reference, because the returned pointer must lead into the client's own container:
    // writes through it change the model. It must not be used after that entry has been erased.
    auto& commanders = ClientLogic::getInstance()->editCommanders;
    const auto found = commanders.find(slot);
    return found == commanders.end() ? nullptr : &found->second;
}

void showCommanderCard(engine::Layer* layer, int slot) {
    if (const UnitProps* record = commander(slot)) ConfigScene::showRoleInfo(layer, *record);
}

void showCommanderPanels(engine::Layer* layer, int slot) {
    ConfigScene::showMercList(layer, slot);
    ConfigScene::showMerc(layer, slot);
    ConfigScene::showRoleItem(layer, slot);
    ConfigScene::showWeaponList(layer, slot);
    ConfigScene::showArmorList(layer, slot);
    ConfigScene::showOrnamentList(layer, slot);
}

// Keys 0, 1 and 4 give 5: gaps are not filled. Once 4 is removed the next key is 2, so a key can
// be used again after its entry has gone.
int nextKey(const std::map<int, int>& stock) {
    return stock.empty() ? 0 : stock.rbegin()->first + 1;
}

void showCursor(Node* node, bool shown) {
    Node* cursor = node ? node->getChildByName("cursor") : nullptr;
    if (cursor) cursor->setVisible(shown);
}

RefPtr<engine::ImageView> pictureWithCursor(const std::string& frame, float scale,
                                            float cursorScale) {
    RefPtr<engine::ImageView> picture =
        engine::ImageView::create(frame, engine::PictureSource::Frame);
    picture->setScale(scale);
    RefPtr<engine::ImageView> cursor =
        engine::ImageView::create("cursor.png", engine::PictureSource::Frame);
    // The centre is half the picture's content size: for 64 by 64 the cursor goes to 32, 32.
    const engine::Size size = picture->getContentSize();
    cursor->setPosition(size.width / 2, size.height / 2);
    cursor->setScale(cursorScale);
    cursor->setVisible(false);
    // showCursor finds the cursor by this name, so the two must stay the same.
    picture->addChild(cursor, 10, "cursor");
    return picture;
}

// An arrow that already exists is reused as it stands: the centre and the list name count only
// when the arrow is made, so one arrow name must always go with the same list.
void listArrow(engine::Layer* layer, const std::string& name, engine::Vec2 centre,
               const std::string& list, bool needed) {
    if (!layer) return;
    if (!needed) {
        // The shop's mark goes with the arrow, so closing the shop cannot bring back an arrow its
        // list no longer needs.
        layer->removeChildByName(name);
        return;
    }
    Node* arrow = layer->getChildByName(name);
    if (!arrow) {
        RefPtr<engine::Button> made =
            GameEffect::createButton(name, "arrow.png", kArrowScale,
                                     [list](engine::Widget* sender, engine::TouchPhase phase) {
                                         ConfigScene::onListArrowTouched(sender, phase, list);
                                     });
        made->setPosition(centre);
        layer->addChild(made, kArrowZ, name);
        // The plain pointer outlives "made" because the layer holds the arrow as its child from
        // the line above.
        arrow = made.get();
    }
    // A list rebuilt under the open shop (a purchase, a class change) gets its arrow back only
    // when the shop closes.
    if (shopOpen(layer)) {
        arrow->setVisible(false);
        arrow->setUserInt(kHiddenByShop);
    } else {
        arrow->setVisible(true);
    }
}

void hideUnderShop(engine::Layer* layer) {
    if (!layer) return;
    // These nodes get no mark, so showAfterShop makes every one of them that exists visible again.
    for (const char* name : kUnderShop) {
        if (Node* node = layer->getChildByName(name)) node->setVisible(false);
    }
    for (const char* name : kListArrows) {
        Node* arrow = layer->getChildByName(name);
        // An arrow hidden already is skipped and keeps the mark it has, so a second call loses
        // nothing.
        if (arrow && arrow->isVisible()) {
            arrow->setVisible(false);
            arrow->setUserInt(kHiddenByShop);
        }
    }
}

void showAfterShop(engine::Layer* layer) {
    if (!layer) return;
    for (const char* name : kUnderShop) {
        if (Node* node = layer->getChildByName(name)) node->setVisible(true);
    }
    for (const char* name : kListArrows) {
        Node* arrow = layer->getChildByName(name);
        if (arrow && arrow->getUserInt() == kHiddenByShop) {
            arrow->setVisible(true);
            // Resets the mark, so it counts for one opening of the shop only.
            arrow->setUserInt(0);
        }
    }
}

// Goes by the presence of the child "shop", not by its visibility: a shop that is merely hidden
// would still count as open.
bool shopOpen(engine::Layer* layer) {
    return layer && layer->getChildByName("shop");
}

} // namespace editor

// Does not test inputLocked, as scrolling changes neither the model nor a selection. Without a
// scroll view of that name nothing happens.
void ConfigScene::onListArrowTouched(engine::Widget* sender, engine::TouchPhase phase,
                                     const std::string& list) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    if (auto view = layer->getChildByName<engine::ScrollView>(list)) {
        view->scrollToRight(editor::kScrollSeconds, true);
    }
}
