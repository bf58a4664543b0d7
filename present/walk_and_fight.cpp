// A unit's walk along the server's path, and the fight scene: the cursor from attacker to
// defender, super-blow flashes, hit and scream sounds, and both HP counters running down.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/help.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using engine::Node;
using engine::TileMap;
using engine::Vec2;

namespace {

using SoundList = std::vector<std::pair<int, float>>;

constexpr float kWalkPerTile = 0.02f;
constexpr float kCursorLinger = 0.95f;
const char* const kCursorName = "cursorFight";

constexpr float kHitGap = 0.1f;
constexpr float kScreamGap = 0.2f;
// A blow that takes at least this share of the HP is shown in two stages.
constexpr float kHeavyShare = 0.25f;

bool shoots(int weapon) {
    return weapon == 5 || weapon == 6 || weapon == 9 || weapon == 19;
}

// Straight-line tiles between two tiles of the layer's map.
float tilesBetween(engine::Layer* layer, int a, int b) {
    return kit::tilesApart(GameEffect::getMap(layer), a, b);
}

// count sounds, each gap k x step after the one before (k counting from 0).
SoundList spreadSounds(int sound, int count, float step) {
    SoundList list;
    for (int k = 0; k < count; ++k) list.emplace_back(sound, static_cast<float>(k) * step);
    return list;
}

// What the blow leaves on the counter before it settles: a quarter of the HP gone.
int afterFirstStage(int hp) {
    return static_cast<int>(static_cast<float>(hp) - std::floor(static_cast<float>(hp) * 0.25f));
}

struct Side {
    int tag;
    int tile;
    int hp;     // what the blow is measured against
    int hpLeft; // the HP after the fight
    int scream;
};

Side sideOf(const UnitProps& record) {
    return {kit::field(record, "tag"), kit::field(record, "gid"), kit::field(record, "hp"),
            kit::field(record, "hp_c"),
            GameEffect::getScream(kit::field(record, "num"), kit::field(record, "rank"))};
}

// What a blow takes off the side's HP: never below nothing, never past the HP, so the HP left
// is reckoned without leaving the int range.
int lostBy(const Side& side, int damage) {
    return std::max(0, std::min(side.hp, damage));
}

// How a side's blow sounds and shows, its part of the scene starting `at` seconds after the
// resolution: a miss sounds the hits at `at` and at `hitsAt`; a light blow screams once and sets
// the counter, then the hits sound at `hitsAt`; a heavy one screams, drops the counter by a
// quarter, screams up to maxScreams times more from `screamsAt` and then sets the counter.
void showBlow(engine::Layer* layer, const Side& side, int damage, float at, float hitsAt,
              float screamsAt, int maxScreams, const SoundList& hits) {
    const int lost = lostBy(side, damage);
    if (lost <= 0) {
        kit::playBattleSoundSequence(layer, hits, at);
        kit::playBattleSoundSequence(layer, hits, hitsAt);
        return;
    }
    const float share = static_cast<float>(lost) / static_cast<float>(side.hp);
    if (share < kHeavyShare) {
        GameEffect::reduceHP(layer, at, side.tag, side.hpLeft);
        kit::playBattleSound(layer, side.scream, at, 1, 0);
        kit::playBattleSoundSequence(layer, hits, hitsAt);
        return;
    }
    kit::playBattleSound(layer, side.scream, at, 1, 0);
    GameEffect::reduceHP(layer, at, side.tag, afterFirstStage(side.hp));
    const int screams = Help::getRand(1, maxScreams);
    kit::playBattleSoundSequence(layer, spreadSounds(side.scream, screams, kScreamGap), screamsAt);
    GameEffect::reduceHP(layer, screamsAt + static_cast<float>(screams) * kScreamGap, side.tag,
                         side.hpLeft);
}

void resolveFight(engine::Layer* layer, const UnitProps& attacker, const UnitProps& defender,
                  int defenderDamage, int attackerDamage, bool superAttack, bool superCounter) {
    const Side own = sideOf(attacker);
    const Side foe = sideOf(defender);
    GameEffect::setFocus(layer, foe.tile, true);
    if (superAttack || superCounter) {
        kit::playBattleSound(layer, GameEffect::kSuperBlowSound, 0, 1, 0);
    }
    if (superAttack) {
        GameEffect::runAnimationByPos(layer, own.tile, 0, "flash", 5, 0.12f, 1, 0.25f, 600);
    }
    if (superCounter) {
        GameEffect::runAnimationByPos(layer, foe.tile, 0, "flash", 5, 0.12f, 1, 0.25f, 600);
    }
    const SoundList hits = spreadSounds(GameEffect::kHitSound, Help::getRand(1, 3), kHitGap);

    // A defender that survives a heavy blow screams up to three times, a felled one twice,
    // and a little later.
    const bool survives = foe.hp - lostBy(foe, defenderDamage) >= 1;
    showBlow(layer, foe, defenderDamage, 0, 0.4f, survives ? 0.4f : 0.6f, survives ? 3 : 2, hits);
    // A shot draws no counter blow.
    if (!shoots(kit::field(attacker, "wp"))) {
        showBlow(layer, own, attackerDamage, 0.2f, 0.6f, 0.6f, 2, hits);
    }
}

// The fight cursor on the layer's map, or null.
Node* fightCursor(engine::Layer* layer) {
    TileMap* map = GameEffect::getMap(layer);
    return map ? map->getChildByName(kCursorName) : nullptr;
}

// A unit's walk, which knows the tile it ends on.
class UnitWalk : public engine::Action {
public:
    static std::unique_ptr<UnitWalk> create(engine::ActionPtr legs, int to) {
        return std::unique_ptr<UnitWalk>(new UnitWalk(std::move(legs), to));
    }
    void start(Node* target) override {
        Action::start(target);
        startStep(*legs_);
    }
    engine::Ticks advance(engine::Ticks dt, engine::Ticks end) override {
        const engine::Ticks left = legs_->advance(dt, end);
        if (left != kRunning) done_ = true;
        return left;
    }
    engine::Ticks quietFor() const override { return legs_->quietFor(); }
    int destination() const { return to_; }

private:
    UnitWalk(engine::ActionPtr legs, int to)
        : Action(legs->getDuration()), legs_(std::move(legs)), to_(to) {}
    engine::ActionPtr legs_;
    int to_;
};

// Where the unit's walk ends while it walks, else the tile under its sprite.
int ownTile(TileMap* map, const Node* sprite) {
    if (auto* walk = dynamic_cast<UnitWalk*>(sprite->getActionByTag(GameEffect::kWalkActionTag))) {
        return walk->destination();
    }
    return GameEffect::convertPostionToTile(map, sprite->getPosition());
}

} // namespace

int GameEffect::unitTile(engine::Layer* layer, int tag) {
    TileMap* map = getMap(layer);
    Node* sprite = getSPbyTag(layer, tag);
    return map && sprite ? ownTile(map, sprite) : 0;
}

std::set<int> GameEffect::unitTiles(engine::Layer* layer) {
    std::set<int> tiles;
    TileMap* map = getMap(layer);
    if (!map) return tiles;
    for (const auto& child : map->getChildren()) {
        if (kit::isLivingUnit(child.get())) tiles.insert(ownTile(map, child.get()));
    }
    return tiles;
}

float GameEffect::moveSprite(engine::Layer* layer, int tag, int from, int to,
                             const UnitProps& path) {
    const int mid = kit::field(path, "mid");
    // No leg is longer than a walk over every tile of the map (none without a map), so that no
    // length a server sends holds the pump for longer.
    const int tiles = kit::tileTotal(getMap(layer));
    const int len1 = std::clamp(kit::field(path, "len1"), 0, tiles);
    const int len2 = std::clamp(kit::field(path, "len2"), 0, tiles);
    const float firstLeg = static_cast<float>(len1) * kWalkPerTile;
    const float secondLeg = static_cast<float>(len2) * kWalkPerTile;
    const float seconds =
        mid != 0 ? firstLeg + secondLeg : tilesBetween(layer, from, to) * kWalkPerTile;
    Node* sprite = getSPbyTag(layer, tag);
    if (!sprite) return seconds;
    TileMap* map = getMap(layer);
    // A walk ends on its tile wherever the sprite stood: one still under way gives way to it.
    sprite->stopAllActionsByTag(kWalkActionTag);
    const Vec2 end = convertTileToPostion(map, to);
    if (sprite->getPosition() == end) return seconds;
    GameEffect::ActionPtr legs;
    // A unit that stands on its destination already (a preview took it there) goes no way round.
    if (mid == 0 || convertPostionToTile(map, sprite->getPosition()) == to) {
        legs = engine::MoveTo::create(seconds, end);
    } else {
        legs = engine::Sequence::create(
            engine::MoveTo::create(firstLeg, convertTileToPostion(map, mid)),
            engine::MoveTo::create(secondLeg, end));
    }
    // The tile the walk ends on is the one the unit acts from, as its sprite gets there.
    auto walk = UnitWalk::create(std::move(legs), convertPostionToTile(map, end));
    walk->setTag(kWalkActionTag);
    sprite->runAction(std::move(walk));
    return seconds;
}

float GameEffect::fightEnemy(engine::Layer* layer, const UnitProps& attacker,
                             const UnitProps& defender, int defenderDamage, int attackerDamage,
                             bool superAttack, bool superCounter) {
    if (!layer) return 0;
    const int from = kit::field(attacker, "gid");
    const int to = kit::field(defender, "gid");
    const float travel = tilesBetween(layer, from, to) * kit::kCursorPerTile;

    if (TileMap* map = getMap(layer)) {
        kit::addCursor(map,
                       shoots(kit::field(attacker, "wp")) ? "cursor_shoot.png" : "cursor_fight.png",
                       kCursorName, from);
    }

    std::vector<engine::ActionPtr> steps;
    steps.push_back(engine::CallFunc::create([layer, from] {
        if (Node* cursor = fightCursor(layer)) {
            cursor->setPosition(convertTileToPostion(getMap(layer), from));
        }
    }));
    steps.push_back(engine::DelayTime::create(kit::kCursorWait));
    steps.push_back(kit::glideCursorStep(layer, kCursorName, to, travel));
    steps.push_back(engine::DelayTime::create(travel));
    // The scene keeps its own copies of the records: the caller's may be gone when it resolves.
    steps.push_back(engine::CallFunc::create([layer, own = attacker, foe = defender, defenderDamage,
                                              attackerDamage, superAttack, superCounter] {
        resolveFight(layer, own, foe, defenderDamage, attackerDamage, superAttack, superCounter);
    }));
    steps.push_back(engine::DelayTime::create(kCursorLinger));
    steps.push_back(engine::CallFunc::create([layer] {
        if (TileMap* map = getMap(layer)) map->removeChildByName(kCursorName);
    }));
    kit::runBattleStep(layer, engine::Sequence::createWithList(std::move(steps)));
    return kit::kCursorWait + travel + kCursorLinger;
}
