// The show each spell puts on: frame animations, sounds, sprites flying on spirals, spinning
// totems, map shakes and device vibration, all started at once with their own delays.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/spell_table.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/grid_node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <vector>

using engine::Node;
using engine::Sprite;
using engine::TileMap;
using engine::Vec2;

namespace {

using spells::Anim;
using spells::anim;

// Starts one animation from the table on a tile. The offset is added to the position the sprite
// already has, so it counts from the tile and not from the map's origin.
void play(engine::Layer* layer, int tile, const Anim& a) {
    engine::RefPtr<Sprite> sprite = GameEffect::runAnimationByPos(
        layer, tile, a.start, a.name, a.frames, a.frameDelay, a.loops, a.scale, a.z);
    if (a.dx != 0 || a.dy != 0) sprite->setPosition(sprite->getPosition() + Vec2(a.dx, a.dy));
}

// ---- Spirals ------------------------------------------------------------------------------

constexpr float kSpiralRadius = 200;
constexpr float kSpiralFactor = 0.996f;
constexpr int kSpiralPoints = 600;
// Equal to the life of a fist, 6 frames x 0.12 s x 3 loops = 2.16 s, so its animation lasts as
// long as its flight. Change the two together.
constexpr float kSpiralFlight = 2.16f;
const Vec2 kOffMap{-1000, -1000};

// The name is the sprite's child name on the map and the key it is found by again, so sprites that
// fly in one show need different names. The phase shifts the stretch of the spiral the sprite
// follows.
struct Spiral {
    const char* name;
    int phase;
};

// Bless and MagicShield sprites stay on the map between casts.
struct KeptSpiral {
    const char* frame;
    float scale;
};

// Finds the sprite by name or makes it on the first cast. Position and scale are set either way,
// so a reused sprite starts like a new one. The map holds the sprite after the local reference is
// gone, which keeps the returned pointer good.
Sprite* keptSpiralSprite(TileMap* map, const char* name, const KeptSpiral& kind) {
    auto* sprite = map->getChildByName<Sprite>(name);
    if (!sprite) {
        engine::RefPtr<Sprite> made = Sprite::createWithSpriteFrameName(kind.frame);
        sprite = made.get();
        map->addChild(made, 600, name);
    }
    sprite->setPosition(kOffMap);
    sprite->setScale(kind.scale);
    return sprite;
}

// Rage and Wrath fly fists, one-shot animations that remove themselves.
Sprite* fistSprite(engine::Layer* layer, TileMap* map, int tile, const char* name) {
    // Rage and Wrath share the names "fist" and "fist2", so a fist still on the map from either
    // spell is taken again instead of a second one being made.
    auto* sprite = map->getChildByName<Sprite>(name);
    if (!sprite) {
        sprite =
            GameEffect::runAnimationByPos(layer, tile, 0, "fist", 6, 0.12f, 3, 0.5f, 600).get();
        // The name is set here because the animation call is not given one, and the lookup above
        // depends on it.
        sprite->setName(name);
    }
    sprite->setPosition(kOffMap);
    return sprite;
}

void fly(Node* sprite, Vec2 centre, int phase) {
    engine::PointArray points;
    // The points asked for run from phase to phase + 600: phase 0 gives 0 to 600, phase 100 gives
    // 100 to 700. Sprites with different phases thus take different stretches of the same spiral
    // around one centre.
    GameEffect::getArchimedesPoint(centre.x, centre.y, kSpiralRadius, kSpiralFactor, phase,
                                   phase + kSpiralPoints, points);
    // Show has to come first: the Hide that ended an earlier flight leaves a kept sprite invisible
    // on the map.
    sprite->runAction(engine::Sequence::create(
        engine::Show::create(), engine::CatmullRomTo::create(kSpiralFlight, std::move(points)),
        engine::Hide::create()));
}

void showSpirals(engine::Layer* layer, spells::Extra spirals, int tile) {
    TileMap* map = GameEffect::getMap(layer);
    if (!map) return;
    const Vec2 centre = GameEffect::convertTileToPostion(map, tile);
    static constexpr Spiral kBless[] = {{"Bless12", 0}, {"Bless122", 100}};
    static constexpr Spiral kShield[] = {{"Beatitude9", 0}, {"Beatitude92", 100}};
    static constexpr Spiral kRage[] = {{"fist", 0}, {"fist2", 100}};
    // Three fists are set 67, 66 and again 67 steps apart on a round of 200, as the pairs above
    // are set 100 apart.
    static constexpr Spiral kWrath[] = {{"fist", 0}, {"fist2", 67}, {"fist3", 133}};
    switch (spirals) {
    case spells::BlessSpirals:
        for (const Spiral& s : kBless) {
            fly(keptSpiralSprite(map, s.name, {"Bless3.png", 0.8f}), centre, s.phase);
        }
        break;
    case spells::ShieldSpirals:
        for (const Spiral& s : kShield) {
            fly(keptSpiralSprite(map, s.name, {"Beatitude8.png", 1.44f}), centre, s.phase);
        }
        break;
    case spells::RageSpirals:
        for (const Spiral& s : kRage) fly(fistSprite(layer, map, tile, s.name), centre, s.phase);
        break;
    case spells::WrathSpirals:
        for (const Spiral& s : kWrath) fly(fistSprite(layer, map, tile, s.name), centre, s.phase);
        break;
    default:
        break;
    }
}

// ---- Totems -------------------------------------------------------------------------------

constexpr int kTotemZ = 5;
// One below kTotemZ, so the darkening cover lies under the spinning totem.
constexpr int kCoverUnderTotemZ = 4;
constexpr float kTotemSpin = 3.0f;

// Recognises a totem by z-order, type and tag. prepareMagicTotem hands out tags downward from
// kTotemTopTag, one per counter value, so with the counter at 3 the tags in use are the top one
// and the two below it.
bool isTotem(const Node* node) {
    const int counter = ClientLogic::getInstance()->effectTagCounter;
    const int tag = node->getTag();
    return node->getLocalZOrder() == kTotemZ && dynamic_cast<const Sprite*>(node) &&
           tag <= GameEffect::kTotemTopTag && tag > GameEffect::kTotemTopTag - counter;
}

// The cover's own z-order. A totem still spinning has already lowered the cover and holds the
// value it had, so an overlapping totem takes that one instead of the lowered one.
int coverOwnZ(TileMap* map, const Node* cover, const Node* self) {
    // Example: the cover stands at 9. The first totem stores 9 and lowers the cover to 4; a second
    // one started meanwhile finds the first still spinning and stores 9 too, not 4. The new totem
    // is skipped as it holds no value yet.
    for (const auto& child : map->getChildren()) {
        if (child.get() != self && isTotem(child.get()) &&
            child->getActionByTag(GameEffect::kTotemSpinTag)) {
            return static_cast<int>(child->getUserInt());
        }
    }
    return cover->getLocalZOrder();
}

void showTotem(engine::Layer* layer, int spell, int tile) {
    Sprite* totem =
        GameEffect::prepareMagicTotem(layer, tile, GameLogic::getMagicInfo(spell, "en"));
    if (!totem) return;
    totem->setScale(0.5f);
    TileMap* map = GameEffect::getMap(layer);
    if (auto* cover = map->getChildByName<engine::SpriteBatchNode>("black")) {
        // The cover's z-order must be read before the next line lowers it, since the totem's user
        // int is what the end of the spin restores.
        totem->setUserInt(coverOwnZ(map, cover, totem));
        cover->setLocalZOrder(kCoverUnderTotemZ);
        GameEffect::coverMap(cover, map);
    } else {
        totem->setUserInt(0);
    }
    auto spin = engine::Sequence::create(
        engine::RotateBy::create(kTotemSpin, 360), engine::CallFunc::create([totem] {
            // The action runs on the totem it captures. The cover is looked up again at the end of
            // the spin instead of being captured, as it may have left the map by then.
            Node* parent = totem->getParent();
            if (!parent) return;
            if (auto* cover = parent->getChildByName<engine::SpriteBatchNode>("black")) {
                GameEffect::hideRange(cover);
                cover->setLocalZOrder(static_cast<int>(totem->getUserInt()));
            }
            // By itself, not by its tag: after enough effects the tag reaches a unit's.
            totem->removeFromParent();
        }));
    // coverOwnZ tells a spinning totem by this tag, so it belongs on the whole sequence and must
    // be set before the sequence is handed over.
    spin->setTag(GameEffect::kTotemSpinTag);
    totem->runAction(std::move(spin));
}

// ---- Shakes -------------------------------------------------------------------------------

constexpr float kVibrationSeconds = 2.0f;

void shakeList(Node* map, int count, float duration, float amplitude, float gap, float start) {
    // Builds one {duration, amplitude, gap} entry per shake, all alike. The count must not be
    // negative, because the cast would turn it into a huge size; showExtras calls this for counts
    // above 0.
    std::vector<std::vector<float>> shakes(static_cast<std::size_t>(count),
                                           std::vector<float>{duration, amplitude, gap});
    GameEffect::screenVibrate(map, shakes, start);
}

void shakeStage(engine::Layer* layer) {
    auto* stage = layer->getChildByName<engine::GridNode>("ngStage");
    if (!stage) return;
    // The grid is taken off the stage in the same sequence, after the three seconds of shaking.
    stage->runAction(
        engine::Sequence::create(engine::GridShake::create(3.0f, engine::Size(10, 10), 5, false),
                                 engine::CallFunc::create([stage] { stage->removeGrid(); })));
}

// Each target gets one of the two explosions or none, at one of four start delays.
void randomExplosions(engine::Layer* layer, const std::set<int>& targets) {
    for (int tile : targets) {
        // Kinds 0 and 1 pick an explosion and 2 means none. The start is 0, 0.32, 0.64 or 0.96 s.
        const int kind = Help::getRand100() % 3;
        const float start = static_cast<float>(Help::getRand100() % 4) * 0.32f;
        if (kind == 0) play(layer, tile, anim("Armageddon1", 19, start).scaled(0.64f));
        if (kind == 1) play(layer, tile, anim("Armageddon2", 12, start).scaled(0.64f));
        // The splatter does not depend on the draw: a target without an explosion gets it too, at
        // a fixed 0.32 s.
        play(layer, tile, anim("splatter", 8, 0.32f).times(2));
    }
}

// Spirals, totems, the random explosions, shakes and vibration.
void showExtras(engine::Layer* layer, const spells::Row& row, int tile,
                const std::set<int>& targets) {
    TileMap* map = GameEffect::getMap(layer);
    switch (row.extra) {
    case spells::NoExtra:
        break;
    case spells::BlessSpirals:
    case spells::ShieldSpirals:
    case spells::RageSpirals:
    case spells::WrathSpirals:
        showSpirals(layer, row.extra, tile);
        break;
    case spells::Totem:
        showTotem(layer, row.spell, tile);
        break;
    case spells::Explosions:
        randomExplosions(layer, targets);
        if (map) shakeStage(layer);
        break;
    }
    const spells::Shakes& shakes = row.shakes;
    // A row without shakes has count 0 and stops here.
    if (map && shakes.count > 0) {
        shakeList(map, shakes.count, shakes.length, shakes.height, shakes.gap, shakes.start);
    }
    // 0 is a valid time and starts the vibration with the show; the default of -1 means none.
    if (row.vibration.at >= 0) kit::vibrateInBattle(layer, row.vibration.at, kVibrationSeconds);
}

} // namespace

// Starts the whole show and returns at once; the delays in the row time its parts. A spell number
// without a row gets the empty row, whose lists, extra, shakes and vibration all amount to
// nothing. The targets are a set, so a tile is shown once per animation.
void GameEffect::showMagic(engine::Layer* layer, int spell, int tile, std::set<int> targets) {
    if (!layer) return;
    const spells::Row& row = spells::row(spell);
    for (const spells::Cue& cue : row.sounds)
        kit::playBattleSound(layer, cue.sound, cue.at, cue.count, cue.interval);
    // Tile 0 names no tile (a teleport of troops alone has no caster's): nothing to show there.
    if (tile != 0) {
        for (const Anim& a : row.centre) play(layer, tile, a);
    }
    // Runs for tile 0 as well, so the targets still get their animations when the centre is
    // skipped.
    for (const Anim& a : row.each) {
        for (int target : targets) play(layer, target, a);
    }
    showExtras(layer, row, tile, targets);
}

// Puts the totem on the map without moving it; showTotem adds the spin and the removal. The map
// owns the sprite, and the result is null when the layer has no map.
Sprite* GameEffect::prepareMagicTotem(engine::Layer* layer, int tile, const std::string& name) {
    TileMap* map = getMap(layer);
    if (!map) return nullptr;
    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
    const std::string sheet = name + ".plist";
    // The sheet must be loaded before the sprite is made from its first frame; a sheet already
    // loaded is not read again.
    if (!sheets->isSpriteFramesWithFileLoaded(sheet)) sheets->addSpriteFramesWithFile(sheet);
    engine::RefPtr<Sprite> totem = Sprite::createWithSpriteFrameName(name + "1.png");
    totem->setPosition(convertTileToPostion(map, tile));
    totem->setLocalZOrder(kTotemZ);
    ClientLogic* client = ClientLogic::getInstance();
    // The tag is taken from the counter before it is raised, so successive totems get different
    // tags. die() in the unit sprites raises the same counter.
    totem->setTag(GameEffect::kTotemTopTag - client->effectTagCounter);
    ++client->effectTagCounter;
    map->addChild(totem);
    return totem.get();
}
