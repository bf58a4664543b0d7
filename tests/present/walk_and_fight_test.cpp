// Walks along the server's path and the fight scene: cursor, flashes, sounds and HP counters.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "engine/animation_cache.h"
#include "engine/audio_engine.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using engine::Node;
using engine::Sprite;
using engine::Ticks;
using engine::Vec2;

namespace {

// On the 24-tile-wide fortress map: tile 105 is 5 to the right of tile 100, tile 176 three rows
// down and four columns right, also 5 away.
constexpr int kAttackerTile = 100;
constexpr int kDefenderTile = 105;
constexpr int kAttacker = 100;
constexpr int kDefender = 101;

// The resolution of a fight between units 5 tiles apart.
const Ticks kResolve = ticks(0.48) + ticks(0.2);

// Sound times from the base: the first `count` of the running offsets.
std::vector<Ticks> spread(Ticks from, double base, const std::vector<double>& offsets, int count) {
    std::vector<Ticks> out;
    for (int k = 0; k < count; ++k) out.push_back(from + ticks(base + offsets[k]));
    return out;
}
std::vector<Ticks> hits(double base, int n) {
    return spread(kResolve, base, {0, 0.1, 0.3}, n);
}
std::vector<Ticks> screams(double base, int m) {
    return spread(kResolve, base, {0, 0.2, 0.6}, m);
}
std::vector<Ticks> join(std::vector<Ticks> a, const std::vector<Ticks>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

} // namespace

class WalkTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        map = stage();
    }
    Vec2 centre(int tile) const { return GameEffect::convertTileToPostion(map, tile); }
    engine::TileMap* map = nullptr;
};

TEST_F(WalkTest, AStraightWalkTakesAFiftiethOfASecondATile) {
    struct Case {
        int from, to;
        float seconds;
    } cases[] = {
        {1, 4, 0.06f},                    // three along a row
        {1, 26, 0.02f * std::sqrt(2.0f)}, // one down and one right
        {50, 50 + 3 * 24 + 4, 0.1f},      // three down, four right: 5 tiles
        {30, 30, 0},                      // nowhere
    };
    for (const Case& c : cases) {
        Sprite* unit = addUnit(unitRecord(1, 3, 100, c.from, 10, 0));
        ASSERT_NE(unit, nullptr);
        EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, c.from, c.to, {}), c.seconds)
            << c.from << " to " << c.to;
        if (c.seconds > 0) {
            advanceTicks(ticks(c.seconds) - 1);
            EXPECT_NE(unit->getPosition(), centre(c.to));
            advanceTicks(1);
        } else {
            driver.step();
        }
        EXPECT_EQ(unit->getPosition(), centre(c.to)) << c.from << " to " << c.to;
        map->removeChild(unit);
    }
}

TEST_F(WalkTest, AWalkEndsOnTheCentreOfItsTileWhereverTheSpriteStood) {
    // Off the centre of its tile, as a drag or a walk cut short may leave it.
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 1, 10, 0));
    unit->setPosition(centre(1) + Vec2(5, -3));
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, {}), 0.06f);
    driver.runFor(0.06);
    EXPECT_EQ(unit->getPosition(), centre(4));

    // Already on the tile the walk starts from and heads for: a walk of its length, but the
    // unit stays where it is.
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, {}), 0.06f);
    EXPECT_EQ(unit->getNumberOfRunningActions(), 1u); // only its idle animation
    driver.runFor(0.1);
    EXPECT_EQ(unit->getPosition(), centre(4));

    // A walk still under way gives way to the next, which ends on its own tile in its own time.
    GameEffect::moveSprite(layer, 100, 4, 10, {});
    driver.runFor(0.06);
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 10, 10 + 2 * 24, {}), 0.04f);
    driver.runFor(0.04);
    EXPECT_EQ(unit->getPosition(), centre(10 + 2 * 24));
    EXPECT_EQ(unit->getNumberOfRunningActions(), 1u);
}

TEST_F(WalkTest, AWaypointWalkOfAUnitOnItsDestinationGoesNoWayRound) {
    // A preview has walked the unit to the destination; the server's walk leaves from the tile
    // it left and passes a waypoint.
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 1, 10, 0));
    const int to = 3 + 2 * 24;
    unit->setPosition(centre(to));
    const UnitProps path{{"mid", 3}, {"len1", 2}, {"len2", 2}};
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, to, path), 0.08f);
    for (int frame = 0; frame < 10; ++frame) {
        driver.step();
        EXPECT_EQ(unit->getPosition(), centre(to)) << "frame " << frame;
    }
}

TEST_F(WalkTest, AWalkThroughAWaypointGoesOnWithoutPausing) {
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 1, 10, 0));
    const int to = 7 + 5 * 24;
    UnitProps path{{"mid", 7}, {"len1", 40}, {"len2", 60}};
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, to, path), 2.0f);
    advanceTicks(ticks(0.8));
    EXPECT_EQ(unit->getPosition(), centre(7));
    advanceTicks(ticks(0.6));
    EXPECT_EQ(unit->getPosition(), (centre(7) + centre(to)) * 0.5f);
    advanceTicks(ticks(0.6) - 1);
    EXPECT_NE(unit->getPosition(), centre(to));
    advanceTicks(1);
    EXPECT_EQ(unit->getPosition(), centre(to));
    EXPECT_EQ(unit->getNumberOfRunningActions(), 1u); // only its idle animation
}

TEST_F(WalkTest, AWalkWithoutItsSpriteStillTakesItsTime) {
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, {}), 0.06f);
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, {{"mid", 2}, {"len1", 5}}), 0.1f);
    // No leg is longer than a walk over all 720 tiles of the map, nor shorter than none.
    const UnitProps far{{"mid", 2}, {"len1", INT_MAX}, {"len2", 1000000}};
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, far), 2 * 720 * 0.02f);
    const UnitProps back{{"mid", 2}, {"len1", INT_MIN}, {"len2", -5}};
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, back), 0);
    // Without a map there are no tiles to walk over, nor to measure a straight walk by.
    GameEffect::removeMap(layer);
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, {{"mid", 2}, {"len2", 5}}), 0);
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(nullptr, 100, 1, 4, {{"mid", 2}, {"len2", 5}}), 0);
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, far), 0);
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, {}), 0);
}

TEST_F(WalkTest, AWalkOfLegsLongerThanTheMapEndsWhenAWalkOverEveryTileWould) {
    Sprite* unit = addUnit(unitRecord(1, 3, 100, 1, 10, 0));
    const UnitProps far{{"mid", 7}, {"len1", 1000000}, {"len2", INT_MAX}};
    EXPECT_FLOAT_EQ(GameEffect::moveSprite(layer, 100, 1, 4, far), 28.8f);
    advanceTicks(ticks(14.4));
    EXPECT_EQ(unit->getPosition(), centre(7));
    advanceTicks(ticks(14.4));
    EXPECT_EQ(unit->getPosition(), centre(4));
}

class FightTest : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        attacker = record(kAttacker, kAttackerTile, 30, 30);
        attacker["wp"] = 7;
        defender = record(kDefender, kDefenderTile, 20, 20);
    }
    static UnitProps record(int tag, int tile, int hp, int hpLeft) {
        UnitProps unit = unitRecord(1, 3, tag, tile, hp, 0);
        unit["hp"] = hp;
        unit["hp_c"] = hpLeft;
        return unit;
    }
    // Puts both units on the map as they stood before the fight, and starts it.
    float fight(int defenderDamage, int attackerDamage, bool superAttack = false,
                bool superCounter = false) {
        for (const UnitProps* unit : {&attacker, &defender}) {
            UnitProps before = *unit;
            before["hp_c"] = unit->at("hp");
            addUnit(before);
        }
        engine::AudioEngine::getInstance()->clearCalls();
        Help::seedRand(seed);
        start = ticksNow();
        return GameEffect::fightEnemy(layer, attacker, defender, defenderDamage, attackerDamage,
                                      superAttack, superCounter);
    }
    // The target of the unit's counter at the time and a tick before it.
    std::pair<int, int> targetAround(int tag, Ticks t) {
        runTo(t - 1);
        const int before = hpLabel(tag) ? hpLabel(tag)->getTag() : -999;
        runTo(t);
        return {before, hpLabel(tag) ? hpLabel(tag)->getTag() : -999};
    }
    std::vector<Ticks> soundTicks(int sound) const {
        std::vector<Ticks> out;
        for (Ticks t : effectTicks(GameEffect::getSound(sound))) out.push_back(t - start);
        // One long frame records by the order the steps were made in, not by their times.
        std::sort(out.begin(), out.end());
        return out;
    }
    static int scream() { return GameEffect::getScream(3, 1); }
    // The draws a fight started with the seed makes: the hit count, then the scream counts.
    std::vector<int> drawsFor(long fightSeed, std::vector<int> highs) {
        seed = fightSeed;
        Help::seedRand(seed);
        std::vector<int> out{Help::getRand(1, 3)};
        for (int high : highs) out.push_back(Help::getRand(1, high));
        return out;
    }
    Node* cursor() const { return map->getChildByName("cursorFight"); }

    UnitProps attacker, defender;
    long seed = 1;
};

TEST_F(FightTest, TheCursorTravelsFromAttackerToDefender) {
    // A row apart and a slant apart, both 5 tiles.
    for (int tile : {kDefenderTile, kAttackerTile + 3 * 24 + 4}) {
        defender["gid"] = tile;
        EXPECT_FLOAT_EQ(fight(0, 0), 1.63f);
        Sprite* shown = dynamic_cast<Sprite*>(cursor());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getPictureName(), "cursor_fight.png");
        EXPECT_EQ(shown->getLocalZOrder(), 600);
        EXPECT_FLOAT_EQ(shown->getScale(), 0.8f);
        EXPECT_EQ(shown->getPosition(), centre(kAttackerTile));

        runTo(ticks(0.48));
        EXPECT_EQ(shown->getPosition(), centre(kAttackerTile));
        runTo(ticks(0.58));
        EXPECT_EQ(shown->getPosition(), (centre(kAttackerTile) + centre(tile)) * 0.5f);
        // The resolution falls when the cursor arrives, and focuses the map on the defender.
        runTo(kResolve - 1);
        EXPECT_TRUE(soundTicks(GameEffect::kHitSound).empty());
        runTo(kResolve);
        EXPECT_EQ(shown->getPosition(), centre(tile));
        EXPECT_EQ(soundTicks(GameEffect::kHitSound).front(), kResolve);
        EXPECT_EQ(map->getChildByName("cursor")->getPosition(), centre(tile));

        runTo(ticks(0.48) + ticks(0.2) + ticks(0.95) - 1);
        EXPECT_EQ(cursor(), shown);
        runTo(ticks(0.48) + ticks(0.2) + ticks(0.95));
        EXPECT_EQ(cursor(), nullptr);
        driver.runFor(2);
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, TilesOffTheMapAreMeasuredFromItsEdge) {
    const StageSize size = GameEffect::getStageMapSize(layer);
    const int last = size.width * size.height;
    struct Case {
        int defenderTile; // as sent
        int measured;
    } cases[] = {{INT_MAX, last}, {INT_MIN, 0}, {last + 1, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defenderTile);
        defender["gid"] = c.defenderTile;
        const float travel = 0.04f * std::sqrt(static_cast<float>(GameLogic::getManhattan(
                                         size.width, kAttackerTile, c.measured)));
        EXPECT_FLOAT_EQ(fight(0, 0), 0.48f + travel + 0.95f);
        runTo(ticks(0.48) + ticks(travel) + ticks(0.95));
        EXPECT_EQ(cursor(), nullptr);
        driver.runFor(2);
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, TheResolutionGlidesTheMapToTheDefender) {
    // The map where it shows the defender at the screen's centre, then put 100 units right of it.
    GameEffect::setFocus(layer, kDefenderTile, true);
    const Vec2 onTarget = map->getPosition();
    ASSERT_EQ(onTarget + centre(kDefenderTile) * map->getScale(), Vec2(400, 240));
    const Vec2 away = onTarget + Vec2(100, 0);
    map->setPosition(away);

    fight(0, 0);
    runTo(kResolve - 1);
    EXPECT_EQ(map->getPosition(), away);
    runTo(kResolve + 1);
    EXPECT_NE(map->getPosition(), away);
    EXPECT_LT(map->getPositionX(), away.x);
    // Not waited for: the glide ends long before the scene.
    runTo(kResolve + ticks(0.3));
    EXPECT_EQ(map->getPosition(), onTarget);
}

TEST_F(FightTest, AShotDrawsNoCounterBlow) {
    struct Case {
        int weapon;
        const char* picture;
        int attackerEnds;
    } cases[] = {{5, "cursor_shoot.png", 30}, {6, "cursor_shoot.png", 30},
                 {9, "cursor_shoot.png", 30}, {19, "cursor_shoot.png", 30},
                 {7, "cursor_fight.png", 24}, {0, "cursor_fight.png", 24},
                 {99, "cursor_fight.png", 24}};
    for (const Case& c : cases) {
        attacker["wp"] = c.weapon;
        attacker["hp_c"] = 24;
        fight(0, 6);
        ASSERT_NE(cursor(), nullptr);
        EXPECT_EQ(static_cast<Sprite*>(cursor())->getPictureName(), c.picture) << c.weapon;
        runTo(ticks(3));
        EXPECT_EQ(hpLabel(kAttacker)->getTag(), c.attackerEnds) << c.weapon;
        EXPECT_EQ(soundTicks(scream()).empty(), c.attackerEnds == 30) << c.weapon;
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, TheDefendersCounterFallsByTheBlow) {
    attacker["wp"] = 9; // no counter blow: every sound is the defender's
    for (long seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        // A light blow: the counter goes straight to what is left.
        defender["hp_c"] = 16;
        auto draws = drawsFor(seed, {});
        fight(4, 0);
        EXPECT_EQ(targetAround(kDefender, kResolve), std::make_pair(20, 16));
        runTo(ticks(3));
        EXPECT_EQ(soundTicks(scream()), screams(0, 1));
        EXPECT_EQ(soundTicks(GameEffect::kHitSound), hits(0.4, draws[0]));
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);

        // Heavy blows, a quarter of the HP or more: a quarter off at once, the rest after the
        // screams. One it survives screams up to three times from 0.4 s; a fatal one, whose
        // loss is all it had, up to twice from 0.6 s. Surviving is judged by the blow against
        // "hp", whatever "hp_c" says.
        struct Heavy {
            int left, damage, maxScreams;
            double from;
        } heavy[] = {{10, 10, 3, 0.4}, {15, 5, 3, 0.4}, {0, 10, 3, 0.4}, {0, 25, 2, 0.6}};
        for (const Heavy& h : heavy) {
            defender["hp_c"] = h.left;
            draws = drawsFor(seed, {h.maxScreams});
            fight(h.damage, 0);
            EXPECT_EQ(targetAround(kDefender, kResolve), std::make_pair(20, 15));
            EXPECT_EQ(targetAround(kDefender, kResolve + ticks(h.from + 0.2 * draws[1])),
                      std::make_pair(15, h.left));
            runTo(ticks(3));
            EXPECT_EQ(soundTicks(scream()), join(screams(0, 1), screams(h.from, draws[1])));
            EXPECT_TRUE(soundTicks(GameEffect::kHitSound).empty());
            EXPECT_EQ(GameEffect::getSPbyTag(layer, kDefender) == nullptr, h.left == 0);
            map->removeChildByTag(kAttacker);
            map->removeChildByTag(kDefender);
        }

        // A miss: the hits sound twice and the counter stays.
        defender["hp_c"] = 20;
        draws = drawsFor(seed, {});
        fight(0, 0);
        runTo(ticks(3));
        EXPECT_EQ(hpLabel(kDefender)->getTag(), 20);
        EXPECT_TRUE(soundTicks(scream()).empty());
        EXPECT_EQ(soundTicks(GameEffect::kHitSound), join(hits(0, draws[0]), hits(0.4, draws[0])));
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, TheAttackersCounterBlowComesAFifthOfASecondLater) {
    // The defender is missed each time: its hits sound at 0 and from 0.4 s.
    for (long seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        attacker["hp_c"] = 24;
        auto draws = drawsFor(seed, {});
        fight(0, 6);
        EXPECT_EQ(targetAround(kAttacker, kResolve + ticks(0.2)), std::make_pair(30, 24));
        runTo(ticks(3));
        EXPECT_EQ(soundTicks(scream()), screams(0.2, 1));
        EXPECT_EQ(soundTicks(GameEffect::kHitSound),
                  join(join(hits(0, draws[0]), hits(0.4, draws[0])), hits(0.6, draws[0])));
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);

        // Heavy blows, survived or fatal, scream up to twice from 0.6 s.
        for (int left : {20, 0}) {
            attacker["hp_c"] = left;
            draws = drawsFor(seed, {2});
            fight(0, 30 - left);
            EXPECT_EQ(targetAround(kAttacker, kResolve + ticks(0.2)), std::make_pair(30, 23));
            EXPECT_EQ(targetAround(kAttacker, kResolve + ticks(0.6 + 0.2 * draws[1])),
                      std::make_pair(23, left));
            runTo(ticks(3));
            EXPECT_EQ(soundTicks(scream()), join(screams(0.2, 1), screams(0.6, draws[1])));
            EXPECT_EQ(soundTicks(GameEffect::kHitSound),
                      join(hits(0, draws[0]), hits(0.4, draws[0])));
            map->removeChildByTag(kAttacker);
            map->removeChildByTag(kDefender);
        }

        // Missed too: its hits sound from 0.2 and 0.6 s.
        attacker["hp_c"] = 30;
        draws = drawsFor(seed, {});
        fight(0, 0);
        runTo(ticks(3));
        EXPECT_EQ(hpLabel(kAttacker)->getTag(), 30);
        EXPECT_EQ(soundTicks(GameEffect::kHitSound),
                  join(join(hits(0, draws[0]), hits(0.4, draws[0])),
                       join(hits(0.2, draws[0]), hits(0.6, draws[0]))));
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, ABlowBelowNothingIsAMiss) {
    for (int damage : {-1, INT_MIN}) {
        SCOPED_TRACE(damage);
        const auto draws = drawsFor(1, {});
        fight(damage, damage);
        runTo(ticks(3));
        EXPECT_EQ(hpLabel(kDefender)->getTag(), 20);
        EXPECT_EQ(hpLabel(kAttacker)->getTag(), 30);
        EXPECT_TRUE(soundTicks(scream()).empty());
        EXPECT_EQ(soundTicks(GameEffect::kHitSound),
                  join(join(hits(0, draws[0]), hits(0.4, draws[0])),
                       join(hits(0.2, draws[0]), hits(0.6, draws[0]))));
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, SuperBlowsFlashAndSound) {
    struct Case {
        bool attack, counter;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attack) + " " + std::to_string(c.counter));
        // The cache keeps an animation as first made: each case makes "flash" from its own call.
        engine::AnimationCache::getInstance()->clear();
        fight(0, 0, c.attack, c.counter);
        runTo(kResolve);
        auto flashesAt = [this](int tile) {
            std::vector<Sprite*> out;
            for (const auto& child : map->getChildren()) {
                if (child->getName() != "cursorFight" && child->getLocalZOrder() == 600 &&
                    child->getScale() == 0.25f && child->getPosition() == centre(tile)) {
                    out.push_back(dynamic_cast<Sprite*>(child.get()));
                }
            }
            return out;
        };
        EXPECT_EQ(flashesAt(kAttackerTile).size(), c.attack ? 1u : 0u);
        EXPECT_EQ(flashesAt(kDefenderTile).size(), c.counter ? 1u : 0u);
        EXPECT_EQ(soundTicks(GameEffect::kSuperBlowSound),
                  c.attack || c.counter ? std::vector<Ticks>{kResolve} : std::vector<Ticks>{});
        // Five frames of "flash", 0.12 s each, once.
        runTo(kResolve + ticks(0.6) - 1);
        for (int tile : {kAttackerTile, kDefenderTile}) {
            for (Sprite* flash : flashesAt(tile)) {
                ASSERT_NE(flash, nullptr);
                EXPECT_EQ(flash->getPictureName(), "flash5.png");
            }
        }
        EXPECT_EQ(flashesAt(kAttackerTile).size(), c.attack ? 1u : 0u);
        EXPECT_EQ(flashesAt(kDefenderTile).size(), c.counter ? 1u : 0u);
        runTo(kResolve + ticks(0.6));
        EXPECT_TRUE(flashesAt(kAttackerTile).empty());
        EXPECT_TRUE(flashesAt(kDefenderTile).empty());
        runTo(ticks(3));
        map->removeChildByTag(kAttacker);
        map->removeChildByTag(kDefender);
    }
}

TEST_F(FightTest, TheSceneOutlivesItsUnitsAndItsMap) {
    defender["hp_c"] = 10;
    fight(10, 6);
    runTo(ticks(0.3));
    map->removeChildByTag(kAttacker);
    map->removeChildByTag(kDefender);
    runTo(kResolve + ticks(0.3));
    GameEffect::removeMap(layer);
    runTo(ticks(3));
    EXPECT_FALSE(soundTicks(GameEffect::kHitSound).empty()); // the sounds play on

    // A map that is gone before the fight: no cursor to show, but the scene still takes its time.
    EXPECT_FLOAT_EQ(GameEffect::fightEnemy(layer, attacker, defender, 0, 0, true, true), 1.43f);
    driver.runFor(2);
    EXPECT_FLOAT_EQ(GameEffect::fightEnemy(nullptr, attacker, defender, 0, 0, true, true), 0);
}
