// The command and system menus of a battle: each button by the phase it serves, what it sends,
// what it hides, and leaving the battle.
#include "battle_input_fixture.h"

#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "engine/audio_engine.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/tile_map.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_scroll_view.h"
#include "net/chat_client.h"

#include <algorithm>
#include <climits>
#include <string>

using engine::Node;

namespace {

Json::Value members(std::initializer_list<std::pair<const char*, int>> list) {
    Json::Value value(Json::objectValue);
    for (const auto& m : list) value[m.first] = m.second;
    return value;
}

} // namespace

class MenuTest : public BattleInputTest {
protected:
    ClientLogic* state = ClientLogic::getInstance();

    void SetUp() override {
        BattleInputTest::SetUp();
        if (HasFatalFailure()) return;
        selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile, kCommanderTile + 1});
    }
    int played(int sound) const {
        const std::vector<std::string> effects = driver.playedEffects();
        return static_cast<int>(
            std::count(effects.begin(), effects.end(), GameEffect::getSound(sound)));
    }
    bool starShown(int tag) const {
        return GameEffect::getSPbyTag(layer, tag)->getChildByName("star")->isVisible();
    }
};

TEST_F(MenuTest, ConfirmingAMoveSendsItAndClosesTheCommand) {
    struct Case {
        const char* what;
        int previewTo;
    } cases[] = {{"without a preview: the own tile", 0}, {"after a preview", kCommanderTile + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile, kCommanderTile + 1});
        if (c.previewTo) tapTile(c.previewTo);
        pressMenu("confirm");
        EXPECT_EQ(state->battlePhase, PhaseIdle);
        expectRequest("move", members({{"tag", kCommander},
                                       {"move_to", c.previewTo ? c.previewTo : kCommanderTile}}));
        EXPECT_TRUE(visible("sysMenu"));
        EXPECT_FALSE(visible("menu"));
        EXPECT_EQ(shownMarkers("black"), 0);
        driver.runFor(0.3);
    }
}

TEST_F(MenuTest, ConfirmByPhaseAndTarget) {
    struct Case {
        const char* what;
        int phase;
        int spell;
        int target;
        const char* sent; // null: nothing
        int phaseAfter;
        bool closed;
    } cases[] = {
        {"spell aim without a target", PhaseMagicAim, 12, 0, nullptr, PhaseMagicAim, false},
        {"spell aim with a target", PhaseMagicAim, 12, kEnemyTile, "casting_mac", PhaseAwaitCast,
         true},
        {"teleport spell aimed", PhaseMagicAim, 9, kTroopTile, "get_tel_rng",
         PhaseAwaitTeleportRange, false},
        {"teleport destination picked", PhaseTeleportAim, 9, kEmptyTile, "casting_mac",
         PhaseAwaitCast, true},
        {"teleport without a destination", PhaseTeleportAim, 9, 0, nullptr, PhaseTeleportAim,
         false},
        {"attack aim", PhaseAttackAim, 0, kEnemyTile, nullptr, PhaseAttackAim, false},
        {"awaiting the unit", PhaseAwaitUnitInfo, 0, 0, nullptr, PhaseAwaitUnitInfo, false},
        {"idle", PhaseIdle, 0, 0, nullptr, PhaseIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile});
        state->destinationTile = kCommanderTile + 1;
        state->battlePhase = c.phase;
        state->selectedMagic = c.phase == PhaseTeleportAim ? 7 : c.spell;
        state->magicTargetTile = c.target;
        state->teleportCasterTag = kTroop;
        pressMenu("confirm");
        EXPECT_EQ(state->battlePhase, c.phaseAfter);
        if (!c.sent) {
            expectNothingSent();
        } else {
            Json::Value expected = members(
                {{"tag", kCommander}, {"target", c.target}, {"move_to", kCommanderTile + 1}});
            if (std::string(c.sent) == "casting_mac") expected["magic_num"] = c.spell;
            const Json::Value got = nextRequest(*connection);
            EXPECT_EQ(got["code"].asString(), c.sent);
            for (const std::string& name : expected.getMemberNames()) {
                EXPECT_EQ(got[name], expected[name]) << name;
            }
            EXPECT_EQ(got.isMember("tel_tag"),
                      std::string(c.sent) == "casting_mac" && c.spell == 9);
            if (got.isMember("tel_tag")) {
                EXPECT_EQ(got["tel_tag"].asInt(), kTroop);
            }
        }
        EXPECT_EQ(visible("menu"), !c.closed);
        EXPECT_EQ(visible("sysMenu"), c.closed);
    }
}

TEST_F(MenuTest, ConfirmingAClassChangeKeepsThePhaseAndTheSquadStars) {
    GameEffect::showFlagAndRange(layer, Json::Value(), {kCommander, kTroop});
    state->battlePhase = PhaseClassList;
    state->selectedClass = 114;
    state->destinationTile = kCommanderTile + 1;
    pressMenu("confirm");
    EXPECT_EQ(state->battlePhase, PhaseClassList);
    expectRequest("changing_pro",
                  members({{"num", 114}, {"tag", kCommander}, {"move_to", kCommanderTile + 1}}));
    EXPECT_TRUE(visible("sysMenu"));
    EXPECT_FALSE(visible("menu"));
    EXPECT_EQ(shownMarkers("black"), 0);
    EXPECT_TRUE(starShown(kTroop));
    EXPECT_FALSE(idling(kCommander));
    EXPECT_TRUE(idling(kTroop));
}

TEST_F(MenuTest, UndoWalksBackToTheOriginAndReturnsToIdle) {
    tapTile(kCommanderTile + 1);
    driver.runFor(0.3);
    ASSERT_EQ(unitTile(kCommander), kCommanderTile + 1);
    state->magicRange = {kEmptyTile};
    state->selectedMagic = 0;
    state->magicRadius = 1;
    state->battlePhase = PhaseMagicAim;
    tapTile(kEmptyTile);
    ASSERT_GT(shownMarkers("Red"), 0);
    GameEffect::showFlagAndRange(layer, Json::Value(), {kCommander, kTroop});

    pressMenu("undo");
    driver.runFor(0.3);
    EXPECT_EQ(state->battlePhase, PhaseIdle);
    EXPECT_EQ(unitTile(kCommander), kCommanderTile);
    EXPECT_EQ(shownMarkers("Red"), 0);
    EXPECT_EQ(shownMarkers("black"), 0);
    EXPECT_FALSE(starShown(kTroop));
    EXPECT_TRUE(visible("menu")); // until the next empty-tile tap
    EXPECT_EQ(state->destinationTile, kCommanderTile + 1);
    expectNothingSent();
}

TEST_F(MenuTest, UndoByPhase) {
    GameEffect::initMagicPanel(layer, true);
    struct Case {
        int phase;
        int phaseAfter;
    } cases[] = {
        {PhaseMoveAim, PhaseIdle},
        {PhaseAttackAim, PhaseIdle},
        {PhaseMagicList, PhaseIdle},
        {PhaseTeleportAim, PhaseIdle},
        {PhaseClassList, PhaseMoveAim},
        {PhaseAwaitUnitInfo, PhaseAwaitUnitInfo},
        {PhaseAwaitFight, PhaseAwaitFight},
        {PhaseAwaitCast, PhaseAwaitCast},
        {PhaseIdle, PhaseIdle},
        {PhaseEnemyTurn, PhaseEnemyTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        GameEffect::initMagicPanel(layer, true);
        layer->addChild(engine::Node::create(), 20, "proList");
        state->battlePhase = c.phase;
        pressMenu("undo");
        EXPECT_EQ(state->battlePhase, c.phaseAfter);
        EXPECT_EQ(driver.find("magicInfo")->isVisible(), c.phase != PhaseMagicList);
        EXPECT_EQ(layer->getChildByName("proList") != nullptr, c.phase != PhaseClassList);
        layer->removeChildByName("proList");
        // The unit never moved: nothing walks.
        EXPECT_EQ(GameEffect::getSPbyTag(layer, kCommander)->getNumberOfRunningActions(), 1u);
    }
    expectNothingSent();
}

TEST_F(MenuTest, FightAndMagicAskOnlyInTheMoveAim) {
    state->destinationTile = kCommanderTile + 1;
    pressMenu("fight");
    EXPECT_EQ(state->battlePhase, PhaseAwaitAttackRange);
    expectRequest("get_at_rng", members({{"tag", kCommander}, {"move_to", kCommanderTile + 1}}));
    driver.runFor(0.1);
    EXPECT_EQ(played(34), 1);

    pressMenu("fight");
    pressMenu("magic");
    EXPECT_EQ(state->battlePhase, PhaseAwaitAttackRange);
    expectNothingSent();

    state->battlePhase = PhaseMoveAim;
    pressMenu("magic");
    EXPECT_EQ(state->battlePhase, PhaseAwaitMagicList);
    expectRequest("get_mac_list", members({{"tag", kCommander}, {"move_to", kCommanderTile + 1}}));
    driver.runFor(0.1);
    EXPECT_EQ(played(34), 1);
}

TEST_F(MenuTest, TurnEndsTheTurnOnlyWhenIdle) {
    state->turnTimeLimit = 45;
    state->turnSecondsLeft = 3;
    state->turnNumber = 4;
    pressMenu("turn"); // a unit is selected
    EXPECT_EQ(state->battlePhase, PhaseMoveAim);
    expectNothingSent();

    state->battlePhase = PhaseIdle;
    pressMenu("turn");
    EXPECT_EQ(state->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(state->turnSecondsLeft, 45);
    EXPECT_EQ(state->turnNumber, 5);
    expectRequest("taking_turn");
}

TEST_F(MenuTest, OrderIsSwitchedOnlyForAUnitMarkedSwitchable) {
    Node* hp = GameEffect::getSPbyTag(layer, kCommander)->getChildByName("hp");
    hp->setLocalZOrder(10); // its information carried no order
    pressMenu("order");
    expectNothingSent();

    hp->setLocalZOrder(1);
    pressMenu("order");
    expectRequest("switching_order", members({{"tag", kCommander}}));

    state->selectedUnitTag = 0;
    pressMenu("order");
    state->selectedUnitTag = 977;
    pressMenu("order");
    expectNothingSent();

    // The enemy's turn: the menu is closed when the turn ends, so no player presses "order"
    // then; should the button still be reached, it gives no order out of turn.
    state->selectedUnitTag = kCommander;
    state->battlePhase = PhaseEnemyTurn;
    pressMenu("order");
    expectNothingSent();
}

TEST_F(MenuTest, SettingAndHintToggleTheirPanels) {
    layer->getChildByName("sysMenu")->setVisible(true);
    layer->getChildByName("menu")->setVisible(false);
    pressMenu("setting");
    ASSERT_NE(layer->getChildByName("configration"), nullptr);
    EXPECT_EQ(layer->getChildByName("configration")->getPosition(), engine::Vec2(188, 48));
    pressMenu("setting");
    EXPECT_EQ(layer->getChildByName("configration"), nullptr);
    driver.runFor(0.1);
    EXPECT_EQ(played(39), 2);

    // The help panel holds the map's text from the dictionary; without a map name, no text but
    // the same pages.
    ASSERT_FALSE(GameEffect::getDialog("fortress").empty());
    std::size_t pages = 0;
    for (const std::string& name : {std::string("fortress"), std::string()}) {
        SCOPED_TRACE(name);
        state->currentMapName = name;
        pressMenu("hint");
        Node* panel = driver.find("hintPanel");
        ASSERT_NE(panel, nullptr);
        auto* hint = panel->getChildByName<engine::RichText>("hint");
        ASSERT_NE(hint, nullptr);
        ASSERT_EQ(hint->getElements().size(), 1u);
        EXPECT_EQ(hint->getElements()[0]->getText(), GameEffect::getDialog(name));
        if (pages == 0) pages = panel->getChildrenCount();
        EXPECT_GT(panel->getChildrenCount(), 1u);
        EXPECT_EQ(panel->getChildrenCount(), pages);
        pressMenu("hint");
        EXPECT_EQ(driver.find("hintPanel"), nullptr);
    }
}

TEST_F(MenuTest, APressIsHandledOnlyWhenItEndsAndNotWhileAnotherIsHandled) {
    state->battlePhase = PhaseIdle;
    Node* turn = driver.find("sysMenu/turn/turn");
    auto* button = dynamic_cast<engine::Widget*>(turn);
    ASSERT_NE(button, nullptr);
    for (engine::TouchPhase phase :
         {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Cancelled}) {
        layer->menuCallback(button, phase);
    }
    EXPECT_EQ(state->battlePhase, PhaseIdle);

    Node* menu = layer->getChildByName("menu");
    menu->setUserObject(button);
    layer->menuCallback(button, engine::TouchPhase::Ended);
    EXPECT_EQ(state->battlePhase, PhaseIdle);
    menu->setUserObject(nullptr);

    layer->menuCallback(button, engine::TouchPhase::Ended);
    EXPECT_EQ(state->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(menu->getUserObject(), nullptr);
    expectRequest("taking_turn");
}

TEST_F(MenuTest, ExitLeavesTheBattleAndFreesThePump) {
    state->turnNumber = 10;
    ClientLogic::holdPump();
    engine::SettingsStore::getInstance()->setInt("Lose", 2);
    GameEffect::playBGM(3, false, true);
    GameEffect::showTurn(layer, "Turn 10", nullptr);
    GameEffect::initMagicPanel(layer, true);
    layer->addChild(engine::Node::create(), 2, "cmdInfo");
    layer->addChild(engine::Node::create(), 10, "mercInfo");
    layer->addChild(engine::Node::create(), 20, "proList");
    GameEffect::showConfigration(layer, {188, 48});
    GameEffect::showHint(layer, "help");
    connection->send(lobbytest::message("move_sprite"));
    ASSERT_TRUE(client->inbox.waitForSize(1, std::chrono::milliseconds(10000)));
    layer->getChildByName("sysMenu")->setVisible(true);

    const char* open[] = {"cmdInfo",  "mercInfo",     "proList",
                          "showTurn", "configration", "hintPanel"};
    for (const char* name : open) ASSERT_NE(driver.find(name), nullptr) << name;

    pressMenu("exit");
    expectRequest("leave_game");
    EXPECT_TRUE(client->inbox.empty());
    EXPECT_EQ(GameEffect::getMap(layer), nullptr);
    EXPECT_TRUE(visible("panelControl"));
    EXPECT_FALSE(visible("sysMenu"));
    EXPECT_FALSE(visible("menu"));
    for (const char* name : open) EXPECT_EQ(driver.find(name), nullptr) << name;
    EXPECT_FALSE(driver.find("magicInfo")->isVisible());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // Stopped with its data kept loaded.
    const auto& audio = driver.audioCalls();
    const auto stop = std::find_if(audio.rbegin(), audio.rend(), [](const engine::AudioCall& call) {
        return call.op == engine::AudioOp::StopMusic;
    });
    ASSERT_NE(stop, audio.rend());
    EXPECT_FALSE(stop->release);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt("Lose"), 3);
    EXPECT_FALSE(state->messageBusy);
    EXPECT_EQ(client->clientState, StateBattleHost); // until the server's answer
    EXPECT_EQ(state->battlePhase, PhaseEnemyTurn);
}

TEST_F(MenuTest, ExitCountsALossFromTheTenthTurnAndOnlyInABattleOrOffLine) {
    struct Case {
        int connection;
        int turns;
        bool leaves;
        int losses;
    } cases[] = {
        {StateBattleGuest, 9, true, 0},  {StateBattleHost, 10, true, 1},
        {StateUnconnected, 11, true, 1}, {StateLobby, 12, false, 0},
        {StateHosting, 12, false, 0},    {StateJoining, 12, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection);
        engine::SettingsStore::getInstance()->setInt("Lose", 0);
        if (!GameEffect::getMap(layer)) {
            ASSERT_TRUE(GameEffect::createMap(layer, "map/fortress.tmx"));
            map = GameEffect::getMap(layer);
        }
        client->clientState = c.connection;
        state->turnNumber = c.turns;
        layer->getChildByName("sysMenu")->setVisible(true);
        layer->getChildByName("menu")->setVisible(false);
        pressMenu("exit");
        EXPECT_EQ(GameEffect::getMap(layer) == nullptr, c.leaves);
        EXPECT_EQ(engine::SettingsStore::getInstance()->getInt("Lose"), c.losses);
        // Off line the request goes to a closed connection; here the socket is still open.
        if (c.leaves) {
            expectRequest("leave_game");
        } else {
            expectNothingSent();
        }
    }
}

TEST_F(MenuTest, ExitCountsTheFirstLossWhenNoneIsStored) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    ASSERT_EQ(settings->getString("Lose", "unset"), "unset");
    state->turnNumber = 10;
    pressMenu("exit");
    expectRequest("leave_game");
    EXPECT_EQ(settings->getString("Lose"), "1");
}

TEST_F(MenuTest, ExitHoldsALossCountAtItsLargestAndKeepsIt) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setInt("Lose", INT_MAX);
    state->turnNumber = 10;
    pressMenu("exit");
    expectRequest("leave_game");
    EXPECT_EQ(settings->getInt("Lose"), INT_MAX);
    // Flushed: a restart reads the same count.
    settings->reload();
    EXPECT_EQ(settings->getInt("Lose"), INT_MAX);
}
