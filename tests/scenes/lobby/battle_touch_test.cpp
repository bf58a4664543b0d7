// Taps and drags on the battle map: what a tap selects, aims or previews in each phase, what it
// sends, and when the touch is left free to scroll the map. Each state is reached as a player
// reaches it, through the taps, the menus and the scripted server's answers.
#include "support/played_test.h"

#include "engine/touch_dispatcher.h"

#include <algorithm>
#include <string>

using namespace support;
using engine::Vec2;

namespace {

// Tiles beside the commander's, nobody on them: one to its left, one a row above.
constexpr int kLeftTile = kCommanderTile - 1;
constexpr int kAboveTile = kCommanderTile + 24;

class TouchTest : public PlayedTest {
protected:
    void SetUp() override {
        PlayedTest::SetUp();
        startBattleAsHost(0, threeUnits());
        ASSERT_NE(map(), nullptr);
    }

    Vec2 cursorAt() const { return map()->getChildByName("cursor")->getPosition(); }
    Vec2 tileCentre(int tile) const { return GameEffect::convertTileToPostion(map(), tile); }
    int tapSounds() const { return soundCount(GameEffect::kChooseSound); }
    // The map's part of the screen has nothing over it there.
    static bool bare(Vec2 at) {
        return engine::TouchDispatcher::getInstance()->widgetAt(at) == nullptr;
    }
    // The commander selected and "undo" pressed: the idle turn, the selection and the command
    // menu kept.
    void selectedAndUndone() {
        selectCommander({kCommanderTile});
        driver.press("menu/undo/undo");
        ASSERT_EQ(logic()->battlePhase, PhaseIdle);
        ASSERT_EQ(logic()->selectedUnitTag, kCommander);
    }
};

TEST_F(TouchTest, TheMapEndsAtX720AndTheMenuColumnIsNotClaimed) {
    selectedAndUndone();
    for (Vec2 outside : {Vec2(720.5f, 20), Vec2(-0.5f, 20)}) {
        ASSERT_TRUE(bare(outside)) << "a widget would take the touch";
        EXPECT_FALSE(touchDrags(outside)) << outside.x;
        EXPECT_EQ(logic()->selectedUnitTag, kCommander) << outside.x;
    }

    ASSERT_EQ(GameEffect::getSPbyPos(map(), GameEffect::convertToMapPostion(map(), {720, 20})),
              nullptr);
    EXPECT_TRUE(touchDrags({720, 20}));
    EXPECT_EQ(logic()->selectedUnitTag, 0);
    // x 0 is the map's too.
    selectedAndUndone();
    ASSERT_EQ(GameEffect::getSPbyPos(map(), GameEffect::convertToMapPostion(map(), {0, 20})),
              nullptr);
    EXPECT_TRUE(touchDrags({0, 20}));
    EXPECT_EQ(logic()->selectedUnitTag, 0);
}

TEST_F(TouchTest, WithoutABattleMapTouchesAreIgnored) {
    // Left mid-drag: the server ends the battle while the finger is down.
    driver.touchDown(screenPoint(kEmptyTile));
    deliver(message("kick"));
    ASSERT_EQ(map(), nullptr);
    driver.touchMove(screenPoint(kEmptyTile) + Vec2(20, 10));
    driver.touchUp();
    expectRequest("get_game_list");
    expectNothingSent();

    // The next battle, on a map the client lacks, keeps the selection of the one before.
    createRoom(0);
    beginBattle("start_as_host", 0, threeUnits());
    selectedAndUndone();
    kickedToLobby();
    createRoom(0);
    beginBattle("start_as_host", 0, threeUnits(), "no_such_map");
    ASSERT_EQ(map(), nullptr);
    ASSERT_TRUE(bare({300, 200}));
    EXPECT_FALSE(touchDrags({300, 200}));
    EXPECT_EQ(logic()->selectedUnitTag, kCommander);
    expectNothingSent();
}

TEST_F(TouchTest, AUnitTapSelectsItAndAsksForItsRangeOrItsInformation) {
    struct Case {
        int phase;
        const char* code;
        int phaseAfter;
    } cases[] = {
        {PhaseIdle, "get_mv_rng", PhaseAwaitUnitInfo},
        {PhaseEnemyTurn, "get_info", PhaseEnemyTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Another unit selected before: the commander, its turn ended for the second case.
        selectedAndUndone();
        tapTile(kOtherEmptyTile); // the system menu back
        if (c.phase == PhaseEnemyTurn) endTurn();
        ASSERT_EQ(logic()->battlePhase, c.phase);
        ASSERT_EQ(logic()->originTile, kCommanderTile);
        const int sounds = tapSounds();
        tapUnit(kEnemy);
        driver.runFor(0.4);
        EXPECT_EQ(logic()->battlePhase, c.phaseAfter);
        EXPECT_EQ(logic()->selectedUnitTag, kEnemy);
        EXPECT_EQ(logic()->originTile, kEnemyTile);
        EXPECT_EQ(logic()->destinationTile, kEnemyTile);
        EXPECT_EQ(tapSounds(), sounds + 1);
        EXPECT_EQ(cursorAt(), tileCentre(kEnemyTile));
        Json::Value tag;
        tag["tag"] = kEnemy;
        expectRequest(c.code, tag);
        // The enemy's information: back to the idle turn.
        deliver(unitInfo(kEnemy, 1, 1, 3, {kEnemyTile}));
    }
}

TEST_F(TouchTest, AnIdleTapOnAnEmptyTileDeselectsAndDragsTheMap) {
    selectedAndUndone(); // the command menu still shown
    const Vec2 from = map()->getPosition();
    const Vec2 start = screenPoint(kEmptyTile);
    driver.drag(start, start + Vec2(-36, 12), 3);
    EXPECT_EQ(logic()->selectedUnitTag, 0);
    EXPECT_TRUE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(map()->getPosition(), from + Vec2(-36, 12));
    expectNothingSent();

    // Without bounds: far off the map's edge.
    const Vec2 again = screenPoint(kEmptyTile);
    driver.drag(again, again + Vec2(600, 0), 4);
    EXPECT_EQ(map()->getPosition(), from + Vec2(564, 12));
}

TEST_F(TouchTest, ADragThatStartsOnAUnitDoesNotScroll) {
    selectCommander({kCommanderTile}); // a unit tap here plays the sound and moves the focus only
    ASSERT_TRUE(bare(screenPoint(kEnemyTile)));
    driver.touchDown(screenPoint(kEnemyTile));
    driver.runFor(0.5); // the focus glide ends
    const Vec2 settled = map()->getPosition();
    driver.touchMove(screenPoint(kEnemyTile) + Vec2(50, 50));
    driver.touchUp();
    EXPECT_EQ(map()->getPosition(), settled);
    expectNothingSent();
}

TEST_F(TouchTest, AMovePreviewWalksFromWhereTheSpriteStandsAndSendsNothing) {
    selectCommander({kLeftTile, kAboveTile});
    EXPECT_FALSE(touchDrags(screenPoint(kLeftTile)));
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), kLeftTile);
    EXPECT_EQ(logic()->destinationTile, kLeftTile);
    EXPECT_EQ(cursorAt(), tileCentre(kLeftTile));

    tapTile(kAboveTile);
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), kAboveTile);
    EXPECT_EQ(logic()->destinationTile, kAboveTile);

    // Outside the range: the preview stays, and the touch may drag.
    EXPECT_TRUE(touchDrags(screenPoint(kOtherEmptyTile)));
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), kAboveTile);
    EXPECT_EQ(logic()->destinationTile, kAboveTile);
    EXPECT_EQ(logic()->originTile, kCommanderTile);
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    expectNothingSent();
}

TEST_F(TouchTest, ATapOrUndoWhileAPreviewStillWalksEndsOnItsOwnTile) {
    constexpr int kFirst = kCommanderTile + 4;   // four tiles to the right
    constexpr int kSecond = kCommanderTile + 48; // two rows up
    struct Case {
        const char* what;
        double walked; // of the first preview, before the second tap or the undo
        bool undo;
        int endsOn;
        int destination;
    } cases[] = {
        {"a second tap", 0.05, false, kSecond, kSecond},
        {"undo", 0.05, true, kCommanderTile, kFirst},
        // The sprite has not left its origin tile yet.
        {"a second tap at once", 0, false, kSecond, kSecond},
        {"undo at once", 0, true, kCommanderTile, kFirst},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) nextBattleAsHost(0, threeUnits());
        first = false;
        selectCommander({kFirst, kSecond});
        tapTile(kFirst);
        driver.runFor(c.walked);
        ASSERT_NE(unitTile(kCommander), kFirst) << "the first walk should still run";
        if (c.undo) {
            driver.press("menu/undo/undo");
        } else {
            tapTile(kSecond);
        }
        driver.runFor(0.5);
        EXPECT_EQ(unitTile(kCommander), c.endsOn);
        EXPECT_EQ(unit(kCommander)->getPosition(), tileCentre(c.endsOn));
        EXPECT_EQ(logic()->destinationTile, c.destination);
        EXPECT_TRUE(idling(kCommander));
        expectNothingSent();
    }
}

TEST_F(TouchTest, TapsThatFocusATileScrollTheMapToIt) {
    // A tile near the top right of the map's part of the screen, nobody on it.
    const int far =
        GameEffect::convertPostionToTile(map(), GameEffect::convertToMapPostion(map(), {640, 440}));
    ASSERT_EQ(GameEffect::getSPbyPos(map(), tileCentre(far)), nullptr);
    // Where the map stands focused on it, as the kit's focus puts it.
    GameEffect::setFocus(layer(), far, true);
    driver.runFor(0.5);
    const Vec2 focused = map()->getPosition();

    enum Path { SelectUnit, PreviewMove, AimSpell, PickTeleport };
    const std::pair<Path, const char*> paths[] = {{SelectUnit, "a unit tap"},
                                                  {PreviewMove, "a move preview"},
                                                  {AimSpell, "a spell aimed at a tile"},
                                                  {PickTeleport, "a teleport destination"}};
    for (const auto& [path, what] : paths) {
        SCOPED_TRACE(what);
        nextBattleAsHost(0, threeUnits());
        switch (path) {
        case SelectUnit: // in the move aim a unit tap plays the sound and moves the focus only
        {
            Json::Value walk = json(R"({"code":"move_sprite","tag":102,"gid":105})");
            walk["move_to"] = far;
            runTo(deliver(walk) + ticks(1.0));
            selectCommander({kCommanderTile});
            break;
        }
        case PreviewMove:
            selectCommander({far});
            break;
        case AimSpell: // spell 32 is aimed at a tile
            selectCommander({kCommanderTile});
            listSpells({32});
            aimSpell(32, 0, {far});
            break;
        case PickTeleport:
            selectCommander({kCommanderTile});
            listSpells({9});
            aimTeleport(kTroopTile, kTroop, {far});
            break;
        }
        driver.runFor(1.0);
        ASSERT_NE(map()->getPosition(), focused) << "the tile should be off the map's centre";
        tapTile(far);
        driver.runFor(1.5);
        EXPECT_EQ(map()->getPosition(), focused);
        expectNothingSent();
    }
}

TEST_F(TouchTest, WithoutTheSelectedSpriteNoPreviewIsMade) {
    selectCommander({kEmptyTile});
    // The commander falls to the enemy's strike while the player aims its move.
    deliver(json(R"({"code":"fight_enemy","odam":1,"dam":30,
        "self":{"num":3,"rank":1,"tag":102,"gid":105,"hp_c":20,"hp":20},
        "opnt":{"num":112,"rank":0,"tag":100,"gid":100,"hp_c":0,"hp":30,"wp":99}})"));
    driver.runFor(4.0);
    ASSERT_EQ(unit(kCommander), nullptr);
    ASSERT_EQ(logic()->battlePhase, PhaseMoveAim);
    EXPECT_TRUE(touchDrags(screenPoint(kEmptyTile)));
    EXPECT_EQ(logic()->destinationTile, kCommanderTile);
}

TEST_F(TouchTest, AnAttackTapOnAUnitInRangeSendsTheFightAndClosesTheCommand) {
    // The move previewed one row up, the attack range beside the troop only.
    selectCommander({kCommanderTile, kAboveTile});
    tapTile(kAboveTile);
    aimAttack({kTroopTile});
    tapUnit(kEnemy); // not in the range: sound and focus only
    EXPECT_EQ(logic()->battlePhase, PhaseAttackAim);
    expectNothingSent();

    // The server's range again, now holding the enemy.
    deliver(json(R"({"code":"show_at_rng","data":[{"gid":105}]})"));
    ASSERT_EQ(logic()->battlePhase, PhaseAttackAim);
    tapUnit(kEnemy);
    EXPECT_EQ(logic()->battlePhase, PhaseAwaitFight);
    EXPECT_EQ(logic()->attackTargetTile, kEnemyTile);
    Json::Value fight;
    fight["tag"] = kCommander;
    fight["target"] = kEnemyTile;
    fight["move_to"] = kAboveTile;
    expectRequest("fighting_enemy", fight);

    EXPECT_TRUE(shown("sysMenu"));
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(shownMarkers("black"), 0);
    EXPECT_FALSE(idling(kCommander));
    EXPECT_TRUE(idling(kTroop));
    EXPECT_FALSE(unit(kTroop)->getChildByName("star")->isVisible());
}

TEST_F(TouchTest, SpellAimTapsByTheSpellsKind) {
    struct Case {
        const char* what;
        int spell;
        int radius;
        bool onUnit;
        bool inRange;
        bool claimed;
        int redMarkers;
        bool focused;
        const char* sent;
    } cases[] = {
        {"area spell: the area", 0, 1, false, true, false, 5, false, nullptr},
        {"area spell on a unit: the area, no cast", 10, 1, true, true, false, 5, false, nullptr},
        {"area spell of radius 0: the target only", 12, 0, false, true, true, 0, false, nullptr},
        {"tile spell: the target and the focus", 32, 2, false, true, true, 0, true, nullptr},
        {"teleport: the target and the focus", 9, 0, false, true, true, 0, true, nullptr},
        {"unit-target spell on a unit", 2, 0, true, true, false, 0, true, "casting_mac"},
        {"unit-target spell on an empty tile", 14, 0, false, true, true, 0, true, nullptr},
        {"unit-target spell out of range", 2, 0, true, false, false, 0, true, nullptr},
        {"area spell out of range", 0, 1, false, false, true, 0, false, nullptr},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) nextBattleAsHost(0, threeUnits());
        first = false;
        const int tile = c.onUnit ? kEnemyTile : kEmptyTile;
        selectCommander({kCommanderTile}); // the cursor on the commander
        listSpells({c.spell});
        aimSpell(c.spell, c.radius, {c.inRange ? tile : kOtherEmptyTile});
        ASSERT_EQ(logic()->magicTargetTile, 0);

        EXPECT_EQ(touchDrags(screenPoint(tile)), c.claimed);
        EXPECT_EQ(logic()->magicTargetTile, c.inRange ? tile : 0);
        EXPECT_EQ(shownMarkers("Red"), c.redMarkers);
        EXPECT_EQ(cursorAt(), tileCentre(c.focused ? tile : kCommanderTile));
        if (c.sent) {
            EXPECT_EQ(logic()->battlePhase, PhaseAwaitCast);
            Json::Value cast;
            cast["tag"] = kCommander;
            cast["target"] = tile;
            cast["move_to"] = kCommanderTile;
            cast["magic_num"] = c.spell;
            expectRequest(c.sent, cast);
            EXPECT_TRUE(shown("sysMenu"));
            EXPECT_FALSE(shown("menu"));
        } else {
            EXPECT_EQ(logic()->battlePhase, PhaseMagicAim);
            expectNothingSent();
        }
    }
}

TEST_F(TouchTest, ATeleportDestinationIsPickedOnAnEmptyTileOfTheRange) {
    selectCommander({kCommanderTile});
    listSpells({9});
    aimTeleport(kTroopTile, kTroop, {kEmptyTile, kEnemyTile});
    EXPECT_FALSE(touchDrags(screenPoint(kEmptyTile)));
    EXPECT_EQ(logic()->magicTargetTile, kEmptyTile);
    EXPECT_EQ(cursorAt(), tileCentre(kEmptyTile));

    tapUnit(kEnemy); // a unit's tile is no destination
    EXPECT_EQ(logic()->magicTargetTile, kEmptyTile);
    EXPECT_TRUE(touchDrags(screenPoint(kOtherEmptyTile)));
    EXPECT_EQ(logic()->magicTargetTile, kEmptyTile);
    EXPECT_EQ(logic()->battlePhase, PhaseTeleportAim);
    expectNothingSent();
}

} // namespace
