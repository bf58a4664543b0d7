// The battle's events that the server sends to both sides: treasure, order switches, summons,
// walks, fights, teleports, dives, spells, class changes, status updates and the turns. A
// handler whose animation must finish first releases the pump at its end.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/battle_records.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/ui_layout.h"
#include "present/kit_helpers.h"
#include "present/spell_table.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kPumpPause = 0.16f;
constexpr float kSummonSeconds = 0.6f;
constexpr float kDeathPause = 0.96f;
// Status updates start their animations at one of six moments this far apart.
constexpr float kStatusStagger = 0.048f;

// The tile under a unit sprite.
int tileOf(HelloWorld* layer, engine::Node* unit) {
    return GameEffect::convertPostionToTile(GameEffect::getMap(layer), unit->getPosition());
}

UnitProps fighter(const Json::Value& side, std::initializer_list<const char*> keys) {
    UnitProps unit = battle::unitRecord(side, keys);
    unit["rank"] = safe_json::intMember(side, "rank");
    return unit;
}

} // namespace

void HelloWorld::handleShowTreasure(const Json::Value& message) {
    for (const Json::Value& found :
         safe_json::firstElementsOf(message, "data", battle::mapTiles(this))) {
        GameEffect::shine(this, safe_json::intMember(found, "target"));
    }
    ClientLogic::releasePump();
}

void HelloWorld::handleSwitchOrder(const Json::Value& message) {
    const int order = safe_json::intMember(message, "order");
    showOrder(this, order);
    for (const Json::Value& member :
         safe_json::firstElementsOf(message, "data", battle::mapTiles(this))) {
        engine::Node* unit = GameEffect::getSPbyTag(this, safe_json::intMember(member, "tag"));
        engine::Node* hp = unit ? unit->getChildByName("hp") : nullptr;
        if (hp) GameEffect::switchOrderColor(hp, order);
    }
    ClientLogic::releasePump();
}

void HelloWorld::handleCastSummon(const Json::Value& message) {
    std::vector<ActionPtr> steps;
    steps.push_back(engine::DelayTime::create(kSummonSeconds));
    steps.push_back(unblockPump());
    runPumpSteps(this, std::move(steps));

    const safe_json::FirstElements summoned =
        safe_json::firstElementsOf(message, "data", battle::mapTiles(this));
    if (!summoned.empty()) GameEffect::playSound(GameEffect::kSummonSound, 0, 1, 0.1f);
    // One unit a tag and a tile: a summon onto a unit, or of a unit already there, makes none.
    std::set<int> taken = GameEffect::unitTiles(this);
    for (const Json::Value& entry : summoned) {
        // Without an HP of its own the unit keeps its master record's.
        UnitProps unit = battle::masterRecord(1, safe_json::intMember(entry, "num"));
        battle::copyMembers(entry, unit, {"tag", "gid", "rank", "fac", "order"});
        battle::copyPresentMembers(entry, unit, {"hp_c"});
        engine::Sprite* sprite = GameEffect::placeUnit(this, unit, taken);
        if (!sprite) continue;
        const int tile = safe_json::intMember(entry, "gid");
        GameEffect::runAnimationByPos(this, tile, 0, "spiral", 6, 0.1f, 1, 0.5f, 600);
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeTo::create(kSummonSeconds, 255));
    }
    battle_phase::apply(ClientLogic::getInstance()->battlePhase, battle_phase::Cause::Summoned);
}

void HelloWorld::handleMoveSprite(const Json::Value& message) {
    const int tag = safe_json::intMember(message, "tag");
    const int to = safe_json::intMember(message, "move_to");
    GameEffect::setFocus(this, to, true);
    UnitProps path;
    for (const char* key : {"len1", "len2", "mid"}) {
        if (safe_json::hasIntMember(message, key)) path[key] = safe_json::intMember(message, key);
    }
    const float seconds =
        GameEffect::moveSprite(this, tag, safe_json::intMember(message, "gid"), to, path);

    std::vector<ActionPtr> steps;
    steps.push_back(engine::DelayTime::create(seconds));
    steps.push_back(unblockPump());
    steps.push_back(engine::DelayTime::create(kPumpPause));
    steps.push_back(finishMove(this, tag));
    runPumpSteps(this, std::move(steps));
}

void HelloWorld::handleFightEnemy(const Json::Value& message) {
    const UnitProps attacker =
        fighter(safe_json::objectMember(message, "self"), {"tag", "wp", "gid", "hp_c", "hp"});
    const UnitProps defender =
        fighter(safe_json::objectMember(message, "opnt"), {"hp_c", "hp", "tag", "gid"});
    const float seconds = GameEffect::fightEnemy(
        this, attacker, defender, safe_json::intMember(message, "odam"),
        safe_json::intMember(message, "dam"), safe_json::flagMember(message, "superA"),
        safe_json::flagMember(message, "superC"));
    const bool someoneDied = defender.at("hp_c") <= 0 || attacker.at("hp_c") <= 0;

    std::vector<ActionPtr> steps;
    steps.push_back(engine::DelayTime::create(seconds));
    steps.push_back(unblockPump());
    steps.push_back(engine::DelayTime::create(kPumpPause));
    if (someoneDied) steps.push_back(engine::DelayTime::create(kDeathPause));
    steps.push_back(finishFight());
    runPumpSteps(this, std::move(steps));
}

void HelloWorld::handleCastTeleport(const Json::Value& message) {
    // The teleport's last step releases the pump.
    GameEffect::castTel(this,
                        safe_json::withFirstElements(message, "data", battle::mapTiles(this)));
}

void HelloWorld::handleCastDive(const Json::Value& message) {
    GameEffect::castDive(this,
                         safe_json::withFirstElements(message, "data", battle::mapTiles(this)));
}

void HelloWorld::handleCastMagic(const Json::Value& message) {
    const int spell = safe_json::intMember(message, "magic_num");
    // Damage results carry the units' kind, for their screams; status results their faction
    // and status counters, from which the kit redraws the badges.
    const spells::Row& row = spells::row(spell);
    const Json::ArrayIndex tiles = battle::mapTiles(this);
    std::set<int> targets = battle::tilesOf(message, "targets", tiles);
    std::vector<UnitProps> results;
    bool someoneDied = false;
    for (const Json::Value& entry : safe_json::firstElementsOf(message, "data", tiles)) {
        // A result without an HP leaves the unit's HP alone: the kit looks for the key.
        UnitProps result;
        battle::copyMembers(entry, result, {"tag"});
        battle::copyPresentMembers(entry, result, {"hp_c"});
        if (row.effect == spells::Damage) battle::copyMembers(entry, result, {"num", "rank"});
        if (row.has(spells::StatusResults)) {
            battle::copyMembers(entry, result, {"fac"});
            battle::copyStatusCounters(entry, result);
        }
        const auto hp = result.find("hp_c");
        someoneDied = someoneDied || (hp != result.end() && hp->second < 1);
        results.push_back(result);
    }
    Json::Value hollows =
        safe_json::hasArrayMember(message, "hollows")
            ? safe_json::copyOfFirst(safe_json::arrayMember(message, "hollows"), tiles)
            : Json::Value();
    // The cast's last step releases the pump.
    GameEffect::castMagic(this, spell, safe_json::intMember(message, "move_to"),
                          safe_json::intMember(message, "target"), targets, results, hollows,
                          someoneDied);
}

void HelloWorld::handleChangeClass(const Json::Value& message) {
    // The change answers the list's "confirm"; a change while the list is not open leaves the
    // phase as it is.
    if (battle_phase::apply(ClientLogic::getInstance()->battlePhase,
                            battle_phase::Cause::ClassChanged)) {
        removeChildByName("proList");
    }
    const int cls = safe_json::intMember(message, "num");
    auto* unit = dynamic_cast<engine::Sprite*>(
        GameEffect::getSPbyTag(this, safe_json::intMember(message, "tag")));
    if (unit) GameEffect::showLevelUp(this, tileOf(this, unit));
    const int column = GameLogic::cmdBasePty(cls, "xseq");
    const int row = GameLogic::cmdBasePty(cls, "yseq");
    // A class the master data lacks has no picture, and its z-order would be no unit's: the
    // unit keeps both, so that it can still be tapped.
    const bool known = column != -1 && row != -1;
    if (unit && known) {
        unit->setSpriteFrame(ClientLogic::getMapUnitImg(column, row).first);
        unit->setLocalZOrder(cls + GameEffect::kFirstUnitZ);
    }
    ClientLogic::releasePump();
}

void HelloWorld::handleUpdateStatus(const Json::Value& message) {
    if (!safe_json::hasArrayMember(message, "data")) {
        ClientLogic::releasePump();
        return;
    }
    if (safe_json::hasIntMember(message, "faction")) {
        GameEffect::playBGM(GameEffect::getFactionMusic(safe_json::intMember(message, "faction")),
                            false, true);
    }
    Json::ArrayIndex i = 0;
    for (const Json::Value& entry :
         safe_json::firstElementsOf(message, "data", battle::mapTiles(this))) {
        const int tag = safe_json::intMember(entry, "tag");
        UnitProps status;
        battle::copyMembers(entry, status, {"tag", "fac"});
        if (safe_json::hasIntMember(entry, "act") && safe_json::intMember(entry, "act") == 0) {
            GameEffect::resumeSprite(this, tag);
        }
        const bool hasHp = safe_json::hasIntMember(entry, "hp_c");
        engine::Node* unit = GameEffect::getSPbyTag(this, tag);
        if (unit && (hasHp || safe_json::hasIntMember(entry, "mp_c"))) {
            const float delay = static_cast<float>(Help::getRand(0, 5)) * kStatusStagger;
            const int tile = tileOf(this, unit);
            GameEffect::runAnimationByPos(this, tile, delay, "HealMP", 11, 0.1f, 1, 0.48f, 600);
            kit::playBattleSound(this, GameEffect::kHealSound, delay, 1, 0.1f);
            if (hasHp && unit->getChildByName("hp")) {
                std::vector<ActionPtr> steps;
                steps.push_back(engine::DelayTime::create(delay));
                steps.push_back(applyHpTarget(this, tag, message, static_cast<int>(i)));
                runPumpSteps(this, std::move(steps));
            }
        }
        battle::copyStatusCounters(entry, status);
        GameEffect::updateFacade(this, status);
        ++i;
    }
    // The staggered animations run on while the next message is handled.
    ClientLogic::releasePump();
}

HelloWorld::ActionPtr HelloWorld::applyHpTarget(HelloWorld* layer, int tag,
                                                const Json::Value& message, int index) {
    const Json::Value& listed = safe_json::arrayMember(message, "data");
    const bool inList = index >= 0 && static_cast<Json::ArrayIndex>(index) < listed.size();
    const int hp =
        inList ? safe_json::intMember(listed[static_cast<Json::ArrayIndex>(index)], "hp_c") : 0;
    return engine::CallFunc::create([layer, tag, hp, inList] {
        engine::Node* unit = inList ? GameEffect::getSPbyTag(layer, tag) : nullptr;
        engine::Node* label = unit ? unit->getChildByName("hp") : nullptr;
        if (label) label->setTag(hp);
    });
}

void HelloWorld::handleEndTurn(const Json::Value&) {
    closeOpenCommand(this);
    battle_phase::apply(ClientLogic::getInstance()->battlePhase, battle_phase::Cause::TurnEnded);
    GameEffect::showTurn(this, "Enemy Turn", nullptr);
    ClientLogic::releasePump();
}

void HelloWorld::handleStartTurn(const Json::Value& message) {
    ClientLogic* state = ClientLogic::getInstance();
    // A turn whose time ran out (the server ended it while the player was aiming) leaves the
    // count at 0; the next turn gets its whole time rather than ending at its first tick.
    if (state->turnSecondsLeft <= 0) state->turnSecondsLeft = state->turnTimeLimit;
    const int tile = safe_json::intMember(message, "gid");
    if (tile > 0) GameEffect::setFocus(this, tile, true);
    // The banner's follow-up returns to idle and releases the pump.
    GameEffect::showTurn(this, "Turn " + Help::intToString(state->turnNumber), finishStartTurn());
}
