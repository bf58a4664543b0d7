// The command menu and the system menu of a battle: each button's press, by its name and by the
// battle phase.
#include "scenes/lobby/hello_world.h"

#include "scenes/lobby/layer_children.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/node.h"
#include "engine/tile_map.h"
#include "net/chat_client.h"
#include "present/spell_table.h"
#include "present/widget_release.h"

#include <json/value.h>

using battle_phase::Cause;
using engine::Node;
using engine::TileMap;

namespace {

// A battle left after this many own turns counts as lost.
constexpr int kTurnsBeforeLeavingLoses = 9;
const engine::Vec2 kOptionsPanelAt{188, 48};

// The phases of a command whose move the server has not been given: the unit may stand on a
// previewed tile that only the player sees.
bool moveIsPreview(int phase) {
    switch (phase) {
    case PhaseMoveAim:
    case PhaseAttackAim:
    case PhaseMagicList:
    case PhaseMagicAim:
    case PhaseClassList:
    case PhaseTeleportAim:
    case PhaseAwaitAttackRange:
    case PhaseAwaitMagicList:
    case PhaseAwaitMagicRange:
    case PhaseAwaitTeleportRange:
        return true;
    default:
        return false;
    }
}

} // namespace

void HelloWorld::menuCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (!kit::released(phase) || !sender) return;
    // The pressed button rides on "menu" while its press is handled: a press that arrives
    // meanwhile is dropped.
    Node* menu = getChildByName("menu");
    if (menu && menu->getUserObject()) return;
    if (menu) menu->setUserObject(sender);

    const std::string& name = sender->getName();
    if (name == "hint") {
        showMapHint();
    } else if (name == "setting") {
        toggleOptions();
    } else if (name == "fight") {
        askAttackRange();
    } else if (name == "magic") {
        askSpellList();
    } else if (name == "confirm") {
        confirmCommand();
    } else if (name == "undo") {
        undoCommand();
    } else if (name == "order") {
        switchOrder();
    } else if (name == "turn") {
        endTurn();
    } else if (name == "exit") {
        leaveBattle();
    }

    if (menu) menu->setUserObject(nullptr);
}

void HelloWorld::showMapHint() {
    GameEffect::showHint(this, GameEffect::getDialog(ClientLogic::getInstance()->currentMapName));
}

void HelloWorld::toggleOptions() {
    GameEffect::playSound(GameEffect::kPanelSound, 0, 1, 0.1f);
    if (getChildByName("configration")) {
        removeChildByName("configration");
    } else {
        GameEffect::showConfigration(this, kOptionsPanelAt);
    }
}

void HelloWorld::askAttackRange() {
    ClientLogic* state = ClientLogic::getInstance();
    if (!battle_phase::acts(Cause::Fight, state->battlePhase)) return;
    GameEffect::playSound(GameEffect::kCommandSound, 0, 1, 0.1f);
    get_at_rng(this, state->selectedUnitTag, state->destinationTile);
}

void HelloWorld::askSpellList() {
    ClientLogic* state = ClientLogic::getInstance();
    if (!battle_phase::acts(Cause::Magic, state->battlePhase)) return;
    get_mac_list(this, state->selectedUnitTag, state->destinationTile);
}

void HelloWorld::confirmCommand() {
    ClientLogic* state = ClientLogic::getInstance();
    switch (state->battlePhase) {
    case PhaseMoveAim:
        move_unit(this, state->selectedUnitTag, state->destinationTile);
        closeCommand();
        battle_phase::apply(state->battlePhase, Cause::ConfirmMove);
        return;
    case PhaseMagicAim:
        if (state->magicTargetTile <= 0) return;
        if (spells::row(state->selectedMagic).aim == spells::AtTeleport) {
            get_tel_rng(this, state->selectedUnitTag, state->magicTargetTile,
                        state->destinationTile);
            battle_phase::apply(state->battlePhase, Cause::ConfirmTeleport);
            return;
        }
        casting_magic(this, state->selectedUnitTag, state->magicTargetTile, state->destinationTile,
                      state->selectedMagic);
        closeCommand();
        battle_phase::apply(state->battlePhase, Cause::ConfirmSpell);
        return;
    case PhaseTeleportAim:
        if (state->magicTargetTile <= 0) return;
        casting_magic(this, state->selectedUnitTag, state->magicTargetTile, state->destinationTile,
                      spells::kTeleport);
        closeCommand();
        battle_phase::apply(state->battlePhase, Cause::ConfirmJump);
        return;
    case PhaseClassList: {
        GameEffect::stopSprite(this, state->selectedUnitTag);
        Json::Value change = request("changing_pro");
        change["num"] = state->selectedClass;
        change["tag"] = state->selectedUnitTag;
        change["move_to"] = state->destinationTile;
        sendRequest(this, change);
        // The server has the unit on its destination now: a turn that ends before the change
        // comes back leaves it there.
        state->originTile = state->destinationTile;
        // The squad stars stay while the server changes the class.
        showSystemMenu();
        GameEffect::hideRange(this);
        return;
    }
    default:
        return;
    }
}

void HelloWorld::undoCommand() {
    ClientLogic* state = ClientLogic::getInstance();
    switch (state->battlePhase) {
    case PhaseMagicList:
        GameEffect::initMagicPanel(this, false);
        [[fallthrough]];
    case PhaseMoveAim:
    case PhaseAttackAim:
    case PhaseMagicAim:
    case PhaseTeleportAim:
        walkBackToOrigin(this);
        GameEffect::hideRange(this);
        GameEffect::hideFlag(GameEffect::getMap(this));
        // The command menu stays until the next empty-tile tap or selection.
        battle_phase::apply(state->battlePhase, Cause::Undo);
        return;
    case PhaseClassList:
        removeChildByName("proList");
        battle_phase::apply(state->battlePhase, Cause::Undo);
        return;
    default:
        return;
    }
}

void HelloWorld::walkBackToOrigin(HelloWorld* layer) {
    ClientLogic* state = ClientLogic::getInstance();
    TileMap* map = GameEffect::getMap(layer);
    Node* sprite = GameEffect::getSPbyTag(layer, state->selectedUnitTag);
    if (!map || !sprite) return;
    // Also from within the origin tile: a preview walk still leaving it is stopped and the unit
    // comes back; one standing on the origin does not move.
    const int at = GameEffect::convertPostionToTile(map, sprite->getPosition());
    GameEffect::moveSprite(layer, state->selectedUnitTag, at, state->originTile, UnitProps());
}

void HelloWorld::closeOpenCommand(HelloWorld* layer) {
    if (!layer) return;
    ClientLogic* state = ClientLogic::getInstance();
    if (moveIsPreview(state->battlePhase)) walkBackToOrigin(layer);
    // The aims forget their ranges with the covers: a phase left as it is (a lost battle keeps
    // it under its banner) finds nothing more to move to, strike or cast at.
    state->moveRange.clear();
    state->attackRange.clear();
    state->magicRange.clear();
    GameEffect::hideRange(layer);
    GameEffect::hideFlag(GameEffect::getMap(layer));
    // The spell panel stays on the layer between lists and battles, hidden with its buttons.
    if (layer->getChildByName("magicInfo")) GameEffect::initMagicPanel(layer, false);
    layer->removeChildByName("proList");
    scene::setChildVisible(layer, "sysMenu", true);
    scene::setChildVisible(layer, "menu", false);
}

void HelloWorld::switchOrder() {
    ClientLogic* state = ClientLogic::getInstance();
    // Orders are given in the own turn only.
    if (state->battlePhase == PhaseEnemyTurn) return;
    const int tag = state->selectedUnitTag;
    if (tag < GameEffect::kFirstUnitTag) return;
    Node* sprite = GameEffect::getSPbyTag(this, tag);
    Node* hp = sprite ? sprite->getChildByName("hp") : nullptr;
    // The unit information marks a switchable order on the HP label.
    if (!hp || hp->getLocalZOrder() != GameEffect::kOrderSwitchableZ) return;
    Json::Value order = request("switching_order");
    order["tag"] = tag;
    sendRequest(this, order);
}

void HelloWorld::endTurn() {
    ClientLogic* state = ClientLogic::getInstance();
    if (!battle_phase::acts(Cause::EndTurn, state->battlePhase)) return;
    // What the idle turn still shows of the last command (the menu an undo left, the squad
    // stars an instant spell left) does not stay into the enemy's turn.
    closeOpenCommand(this);
    state->turnSecondsLeft = state->turnTimeLimit;
    battle_phase::apply(state->battlePhase, Cause::EndTurn);
    sendRequest(this, request("taking_turn"));
    state->turnNumber += 1;
}

void HelloWorld::leaveBattle() {
    chat_client* link = client();
    if (!link) return;
    const int connection = link->clientState;
    if (connection != StateBattleHost && connection != StateBattleGuest &&
        connection != StateUnconnected) {
        return;
    }
    ClientLogic* state = ClientLogic::getInstance();
    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    // No message of the battle left behind may be shown in the lobby.
    link->inbox.clear();
    sendRequest(this, request("leave_game"));

    // The same as the server's end of a battle: nothing the battle had open, the spell row still
    // sending its requests among it, stays over the lobby.
    takeDownBattle(this);
    // The battle is the enemy's from now on: no countdown runs and no turn ends for it while the
    // server's answer is on its way.
    battle_phase::apply(state->battlePhase, Cause::LeaveBattle);

    if (state->turnNumber > kTurnsBeforeLeavingLoses) {
        countUp(setting_key::kLose);
    }
    // The step that would have released the pump may have gone with the map or the banner.
    ClientLogic::releasePump();
}
