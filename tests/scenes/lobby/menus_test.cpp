// The command and system menus of a battle: each button by the phase it serves, what it sends,
// what it hides, and leaving the battle. Each state is reached as a player reaches it, through
// the taps, the menus and the scripted server's answers.
#include "support/played_test.h"

#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/settings_store.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_widget.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

using namespace support;
using engine::Node;

namespace {

// A tile a row above the commander's, nobody on it: where its move is previewed.
constexpr int kAboveTile = kCommanderTile + 24;

Json::Value members(std::initializer_list<std::pair<const char*, int>> list) {
    Json::Value value(Json::objectValue);
    for (const auto& m : list) value[m.first] = m.second;
    return value;
}

class MenuTest : public PlayedTest {
protected:
    void SetUp() override {
        PlayedTest::SetUp();
        startBattleAsHost(0, threeUnits());
        ASSERT_NE(map(), nullptr);
    }
    bool starShown(int tag) const { return unit(tag)->getChildByName("star")->isVisible(); }
    // The commander selected, its move previewed a row up.
    void selectAndPreview() {
        selectCommander({kCommanderTile, kAboveTile});
        tapTile(kAboveTile);
        ASSERT_EQ(logic()->destinationTile, kAboveTile);
    }
};

TEST_F(MenuTest, ConfirmingAMoveSendsItAndClosesTheCommand) {
    struct Case {
        const char* what;
        int previewTo;
    } cases[] = {{"without a preview: the own tile", 0}, {"after a preview", kAboveTile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectCommander({kCommanderTile, kAboveTile});
        if (c.previewTo) tapTile(c.previewTo);
        driver.press("menu/confirm/confirm");
        EXPECT_EQ(logic()->battlePhase, PhaseIdle);
        expectRequest("move", members({{"tag", kCommander},
                                       {"move_to", c.previewTo ? c.previewTo : kCommanderTile}}));
        EXPECT_TRUE(shown("sysMenu"));
        EXPECT_FALSE(shown("menu"));
        EXPECT_EQ(shownMarkers("black"), 0);
        driver.runFor(0.3);
    }
}

// "confirm" in a phase, with a target aimed or not.
struct Confirm {
    const char* what;
    int phase;
    int spell;
    int target;
    const char* sent; // null: nothing
    int phaseAfter;
    bool closed;
};

std::ostream& operator<<(std::ostream& out, const Confirm& c) {
    return out << c.what;
}

class ConfirmTest : public MenuTest, public ::testing::WithParamInterface<Confirm> {};

TEST_P(ConfirmTest, ByPhaseAndTarget) {
    const Confirm& c = GetParam();
    selectAndPreview();
    switch (c.phase) {
    case PhaseMagicAim:
        listSpells({c.spell});
        aimSpell(c.spell, 1, {c.target ? c.target : kEmptyTile});
        if (c.target) tapTile(c.target);
        break;
    case PhaseTeleportAim:
        // The server offers destinations while another spell is aimed: the cast is the
        // teleport all the same.
        listSpells({12});
        aimSpell(12, 1, {kEmptyTile});
        deliver(json(R"({"code":"show_tel_rng","tag":101,"data":[{"gid":98}]})"));
        if (c.target) tapTile(c.target);
        break;
    case PhaseAttackAim:
        aimAttack({kEnemyTile});
        break;
    case PhaseAwaitUnitInfo:
        // The command menu stays after "undo"; the next unit's information is awaited.
        driver.press("menu/undo/undo");
        tapUnit(kEnemy);
        expectRequest("get_mv_rng");
        break;
    case PhaseIdle:
        driver.press("menu/undo/undo");
        break;
    }
    ASSERT_EQ(logic()->battlePhase, c.phase);
    driver.press("menu/confirm/confirm");
    EXPECT_EQ(logic()->battlePhase, c.phaseAfter);
    if (!c.sent) {
        expectNothingSent();
    } else {
        Json::Value expected =
            members({{"tag", kCommander}, {"target", c.target}, {"move_to", kAboveTile}});
        if (std::string(c.sent) == "casting_mac") expected["magic_num"] = c.spell;
        const Json::Value got = nextRequest();
        EXPECT_EQ(got["code"].asString(), c.sent);
        for (const std::string& name : expected.getMemberNames()) {
            EXPECT_EQ(got[name], expected[name]) << name;
        }
        EXPECT_EQ(got.isMember("tel_tag"), std::string(c.sent) == "casting_mac" && c.spell == 9);
        if (got.isMember("tel_tag")) {
            EXPECT_EQ(got["tel_tag"].asInt(), kTroop);
        }
    }
    EXPECT_EQ(shown("menu"), !c.closed);
    EXPECT_EQ(shown("sysMenu"), c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPhase, ConfirmTest,
    ::testing::Values(
        Confirm{"spell aim without a target", PhaseMagicAim, 12, 0, nullptr, PhaseMagicAim, false},
        Confirm{"spell aim with a target", PhaseMagicAim, 12, kEnemyTile, "casting_mac",
                PhaseAwaitCast, true},
        Confirm{"teleport spell aimed", PhaseMagicAim, 9, kTroopTile, "get_tel_rng",
                PhaseAwaitTeleportRange, false},
        Confirm{"teleport destination picked", PhaseTeleportAim, 9, kEmptyTile, "casting_mac",
                PhaseAwaitCast, true},
        Confirm{"teleport without a destination", PhaseTeleportAim, 9, 0, nullptr, PhaseTeleportAim,
                false},
        Confirm{"attack aim", PhaseAttackAim, 0, kEnemyTile, nullptr, PhaseAttackAim, false},
        Confirm{"awaiting the unit", PhaseAwaitUnitInfo, 0, 0, nullptr, PhaseAwaitUnitInfo, false},
        Confirm{"idle", PhaseIdle, 0, 0, nullptr, PhaseIdle, false}),
    [](const ::testing::TestParamInfo<Confirm>& info) { return caseName(info.param.what); });

TEST_F(MenuTest, ConfirmingAClassChangeKeepsThePhaseAndTheSquadStars) {
    selectAndPreview(); // the troop is the commander's squad: its star shows
    deliver(json(R"({"code":"select_pro","data":[{"num":114},{"num":116}]})"));
    ASSERT_EQ(logic()->battlePhase, PhaseClassList);
    ASSERT_EQ(logic()->selectedClass, 114);
    driver.press("menu/confirm/confirm");
    EXPECT_EQ(logic()->battlePhase, PhaseClassList);
    expectRequest("changing_pro",
                  members({{"num", 114}, {"tag", kCommander}, {"move_to", kAboveTile}}));
    EXPECT_TRUE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(shownMarkers("black"), 0);
    EXPECT_TRUE(starShown(kTroop));
    EXPECT_FALSE(idling(kCommander));
    EXPECT_TRUE(idling(kTroop));
}

TEST_F(MenuTest, UndoWalksBackToTheOriginAndReturnsToIdle) {
    selectAndPreview();
    driver.runFor(0.3);
    ASSERT_EQ(unitTile(kCommander), kAboveTile);
    listSpells({0});
    aimSpell(0, 1, {kEmptyTile});
    tapTile(kEmptyTile);
    ASSERT_GT(shownMarkers("Red"), 0);
    ASSERT_TRUE(starShown(kTroop));

    driver.press("menu/undo/undo");
    driver.runFor(0.3);
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(unitTile(kCommander), kCommanderTile);
    EXPECT_EQ(shownMarkers("Red"), 0);
    EXPECT_EQ(shownMarkers("black"), 0);
    EXPECT_FALSE(starShown(kTroop));
    EXPECT_TRUE(shown("menu")); // until the next empty-tile tap
    EXPECT_EQ(logic()->destinationTile, kAboveTile);
    expectNothingSent();
}

class UndoTest : public MenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(UndoTest, ByPhase) {
    const auto [phase, phaseAfter] = GetParam();
    if (phase == PhaseIdle) {
        // The command menu kept from a unit undone.
        selectCommander({kCommanderTile});
        driver.press("menu/undo/undo");
    }
    reachPhase(phase, Way{12, 0, {kCommanderTile}});
    const bool panel = shown("magicInfo");
    const bool classes = layer()->getChildByName("proList") != nullptr;
    const int tile = unitTile(kCommander);
    driver.press("menu/undo/undo");
    EXPECT_EQ(logic()->battlePhase, phaseAfter);
    EXPECT_EQ(shown("magicInfo"), panel && phase != PhaseMagicList);
    EXPECT_EQ(layer()->getChildByName("proList") != nullptr, classes && phase != PhaseClassList);
    // The unit never moved: nothing walks.
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), tile);
    expectNothingSent();
}

// Awaiting a fight there is no "undo" to press: the attack closes the command menu.
INSTANTIATE_TEST_SUITE_P(EveryPhase, UndoTest,
                         ::testing::Values(std::make_pair(PhaseMoveAim, PhaseIdle),
                                           std::make_pair(PhaseAttackAim, PhaseIdle),
                                           std::make_pair(PhaseMagicList, PhaseIdle),
                                           std::make_pair(PhaseTeleportAim, PhaseIdle),
                                           std::make_pair(PhaseClassList, PhaseMoveAim),
                                           std::make_pair(PhaseAwaitUnitInfo, PhaseAwaitUnitInfo),
                                           std::make_pair(PhaseAwaitCast, PhaseAwaitCast),
                                           std::make_pair(PhaseIdle, PhaseIdle)));

TEST_F(MenuTest, UndoInTheEnemysTurnChangesNothing) {
    // The turn's end closes the command menu, so no player presses "undo" in the enemy's turn;
    // the phase is set by hand under the open menu, as if the button were still reached.
    selectCommander({kCommanderTile});
    logic()->battlePhase = PhaseEnemyTurn;
    driver.press("menu/undo/undo");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    expectNothingSent();
}

TEST_F(MenuTest, FightAndMagicAskOnlyInTheMoveAim) {
    selectAndPreview();
    driver.press("menu/fight/fight");
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitAttackRange);
    expectRequest("get_at_rng", members({{"tag", kCommander}, {"move_to", kAboveTile}}));
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kCommandSound), 1);

    driver.press("menu/fight/fight");
    driver.press("menu/magic/magic");
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitAttackRange);
    expectNothingSent();

    // The server answers with the commander's information again: the move aim, the move
    // previewed still.
    deliver(unitInfo(kCommander, 0, 0, 112, {kCommanderTile, kAboveTile}));
    ASSERT_EQ(logic()->battlePhase, PhaseMoveAim);
    driver.press("menu/magic/magic");
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitMagicList);
    expectRequest("get_mac_list", members({{"tag", kCommander}, {"move_to", kAboveTile}}));
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kCommandSound), 1);
}

TEST_F(MenuTest, TurnEndsTheTurnOnlyWhenIdle) {
    // A battle with a turn limit of 45 s, three own turns played, some seconds of the fourth
    // gone.
    kickedToLobby();
    logOff();
    Json::Value ok = loginOkFor();
    ok["data"] = 45;
    logOnWith(ok);
    createRoom(0);
    beginBattle("start_as_host", 0, threeUnits());
    playTurns(3);
    driver.runFor(3.0);
    ASSERT_EQ(logic()->turnNumber, 4);
    ASSERT_LT(logic()->turnSecondsLeft, 45);

    tapUnit(kEnemy); // its information awaited
    expectRequest("get_mv_rng");
    driver.press("sysMenu/turn/turn");
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitUnitInfo);
    expectNothingSent();

    deliver(unitInfo(kEnemy, 1, 1, 3, {kEnemyTile}));
    ASSERT_EQ(logic()->battlePhase, PhaseIdle);
    driver.press("sysMenu/turn/turn");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(logic()->turnSecondsLeft, 45);
    EXPECT_EQ(logic()->turnNumber, 5);
    expectRequest("taking_turn");
}

TEST_F(MenuTest, OrderIsSwitchedOnlyForAUnitMarkedSwitchable) {
    // The server shows the commander's information before any unit was selected: no unit to
    // switch.
    deliver(unitInfo(kCommander, 0, 0, 112, {kCommanderTile}));
    ASSERT_EQ(logic()->selectedUnitTag, 0);
    ASSERT_TRUE(shown("menu"));
    driver.press("menu/order");
    expectNothingSent();
    driver.press("menu/undo/undo");

    Json::Value info = unitInfo(kCommander, 0, 0, 112, {kCommanderTile});
    info.removeMember("order"); // its information carries no order
    selectUnit(info);
    driver.press("menu/order");
    expectNothingSent();

    driver.press("menu/undo/undo");
    selectCommander({kCommanderTile});
    driver.press("menu/order");
    expectRequest("switching_order", members({{"tag", kCommander}}));

    // The selected unit falls to the enemy's strike.
    deliver(json(R"({"code":"fight_enemy","odam":1,"dam":30,
        "self":{"num":3,"rank":1,"tag":102,"gid":105,"hp_c":20,"hp":20},
        "opnt":{"num":112,"rank":0,"tag":100,"gid":100,"hp_c":0,"hp":30,"wp":99}})"));
    driver.runFor(4.0);
    ASSERT_EQ(unit(kCommander), nullptr);
    driver.press("menu/order");
    expectNothingSent();

    // The enemy's turn: the menu is closed when the turn ends, so no player presses "order"
    // then; the phase is set by hand under the troop's open menu, as if the button were still
    // reached, to show that it gives no order out of turn.
    driver.press("menu/undo/undo");
    Json::Value troop = unitInfo(kTroop, 0, 1, 3, {kTroopTile});
    troop["order"] = 1;
    selectUnit(troop);
    ASSERT_EQ(logic()->battlePhase, PhaseMoveAim);
    logic()->battlePhase = PhaseEnemyTurn;
    driver.press("menu/order");
    expectNothingSent();
}

TEST_F(MenuTest, SettingAndHintToggleTheirPanels) {
    driver.press("sysMenu/setting/setting");
    ASSERT_NE(layer()->getChildByName("configration"), nullptr);
    EXPECT_EQ(layer()->getChildByName("configration")->getPosition(), engine::Vec2(188, 48));
    driver.press("sysMenu/setting/setting");
    EXPECT_EQ(layer()->getChildByName("configration"), nullptr);
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kPanelSound), 2);

    // The help panel holds the map's text from the dictionary; in a battle without a map name,
    // no text but the same pages.
    ASSERT_FALSE(GameEffect::getDialog("fortress").empty());
    std::size_t pages = 0;
    for (const std::string& name : {std::string("fortress"), std::string()}) {
        SCOPED_TRACE(name);
        if (name.empty()) nextBattleAsHost(0, threeUnits(), name);
        ASSERT_EQ(logic()->currentMapName, name);
        driver.press("sysMenu/hint/hint");
        Node* panel = driver.find("hintPanel");
        ASSERT_NE(panel, nullptr);
        auto* hint = panel->getChildByName<engine::RichText>("hint");
        ASSERT_NE(hint, nullptr);
        ASSERT_EQ(hint->getElements().size(), 1u);
        EXPECT_EQ(hint->getElements()[0]->getText(), GameEffect::getDialog(name));
        if (pages == 0) pages = panel->getChildrenCount();
        EXPECT_GT(panel->getChildrenCount(), 1u);
        EXPECT_EQ(panel->getChildrenCount(), pages);
        driver.press("sysMenu/hint/hint");
        EXPECT_EQ(driver.find("hintPanel"), nullptr);
    }
}

TEST_F(MenuTest, APressIsHandledOnlyWhenItEndsAndNotWhileAnotherIsHandled) {
    ASSERT_EQ(logic()->battlePhase, PhaseIdle);
    // Down on "turn", moved off it and lifted there: begun, moved and cancelled.
    driver.touchDown("sysMenu/turn/turn");
    driver.touchMove(engine::Vec2(300, 240));
    driver.touchUp();
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    expectNothingSent();

    // A press that comes while another is handled: no player's touch can come in the middle
    // of a handler, so the press being handled is put on "menu" by hand.
    auto& turn = driver.getAs<engine::Widget>("sysMenu/turn/turn");
    Node* menu = layer()->getChildByName("menu");
    menu->setUserObject(&turn);
    driver.press("sysMenu/turn/turn");
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    menu->setUserObject(nullptr);

    driver.press("sysMenu/turn/turn");
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(menu->getUserObject(), nullptr);
    expectRequest("taking_turn");
}

TEST_F(MenuTest, ExitLeavesTheBattleAndFreesThePump) {
    engine::SettingsStore::getInstance()->setInt(setting_key::kLose, 2);
    playTurns(9);
    // The enemy's card over the map, the options and the help open, the tenth turn's banner
    // shown. (The spell list and the class choices take the system menu's place: no player
    // presses "exit" with either open.)
    tapUnit(kEnemy);
    answer("get_mv_rng", unitInfo(kEnemy, 1, 1, 3, {kEnemyTile}));
    driver.press("sysMenu/setting/setting");
    driver.press("sysMenu/hint/hint");
    deliver(message("start_turn"));
    // A tip holds the pump, a walk waits behind it.
    deliver(json(R"({"code":"show_tip","target":"G","data":10})"));
    arrive(message("move_sprite"));
    ASSERT_TRUE(logic()->messageBusy);
    ASSERT_EQ(logic()->turnNumber, 10);
    ASSERT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    const char* open[] = {"mercInfo", "showTurn", "configration", "hintPanel"};
    for (const char* name : open) ASSERT_NE(driver.find(name), nullptr) << name;

    driver.press("sysMenu/exit/exit");
    expectRequest("leave_game");
    EXPECT_TRUE(client().inbox.empty());
    EXPECT_EQ(GameEffect::getMap(layer()), nullptr);
    EXPECT_TRUE(shown("panelControl"));
    EXPECT_FALSE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    for (const char* name : open) EXPECT_EQ(driver.find(name), nullptr) << name;
    EXPECT_EQ(driver.find("cmdInfo"), nullptr);
    EXPECT_EQ(driver.find("proList"), nullptr);
    EXPECT_FALSE(driver.find("magicInfo")->isVisible());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // Stopped with its data kept loaded.
    const auto& audio = driver.audioCalls();
    const auto stop = std::find_if(audio.rbegin(), audio.rend(), [](const engine::AudioCall& call) {
        return call.op == engine::AudioOp::StopMusic;
    });
    ASSERT_NE(stop, audio.rend());
    EXPECT_FALSE(stop->release);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kLose), 3);
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_EQ(client().clientState, StateBattleHost); // until the server's answer
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
}

// "exit" on the system menu after some own turns, in each state a player can press it in.
struct ExitCase {
    const char* what;
    int connection;
    int turns;
    bool leaves;
    int losses;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) {
    return out << c.what;
}

class ExitTest : public PlayedTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, CountsALossFromTheTenthTurnAndOnlyInABattleOrOffLine) {
    const ExitCase& c = GetParam();
    engine::SettingsStore::getInstance()->setInt(setting_key::kLose, 0);
    if (c.connection == StateBattleGuest) {
        startBattleAsGuest(0, threeUnits());
        ownTurnBegins();
    } else {
        startBattleAsHost(0, threeUnits());
    }
    playTurns(c.turns - 1);
    ASSERT_EQ(logic()->turnNumber, c.turns);
    switch (c.connection) {
    case StateUnconnected:
        serverEnds();
        break;
    case StateLobby:
        // Won: the map stays under the banner while the lobby state has come back.
        deliver(message("victory"));
        expectRequest("get_game_list");
        break;
    case StateHosting:
    case StateJoining:
        // No player reaches the battle's menu while making or joining a room: set by hand, to
        // show that "exit" checks the state.
        client().clientState = c.connection;
        break;
    }
    ASSERT_EQ(client().clientState, c.connection);
    driver.press("sysMenu/exit/exit");
    EXPECT_EQ(GameEffect::getMap(layer()) == nullptr, c.leaves);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt(setting_key::kLose), c.losses);
    if (c.connection == StateUnconnected) return; // the request went to no connection
    if (c.leaves) {
        expectRequest("leave_game");
    } else {
        expectNothingSent();
    }
}

INSTANTIATE_TEST_SUITE_P(ByState, ExitTest,
                         ::testing::Values(ExitCase{"guest", StateBattleGuest, 9, true, 0},
                                           ExitCase{"guest_10", StateBattleGuest, 10, true, 1},
                                           ExitCase{"host_9", StateBattleHost, 9, true, 0},
                                           ExitCase{"host", StateBattleHost, 10, true, 1},
                                           ExitCase{"off_line", StateUnconnected, 11, true, 1},
                                           ExitCase{"lobby", StateLobby, 12, false, 0},
                                           ExitCase{"hosting", StateHosting, 12, false, 0},
                                           ExitCase{"joining", StateJoining, 12, false, 0}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(MenuTest, ExitCountsTheFirstLossWhenNoneIsStored) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    ASSERT_EQ(settings->getString(setting_key::kLose, "unset"), "unset");
    playTurns(9);
    driver.press("sysMenu/exit/exit");
    expectRequest("leave_game");
    EXPECT_EQ(settings->getString(setting_key::kLose), "1");
}

TEST_F(MenuTest, ExitHoldsALossCountAtItsLargestAndKeepsIt) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setInt(setting_key::kLose, INT_MAX);
    playTurns(9);
    driver.press("sysMenu/exit/exit");
    expectRequest("leave_game");
    EXPECT_EQ(settings->getInt(setting_key::kLose), INT_MAX);
    // Flushed: a restart reads the same count.
    settings->reload();
    EXPECT_EQ(settings->getInt(setting_key::kLose), INT_MAX);
}

} // namespace
