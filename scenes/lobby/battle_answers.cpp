// The server's answers to the player's battle requests: a unit's information with its move
// range, the attack range, the spell list, a spell's range, the teleport destinations and the
// class-change choices. Each sets the phase the answer leads to and releases the pump at once.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/battle_records.h"
#include "scenes/lobby/layer_children.h"

#include "client/client_logic.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <set>
#include <vector>

using battle_phase::Cause;

namespace {

// The master spells and the commander classes: a longer list of either repeats one, so no list
// is walked further.
Json::ArrayIndex spellCount() {
    return static_cast<Json::ArrayIndex>(GameLogic::getInstance()->magicTable.size());
}
// Both ends are commander classes, hence the + 1: a first of 3 and a last of 7 would make five.
constexpr Json::ArrayIndex kCommanderClasses =
    GameLogic::COMMANDERS_LAST - GameLogic::COMMANDERS_FIRST + 1;

// Shows a range the server sent in place of the one before: the tiles outside are darkened.
void showRange(HelloWorld* layer, std::set<int>& range, std::set<int> tiles) {
    // The range is a field of ClientLogic passed by reference, so the state holds the new tiles
    // before they are drawn. The old shading goes first, or the two ranges would lie over each
    // other.
    range = std::move(tiles);
    GameEffect::hideRange(layer, "black");
    GameEffect::showReachableRange(layer, range);
}

// Rank 0 is a commander, whose card also needs role, lv, rng_c, wp, ar and om; other ranks get the
// shorter list of keys.
UnitProps cardRecord(const Json::Value& message, int rank) {
    if (rank == 0) {
        return battle::unitRecord(message,
                                  {"role", "ctg",  "lv",   "mp",   "hp",   "mp_c",  "hp_c", "a_c",
                                   "d_c",  "at_c", "df_c", "mm_c", "mv_c", "rng_c", "wp",   "ar",
                                   "om",   "fr_c", "cr_c", "lr_c", "wr_c", "hr_c"});
    }
    return battle::unitRecord(message,
                              {"ctg", "mp", "hp", "mp_c", "hp_c", "a_c", "d_c", "at_c", "df_c",
                               "mm_c", "mv_c", "fr_c", "cr_c", "lr_c", "wr_c", "hr_c"});
}

// The unit's card in place of whichever card was shown.
void showCard(HelloWorld* layer, const Json::Value& message) {
    // Both names are removed because the card on show may be of either kind. This comes before the
    // new card is made, so when none can be made the old one is gone as well.
    layer->removeChildByName("mercInfo");
    layer->removeChildByName("cmdInfo");
    const int rank = safe_json::intMember(message, "rank");
    const UnitProps unit = cardRecord(message, rank);
    // The member has two shapes: for a commander it is a list of spells, cut to the size of the
    // master table; for other units it is one spell number.
    const Json::Value* spells = safe_json::member(message, "magic_num");
    if (rank == 0) {
        auto card = GameEffect::getCmdInfo(
            layer, unit, spells ? safe_json::copyOfFirst(*spells, spellCount()) : Json::Value(), 1,
            168, 480);
        if (!card) return;
        card->setPosition(0, 0);
        layer->addChild(card, 2, "cmdInfo");
        return;
    }
    // A unit whose message has no integer here is passed on with -1 as its spell.
    const int spell = safe_json::hasIntMember(message, "magic_num")
                          ? safe_json::intMember(message, "magic_num")
                          : -1;
    auto card = GameEffect::getTrpInfo(layer, unit, spell, 1, 631, 48);
    if (!card) return;
    card->setPosition(168, 1);
    layer->addChild(card, 10, "mercInfo");
}

// Ends the wait for a unit's information where no move range of the player's own follows: the unit
// has no sprite here, or it belongs to another faction.
void leaveUnitWait() {
    battle_phase::apply(ClientLogic::getInstance()->battlePhase, Cause::UnitInfoShown);
}

} // namespace

// Also called when the server switches an order. The button is looked up step by step, and a
// missing node on the way leaves everything as it was.
void HelloWorld::showOrder(HelloWorld* layer, int order) {
    engine::Node* menu = layer->getChildByName("menu");
    engine::Node* button = menu ? menu->getChildByName("order") : nullptr;
    auto* text = button ? button->getChildByName<engine::Text>("textOrder") : nullptr;
    if (!text) return;
    GameEffect::switchOrderColor(text, order);
    GameEffect::switchOrderText(text, order);
}

// An answer can arrive after the turn has ended. The range, spell and class handlers ask this
// first and then only release the pump, so that a late answer does not change the phase of the
// enemy's turn.
bool HelloWorld::turnIsOver() {
    return ClientLogic::getInstance()->battlePhase == PhaseEnemyTurn;
}

// The card is shown for a unit of either side, in the enemy's turn too; only the move range, the
// menus and the phase depend on whose turn and whose unit it is. Each path releases the pump once,
// at its end.
void HelloWorld::handleShowMoveRange(const Json::Value& message) {
    ClientLogic* state = ClientLogic::getInstance();
    engine::Node* unit = GameEffect::getSPbyTag(this, safe_json::intMember(message, "tag"));
    if (!unit) {
        // Without a sprite there is nothing to show, but the phase still has to move on, or the
        // request would stay open.
        leaveUnitWait();
        ClientLogic::releasePump();
        return;
    }

    engine::Node* hp = unit->getChildByName("hp");
    // A message without an order is one whose unit cannot switch it; the HP label's z-order keeps
    // that difference after the message is gone.
    if (!safe_json::hasIntMember(message, "order")) {
        if (hp) hp->setLocalZOrder(GameEffect::kOrderFixedZ);
    } else {
        showOrder(this, safe_json::intMember(message, "order"));
        if (hp) hp->setLocalZOrder(GameEffect::kOrderSwitchableZ);
    }

    // One limit serves both lists below, since neither units nor range tiles can outnumber the
    // map's tiles.
    const Json::ArrayIndex tiles = battle::mapTiles(this);
    if (safe_json::hasArrayMember(message, "team_members")) {
        std::set<int> tags;
        for (const Json::Value& member :
             safe_json::firstElementsOf(message, "team_members", tiles)) {
            tags.insert(safe_json::intMember(member, "tag"));
        }
        GameEffect::showFlagAndRange(this, message, tags);
    }

    // During the enemy's turn the phase, the menus and the stored move range stay untouched.
    if (state->battlePhase != PhaseEnemyTurn) {
        if (safe_json::intMember(message, "fac") == state->ownFaction) {
            scene::setChildVisible(this, "sysMenu", false);
            scene::setChildVisible(this, "menu", true);
            state->moveRange = battle::tilesOf(message, "data", tiles);
            GameEffect::showReachableRange(this, state->moveRange);
            battle_phase::apply(state->battlePhase, Cause::OwnMoveRange);
        } else {
            leaveUnitWait();
        }
    }

    showCard(this, message);
    ClientLogic::releasePump();
}

void HelloWorld::handleShowAttackRange(const Json::Value& message) {
    if (turnIsOver()) {
        ClientLogic::releasePump();
        return;
    }
    ClientLogic* state = ClientLogic::getInstance();
    showRange(this, state->attackRange, battle::tilesOf(message, "data", battle::mapTiles(this)));
    battle_phase::apply(state->battlePhase, Cause::AttackRange);
    // 0 stands for no tile, so a target picked in an earlier range does not carry over into this
    // one.
    state->attackTargetTile = 0;
    ClientLogic::releasePump();
}

void HelloWorld::handleShowMagicList(const Json::Value& message) {
    if (turnIsOver()) {
        ClientLogic::releasePump();
        return;
    }
    // The list is cut to the number of master spells: with 40 in the table, a list of 50 entries
    // gives 40.
    const safe_json::FirstElements listed =
        safe_json::firstElementsOf(message, "data", spellCount());
    if (listed.empty()) {
        // The unit can cast nothing now; the command menu stays.
        battle_phase::apply(ClientLogic::getInstance()->battlePhase, Cause::NoSpells);
        ClientLogic::releasePump();
        return;
    }
    std::vector<int> spells;
    for (const Json::Value& entry : listed)
        spells.push_back(safe_json::intMember(entry, "magic_num"));
    bindMagicInfo(this, spells);
    battle_phase::apply(ClientLogic::getInstance()->battlePhase, Cause::SpellList);
    ClientLogic::releasePump();
}

void HelloWorld::handleShowMagicRange(const Json::Value& message) {
    if (turnIsOver()) {
        ClientLogic::releasePump();
        return;
    }
    ClientLogic* state = ClientLogic::getInstance();
    // Without a list the radius, the selected spell and the range keep their earlier values, while
    // the target is still cleared and the phase still set.
    if (safe_json::hasArrayMember(message, "data")) {
        state->magicRadius = safe_json::intMember(message, "magic_rng");
        state->selectedMagic = safe_json::intMember(message, "magic_num");
        showRange(this, state->magicRange,
                  battle::tilesOf(message, "data", battle::mapTiles(this)));
    }
    state->magicTargetTile = 0;
    battle_phase::apply(state->battlePhase, Cause::SpellRange);
    ClientLogic::releasePump();
}

// The destinations share magicRange and magicTargetTile with the spell ranges, so each answer
// replaces what the other left there. The caster's tag is kept beside them, and the selected spell
// and radius are not changed.
void HelloWorld::handleShowTeleportRange(const Json::Value& message) {
    if (turnIsOver()) {
        ClientLogic::releasePump();
        return;
    }
    ClientLogic* state = ClientLogic::getInstance();
    if (safe_json::hasArrayMember(message, "data")) {
        showRange(this, state->magicRange,
                  battle::tilesOf(message, "data", battle::mapTiles(this)));
    }
    state->teleportCasterTag = safe_json::intMember(message, "tag");
    state->magicTargetTile = 0;
    battle_phase::apply(state->battlePhase, Cause::TeleportRange);
    ClientLogic::releasePump();
}

// The first check leaves the phase alone, while an empty list applies a cause of its own.
void HelloWorld::handleSelectClass(const Json::Value& message) {
    // A class change is offered to the unit selected in the own turn; with the turn over, or no
    // unit selected, there is nothing to offer it to.
    if (turnIsOver() ||
        !GameEffect::getSPbyTag(this, ClientLogic::getInstance()->selectedUnitTag)) {
        ClientLogic::releasePump();
        return;
    }
    // A list without choices, empty ones too, leaves the unit at its move.
    if (!safe_json::hasArrayMember(message, "data") ||
        safe_json::arrayMember(message, "data").empty()) {
        battle_phase::apply(ClientLogic::getInstance()->battlePhase, Cause::NoClassChoices);
        ClientLogic::releasePump();
        return;
    }
    // This phase lasts until handleChangeClass applies ClassChanged, which also takes the list
    // down.
    battle_phase::apply(ClientLogic::getInstance()->battlePhase, Cause::ClassChoices);
    GameEffect::bindProList(this, safe_json::withFirstElements(message, "data", kCommanderClasses));
    ClientLogic::releasePump();
}
