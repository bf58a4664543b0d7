// The one-second tick: ends the program on request, rolls for treasure in battle, and counts
// the player's turn down, ending it when the time is up and the player is idle.
#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "engine/director.h"
#include "engine/ui_layout.h"
#include "net/chat_client.h"
#include "rules/help.h"

#include <json/value.h>

namespace {

constexpr int kTreasureChance = 20; // in 100, per tick
const engine::Color3B kCountDownColour{255, 0, 0};

} // namespace

void HelloWorld::quit(float) {
    removeChildByName("textCountDown");
    chat_client* held = client();
    if (!held) return;
    if (held->exitRequested) {
        GameEffect::exitGame();
        return;
    }
    const int state = held->clientState;
    if (state != StateBattleHost && state != StateBattleGuest) return;

    if (Help::getRand100() < kTreasureChance) sendRequest(this, request("get_treasure"));

    ClientLogic* logic = ClientLogic::getInstance();
    // Down to 0 and no further: a count below 0 would never come back to it.
    if (logic->battlePhase != PhaseEnemyTurn && logic->turnSecondsLeft > 0)
        --logic->turnSecondsLeft;
    // The time running out ends the turn as the "turn" button does.
    if (logic->turnSecondsLeft == 0) endTurn();
    if (logic->battlePhase == PhaseEnemyTurn) return;
    auto label = GameEffect::createEmbeddedText2(Help::intToString(logic->turnSecondsLeft), 48, 48,
                                                 24, kCountDownColour, 1);
    label->setPosition(376, 432);
    addChild(label, 1, "textCountDown");
}
