// The show each spell puts on: frame animations, sounds, sprites flying on spirals, spinning
// totems, map shakes and device vibration, all started at once with their own delays.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/grid_node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <optional>
#include <vector>

using engine::Node;
using engine::Sprite;
using engine::TileMap;
using engine::Vec2;

namespace {

// One sound: count times from `at`, `interval` apart.
struct Cue {
    int sound;
    float at;
    int count = 1;
    float interval = 0;
};

// One animation sprite, with the values most spells share.
struct Anim {
    const char* name = nullptr;
    int frames = 0;
    float start = 0;
    float frameDelay = 0.12f;
    int loops = 1;
    float scale = 0.5f;
    int z = 600;
    Vec2 offset;

    Anim delay(float perFrame) const {
        Anim a = *this;
        a.frameDelay = perFrame;
        return a;
    }
    Anim times(int n) const {
        Anim a = *this;
        a.loops = n;
        return a;
    }
    Anim scaled(float s) const {
        Anim a = *this;
        a.scale = s;
        return a;
    }
    Anim atZ(int order) const {
        Anim a = *this;
        a.z = order;
        return a;
    }
    Anim moved(float dx, float dy) const {
        Anim a = *this;
        a.offset = {dx, dy};
        return a;
    }
};

Anim anim(const char* name, int frames, float start = 0) {
    Anim a;
    a.name = name;
    a.frames = frames;
    a.start = start;
    return a;
}

// What a spell plays through the plain pieces; the rest is in showExtras.
struct Script {
    std::vector<Cue> sounds;
    std::vector<Anim> centre; // on the centre tile
    std::vector<Anim> each;   // on every target tile
};

constexpr int kMeteors = 7;

std::vector<Anim> meteorShower() {
    std::vector<Anim> list;
    for (int k = 0; k < kMeteors; ++k) {
        list.push_back(anim("Meteor", 15, 0.05f + 0.32f * static_cast<float>(k))
                           .delay(0.08f)
                           .scaled(0.8f)
                           .moved(0, 19.2f));
    }
    return list;
}

// clang-format off
std::optional<Script> scriptOf(int spell) {
    switch (spell) {
    case 0:  return Script{{{46, 0}, {6, 1.68f}}, {anim("Heal", 14)}, {anim("Cure", 6, 1.68f)}};
    case 1:  return Script{{{47, 0}}, {anim("ForceHeal", 9)}, {anim("ForceHeal2", 9, 0.12f)}};
    case 2:  return Script{{{6, 0}}, {anim("Cure", 6)}, {}};
    case 4:  return Script{{{5, 0, 3, 0.72f}, {12, 2.64f}}, {}, {anim("Bless", 11, 2.16f)}};
    case 5:  return Script{{{5, 0, 3, 0.72f}, {12, 2.64f}}, {},
                           {anim("Beatitude", 8, 2.16f).scaled(0.8f)}};
    case 6:  return Script{{{5, 0, 3, 0.72f}, {14, 2.0f}}, {anim("flash", 5, 1.92f)}, {}};
    case 7:  return Script{{{5, 0, 3, 0.72f}, {14, 1.8f}}, {anim("block", 9, 1.68f)}, {}};
    case 8:  return Script{{{17, 0}}, {anim("StoneSkin", 15)}, {}};
    case 9:  return Script{{{33, 0}}, {anim("Teleport", 6)}, {anim("Teleport", 6)}};
    case 10: return Script{{{48, 0}}, {anim("Dispel", 18)}, {anim("ForceHeal2", 9, 2.16f)}};
    case 11: return Script{{{52, 0}}, {}, {}};
    case 12: return Script{{{54, 0}}, {}, {}};
    case 13: return Script{{{51, 0}}, {}, {}};
    case 14: return Script{{{49, 0}}, {anim("Terror", 22)}, {}};
    case 15: return Script{{{50, 0}}, {anim("Blind", 14)}, {}};
    case 16: return Script{{{53, 0}}, {}, {}};
    case 17: return Script{{{13, 0}}, {anim("HolyLight", 5).scaled(0.64f)}, {}};
    case 18: return Script{{{55, 0}, {13, 2.04f}}, {anim("Exorcism", 17)},
                           {anim("HolyLight", 5, 2.04f)}};
    case 19: return Script{{{56, 0}}, {anim("Inferno", 16).delay(0.08f)}, {}};
    case 20: return Script{{{9, 0, 10, 0.2f}, {56, 1.2f}}, {anim("FireRain", 18)},
                           {anim("Inferno", 16, 1.2f).delay(0.08f)}};
    case 21: return Script{{{16, 0}}, {anim("Thunder", 5, 0.05f).times(2).moved(0, 48)}, {}};
    case 22: return Script{{{16, 0}}, {}, {anim("Thunder", 5, 0.05f).times(2).moved(0, 48)}};
    case 23: return Script{{{57, 0.12f}}, {anim("IceBlast", 9)}, {}};
    case 24: return Script{{{58, 0.12f}, {57, 2.52f}}, {anim("Blizzard", 23).scaled(0.88f)},
                           {anim("IceBlast", 9, 2.4f)}};
    case 25: return Script{{{2, 0}}, {anim("Tornado", 13, 0.05f).scaled(0.48f).moved(0, -4)}, {}};
    case 26: return Script{{{1, 0}, {44, 1.68f}},
                           {anim("Storm", 20, 0.05f).scaled(0.8f).moved(8, 24)},
                           {anim("hit1", 6, 1.68f).scaled(0.24f)}};
    case 27: return Script{{{59, 0}},
                           {anim("SpectralClaw", 15, 0.05f).scaled(0.88f).moved(0, 28.16f)},
                           {anim("splatter", 8, 1.56f).scaled(0.32f)}};
    case 28: return Script{{{60, 0.48f}},
                           {anim("Temblor", 15, 0.05f).scaled(0.8f).moved(19.2f, 38.4f)},
                           {anim("splatter", 8, 1.8f).scaled(0.32f)}};
    case 29: return Script{{{16, 0.24f, 7, 0.32f}, {56, 2.16f}}, meteorShower(),
                           {anim("Inferno", 16, 2.16f).delay(0.1f)}};
    case 30: return Script{{{61, 0, 3, 0.96f}, {10, 2.88f}},
                           {anim("BlackHole", 8, 0.05f).times(3).scaled(0.6665f).atZ(99)
                                .moved(16, 6.3984f)},
                           {anim("hit1", 6, 2.88f).scaled(0.24f)}};
    case 31: return Script{{{11, 0}}, {anim("splatter", 8).delay(0.16f)}, {}};
    case 35: return Script{{{16, 0}, {1, 0}, {66, 0}}, {}, {}};
    case 36: return Script{{{66, 0}},
                           {anim("ThunderStorm", 16).times(2).scaled(1.0f).moved(24, 6)}, {}};
    default: return std::nullopt;
    }
}
// clang-format on

void play(engine::Layer* layer, int tile, const Anim& a) {
    engine::RefPtr<Sprite> sprite = GameEffect::runAnimationByPos(
        layer, tile, a.start, a.name, a.frames, a.frameDelay, a.loops, a.scale, a.z);
    if (a.offset != Vec2()) sprite->setPosition(sprite->getPosition() + a.offset);
}

// ---- Spirals ------------------------------------------------------------------------------

constexpr float kSpiralRadius = 200;
constexpr float kSpiralFactor = 0.996f;
constexpr int kSpiralPoints = 600;
constexpr float kSpiralFlight = 2.16f;
const Vec2 kOffMap{-1000, -1000};

struct Spiral {
    const char* name;
    int phase;
};

// Bless and MagicShield sprites stay on the map between casts.
struct KeptSpiral {
    const char* frame;
    float scale;
};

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
    auto* sprite = map->getChildByName<Sprite>(name);
    if (!sprite) {
        sprite =
            GameEffect::runAnimationByPos(layer, tile, 0, "fist", 6, 0.12f, 3, 0.5f, 600).get();
        sprite->setName(name);
    }
    sprite->setPosition(kOffMap);
    return sprite;
}

void fly(Node* sprite, Vec2 centre, int phase) {
    engine::PointArray points;
    GameEffect::getArchimedesPoint(centre.x, centre.y, kSpiralRadius, kSpiralFactor, phase,
                                   phase + kSpiralPoints, points);
    sprite->runAction(engine::Sequence::create(
        engine::Show::create(), engine::CatmullRomTo::create(kSpiralFlight, std::move(points)),
        engine::Hide::create()));
}

void showSpirals(engine::Layer* layer, int spell, int tile) {
    TileMap* map = GameEffect::getMap(layer);
    if (!map) return;
    const Vec2 centre = GameEffect::convertTileToPostion(map, tile);
    static constexpr Spiral kBless[] = {{"Bless12", 0}, {"Bless122", 100}};
    static constexpr Spiral kShield[] = {{"Beatitude9", 0}, {"Beatitude92", 100}};
    static constexpr Spiral kRage[] = {{"fist", 0}, {"fist2", 100}};
    static constexpr Spiral kWrath[] = {{"fist", 0}, {"fist2", 67}, {"fist3", 133}};
    switch (spell) {
    case 4:
        for (const Spiral& s : kBless) {
            fly(keptSpiralSprite(map, s.name, {"Bless3.png", 0.8f}), centre, s.phase);
        }
        break;
    case 5:
        for (const Spiral& s : kShield) {
            fly(keptSpiralSprite(map, s.name, {"Beatitude8.png", 1.44f}), centre, s.phase);
        }
        break;
    case 6:
        for (const Spiral& s : kRage) fly(fistSprite(layer, map, tile, s.name), centre, s.phase);
        break;
    case 7:
        for (const Spiral& s : kWrath) fly(fistSprite(layer, map, tile, s.name), centre, s.phase);
        break;
    default:
        break;
    }
}

// ---- Totems -------------------------------------------------------------------------------

constexpr int kTotemTopTag = 32767;
constexpr int kTotemZ = 5;
constexpr int kCoverUnderTotemZ = 4;
constexpr float kTotemSpin = 3.0f;
// The spin, so that an overlapping totem can tell this one still runs.
constexpr int kTotemSpinTag = 11;

bool isTotem(const Node* node) {
    const int counter = ClientLogic::getInstance()->effectTagCounter;
    const int tag = node->getTag();
    return node->getLocalZOrder() == kTotemZ && dynamic_cast<const Sprite*>(node) &&
           tag <= kTotemTopTag && tag > kTotemTopTag - counter;
}

// The cover's own z-order. A totem still spinning has already lowered the cover and holds the
// value it had, so an overlapping totem takes that one instead of the lowered one.
int coverOwnZ(TileMap* map, const Node* cover, const Node* self) {
    for (const auto& child : map->getChildren()) {
        if (child.get() != self && isTotem(child.get()) && child->getActionByTag(kTotemSpinTag)) {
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
        totem->setUserInt(coverOwnZ(map, cover, totem));
        cover->setLocalZOrder(kCoverUnderTotemZ);
        GameEffect::coverMap(cover, map);
    } else {
        totem->setUserInt(0);
    }
    auto spin = engine::Sequence::create(
        engine::RotateBy::create(kTotemSpin, 360), engine::CallFunc::create([totem] {
            Node* parent = totem->getParent();
            if (!parent) return;
            if (auto* cover = parent->getChildByName<engine::SpriteBatchNode>("black")) {
                GameEffect::hideRange(cover);
                cover->setLocalZOrder(static_cast<int>(totem->getUserInt()));
            }
            // By itself, not by its tag: after enough effects the tag reaches a unit's.
            totem->removeFromParent();
        }));
    spin->setTag(kTotemSpinTag);
    totem->runAction(std::move(spin));
}

// ---- Shakes -------------------------------------------------------------------------------

void shakeList(Node* map, int count, float duration, float amplitude, float gap, float start) {
    std::vector<std::vector<float>> shakes(static_cast<std::size_t>(count),
                                           std::vector<float>{duration, amplitude, gap});
    GameEffect::screenVibrate(map, shakes, start);
}

void shakeStage(engine::Layer* layer) {
    auto* stage = layer->getChildByName<engine::GridNode>("ngStage");
    if (!stage) return;
    stage->runAction(
        engine::Sequence::create(engine::GridShake::create(3.0f, engine::Size(10, 10), 5, false),
                                 engine::CallFunc::create([stage] { stage->removeGrid(); })));
}

// Each target gets one of the two explosions or none, at one of four start delays.
void randomExplosions(engine::Layer* layer, const std::set<int>& targets) {
    for (int tile : targets) {
        const int kind = Help::getRand100() % 3;
        const float start = static_cast<float>(Help::getRand100() % 4) * 0.32f;
        if (kind == 0) play(layer, tile, anim("Armageddon1", 19, start).scaled(0.64f));
        if (kind == 1) play(layer, tile, anim("Armageddon2", 12, start).scaled(0.64f));
        play(layer, tile, anim("splatter", 8, 0.32f).times(2));
    }
}

// Spirals, totems, shakes, vibration and the random explosions.
void showExtras(engine::Layer* layer, int spell, int tile, const std::set<int>& targets) {
    TileMap* map = GameEffect::getMap(layer);
    switch (spell) {
    case 4:
    case 5:
    case 6:
    case 7:
        showSpirals(layer, spell, tile);
        break;
    case 11:
    case 12:
    case 13:
    case 16:
        showTotem(layer, spell, tile);
        break;
    case 22:
        if (map) GameEffect::screenVibrate(map, 0.05f, 0.04f, 0.02f);
        GameEffect::doVibrate(0, 2.0f);
        break;
    case 28:
        if (map) GameEffect::screenVibrate(map, 0.65f, 0.04f, 0.02f);
        GameEffect::doVibrate(0.24f, 2.0f);
        break;
    case 29:
        if (map) shakeList(map, 7, 0.04f, 0.02f, 0.32f, 0.37f);
        GameEffect::doVibrate(0.37f, 2.0f);
        break;
    case 30:
        if (map) shakeList(map, 24, 0.02f, 0.02f, 0.12f, 0.05f);
        GameEffect::doVibrate(0.08f, 2.0f);
        break;
    case 35:
        randomExplosions(layer, targets);
        if (map) shakeStage(layer);
        GameEffect::doVibrate(0.37f, 2.0f);
        break;
    case 36:
        GameEffect::doVibrate(0, 2.0f);
        break;
    default:
        break;
    }
}

} // namespace

void GameEffect::showMagic(engine::Layer* layer, int spell, int tile, std::set<int> targets) {
    if (!layer) return;
    const std::optional<Script> script = scriptOf(spell);
    if (!script) return;
    for (const Cue& cue : script->sounds)
        kit::playBattleSound(layer, cue.sound, cue.at, cue.count, cue.interval);
    // Tile 0 names no tile (a teleport of troops alone has no caster's): nothing to show there.
    if (tile != 0) {
        for (const Anim& a : script->centre) play(layer, tile, a);
    }
    for (const Anim& a : script->each) {
        for (int target : targets) play(layer, target, a);
    }
    showExtras(layer, spell, tile, targets);
}

Sprite* GameEffect::prepareMagicTotem(engine::Layer* layer, int tile, const std::string& name) {
    TileMap* map = getMap(layer);
    if (!map) return nullptr;
    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
    const std::string sheet = name + ".plist";
    if (!sheets->isSpriteFramesWithFileLoaded(sheet)) sheets->addSpriteFramesWithFile(sheet);
    engine::RefPtr<Sprite> totem = Sprite::createWithSpriteFrameName(name + "1.png");
    totem->setPosition(convertTileToPostion(map, tile));
    totem->setLocalZOrder(kTotemZ);
    ClientLogic* client = ClientLogic::getInstance();
    totem->setTag(kTotemTopTag - client->effectTagCounter);
    ++client->effectTagCounter;
    map->addChild(totem);
    return totem.get();
}
