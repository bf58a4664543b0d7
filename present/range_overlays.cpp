// Range and flag overlays: the marker pools on the battle map, diamonds, darkening and squad stars.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using engine::Node;
using engine::Size;
using engine::SpriteBatchNode;
using engine::TileMap;
using engine::Vec2;

namespace {

// Keeps every overlay marker ready on the map, so that showing a range only moves and reveals
// sprites. initRange adds one sprite batch for each pool and fills it with hidden markers tagged
// from 0. The show and hide methods find a batch by its pool name and do nothing when it is
// absent, so initRange has to run first. Diamonds take markers from the front of a batch, while
// the "black" cover has one marker for every tile. Showing a diamond does not clear the one before
// it; showFlagAndRange does that itself.
struct Pool {
    const char* name;
    const char* image;
    int z;
    int tag;              // -1: none
    std::uint8_t opacity; // the steady opacity, or the top of the pulse
    float pulse;          // seconds a half; 0: steady
};

// clang-format off
constexpr Pool kFactionPools[] = {
    {"BlueFade",  "blue.png",  15, 1, 127, 0.96f},
    {"GreenFade", "green.png", 15, 2, 127, 1.12f},
    {"RedFade",   "red.png",   15, 3, 143, 1.04f},
    {"Green",     "green.png", 30, 4, 127, 1.2f },
};
// The name is a lookup key and not the colour drawn: "Red" shows yellow.png, while "RedFade" shows
// red.png.
constexpr Pool kAreaPool     = {"Red",     "yellow.png",     10,  5, 128, 0};
constexpr Pool kStartPool    = {"initPos", "blueviolet.png",  5, -1, 128, 0};
constexpr Pool kCoverPool    = {"black",   "black.png",     700, -1,  95, 0};
// clang-format on

// hideFlag reaches the unit sprites tagged up to this.
constexpr int kLastFlaggedTag = 999;

// 2 r^2 + 2 r + 1 markers for the largest radius.
constexpr int kPoolMarkers = 2 * GameEffect::kMaxRangeRadius * GameEffect::kMaxRangeRadius +
                             2 * GameEffect::kMaxRangeRadius + 1;
// markPos stops when a batch runs out of markers, so this is also the most tiles the "initPos"
// batch can mark at once.
constexpr int kStartMarkers = 24;

// The hide order of hideRange(layer); "initPos" is left alone.
constexpr const char* kShownBatches[] = {"black",     "Red",     "BlueFade",
                                         "GreenFade", "RedFade", "Green"};

// The raw pointer stays valid after the local reference goes, because the map's child list holds
// the batch. A pool with a tag gets its name in a second step; either way findBatch can find it by
// name.
SpriteBatchNode* addBatch(TileMap* map, const Pool& pool, int capacity) {
    auto batch = SpriteBatchNode::create(pool.image, capacity);
    SpriteBatchNode* raw = batch.get();
    if (pool.tag >= 0) {
        map->addChild(batch, pool.z, pool.tag);
        raw->setName(pool.name);
    } else {
        map->addChild(batch, pool.z, pool.name);
    }
    return raw;
}

// The marker takes the batch's own texture, which children of a sprite batch must share. A pulsing
// marker runs its fade forever, even while hidden: "BlueFade" takes 0.96 s down to 0 and 0.96 s up
// to 127, so 1.92 s a cycle.
void addMarker(SpriteBatchNode* batch, const Pool& pool, int tag) {
    auto marker = engine::Sprite::createWithTexture(batch->getTexture());
    batch->addChild(marker, 0, tag);
    marker->setVisible(false);
    if (pool.pulse <= 0) {
        marker->setOpacity(pool.opacity);
        return;
    }
    auto pulse = engine::Sequence::create(engine::FadeTo::create(pool.pulse, 0),
                                          engine::FadeTo::create(pool.pulse, pool.opacity));
    marker->runAction(engine::RepeatForever::create(std::move(pulse)));
}

// A null map gives a null batch, so callers need only test the result.
SpriteBatchNode* findBatch(TileMap* map, const std::string& name) {
    return map ? map->getChildByName<SpriteBatchNode>(name) : nullptr;
}

// The batch's children by tag 0 .. count - 1 (null where there is none), found in one pass.
std::vector<Node*> byTag(Node* batch, int count) {
    // A negative count must become 0 before the cast, which would otherwise turn it into a huge
    // size.
    std::vector<Node*> out(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    for (const auto& child : batch->getChildren()) {
        const int tag = child->getTag();
        // Children with a tag outside the range are passed over, and of two with the same tag the
        // first one stays.
        if (tag >= 0 && tag < count && !out[static_cast<std::size_t>(tag)]) {
            out[static_cast<std::size_t>(tag)] = child.get();
        }
    }
    return out;
}

const char* factionPool(int faction) {
    if (faction < 0 || faction > 3) return nullptr;
    return kFactionPools[faction].name;
}

} // namespace

// Call it once for a map: each call adds a full set of batches without looking for earlier ones.
void GameEffect::initRange(TileMap* map) {
    if (!map) return;
    SpriteBatchNode* faction[4];
    for (int f = 0; f < 4; ++f) faction[f] = addBatch(map, kFactionPools[f], kPoolMarkers);
    SpriteBatchNode* area = addBatch(map, kAreaPool, kPoolMarkers);
    SpriteBatchNode* start = addBatch(map, kStartPool, kStartMarkers);
    for (int k = 0; k < kPoolMarkers; ++k) {
        for (int f = 0; f < 4; ++f) addMarker(faction[f], kFactionPools[f], k);
        addMarker(area, kAreaPool, k);
        if (k < kStartMarkers) addMarker(start, kStartPool, k);
    }
    // The cover's size follows the map: marker t darkens tile t + 1, which showReachableRange
    // relies on.
    const int tiles = kit::tileTotal(map);
    SpriteBatchNode* cover = addBatch(map, kCoverPool, tiles);
    for (int t = 0; t < tiles; ++t) addMarker(cover, kCoverPool, t);
}

// Lays a diamond row by row: the rows above the centre going outward, the centre row, then the
// rows below. For r = 2 the rows hold 3, 1, 5, 3 and 1 markers, 13 in all, which is 2 * 4 + 2 * 2
// + 1. Radius 0 shows the centre alone, and a radius above the maximum is cut to it. Markers
// beyond the count keep their state, so a larger diamond must be hidden before a smaller one is
// shown.
void GameEffect::showRange(SpriteBatchNode* batch, Size tileSize, int radius, float cx, float cy) {
    if (!batch || radius < 0) return;
    const int r = std::min(radius, kMaxRangeRadius);
    const std::vector<Node*> markers = byTag(batch, 2 * r * r + 2 * r + 1);
    std::size_t next = 0;
    auto row = [&](int halfWidth, float y) {
        for (int j = -halfWidth; j <= halfWidth; ++j) {
            // The index moves on even when a marker is missing, so a gap does not shift the rest
            // of the diamond.
            Node* marker = markers[next++];
            if (!marker) continue;
            marker->setVisible(true);
            marker->setPosition(cx + static_cast<float>(j) * tileSize.width, y);
        }
    };
    for (int i = 0; i < r; ++i) row(r - 1 - i, cy + static_cast<float>(i + 1) * tileSize.height);
    row(r, cy);
    for (int i = 0; i < r; ++i) row(r - 1 - i, cy - static_cast<float>(i + 1) * tileSize.height);
}

void GameEffect::showRange(engine::Layer* layer, int tile, int radius, const std::string& batch) {
    TileMap* map = getMap(layer);
    SpriteBatchNode* pool = findBatch(map, batch);
    // A pool can only come from a map, so this test covers a null map too.
    if (!pool) return;
    const Vec2 centre = convertTileToPostion(map, tile);
    showRange(pool, map->getTileSize(), radius, centre.x, centre.y);
}

// Only the visibility changes; positions and running pulses stay as they are.
void GameEffect::hideRange(SpriteBatchNode* batch) {
    if (!batch) return;
    for (const auto& marker : batch->getChildren()) marker->setVisible(false);
}

void GameEffect::hideRange(engine::Layer* layer, const std::string& batch) {
    hideRange(findBatch(getMap(layer), batch));
}

void GameEffect::hideRange(engine::Layer* layer) {
    for (const char* name : kShownBatches) hideRange(layer, name);
}

// Darkens each tile that is not in the set; an empty set darkens the whole map. Every cover marker
// is set again, so no hide is needed between two calls.
void GameEffect::showReachableRange(engine::Layer* layer, const std::set<int>& tiles) {
    TileMap* map = getMap(layer);
    SpriteBatchNode* cover = findBatch(map, "black");
    if (!cover) return;
    const int total = kit::tileTotal(map);
    const std::vector<Node*> sprites = byTag(cover, total);
    for (int i = 1; i <= total; ++i) {
        // Tiles count from 1 and marker tags from 0, so tile 1 uses the marker with tag 0.
        Node* sprite = sprites[static_cast<std::size_t>(i - 1)];
        if (!sprite) continue;
        const bool reachable = tiles.count(i) != 0;
        if (!reachable) sprite->setPosition(convertTileToPostion(map, i));
        sprite->setVisible(!reachable);
    }
}

// Uses the same cover as the reachable range, so each replaces the other.
void GameEffect::showAttackRange(engine::Layer* layer) {
    showReachableRange(layer, ClientLogic::getInstance()->attackRange);
}

void GameEffect::showFlagAndRange(engine::Layer* layer, const Json::Value& unit,
                                  const std::set<int>& tags) {
    TileMap* map = getMap(layer);
    if (!map) return;
    // Old stars and faction diamonds go first, whatever the unit's rank, so that choosing another
    // unit leaves nothing of the last choice behind.
    hideFlag(map);
    for (const Pool& pool : kFactionPools) hideRange(findBatch(map, pool.name));

    const int rank = safe_json::intMember(unit, "rank");
    const int faction = safe_json::intMember(unit, "fac");
    const int tile = safe_json::intMember(unit, "gid");
    for (int tag : tags) {
        Node* sprite = getSPbyTag(layer, tag);
        if (!sprite) continue;
        if (Node* star = sprite->getChildByName("star")) star->setVisible(true);
    }
    // Only a unit of rank 0 gets a diamond; for other ranks the stars are all that shows.
    if (rank != 0) return;
    const char* pool = factionPool(faction);
    if (pool) showRange(layer, tile, safe_json::intMember(unit, "rng_c"), pool);
}

void GameEffect::hideFlag(TileMap* map) {
    if (!map) return;
    for (const auto& child : map->getChildren()) {
        const int tag = child->getTag();
        if (tag < kFirstUnitTag || tag > kLastFlaggedTag) continue;
        if (Node* star = child->getChildByName("star")) star->setVisible(false);
    }
}

// Hides the whole batch first, since a shorter set would otherwise leave old markers visible. The
// set runs in ascending order, so 30 tiles on a batch of 24 markers mark the 24 lowest tile
// numbers and drop the rest.
void GameEffect::markPos(const std::set<int>& tiles, SpriteBatchNode* batch, TileMap* map) {
    if (!batch || !map) return;
    hideRange(batch);
    const auto& markers = batch->getChildren();
    auto next = markers.begin();
    for (int tile : tiles) {
        if (next == markers.end()) return;
        (*next)->setPosition(convertTileToPostion(map, tile));
        (*next)->setVisible(true);
        ++next;
    }
}
