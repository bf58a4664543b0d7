// The army editor and shop: the scene in which a player builds one faction's army.
//
// Engine thread only: creation, entry, every touch handler and every dialog answer run there.
// The layer adds no data of its own. What it shows lives in the client-state object (the
// working model of the faction under edit and its gold) and in named children of the layer;
// the two selections are references the scene graph holds:
//   - the roster "RoleList" keeps the chosen commander tile as its user object (tag: the
//     commander's slot in editCommanders);
//   - the layer keeps the current selection as its user object: the troop, stock item or
//     equipped item last touched (see currentSelection), or nothing.
// inputLocked guards the editor's actions against overlapping ones; a confirmation dialog holds
// it until answered. Operations given a layer without a chosen commander, or a slot that
// editCommanders lacks, build their panels empty and change nothing.
#pragma once

#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "rules/unit_props.h"

#include <string>

namespace engine {
class Node;
class Widget;
} // namespace engine

class ConfigScene : public engine::Layer {
public:
    // Node names of the editor's selection: what a current selection is, by its name.
    static constexpr const char* kHiredTroop = "merc";
    static constexpr const char* kWeaponItem = "Weapon";
    static constexpr const char* kArmorItem = "Armor";
    static constexpr const char* kOrnamentItem = "Ornament";
    static constexpr const char* kEquippedWeapon = "RoleWP";
    static constexpr const char* kEquippedArmor = "RoleAR";
    static constexpr const char* kEquippedOrnament = "RoleOM";

    // A scene holding a fresh editor layer named "layer"; the caller pushes it. The faction
    // under edit (editFaction) must be loaded into the working model first.
    static engine::RefPtr<engine::Scene> createScene();
    // The editor layer with its nine buttons.
    static engine::RefPtr<ConfigScene> create();

    bool init() override;
    // Builds every panel for the first commander, so each entry shows the faction afresh.
    void onEnterTransitionDidFinish() override;

    // ---- Scene, save and home ------------------------------------------------------------
    static void onSaveTouched(engine::Widget* sender, engine::TouchPhase phase);
    static void onHomeTouched(engine::Widget* sender, engine::TouchPhase phase);
    static void onHomeConfirmed(engine::Widget* sender, engine::TouchPhase phase);
    static void onHomeCancelled(engine::Widget* sender, engine::TouchPhase phase);
    // The "no" of the buy and sell questions.
    static void closeQuestionDialog(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Selections ----------------------------------------------------------------------
    // The editor layer a widget belongs to, or null.
    static ConfigScene* editorOf(engine::Node* node);
    // The slot of the chosen commander tile, or -1.
    static int rosterSlot(engine::Layer* layer);
    static engine::Node* currentSelection(engine::Layer* layer);
    // Hides the cursor of the previous selection, then makes the node the selection, showing
    // its cursor when asked. A null node clears the selection.
    static void setCurrentSelection(engine::Layer* layer, engine::Node* node, bool showCursor);
    static void clearCurrentSelection(engine::Layer* layer);
    // Switches the five action buttons "addMcn", "removeMcn", "addIt", "removeIt", "sellIt".
    static void switchActions(engine::Layer* layer, bool addMcn, bool removeMcn, bool addIt,
                              bool removeIt, bool sellIt);

    // ---- Roster, commander card, gold and class change -----------------------------------
    static void showRoleList(engine::Layer* layer);
    static void showRoleInfo(engine::Layer* layer, const UnitProps& commander);
    static void showGold(engine::Layer* layer);
    // Draws the eye to the gold: its number grows and shrinks back once.
    static void pulseGold(engine::Layer* layer);
    static void onCommanderTouched(engine::Widget* sender, engine::TouchPhase phase, int slot);
    static void onChangeTouched(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Mercenaries ---------------------------------------------------------------------
    static void showMerc(engine::Layer* layer, int slot);
    static void showMercList(engine::Layer* layer, int slot);
    static void onTroopCandidateTouched(engine::Widget* sender, engine::TouchPhase phase,
                                        int troop);
    static void onHiredMercTouched(engine::Widget* sender, engine::TouchPhase phase, int slot,
                                   int index);
    static void onHireTouched(engine::Widget* sender, engine::TouchPhase phase);
    static void onDismissTouched(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Inventory and equipment ---------------------------------------------------------
    static void showWeaponList(engine::Layer* layer, int slot);
    static void showArmorList(engine::Layer* layer, int slot);
    static void showOrnamentList(engine::Layer* layer, int slot);
    static void showRoleItem(engine::Layer* layer, int slot);
    // Item -1 empties the panel; kinds: 0 weapon, 1 armor, 2 ornament.
    static void showItemInfo(engine::Layer* layer, int item, int kind);
    static void onInventoryItemTouched(engine::Widget* sender, engine::TouchPhase phase, int kind,
                                       int item, bool usable);
    static void onEquippedItemTouched(engine::Widget* sender, engine::TouchPhase phase, int kind,
                                      int item);
    static void onEquipTouched(engine::Widget* sender, engine::TouchPhase phase);
    static void onUnequipTouched(engine::Widget* sender, engine::TouchPhase phase);
    // The arrows of the hireable troops and the three stocks: scroll that list to its end.
    static void onListArrowTouched(engine::Widget* sender, engine::TouchPhase phase,
                                   const std::string& list);

    // ---- Shop and selling ----------------------------------------------------------------
    static void toggleShop(engine::Widget* sender, engine::TouchPhase phase);
    static void onShopArrowTouched(engine::Widget* sender, engine::TouchPhase phase);
    static void onBuyTouched(engine::Widget* sender, engine::TouchPhase phase, int price, int item,
                             int kind, const std::string& name);
    static void onBuyConfirmed(engine::Widget* sender, engine::TouchPhase phase, int price,
                               int item, int kind);
    // The price of the stock entry of kind text "Weapon", "Armor" or "Ornament"; 0 for another
    // text or a key the stock lacks.
    static float getItemCost(const std::string& kind, int key);
    // Removes the stock entry and pays the price; false, with sound 0 and nothing changed, when
    // the gold cannot take the price.
    static bool sellItem(engine::Layer* layer, const std::string& kind, int key, int slot,
                         float price);
    static void onSellTouched(engine::Widget* sender, engine::TouchPhase phase);
    static void onSellConfirmed(engine::Widget* sender, engine::TouchPhase phase,
                                const std::string& kind, int key, int slot, float price);

protected:
    ~ConfigScene() override;
};
