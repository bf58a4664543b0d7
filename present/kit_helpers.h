// Small helpers the presentation kit's files share: the map scale and language settings, whole
// tile counts, unit record values, the fight and cast cursors, one-shot tags and the plain way of
// playing an effect.
//
// Engine thread only.
#pragma once

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "client/unit_record.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"
#include "rules/unit_props.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kit {

inline constexpr float kDefaultMapScale = 2.0f;

// The setting "mapScale", read at every use so the options panel takes effect at once.
inline float mapScale() {
    return engine::SettingsStore::getInstance()->getFloat(setting_key::kMapScale, kDefaultMapScale);
}

// The setting "Language": 0 for the dictionary's wording, any other value for English.
inline int language() {
    return engine::SettingsStore::getInstance()->getInt(
        setting_key::kLanguage, ClientLogic::getInstance()->languageDefault);
}

// W and H of a map, each cut to a whole number; 0 x 0 for no map.
inline StageSize tileCount(const engine::TileMap* map) {
    if (!map) return {};
    const engine::Size size = map->getMapSize();
    return {static_cast<int>(size.width), static_cast<int>(size.height)};
}

// W x H, the number of tiles.
inline int tileTotal(const engine::TileMap* map) {
    const StageSize size = tileCount(map);
    return size.width * size.height;
}

// Straight-line tiles between two tiles of the map. Tiles far off the map are measured from its
// edge, so that a travel the pump waits for stays as short as the map allows; 0 is kept, as for
// an absent tile.
inline float tilesApart(const engine::TileMap* map, int a, int b) {
    const int last = tileTotal(map);
    return std::sqrt(static_cast<float>(GameLogic::getManhattan(
        tileCount(map).width, std::clamp(a, 0, last), std::clamp(b, 0, last))));
}

// A child of the map that is a unit sprite and not dying: a unit that has lost its HP counter
// is exploding, and no longer there to tap or to stand on its tile.
inline bool isLivingUnit(const engine::Node* child) {
    const int z = child->getLocalZOrder();
    return z >= GameEffect::kFirstUnitZ && z <= GameEffect::kLastUnitZ &&
           child->getChildByName("hp");
}

// The fight and cast cursors wait this long on the first tile, then glide this long a tile.
inline constexpr float kCursorWait = 0.48f;
inline constexpr float kCursorPerTile = 0.04f;

// A cursor picture on the map at the tile, above the units, under the name it is found by.
inline void addCursor(engine::TileMap* map, const std::string& picture, const char* name,
                      int tile) {
    engine::RefPtr<engine::Sprite> cursor = engine::Sprite::createWithSpriteFrameName(picture);
    cursor->setScale(0.8f);
    cursor->setPosition(GameEffect::convertTileToPostion(map, tile));
    map->addChild(cursor, 600, name);
}

// A step that glides the named cursor of the layer's map to the tile in `seconds`; nothing when
// the map or the cursor is gone by then.
inline engine::ActionPtr glideCursorStep(engine::Layer* layer, const char* name, int tile,
                                         float seconds) {
    return engine::CallFunc::create([layer, name, tile, seconds] {
        engine::TileMap* map = GameEffect::getMap(layer);
        engine::Node* cursor = map ? map->getChildByName(name) : nullptr;
        if (!cursor) return;
        cursor->runAction(
            engine::MoveTo::create(seconds, GameEffect::convertTileToPostion(map, tile)));
    });
}

// Runs a step of the layer's battle under the tag that taking the battle down stops.
inline void runBattleStep(engine::Node* layer, engine::ActionPtr action) {
    action->setTag(GameEffect::kBattleStepTag);
    layer->runAction(std::move(action));
}

// A battle's sounds, timed as GameEffect::playSound and playSoundSequence time theirs, but
// waiting on the layer as battle steps, so that a battle taken down plays none of them.
void playBattleSound(engine::Node* layer, int id, float delay, int count, float interval);
void playBattleSoundSequence(engine::Node* layer, const std::vector<std::pair<int, float>>& sounds,
                             float start);
// How far the shakes under way (GameEffect::screenVibrate) have moved the node from where it
// rests; nothing once they are over.
engine::Vec2 shakenBy(const engine::Node* node);

// GameEffect::doVibrate as a battle step on the layer.
void vibrateInBattle(engine::Node* layer, float delay, float length);

// kTopTag - id, wrapping instead of overflowing for ids no counter reaches.
inline int oneShotTag(int id) {
    return static_cast<int>(static_cast<std::uint32_t>(GameEffect::kTopTag) -
                            static_cast<std::uint32_t>(id));
}

// A unit record's value; 0 when the record lacks the key.
inline int field(const UnitProps& unit, const char* key) {
    return unit_record::get(unit, key, 0);
}

// Plays an effect once at pitch 1, pan 0 and gain 1.
inline void playEffectNow(const std::string& path) {
    engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

} // namespace kit
