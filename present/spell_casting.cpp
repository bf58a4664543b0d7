// The cast, teleport and dive scenes: each plays a spell's outcome as one timed sequence and
// then lets the next server message through. Also the spells' timing, their results on the
// unit sprites and the markers of changed terrain.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/spell_table.h"

#include "client/battle_phase.h"
#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <set>
#include <utility>
#include <vector>

using engine::Node;
using engine::TileMap;

namespace {

// Plays a spell, teleport or dive as one sequence of delays and calls, started through
// kit::runBattleStep. Each sequence finishes with endCastAndReleasePump, which lets the next
// message through, so a new scene needs that step as its last one. castMagic shows the spell first
// and then applies its outcome through setMagicEffect and markHollow. The teleport and the dive
// start the sprites' own jumps in jumpUnits and run a second sequence beside them for pictures and
// sounds, matched to the jumps only by their delays.
constexpr float kSettleAfterDeath = 1.12f;
constexpr float kSettle = 0.16f;
const char* const kCastCursorName = "cursorCast";
constexpr int kMarkerZ = 1;
constexpr int kKeepTerrain = 19;

// Looks the key up without operator[], which would insert a zero and make a missing value look
// like a real one.
bool has(const UnitProps& record, const char* key) {
    return record.find(key) != record.end();
}

// The last step of every scene: the cast is over, and the pump may take the next message.
engine::ActionPtr endCastAndReleasePump() {
    return engine::CallFunc::create([] {
        // The phase changes before the pump is released, so that the next message already meets
        // the new phase.
        battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                            battle_phase::Cause::CastPlayed);
        ClientLogic::releasePump();
    });
}

// The name comes from the tile alone, so a tile's old marker can be found again: tile 37 gives
// "hollow37".
std::string markerName(int tile) {
    return "hollow" + Help::intToString(tile);
}

// Null means that the terrain has no marker; markHollow then only clears the tile.
const char* markerPicture(int terrain) {
    switch (terrain) {
    case 1:
    case 11:
        return "hollow6.png";
    case 2:
    case 3:
    case 12:
    case 15:
        return "hollow4.png";
    case 7:
    case 17:
    case 18:
    case 22:
    case 23:
        return "hollow3.png";
    case 10:
        return "hollow.png";
    case 14:
        return "hollow7.png";
    case 16:
        return "hollow2.png";
    case 20:
        return "hollow5.png";
    case 26:
        return "T1.png";
    default:
        return nullptr;
    }
}

void markAll(engine::Layer* layer, const Json::Value& hollows) {
    for (const Json::Value& hollow : safe_json::elements(hollows)) {
        GameEffect::markHollow(layer, safe_json::intMember(hollow, "gid"),
                               safe_json::intMember(hollow, "terr"));
    }
}

// ---- Teleport and dive ----------------------------------------------------------------------

constexpr float kJumpStep = 0.24f;

// Jumps of the units in "data": each fades out, moves to "move_to" and fades in, after the
// scroll to the caster (rank 0) that the units listed from it on wait for. Answers that scroll
// time; the caster's tile and the troops' tiles are written when asked for.
float jumpUnits(engine::Layer* layer, const Json::Value& message, bool pauseFirst, int* casterTile,
                std::set<int>* troopTiles) {
    TileMap* map = GameEffect::getMap(layer);
    // Without a map nothing jumps, and the caller's tiles keep the values they came with.
    if (!map) return 0;
    float x = 0;
    for (const Json::Value& unit : safe_json::arrayMember(message, "data")) {
        Node* sprite = GameEffect::getSPbyTag(layer, safe_json::intMember(unit, "tag"));
        if (!sprite) continue;
        // Read before the jump starts, so this is the tile the unit leaves and not the one it goes
        // to.
        const int tile = GameEffect::convertPostionToTile(map, sprite->getPosition());
        const int destination = safe_json::intMember(unit, "move_to");
        const bool caster = safe_json::intMember(unit, "rank") == 0;
        if (caster) {
            x = GameEffect::setFocus(layer, tile, true);
            if (casterTile) *casterTile = tile;
        } else if (troopTiles) {
            troopTiles->insert(tile);
        }
        // Units listed before the caster do not wait for its scroll.
        std::vector<engine::ActionPtr> steps;
        // From here the jump takes five steps of 0.24 s, 1.2 s in all, or 1.44 s with the extra
        // pause. The move itself starts 0.48 s in, or 0.72 s with the pause, when the sprite has
        // already faded out.
        steps.push_back(engine::DelayTime::create(x));
        if (pauseFirst) steps.push_back(engine::DelayTime::create(kJumpStep));
        steps.push_back(engine::FadeTo::create(kJumpStep, 0));
        steps.push_back(engine::DelayTime::create(kJumpStep));
        steps.push_back(
            engine::MoveTo::create(kJumpStep, GameEffect::convertTileToPostion(map, destination)));
        steps.push_back(engine::DelayTime::create(kJumpStep));
        // Only the caster moves the view, once it stands on its new tile and before it fades in.
        if (caster) {
            steps.push_back(engine::CallFunc::create(
                [layer, destination] { GameEffect::setFocus(layer, destination, true); }));
        }
        steps.push_back(engine::FadeTo::create(kJumpStep, 255));
        sprite->runAction(engine::Sequence::createWithList(std::move(steps)));
    }
    return x;
}

void playNow(int sound) {
    kit::playEffectNow(GameEffect::getSound(sound));
}

} // namespace

// The first number is the time from showing the spell to its effect on the units, the second the
// wait after that effect.
std::pair<float, float> GameEffect::getMagicDelay(int spell) {
    const spells::Row& row = spells::row(spell);
    return {row.landing, row.settle};
}

// The order is cursor wait, cursor glide, focus on the target, spell picture, landing time,
// results, settling time, cursor removal and end step. The steps run long after this method has
// returned, so they hold copies of the targets, results and terrain changes and not the caller's
// references.
void GameEffect::castMagic(engine::Layer* layer, int spell, int casterTile, int targetTile,
                           std::set<int>& targets, std::vector<UnitProps>& results,
                           Json::Value& hollows, bool someoneDied) {
    if (!layer) return;
    TileMap* map = getMap(layer);
    float travel = 0;
    // Without a map there is no cursor and the travel time stays 0, but the scene still runs to
    // its end step.
    if (map) {
        kit::addCursor(map, "cursor_cast.png", kCastCursorName, casterTile);
        // Time grows with distance, so the cursor keeps one speed however far the target is.
        travel = kit::kCursorPerTile * kit::tilesApart(map, casterTile, targetTile);
    }
    const auto [landing, settle] = getMagicDelay(spell);

    auto focus =
        engine::CallFunc::create([layer, targetTile] { setFocus(layer, targetTile, true); });
    auto show = engine::CallFunc::create(
        [layer, spell, targetTile, targets] { showMagic(layer, spell, targetTile, targets); });
    // The units' results and the new terrain land in the same step. Terrain is marked only for a
    // spell whose row has the flag, whatever the list holds.
    auto effect = engine::CallFunc::create([layer, spell, results, hollows] {
        setMagicEffect(layer, spell, results);
        if (spells::row(spell).has(spells::ChangesTerrain)) markAll(layer, hollows);
    });
    // The map is looked up again when the step runs, and a map that is gone by then is simply
    // skipped.
    auto end = engine::CallFunc::create([layer] {
        if (TileMap* stage = getMap(layer)) stage->removeChildByName(kCastCursorName);
    });
    // The glide and the delay behind it get the same travel time, so the view turns to the target
    // as the cursor arrives. A death makes the last wait 1.12 s in place of 0.16 s.
    auto scene = engine::Sequence::create(
        engine::DelayTime::create(kit::kCursorWait),
        kit::glideCursorStep(layer, kCastCursorName, targetTile, travel),
        engine::DelayTime::create(travel), std::move(focus), std::move(show),
        engine::DelayTime::create(landing), std::move(effect), engine::DelayTime::create(settle),
        engine::DelayTime::create(someoneDied ? kSettleAfterDeath : kSettle), std::move(end),
        endCastAndReleasePump());
    kit::runBattleStep(layer, std::move(scene));
}

// Applies each result to its unit's sprite in the way the spell's row names. Units without a
// sprite are skipped, and an effect other than damage, status or heal changes nothing here.
void GameEffect::setMagicEffect(engine::Layer* layer, int spell, std::vector<UnitProps> results) {
    const spells::Effect effect = spells::row(spell).effect;
    // Units of the same number and rank scream once between them: three troops with number 5 and
    // rank 1 give one scream, on the first one's wait.
    std::set<std::pair<int, int>> screamed;
    for (UnitProps& result : results) {
        const int tag = kit::field(result, "tag");
        Node* sprite = getSPbyTag(layer, tag);
        if (!sprite) continue;
        if (effect == spells::Damage) {
            // A random wait of at most 5 * 0.048 = 0.24 s keeps the hits from landing all
            // together. The scream and the HP loss of a unit share it.
            const float wait = static_cast<float>(Help::getRand(0, 5)) * 0.048f;
            const int num = kit::field(result, "num"), rank = kit::field(result, "rank");
            const bool first = screamed.insert({num, rank}).second;
            const int scream = getScream(num, rank);
            kit::runBattleStep(layer,
                               engine::Sequence::create(engine::DelayTime::create(wait),
                                                        engine::CallFunc::create([first, scream] {
                                                            if (first) playNow(scream);
                                                        })));
            // Without this test, operator[] would create an entry of 0 and the unit would appear
            // to lose all its HP.
            if (has(result, "hp_c")) reduceHP(layer, wait, tag, result["hp_c"]);
        } else if (effect == spells::Status) {
            updateFacade(layer, result);
        } else if (effect == spells::Heal && has(result, "hp_c")) {
            // Healing stores the new HP as the label's tag; the label's text is not touched here.
            if (Node* label = sprite->getChildByName("hp")) label->setTag(result["hp_c"]);
        }
    }
}

// Terrain 19 leaves the tile as it is. Any other value removes the old marker first, so a tile
// never gathers two: terrain 1 puts hollow6.png there, while terrain 4 has no picture and just
// clears it.
void GameEffect::markHollow(engine::Layer* layer, int tile, int terrain) {
    if (terrain == kKeepTerrain) return;
    TileMap* map = getMap(layer);
    if (!map) return;
    const std::string name = markerName(tile);
    map->removeChildByName(name);
    const char* picture = markerPicture(terrain);
    if (!picture) return;
    engine::RefPtr<engine::Sprite> marker = engine::Sprite::createWithSpriteFrameName(picture);
    marker->setPosition(convertTileToPostion(map, tile));
    map->addChild(marker, kMarkerZ, name);
}

void GameEffect::castTel(engine::Layer* layer, Json::Value message) {
    if (!layer) return;
    int casterTile = 0;
    std::set<int> troopTiles;
    // The jumps are already under way when this returns; x is the scroll time they wait for, and
    // the scene below waits for it too.
    const float x = jumpUnits(layer, message, true, &casterTile, &troopTiles);
    auto show = engine::CallFunc::create([layer, casterTile, troopTiles] {
        showMagic(layer, spells::kTeleport, casterTile, troopTiles);
    });
    // The arrival sound comes 0.72 s after x, just as the units that waited for the scroll begin
    // to move: pause, fade and wait of 0.24 s each. The 0.72 is written out, so a change to
    // kJumpStep needs one here as well.
    auto scene = engine::Sequence::create(
        engine::DelayTime::create(x), std::move(show), engine::DelayTime::create(0.72f),
        engine::CallFunc::create([] { playNow(kTeleportArrivalSound); }),
        engine::DelayTime::create(kJumpStep), endCastAndReleasePump());
    kit::runBattleStep(layer, std::move(scene));
}

void GameEffect::castDive(engine::Layer* layer, Json::Value message) {
    if (!layer) return;
    // A "data" of another type than a list is absent, as a missing one: only the end step.
    if (!safe_json::hasArrayMember(message, "data")) {
        kit::runBattleStep(layer, endCastAndReleasePump());
        return;
    }
    // The dive draws no spell picture, so it does not ask for any tiles.
    const float x = jumpUnits(layer, message, false, nullptr, nullptr);
    // The first sound starts with the fade out and the second 0.48 s later, when the move begins.
    // This delay also has to follow kJumpStep.
    auto scene = engine::Sequence::create(
        engine::DelayTime::create(x), engine::CallFunc::create([] { playNow(kDiveSound); }),
        engine::DelayTime::create(0.48f), engine::CallFunc::create([] { playNow(kDiveSound); }),
        engine::DelayTime::create(kJumpStep), endCastAndReleasePump());
    kit::runBattleStep(layer, std::move(scene));
}
