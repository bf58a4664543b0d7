// The battle map stage: building and finding the map, tile and position conversion, scrolling,
// the cursor and finding unit sprites.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/grid_node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Size;
using engine::TileMap;
using engine::Vec2;

namespace {

// The play area's margins: the side panels on the left, the command column on the right.
constexpr float kLeftPanels = 168;
constexpr float kCommandColumn = 80;
// Seconds for a glide as long as rollStageMap's reach; shorter ones take proportionally less. With
// jumpWhenFar false a longer way also takes longer than this.
constexpr float kLongestGlide = 0.3f;

// The conversions divide by the tile size and the map's width, so they ask this first.
bool hasTiles(const TileMap* map) {
    if (!map) return false;
    const Size tile = map->getTileSize();
    return tile.width > 0 && tile.height > 0 && kit::tileTotal(map) > 0;
}

} // namespace

// The map is loaded before anything is added, so a failed load leaves the layer untouched. getMap
// finds the map again by the two names given here.
bool GameEffect::createMap(engine::Layer* layer, const std::string& tmxPath) {
    if (!layer) return false;
    engine::RefPtr<TileMap> map = TileMap::create(tmxPath);
    if (!map) return false;
    auto stage = engine::GridNode::create();
    stage->setContentSize(getFrameSize());
    stage->setPosition(0, 0);
    map->setScale(kit::mapScale());
    stage->addChild(map, 0, "ttmStage");
    layer->addChild(stage, 0, "ngStage");
    return true;
}

// Null when the layer, the stage or the map is missing.
TileMap* GameEffect::getMap(engine::Layer* layer) {
    if (!layer) return nullptr;
    Node* stage = layer->getChildByName("ngStage");
    return stage ? stage->getChildByName<TileMap>("ttmStage") : nullptr;
}

// Takes the map away together with its stage, so a TileMap pointer from getMap should not be kept
// across this call.
void GameEffect::removeMap(engine::Layer* layer) {
    if (layer) layer->removeChildByName("ngStage");
}

// Reaches only actions run on the layer itself; those of the map and its sprites go on.
void GameEffect::stopBattleSteps(engine::Layer* layer) {
    if (!layer) return;
    layer->stopAllActionsByTag(kBattleStepTag);
}

StageSize GameEffect::getStageMapSize(engine::Layer* layer) {
    return kit::tileCount(getMap(layer));
}

Size GameEffect::getFrameSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Tiles count from 1 at the top left, row by row, while y grows upwards. On a map of 20 by 10
// tiles of 48, the point (120, 408) has column ceil(2.5) = 3 and row 10 - ceil(8.5) = 1 from the
// top: tile 1 * 20 + 3 = 23. The answer is 0 only for a map without tiles.
int GameEffect::convertPostionToTile(TileMap* map, float x, float y) {
    if (!hasTiles(map)) return 0;
    const double W = map->getMapSize().width, H = map->getMapSize().height;
    const double tw = map->getTileSize().width, th = map->getTileSize().height;
    const double column = std::ceil(x / tw);
    const double rowFromTop = std::trunc(H - std::ceil(y / th));
    double index = std::trunc(rowFromTop * W + column);
    // Clamped in floating point first, so that no point, however far off, overflows an int.
    const double last = kit::tileTotal(map);
    if (index > last) index = last;
    // Written as a negation so that a NaN also becomes 1 and does not reach the cast.
    if (!(index >= 1)) index = 1;
    return static_cast<int>(index);
}

int GameEffect::convertPostionToTile(TileMap* map, Vec2 p) {
    return convertPostionToTile(map, p.x, p.y);
}

// The centre of a tile, the inverse of convertPostionToTile: tile 23 on that map has i = 22, so x
// = 2 * 48 + 24 = 120 and y = (10 - 1) * 48 - 24 = 408. The tile is not clamped: 0 gives a point
// outside the map, above and left of tile 1.
Vec2 GameEffect::convertTileToPostion(TileMap* map, int tile) {
    if (!hasTiles(map)) return {};
    const int W = kit::tileCount(map).width;
    const float H = map->getMapSize().height;
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    // Widened before the subtraction, so that the smallest int does not overflow.
    const long long i = static_cast<long long>(tile) - 1;
    const float x = std::trunc(static_cast<float>(i % W) * tw + tw / 2);
    const float row = static_cast<float>(std::floor(static_cast<double>(i) / W));
    const float y = std::trunc((H - row) * th - th / 2);
    return {x, y};
}

// Takes off the map's position and scale, then snaps to the centre of the tile hit. With scale 2,
// the map at x -96 and tiles of 48, a touch at x 100 gives u = 50 + 48 = 98, column 2 and x 120.
// The result may lie outside the map.
Vec2 GameEffect::convertToMapPostion(TileMap* map, Vec2 touch) {
    if (!hasTiles(map)) return {};
    const float s = kit::mapScale();
    const Vec2 at = map->getPosition();
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    const float u = touch.x / s - at.x / s;
    const float v = touch.y / s - at.y / s;
    return {std::floor(u / tw) * tw + tw / 2, std::floor(v / th) * th + th / 2};
}

// Brings the map point (x, y) as near the middle of the view as the map's edges allow. Returns the
// seconds the glide will take, 0 when the map jumps or already stands there.
float GameEffect::rollStageMap(TileMap* map, float x, float y, bool jumpWhenFar) {
    if (!hasTiles(map)) return 0;
    const float s = kit::mapScale();
    const Size visible = getFrameSize();
    const float vw = visible.width / s, vh = visible.height / s;
    const Size tiles = map->getMapSize(), tile = map->getTileSize();

    float gx = vw / 2 - x;
    float gy = vh / 2 - y;
    // Limits in unscaled map units. At scale 1, with a view 1000 wide and a map 1920 wide, gx
    // stays between 1000 - 1920 - 80 = -1000 and 168. The lower limit is applied last, so it wins
    // when the map is smaller than the play area.
    gx = std::min(gx, kLeftPanels / s);
    gx = std::max(gx, vw - tiles.width * tile.width - kCommandColumn / s);
    gy = std::min(gy, 0.0f);
    gy = std::max(gy, vh - tiles.height * tile.height);

    // Half the diagonal of the play area: from this distance on, a move may jump instead of
    // gliding.
    const float halfPlayWidth = (vw - (kLeftPanels + kCommandColumn) / s) / 2;
    const float reach = std::sqrt(halfPlayWidth * halfPlayWidth + (vh / 2) * (vh / 2));
    // A new focus replaces a glide still under way, also when the map already stands on target.
    map->stopActionByTag(kScrollActionTag);
    // Measured from where the map rests: a shake under way moves it back there by itself.
    const Vec2 at = map->getPosition() - kit::shakenBy(map);
    const float dx = at.x / s - gx, dy = at.y / s - gy;
    // The negated test also stops a NaN distance here.
    if (!(std::fabs(dx) + std::fabs(dy) > 0)) return 0;

    const float dist = std::sqrt(dx * dx + dy * dy);
    const Vec2 target{gx * s, gy * s};
    if (jumpWhenFar && dist >= reach) {
        // Moved by the difference, so the offset of a shake under way is kept.
        map->setPosition(map->getPosition() + (target - at));
        return 0;
    }
    const float seconds = dist / reach * kLongestGlide;
    // By the difference, as a shake moves the map: a shake under way during the glide then adds
    // to it rather than being overwritten, and once both are over the map stands on target.
    auto glide = engine::MoveBy::create(seconds, target - at);
    glide->setTag(kScrollActionTag);
    map->runAction(std::move(glide));
    return seconds;
}

// The cursor is placed at once, even when the map still has to glide; the return value is the time
// to wait for the scroll.
float GameEffect::moveMapAndCursor(TileMap* map, int tile, bool scroll) {
    if (!map) return 0;
    moveCursor(map, tile);
    if (!scroll) return 0;
    const Vec2 centre = convertTileToPostion(map, tile);
    return rollStageMap(map, centre.x, centre.y, true);
}

float GameEffect::setFocus(engine::Layer* layer, int tile, bool scroll) {
    return moveMapAndCursor(getMap(layer), tile, scroll);
}

void GameEffect::moveCursor(TileMap* map, int tile) {
    if (!map) return;
    if (Node* cursor = map->getChildByName("cursor")) {
        cursor->setPosition(convertTileToPostion(map, tile));
    }
}

// Each sprite's tag is its tile counted from 0, hence tag + 1: tag 0 covers tile 1. Sprites with
// tags beyond the map are left as they are.
void GameEffect::coverMap(engine::SpriteBatchNode* cover, TileMap* map) {
    if (!cover || !map) return;
    const int total = kit::tileTotal(map);
    for (const auto& sprite : cover->getChildren()) {
        const int tag = sprite->getTag();
        if (tag < 0 || tag >= total) continue;
        sprite->setVisible(true);
        sprite->setPosition(convertTileToPostion(map, tag + 1));
    }
}

// Smaller tags are refused, so a map child that is not a unit is not returned by its tag.
Node* GameEffect::getSPbyTag(engine::Layer* layer, int tag) {
    if (tag < kFirstUnitTag) return nullptr;
    TileMap* map = getMap(layer);
    return map ? map->getChildByTag(tag) : nullptr;
}

// p is in the map's own coordinates, as the children's boxes are. Where units overlap, the first
// in child order is returned.
Node* GameEffect::getSPbyPos(TileMap* map, Vec2 p) {
    if (!map) return nullptr;
    for (const auto& child : map->getChildren()) {
        if (!kit::isLivingUnit(child.get())) continue;
        if (child->getBoundingBox().containsPoint(p)) return child.get();
    }
    return nullptr;
}

// In a tile map gid 0 marks an empty cell. Negative values must stop here too, as the cast would
// turn them into huge ids.
int GameEffect::getTerrainByGid(TileMap* map, int gid) {
    if (!map || gid <= 0) return 0;
    return map->getIntProperty(static_cast<std::uint32_t>(gid), "TERRAIN");
}
