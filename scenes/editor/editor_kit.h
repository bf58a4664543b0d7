// Small pieces the army editor's files share: playing a sound, the commander under edit, stock
// keys, gold changes, pictures with a cursor, the list arrows and what the shop hides.
//
// Engine thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/touch.h"
#include "rules/unit_props.h"

#include <map>
#include <string>

class ConfigScene;

namespace engine {
class ImageView;
class Layer;
class Node;
class Widget;
} // namespace engine

namespace editor {

// Plays the catalogue sound (a GameEffect::Sound) once, at once.
void play(int sound);

// The record in editCommanders under the slot, or null; never adds one.
UnitProps* commander(int slot);
// Shows the card of the commander in the slot; nothing when there is none.
void showCommanderCard(engine::Layer* layer, int slot);
// Everything the panels of one commander show: troops, equipment and the three stocks.
void showCommanderPanels(engine::Layer* layer, int slot);

// The opening of a choice (a commander tile, a troop, a stock item or an equipped item touched):
// the editor on release, or null while inputLocked is set, so that a question keeps showing the
// choice it asks about.
ConfigScene* beginChoice(engine::Widget* sender, engine::TouchPhase phase);

// The opening of an action on the current selection: on release only, plays the sound (none
// for -1), then answers the editor with the selection and inputLocked taken; null when there
// is no selection or the lock is held.
ConfigScene* beginSelectionAction(engine::Widget* sender, engine::TouchPhase phase, int sound,
                                  engine::Node** selection);

// Switches "addMcn", "removeMcn", "addIt" and "removeIt"; "sellIt" keeps its state.
void switchPicks(engine::Layer* layer, bool addMcn, bool removeMcn, bool addIt, bool removeIt);
// Switches off "addIt", "removeIt" and "sellIt", after the item they act on has moved.
void switchItemsOff(engine::Layer* layer);

// The kinds of item, as the client's tables number them.
enum Kind { kWeapon = 0, kArmor = 1, kOrnament = 2 };

// The kind of the item pictures named kWeaponItem, kArmorItem or kOrnamentItem; -1 for
// another name.
int kindNamed(const std::string& name);

// The stock of the kind, or null for another kind.
std::map<int, int>* stockOfKind(int kind);
// Rebuilds the stock list of the kind for the commander in the slot.
void showStockList(engine::Layer* layer, int kind, int slot);

// The picture of the stock entry in its kind's list, or null.
engine::Node* stockPicture(engine::Layer* layer, int kind, int key);
// After the stock lists are built anew: a chosen stock item is chosen again in its new list,
// cursor shown, so that what "sellIt" sells is what the screen shows. Without its entry the
// choice goes, and the item buttons with it.
void chooseStockItemAgain(engine::Layer* layer);

// One above the stock's highest key, or 0 for an empty stock.
int nextKey(const std::map<int, int>& stock);

// Shows or hides the node's "cursor"; nothing for a null node or one without it.
void showCursor(engine::Node* node, bool shown);

// A picture of the sprite sheets at the scale, with a hidden "cursor" of its own scale
// centred on it.
engine::RefPtr<engine::ImageView> pictureWithCursor(const std::string& frame, float scale,
                                                    float cursorScale);

// The scroll arrow of a list: removed when not needed; otherwise shown again, or made and put
// on the layer at the centre with z 20, and kept hidden while the shop is open. Released, it
// scrolls the list to its right end.
void listArrow(engine::Layer* layer, const std::string& name, engine::Vec2 centre,
               const std::string& list, bool needed);

// What the open shop covers: hidden while it is open, shown again when it closes. A list arrow
// is marked when the shop hid it, and only a marked arrow comes back.
void hideUnderShop(engine::Layer* layer);
void showAfterShop(engine::Layer* layer);
bool shopOpen(engine::Layer* layer);

} // namespace editor
