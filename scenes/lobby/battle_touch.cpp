// Taps and drags on the battle map: selecting units, aiming attacks and spells, previewing a
// move, picking a teleport destination, and scrolling the map.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/layer_children.h"

#include "client/client_logic.h"
#include "engine/node.h"
#include "engine/tile_map.h"
#include "present/spell_table.h"

#include <set>

using battle_phase::Cause;
using engine::Node;
using engine::TileMap;
using engine::Vec2;

namespace {

// The map takes touches up to this x; the menu column lies to its right.
constexpr float kMapRight = 720;

// Tile 0 names no tile: it is in no range, whatever a server put in one.
constexpr int kNoTile = 0;

bool inRange(const std::set<int>& range, int tile) {
    return tile != kNoTile && range.count(tile) != 0;
}

// The map-space point lies on the map. The tile conversion folds a point beside the map into
// a tile of another row; a touch there touches no tile.
bool onMap(const TileMap* map, Vec2 point) {
    const engine::Size tiles = map->getMapSize();
    const engine::Size tile = map->getTileSize();
    return point.x >= 0 && point.x < tiles.width * tile.width && point.y >= 0 &&
           point.y < tiles.height * tile.height;
}

} // namespace

bool HelloWorld::TouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!touch) return false;
    const Vec2 p = touch->getLocation();
    if (p.x < 0 || p.x > kMapRight) return false;
    TileMap* map = GameEffect::getMap(this);
    if (!map) return false;

    const Vec2 centre = GameEffect::convertToMapPostion(map, p);
    if (!onMap(map, centre)) return tapEmptyTile(kNoTile);
    Node* unit = GameEffect::getSPbyPos(map, centre);
    const int tile = GameEffect::convertPostionToTile(map, centre);

    if (aimSpellAt(tile)) return false;
    if (unit) {
        tapUnit(unit->getTag(), tile);
        return false;
    }
    return tapEmptyTile(tile);
}

void HelloWorld::TouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    TileMap* map = GameEffect::getMap(this);
    if (!map || !touch) return;
    map->setPosition(map->getPosition() + touch->getDelta());
}

void HelloWorld::TouchEnded(engine::Touch*, engine::TouchEvent*) {}

void HelloWorld::TouchCancelled(engine::Touch*, engine::TouchEvent*) {}

bool HelloWorld::aimSpellAt(int tile) {
    ClientLogic* state = ClientLogic::getInstance();
    if (state->battlePhase != PhaseMagicAim || !inRange(state->magicRange, tile)) return false;
    state->magicTargetTile = tile;
    if (spells::row(state->selectedMagic).aim != spells::AtArea) {
        GameEffect::setFocus(this, tile, true);
        return false;
    }
    if (state->magicRadius <= 0) return false;
    GameEffect::hideRange(this, "Red");
    GameEffect::showRange(this, tile, state->magicRadius, "Red");
    return true;
}

void HelloWorld::tapUnit(int tag, int tile) {
    ClientLogic* state = ClientLogic::getInstance();
    GameEffect::playSound(GameEffect::kChooseSound, 0, 1, 0.1f);
    GameEffect::setFocus(this, tile, true);

    switch (state->battlePhase) {
    case PhaseIdle:
    case PhaseEnemyTurn: {
        // The unit acts from its own tile: a unit the server is walking is tapped on its way,
        // and acts from where the walk ends.
        const int own = GameEffect::unitTile(this, tag);
        state->originTile = own;
        state->destinationTile = own;
        state->selectedUnitTag = tag;
        const int awaited = battle_phase::after(Cause::TapUnit, state->battlePhase);
        get_mv_rng(this, tag, static_cast<BattlePhase>(awaited));
        return;
    }
    case PhaseAttackAim:
        if (!inRange(state->attackRange, tile)) return;
        state->attackTargetTile = tile;
        if (state->attackTargetTile <= 0) return;
        fighting_enemy(this, state->selectedUnitTag, state->attackTargetTile,
                       state->destinationTile);
        closeCommand();
        battle_phase::apply(state->battlePhase, Cause::TapAttackTarget);
        return;
    case PhaseMagicAim:
        if (spells::row(state->selectedMagic).aim != spells::AtUnit ||
            !inRange(state->magicRange, tile)) {
            return;
        }
        casting_magic(this, state->selectedUnitTag, state->magicTargetTile, state->destinationTile,
                      state->selectedMagic);
        closeCommand();
        battle_phase::apply(state->battlePhase, Cause::TapSpellTarget);
        return;
    default:
        return;
    }
}

bool HelloWorld::tapEmptyTile(int tile) {
    ClientLogic* state = ClientLogic::getInstance();
    switch (state->battlePhase) {
    case PhaseIdle:
        state->selectedUnitTag = 0;
        showSystemMenu();
        return true;
    case PhaseMoveAim:
        return !(inRange(state->moveRange, tile) && previewMove(tile));
    case PhaseTeleportAim:
        if (!inRange(state->magicRange, tile)) return true;
        state->magicTargetTile = tile;
        GameEffect::setFocus(this, tile, true);
        return false;
    default:
        return true;
    }
}

bool HelloWorld::previewMove(int tile) {
    ClientLogic* state = ClientLogic::getInstance();
    TileMap* map = GameEffect::getMap(this);
    Node* sprite = GameEffect::getSPbyTag(this, state->selectedUnitTag);
    if (!map || !sprite) return false;
    // From the tile under the sprite now: an earlier preview may have moved it off its origin,
    // and its walk, if still under way, gives way to this one.
    const int from = GameEffect::convertPostionToTile(map, sprite->getPosition());
    state->destinationTile = tile;
    GameEffect::moveSprite(this, state->selectedUnitTag, from, tile, UnitProps());
    GameEffect::setFocus(this, tile, true);
    return true;
}

void HelloWorld::closeCommand() {
    GameEffect::stopSprite(this, ClientLogic::getInstance()->selectedUnitTag);
    showSystemMenu();
    GameEffect::hideRange(this);
    GameEffect::hideFlag(GameEffect::getMap(this));
}

void HelloWorld::showSystemMenu() {
    scene::setChildVisible(this, "sysMenu", true);
    scene::setChildVisible(this, "menu", false);
}
