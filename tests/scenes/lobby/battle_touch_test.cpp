// Taps and drags on the battle map: what a tap selects, aims or previews in each phase, what it
// sends, and when the touch is left free to scroll the map.
#include "battle_input_fixture.h"

#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/tile_map.h"
#include "engine/touch.h"

#include <algorithm>
#include <string>

using engine::Node;
using engine::Vec2;

namespace {

int count(const std::vector<std::string>& effects, const std::string& path) {
    return static_cast<int>(std::count(effects.begin(), effects.end(), path));
}

} // namespace

class TouchTest : public BattleInputTest {
protected:
    ClientLogic* state = ClientLogic::getInstance();

    // The handler's own answer for a touch beginning at the point.
    bool began(Vec2 at) {
        engine::Touch touch;
        touch.begin(at);
        return layer->TouchBegan(&touch, nullptr);
    }
    Vec2 cursorAt() const { return map->getChildByName("cursor")->getPosition(); }
    Vec2 tileCentre(int tile) const { return GameEffect::convertTileToPostion(map, tile); }
    int tapSounds() const { return count(driver.playedEffects(), GameEffect::getSound(36)); }
};

TEST_F(TouchTest, TheMapEndsAtX720AndTheMenuColumnIsNotClaimed) {
    state->selectedUnitTag = kCommander;
    EXPECT_FALSE(began({720.5f, 20}));
    EXPECT_EQ(state->selectedUnitTag, kCommander);
    EXPECT_FALSE(began({-0.5f, 20}));
    EXPECT_EQ(state->selectedUnitTag, kCommander);

    ASSERT_EQ(GameEffect::getSPbyPos(map, GameEffect::convertToMapPostion(map, {720, 20})),
              nullptr);
    EXPECT_TRUE(began({720, 20}));
    EXPECT_EQ(state->selectedUnitTag, 0);
    // x 0 is the map's too.
    state->selectedUnitTag = kCommander;
    ASSERT_EQ(GameEffect::getSPbyPos(map, GameEffect::convertToMapPostion(map, {0, 20})), nullptr);
    EXPECT_TRUE(began({0, 20}));
    EXPECT_EQ(state->selectedUnitTag, 0);
}

TEST_F(TouchTest, WithoutABattleMapTouchesAreIgnored) {
    GameEffect::removeMap(layer);
    map = nullptr;
    state->selectedUnitTag = kCommander;
    EXPECT_FALSE(began({300, 200}));
    EXPECT_EQ(state->selectedUnitTag, kCommander);
    engine::Touch touch;
    touch.begin({300, 200});
    touch.moveTo({320, 210});
    layer->TouchMoved(&touch, nullptr); // the battle left mid-drag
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
        state->battlePhase = c.phase;
        state->selectedUnitTag = state->originTile = state->destinationTile = 7;
        const int sounds = tapSounds();
        tapUnit(kEnemy);
        driver.runFor(0.4);
        EXPECT_EQ(state->battlePhase, c.phaseAfter);
        EXPECT_EQ(state->selectedUnitTag, kEnemy);
        EXPECT_EQ(state->originTile, kEnemyTile);
        EXPECT_EQ(state->destinationTile, kEnemyTile);
        EXPECT_EQ(tapSounds(), sounds + 1);
        EXPECT_EQ(cursorAt(), tileCentre(kEnemyTile));
        Json::Value tag;
        tag["tag"] = kEnemy;
        expectRequest(c.code, tag);
    }
}

TEST_F(TouchTest, AnIdleTapOnAnEmptyTileDeselectsAndDragsTheMap) {
    selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile});
    state->battlePhase = PhaseIdle; // as "undo" leaves it, the command menu still shown
    const Vec2 from = map->getPosition();
    const Vec2 start = screenPoint(kEmptyTile);
    driver.drag(start, start + Vec2(-36, 12), 3);
    EXPECT_EQ(state->selectedUnitTag, 0);
    EXPECT_TRUE(visible("sysMenu"));
    EXPECT_FALSE(visible("menu"));
    EXPECT_EQ(map->getPosition(), from + Vec2(-36, 12));
    expectNothingSent();

    // Without bounds: far off the map's edge.
    const Vec2 again = screenPoint(kEmptyTile);
    driver.drag(again, again + Vec2(600, 0), 4);
    EXPECT_EQ(map->getPosition(), from + Vec2(564, 12));
}

TEST_F(TouchTest, ADragThatStartsOnAUnitDoesNotScroll) {
    state->battlePhase = PhaseMoveAim; // a unit tap here plays the sound and moves the focus only
    driver.touchDown(screenPoint(kEnemyTile));
    driver.runFor(0.5); // the focus glide ends
    const Vec2 settled = map->getPosition();
    driver.touchMove(screenPoint(kEnemyTile) + Vec2(50, 50));
    driver.touchUp();
    EXPECT_EQ(map->getPosition(), settled);
    expectNothingSent();
}

TEST_F(TouchTest, AMovePreviewWalksFromWhereTheSpriteStandsAndSendsNothing) {
    selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile + 1, kCommanderTile + 25});
    EXPECT_FALSE(began(screenPoint(kCommanderTile + 1)));
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), kCommanderTile + 1);
    EXPECT_EQ(state->destinationTile, kCommanderTile + 1);
    EXPECT_EQ(cursorAt(), tileCentre(kCommanderTile + 1));

    tapTile(kCommanderTile + 25);
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), kCommanderTile + 25);
    EXPECT_EQ(state->destinationTile, kCommanderTile + 25);

    // Outside the range: the preview stays, and the touch may drag.
    EXPECT_TRUE(began(screenPoint(kOtherEmptyTile)));
    driver.runFor(0.5);
    EXPECT_EQ(unitTile(kCommander), kCommanderTile + 25);
    EXPECT_EQ(state->destinationTile, kCommanderTile + 25);
    EXPECT_EQ(state->originTile, kCommanderTile);
    EXPECT_EQ(state->battlePhase, PhaseMoveAim);
    expectNothingSent();
}

TEST_F(TouchTest, ATapOrUndoWhileAPreviewStillWalksEndsOnItsOwnTile) {
    constexpr int kFirst = kCommanderTile + 6;   // six tiles to the right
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetBattle();
        selectOwnUnit(kCommander, kCommanderTile, {kFirst, kSecond});
        tapTile(kFirst);
        driver.runFor(c.walked);
        ASSERT_NE(unitTile(kCommander), kFirst) << "the first walk should still run";
        if (c.undo) {
            pressMenu("undo");
        } else {
            tapTile(kSecond);
        }
        driver.runFor(0.5);
        EXPECT_EQ(unitTile(kCommander), c.endsOn);
        EXPECT_EQ(GameEffect::getSPbyTag(layer, kCommander)->getPosition(), tileCentre(c.endsOn));
        EXPECT_EQ(state->destinationTile, c.destination);
        EXPECT_TRUE(idling(kCommander));
    }
    expectNothingSent();
}

TEST_F(TouchTest, TapsThatFocusATileScrollTheMapToIt) {
    enum Path { SelectUnit, PreviewMove, AimSpell, PickTeleport };
    const std::pair<Path, const char*> paths[] = {{SelectUnit, "a unit tap"},
                                                  {PreviewMove, "a move preview"},
                                                  {AimSpell, "a spell aimed at a tile"},
                                                  {PickTeleport, "a teleport destination"}};
    for (const auto& [path, what] : paths) {
        SCOPED_TRACE(what);
        resetBattle();
        // A tile near the top right of the map's part of the screen, nobody on it.
        const int far =
            GameEffect::convertPostionToTile(map, GameEffect::convertToMapPostion(map, {640, 560}));
        ASSERT_EQ(GameEffect::getSPbyPos(map, tileCentre(far)), nullptr);
        GameEffect::setFocus(layer, far, true);
        driver.runFor(0.5);
        const Vec2 focused = map->getPosition();
        ASSERT_NE(focused, home) << "the tile should be off the map's centre";
        map->setPosition(home);

        selectOwnUnit(kCommander, kCommanderTile, {far});
        state->magicRange = {far};
        switch (path) {
        case SelectUnit: // in the move aim a unit tap plays the sound and moves the focus only
            GameEffect::getSPbyTag(layer, kEnemy)->setPosition(tileCentre(far));
            break;
        case PreviewMove:
            break;
        case AimSpell:
            state->selectedMagic = 3;
            state->battlePhase = PhaseMagicAim;
            break;
        case PickTeleport:
            state->battlePhase = PhaseTeleportAim;
            break;
        }
        tapTile(far);
        driver.runFor(1.5);
        EXPECT_EQ(map->getPosition(), focused);
    }
    expectNothingSent();
}

TEST_F(TouchTest, WithoutTheSelectedSpriteNoPreviewIsMade) {
    selectOwnUnit(kCommander, kCommanderTile, {kEmptyTile});
    state->selectedUnitTag = 977; // no such sprite
    EXPECT_TRUE(began(screenPoint(kEmptyTile)));
    EXPECT_EQ(state->destinationTile, kCommanderTile);
}

TEST_F(TouchTest, AnAttackTapOnAUnitInRangeSendsTheFightAndClosesTheCommand) {
    selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile});
    state->destinationTile = kCommanderTile + 1;
    state->attackRange = {kTroopTile};
    state->battlePhase = PhaseAttackAim;
    GameEffect::showFlagAndRange(layer, Json::Value(), {kCommander, kTroop});

    tapUnit(kEnemy); // not in the range: sound and focus only
    EXPECT_EQ(state->battlePhase, PhaseAttackAim);
    expectNothingSent();

    state->attackRange = {kEnemyTile};
    tapUnit(kEnemy);
    EXPECT_EQ(state->battlePhase, PhaseAwaitFight);
    EXPECT_EQ(state->attackTargetTile, kEnemyTile);
    Json::Value fight;
    fight["tag"] = kCommander;
    fight["target"] = kEnemyTile;
    fight["move_to"] = kCommanderTile + 1;
    expectRequest("fighting_enemy", fight);

    EXPECT_TRUE(visible("sysMenu"));
    EXPECT_FALSE(visible("menu"));
    EXPECT_EQ(shownMarkers("black"), 0);
    EXPECT_FALSE(idling(kCommander));
    EXPECT_TRUE(idling(kTroop));
    EXPECT_FALSE(GameEffect::getSPbyTag(layer, kTroop)->getChildByName("star")->isVisible());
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
        {"other spell: the target and the focus", 3, 2, false, true, true, 0, true, nullptr},
        {"teleport: the target and the focus", 9, 0, false, true, true, 0, true, nullptr},
        {"unit-target spell on a unit", 2, 0, true, true, false, 0, true, "casting_mac"},
        {"unit-target spell on an empty tile", 14, 0, false, true, true, 0, true, nullptr},
        {"unit-target spell out of range", 2, 0, true, false, false, 0, true, nullptr},
        {"area spell out of range", 0, 1, false, false, true, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile});
        GameEffect::hideRange(layer);
        const int tile = c.onUnit ? kEnemyTile : kEmptyTile;
        state->magicRange = {c.inRange ? tile : kOtherEmptyTile};
        state->selectedMagic = c.spell;
        state->magicRadius = c.radius;
        state->magicTargetTile = 0;
        state->battlePhase = PhaseMagicAim;
        GameEffect::setFocus(layer, kCommanderTile, false);

        EXPECT_EQ(began(screenPoint(tile)), c.claimed);
        EXPECT_EQ(state->magicTargetTile, c.inRange ? tile : 0);
        EXPECT_EQ(shownMarkers("Red"), c.redMarkers);
        EXPECT_EQ(cursorAt(), tileCentre(c.focused ? tile : kCommanderTile));
        if (c.sent) {
            EXPECT_EQ(state->battlePhase, PhaseAwaitCast);
            Json::Value cast;
            cast["tag"] = kCommander;
            cast["target"] = tile;
            cast["move_to"] = kCommanderTile;
            cast["magic_num"] = c.spell;
            expectRequest(c.sent, cast);
            EXPECT_TRUE(visible("sysMenu"));
            EXPECT_FALSE(visible("menu"));
        } else {
            EXPECT_EQ(state->battlePhase, PhaseMagicAim);
            expectNothingSent();
        }
        settleMap();
    }
}

TEST_F(TouchTest, ATeleportDestinationIsPickedOnAnEmptyTileOfTheRange) {
    selectOwnUnit(kCommander, kCommanderTile, {kCommanderTile});
    state->magicRange = {kEmptyTile, kEnemyTile};
    state->battlePhase = PhaseTeleportAim;
    EXPECT_FALSE(began(screenPoint(kEmptyTile)));
    EXPECT_EQ(state->magicTargetTile, kEmptyTile);
    EXPECT_EQ(cursorAt(), tileCentre(kEmptyTile));

    tapUnit(kEnemy); // a unit's tile is no destination
    EXPECT_EQ(state->magicTargetTile, kEmptyTile);
    EXPECT_TRUE(began(screenPoint(kOtherEmptyTile)));
    EXPECT_EQ(state->magicTargetTile, kEmptyTile);
    EXPECT_EQ(state->battlePhase, PhaseTeleportAim);
    expectNothingSent();
}
