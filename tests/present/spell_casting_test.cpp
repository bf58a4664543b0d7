// The cast, teleport and dive scenes, the spells' timing, their results on the unit sprites
// and the terrain markers.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/battle_phase.h"
#include "client/client_logic.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "support/json_text.h"
#include "support/spell_waits.h"

#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::Node;
using engine::Sprite;
using engine::Ticks;
using engine::TileMap;
using engine::Vec2;

namespace {

// Five tiles apart in a row of the 24-wide map: the cursor travels 0.2 s.
constexpr int kCaster = 100;
constexpr int kTarget = 105;

using support::json;

UnitProps result(int tag, int hp) {
    return {{"tag", tag}, {"hp_c", hp}};
}

} // namespace

class SpellCastingTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        map = stage();
        client = ClientLogic::getInstance();
        ClientLogic::holdPump();
        client->battlePhase = PhaseAwaitCast;
    }

    void cast(int spell, std::vector<UnitProps> results = {}, Json::Value hollows = {},
              bool died = false, std::set<int> targets = {}) {
        GameEffect::castMagic(layer, spell, kCaster, kTarget, targets, results, hollows, died);
    }

    // Runs each check at its time after the test's start, earliest first: where a time
    // depends on a scroll, so does the order.
    void checkInTimeOrder(std::vector<std::pair<double, std::function<void()>>> checks) {
        std::stable_sort(checks.begin(), checks.end(),
                         [](const auto& l, const auto& r) { return l.first < r.first; });
        for (const auto& [at, check] : checks) {
            SCOPED_TRACE(at);
            runTo(ticks(at));
            check();
        }
    }

    // Puts the caster far from the view and answers the scroll time the scene will wait for.
    float farCaster(int tag, int tile) {
        addUnit(unitRecord(0, 105, tag, tile, 20, 0));
        const Vec2 rest = map->getPosition();
        const float x = GameEffect::setFocus(layer, tile, true);
        map->stopAllActions();
        map->setPosition(rest);
        return x;
    }

    Vec2 centre(int tile) const { return GameEffect::convertTileToPostion(map, tile); }

    // Where the one-shot effect sprites stand that are shown now.
    std::set<std::pair<float, float>> shownEffects() const {
        std::set<std::pair<float, float>> shown;
        for (const auto& child : map->getChildren()) {
            if (child->getTag() > GameEffect::kTopTag - 10 && child->isVisible())
                shown.insert({child->getPosition().x, child->getPosition().y});
        }
        return shown;
    }
    std::set<std::pair<float, float>> places(std::initializer_list<int> tiles) const {
        std::set<std::pair<float, float>> out;
        for (int tile : tiles) out.insert({centre(tile).x, centre(tile).y});
        return out;
    }

    TileMap* map = nullptr;
    ClientLogic* client = nullptr;
};

TEST_F(SpellCastingTest, EachSpellHasItsTwoWaits) {
    for (int spell = -2; spell <= 40; ++spell)
        EXPECT_EQ(GameEffect::getMagicDelay(spell), support::spellWaits(spell)) << spell;
}

TEST_F(SpellCastingTest, TheCastCursorTravelsAndTheLastStepReleasesThePump) {
    // Spell 3 has no show and no waits of its own: 0.48 + 0.2 + 0 + 0.45 + 0.16.
    cast(3);
    auto* cursor = map->getChildByName<Sprite>("cursorCast");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getPictureName(), "cursor_cast.png");
    EXPECT_EQ(cursor->getLocalZOrder(), 600);
    EXPECT_FLOAT_EQ(cursor->getScale(), 0.8f);
    EXPECT_EQ(cursor->getPosition(), centre(kCaster));

    runTo(ticks(0.48));
    EXPECT_EQ(cursor->getPosition(), centre(kCaster));
    runTo(ticks(0.58));
    EXPECT_EQ(cursor->getPosition(), (centre(kCaster) + centre(kTarget)) * 0.5f);
    runTo(ticks(0.68));
    EXPECT_EQ(cursor->getPosition(), centre(kTarget));
    // The focus moves the map's own cursor to the target.
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(), centre(kTarget));

    advanceTicks(ticks(0.45 + 0.16) - 1);
    EXPECT_TRUE(client->messageBusy);
    EXPECT_EQ(client->battlePhase, PhaseAwaitCast);
    EXPECT_NE(map->getChildByName("cursorCast"), nullptr);
    advanceTicks(1);
    EXPECT_FALSE(client->messageBusy);
    EXPECT_EQ(client->battlePhase, PhaseIdle);
    EXPECT_EQ(map->getChildByName("cursorCast"), nullptr);
    EXPECT_TRUE(driver.playedEffects().empty());
}

TEST_F(SpellCastingTest, AShakeDuringTheFocusGlideLeavesTheMapOnItsScrollTarget) {
    // With the caster in view the focus on the target glides, and ends while one of the spell's
    // shakes is under way: spell 22 shakes from 0.05 to 0.13 s, the glide to tile 102 takes
    // 60 / 182.9 x 0.3 = 0.098 s; spell 30 shakes from 0.17 to 0.21 s among others, the glide
    // to tile 104 takes 124 / 182.9 x 0.3 = 0.203 s. The scroll targets in map units: x = 200
    // minus the tile centre's x (24 for 102, -40 for 104), y = 120 - 816; times the scale of 2.
    struct Case {
        int spell, target;
        float x;
    } cases[] = {{22, 102, 48}, {30, 104, -80}};
    for (const Case& c : cases) {
        GameEffect::setFocus(layer, kCaster, true);
        driver.runFor(1.0);
        ClientLogic::holdPump();
        std::set<int> targets{c.target};
        std::vector<UnitProps> none;
        Json::Value hollows;
        GameEffect::castMagic(layer, c.spell, kCaster, c.target, targets, none, hollows, false);
        driver.runFor(8.0);
        ASSERT_FALSE(client->messageBusy);
        EXPECT_NEAR(map->getPositionX(), c.x, 0.01) << c.spell;
        EXPECT_NEAR(map->getPositionY(), -1392, 0.01) << c.spell;
    }
}

TEST_F(SpellCastingTest, TilesOffTheMapAreMeasuredFromItsEdge) {
    const StageSize size = GameEffect::getStageMapSize(layer);
    const int last = size.width * size.height;
    struct Case {
        int caster, target; // as sent
        int measuredCaster, measuredTarget;
    };
    const Case cases[] = {
        {INT_MIN, INT_MAX, 0, last},
        {-7, 100, 0, 100},
        {1, last, 1, last},
        {0, last + 1, 0, last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.caster) + " to " + std::to_string(c.target));
        ClientLogic::holdPump();
        std::set<int> none;
        std::vector<UnitProps> results;
        Json::Value hollows;
        GameEffect::castMagic(layer, 3, c.caster, c.target, none, results, hollows, false);
        const float travel = 0.04f * std::sqrt(static_cast<float>(GameLogic::getManhattan(
                                         size.width, c.measuredCaster, c.measuredTarget)));
        const Ticks end = ticks(0.48) + ticks(travel) + ticks(0.45) + ticks(0.16);
        advanceTicks(end - 1);
        EXPECT_TRUE(client->messageBusy);
        advanceTicks(1);
        EXPECT_FALSE(client->messageBusy);
    }
}

TEST_F(SpellCastingTest, ADeathWaitsLongerAndOtherPhasesAreLeftAlone) {
    for (int phase : {PhaseIdle, PhaseEnemyTurn}) {
        ClientLogic::holdPump();
        client->battlePhase = phase;
        cast(17, {}, {}, true);
        // 0.48 + 0.2 + 0.48 + 1.5 + 1.12
        advanceTicks(ticks(3.78) - 1);
        EXPECT_TRUE(client->messageBusy);
        advanceTicks(1);
        EXPECT_FALSE(client->messageBusy);
        EXPECT_EQ(client->battlePhase, phase);
    }

    // Without a map the scene still ends; with no layer nothing starts.
    GameEffect::removeMap(layer);
    ClientLogic::holdPump();
    cast(3);
    driver.runFor(0.48 + 0.45 + 0.16);
    EXPECT_FALSE(client->messageBusy);
    ClientLogic::holdPump();
    std::set<int> none;
    std::vector<UnitProps> results;
    Json::Value hollows;
    GameEffect::castMagic(nullptr, 3, kCaster, kTarget, none, results, hollows, false);
    GameEffect::castTel(nullptr, json(R"({"data": []})"));
    GameEffect::castDive(nullptr, Json::Value());
    driver.runFor(3);
    EXPECT_TRUE(client->messageBusy);
}

TEST_F(SpellCastingTest, TheShowStartsWhenTheCursorArrives) {
    cast(1, {}, {}, false, {61});
    runTo(ticks(0.68));
    EXPECT_EQ(effectTicks(GameEffect::getSound(47)), std::vector<Ticks>{ticks(0.68)});
    int shown = 0;
    for (const auto& child : map->getChildren()) {
        shown += child->getTag() > GameEffect::kTopTag - 10 ? 1 : 0;
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(SpellCastingTest, DamageScreamsOncePerKindAndEachCounterWaitsItsOwnTime) {
    struct Hit {
        int tag, hp, num, rank;
    };
    // Two troops of one kind, a commander, a troop and a commander of one "num", and a troop
    // of the first "num" in another "rank"; tag 555 has no sprite.
    const std::vector<Hit> hits = {{100, 9, 16, 1},   {555, 0, 16, 1}, {101, 0, 16, 1},
                                   {102, 12, 102, 0}, {103, 7, 0, 1},  {104, 5, 0, 0},
                                   {105, 3, 16, 2}};
    std::vector<UnitProps> results;
    for (const Hit& h : hits) {
        if (h.tag != 555) addUnit(unitRecord(h.rank, h.num, h.tag, 30 + h.tag % 100, 18, 1));
        UnitProps r = result(h.tag, h.hp);
        r["num"] = h.num;
        r["rank"] = h.rank;
        results.push_back(r);
    }
    std::set<std::string> screams;
    for (const Hit& h : hits)
        screams.insert(GameEffect::getSound(GameEffect::getScream(h.num, h.rank)));
    ASSERT_EQ(screams.size(), 4u);

    // The waits the cast will draw, one per result whose unit is on the map, and the times
    // at which each kind's first unit on the map screams and each counter gets its target.
    Help::seedRand(5);
    const double effect = 0.48 + 0.2 + 0.48;
    std::map<std::string, std::vector<Ticks>> wantScreams;
    std::vector<std::pair<Ticks, const Hit*>> counters;
    std::set<std::pair<int, int>> kinds;
    for (const Hit& h : hits) {
        if (h.tag == 555) continue;
        const Ticks at = ticks(effect + Help::getRand(0, 5) * 0.048);
        counters.emplace_back(at, &h);
        if (kinds.insert({h.num, h.rank}).second) {
            wantScreams[GameEffect::getSound(GameEffect::getScream(h.num, h.rank))].push_back(at);
        }
    }
    std::stable_sort(counters.begin(), counters.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (auto& [scream, at] : wantScreams) std::sort(at.begin(), at.end());
    Help::seedRand(5);
    cast(17, results);

    // Each counter changes at its own tick, not a tick earlier.
    for (auto group = counters.begin(); group != counters.end();) {
        const Ticks at = group->first;
        const auto next =
            std::find_if(group, counters.end(), [at](const auto& c) { return c.first != at; });
        runTo(at - 1);
        for (auto c = group; c != next; ++c)
            EXPECT_NE(hpLabel(c->second->tag)->getTag(), c->second->hp);
        runTo(at);
        for (auto c = group; c != next; ++c)
            EXPECT_EQ(hpLabel(c->second->tag)->getTag(), c->second->hp);
        group = next;
    }
    for (const std::string& scream : screams) {
        SCOPED_TRACE(scream);
        EXPECT_EQ(effectTicks(scream), wantScreams[scream]);
    }

    // A result without "hp_c" screams but leaves the counter.
    const std::string troopScream = GameEffect::getSound(GameEffect::getScream(16, 1));
    GameEffect::setMagicEffect(layer, 17, {{{"tag", 101}, {"num", 16}, {"rank", 1}}});
    driver.runFor(0.3);
    EXPECT_EQ(hpLabel(101)->getTag(), 0);
    EXPECT_EQ(effectTicks(troopScream).size(), 3u);
}

TEST_F(SpellCastingTest, HealingSetsCountersAtOnceAndStatusSpellsRedrawBadges) {
    addUnit(unitRecord(1, 3, 100, 30, 5, 0));
    addUnit(unitRecord(1, 3, 101, 31, 5, 0));
    GameEffect::setMagicEffect(layer, 1, {result(100, 18), {{"tag", 101}}, result(777, 3)});
    EXPECT_EQ(hpLabel(100)->getTag(), 18);
    EXPECT_EQ(hpLabel(101)->getTag(), 5);

    UnitProps asleep = result(101, 5);
    asleep["Sleep"] = 2;
    asleep["fac"] = 0;
    GameEffect::setMagicEffect(layer, 12, {asleep});
    Node* sprite = GameEffect::getSPbyTag(layer, 101);
    EXPECT_NE(sprite->getChildByName("Sleep"), nullptr);
    EXPECT_EQ(hpLabel(101)->getTag(), 5);
    // Without counters the badges go.
    GameEffect::setMagicEffect(layer, 12, {result(101, 5)});
    EXPECT_EQ(sprite->getChildByName("Sleep"), nullptr);

    // Spells 3, 9 and 32 to 36 change nothing.
    for (int spell : {3, 9, 32, 33, 34, 36}) {
        GameEffect::setMagicEffect(layer, spell, {result(100, 1)});
    }
    driver.runFor(0.5);
    EXPECT_EQ(hpLabel(100)->getTag(), 18);
    EXPECT_TRUE(driver.playedEffects().empty());
}

TEST_F(SpellCastingTest, EachSpellChangesOnlyWhatItsClassChanges) {
    // h heal, s status, d damage, D damage that marks terrain, - nothing; by spell id.
    const std::string classes =
        std::string("hhh-") + "sssss-sssssss" + "ddddddddddd" + "DDdd" + "---" + "D" + "-";
    ASSERT_EQ(classes.size(), 37u);
    Node* sprite = addUnit(unitRecord(1, 16, 100, 30, 10, 0));
    const std::string scream = GameEffect::getSound(GameEffect::getScream(16, 1));
    const Json::Value hollows = json(R"([{"gid": 12, "terr": 10}])");
    UnitProps hit = result(100, 4);
    hit["num"] = 16;
    hit["rank"] = 1;
    hit["fac"] = 0;
    hit["Mute"] = 1;
    for (int spell = 0; spell < 37; ++spell) {
        SCOPED_TRACE(spell);
        // Asleep with 10 HP on an unmarked map.
        GameEffect::updateFacade(layer, {{"tag", 100}, {"Sleep", 2}});
        hpLabel(100)->setTag(10);
        map->removeChildByName("hollow12");
        const std::size_t screamed = effectTicks(scream).size();
        ClientLogic::holdPump();
        cast(spell, {hit}, hollows);
        // The longest scene, spell 24's, ends at 5.7 s.
        for (int k = 0; k < 12; ++k) advanceTicks(ticks(0.5));
        ASSERT_FALSE(client->messageBusy);

        const char kind = classes[static_cast<std::size_t>(spell)];
        const bool damage = kind == 'd' || kind == 'D', status = kind == 's';
        EXPECT_EQ(hpLabel(100)->getTag(), damage || kind == 'h' ? 4 : 10);
        EXPECT_EQ(sprite->getChildByName("Sleep") == nullptr, status);
        EXPECT_EQ(sprite->getChildByName("Mute") != nullptr, status);
        EXPECT_EQ(effectTicks(scream).size() - screamed, damage ? 1u : 0u);
        EXPECT_EQ(map->getChildByName("hollow12") != nullptr, kind == 'D');
    }
}

TEST_F(SpellCastingTest, TerrainMarkersReplaceEachOther) {
    const std::map<int, std::string> pictures = {
        {1, "hollow6.png"},  {11, "hollow6.png"}, {2, "hollow4.png"},  {3, "hollow4.png"},
        {12, "hollow4.png"}, {15, "hollow4.png"}, {7, "hollow3.png"},  {17, "hollow3.png"},
        {18, "hollow3.png"}, {22, "hollow3.png"}, {23, "hollow3.png"}, {10, "hollow.png"},
        {14, "hollow7.png"}, {16, "hollow2.png"}, {20, "hollow5.png"}, {26, "T1.png"},
    };
    for (const auto& [terrain, picture] : pictures) {
        GameEffect::markHollow(layer, 57, terrain);
        auto* marker = map->getChildByName<Sprite>("hollow57");
        ASSERT_NE(marker, nullptr) << terrain;
        EXPECT_EQ(marker->getPictureName(), picture);
        EXPECT_EQ(marker->getLocalZOrder(), 1);
        EXPECT_EQ(marker->getPosition(), centre(57));
    }
    const std::size_t children = map->getChildrenCount();
    // Terrain 19 keeps the marker; a terrain without a picture removes it.
    GameEffect::markHollow(layer, 57, 19);
    EXPECT_EQ(map->getChildByName<Sprite>("hollow57")->getPictureName(), "T1.png");
    GameEffect::markHollow(layer, 57, 5);
    EXPECT_EQ(map->getChildByName("hollow57"), nullptr);
    EXPECT_EQ(map->getChildrenCount(), children - 1);
    GameEffect::markHollow(nullptr, 57, 10);
}

TEST_F(SpellCastingTest, OnlyTerrainSpellsMarkTheirHollows) {
    GameEffect::markHollow(layer, 13, 16);
    const Json::Value hollows = json(R"([{"gid": 12, "terr": 10}, {"gid": 13, "terr": 19}])");
    cast(20, {}, hollows);
    driver.runFor(5);
    EXPECT_EQ(map->getChildByName("hollow12"), nullptr);

    cast(28, {}, hollows);
    // The effect step: 0.48 + 0.2 + 1.68.
    driver.runFor(2.36 - 0.01);
    EXPECT_EQ(map->getChildByName("hollow12"), nullptr);
    driver.runFor(0.01);
    auto* marked = map->getChildByName<Sprite>("hollow12");
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->getPictureName(), "hollow.png");
    EXPECT_EQ(map->getChildByName<Sprite>("hollow13")->getPictureName(), "hollow2.png");

    // Null or malformed hollows mark nothing.
    for (const char* text : {"null", R"({"gid": 14, "terr": 10})", R"([7, {"gid": "15"}])"}) {
        cast(35, {}, json(text));
        driver.runFor(5);
    }
    EXPECT_EQ(map->getChildByName("hollow14"), nullptr);
    EXPECT_EQ(map->getChildByName("hollow0"), nullptr);
}

TEST_F(SpellCastingTest, TeleportFadesTroopsAtOnceAndTheCasterAfterItsScroll) {
    // The caster stands far from the view, so the map glides to it.
    addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    addUnit(unitRecord(1, 3, 101, 31, 10, 0));
    addUnit(unitRecord(1, 3, 103, 32, 10, 0));
    const float x = farCaster(102, 700);
    ASSERT_GT(x, 0.05f);

    GameEffect::castTel(layer, json(R"({"data": [
        {"tag": 100, "move_to": 40, "rank": 1}, {"tag": 101, "move_to": 41, "rank": 2},
        {"tag": 999, "move_to": 42, "rank": 1}, {"tag": 102, "move_to": 50, "rank": 0},
        {"tag": 103, "move_to": 43, "rank": 1}]})"));
    Node* troop = GameEffect::getSPbyTag(layer, 100);
    Node* caster = GameEffect::getSPbyTag(layer, 102);
    Node* later = GameEffect::getSPbyTag(layer, 103);

    // x is at most 0.3 s, so some orders depend on it.
    checkInTimeOrder({
        {0.24, [&] { EXPECT_EQ(troop->getOpacity(), 255); }},
        {0.36, [&] { EXPECT_LT(troop->getOpacity(), 255); }},
        {0.48, [&] { EXPECT_EQ(troop->getOpacity(), 0); }},
        // The caster and the troop listed after it wait for the scroll.
        {x + 0.24,
         [&] {
             EXPECT_EQ(caster->getOpacity(), 255);
             EXPECT_EQ(later->getOpacity(), 255);
         }},
        {x + 0.36,
         [&] {
             EXPECT_LT(caster->getOpacity(), 255);
             EXPECT_LT(later->getOpacity(), 255);
         }},
        // The show: the animations on the caster's and the troops' old tiles.
        {x + 0.1,
         [&] {
             EXPECT_EQ(shownEffects(), places({700, 30, 31, 32}));
         }},
        {0.96,
         [&] {
             EXPECT_EQ(troop->getPosition(), centre(40));
             EXPECT_EQ(GameEffect::getSPbyTag(layer, 101)->getPosition(), centre(41));
         }},
        {x + 0.96, [&] { EXPECT_EQ(later->getPosition(), centre(43)); }},
    });
    EXPECT_EQ(effectTicks(GameEffect::getSound(33)), std::vector<Ticks>{ticks(x)});

    runTo(ticks(x + 0.96));
    EXPECT_EQ(effectTicks(GameEffect::getSound(GameEffect::kTeleportArrivalSound)),
              std::vector<Ticks>{ticks(x + 0.72)});
    EXPECT_FALSE(client->messageBusy);
    EXPECT_EQ(client->battlePhase, PhaseIdle);
    EXPECT_EQ(caster->getPosition(), centre(50));
    EXPECT_LT(caster->getOpacity(), 255);
    runTo(ticks(x + 1.44));
    // The middle step scrolled on to the destination.
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(), centre(50));
    EXPECT_EQ(caster->getOpacity(), 255);
    EXPECT_EQ(troop->getOpacity(), 255);
    EXPECT_EQ(later->getOpacity(), 255);
}

TEST_F(SpellCastingTest, ATeleportOfTroopsAloneShowsNothingWhereNoCasterStood) {
    addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    addUnit(unitRecord(1, 3, 101, 31, 10, 0));
    GameEffect::castTel(layer, json(R"({"data": [{"tag": 100, "move_to": 40, "rank": 1},
        {"tag": 101, "move_to": 41, "rank": 1}]})"));
    runTo(ticks(0.1));
    EXPECT_EQ(shownEffects(), places({30, 31}));
    EXPECT_EQ(effectTicks(GameEffect::getSound(33)), std::vector<Ticks>{0});
    runTo(ticks(0.96));
    EXPECT_EQ(effectTicks(GameEffect::getSound(GameEffect::kTeleportArrivalSound)),
              std::vector<Ticks>{ticks(0.72)});
    EXPECT_FALSE(client->messageBusy);
    EXPECT_EQ(client->battlePhase, PhaseIdle);
}

TEST_F(SpellCastingTest, DiveSoundsTwiceAndNeedsNoUnits) {
    GameEffect::castDive(layer, json(R"({"data": []})"));
    runTo(ticks(0.72));
    EXPECT_EQ(effectTicks(GameEffect::getSound(GameEffect::kDiveSound)),
              (std::vector<Ticks>{0, ticks(0.48)}));
    EXPECT_FALSE(client->messageBusy);
    EXPECT_EQ(client->battlePhase, PhaseIdle);

    // No list at all, or a "data" of another type: only the last step, at once.
    ClientLogic::holdPump();
    for (const char* text : {R"({"data": null})", "{}", "[]", R"({"data": 5})", R"({"data": "x"})",
                             R"({"data": {}})"}) {
        ClientLogic::holdPump();
        GameEffect::castDive(layer, json(text));
        advanceTicks(0);
        EXPECT_FALSE(client->messageBusy) << text;
    }
    EXPECT_EQ(effectTicks(GameEffect::getSound(GameEffect::kDiveSound)).size(), 2u);
}

TEST_F(SpellCastingTest, DivingUnitsFadeWithoutAPause) {
    addUnit(unitRecord(1, 3, 100, 30, 10, 0));
    addUnit(unitRecord(1, 3, 101, 32, 10, 0));
    const float x = farCaster(102, 700);
    ASSERT_GT(x, 0.05f);
    GameEffect::castDive(layer, json(R"({"data": [{"tag": 100, "move_to": 34, "rank": 1},
        {"tag": 102, "move_to": 33, "rank": 0}, {"tag": 101, "move_to": 35, "rank": 1}]})"));
    Node* before = GameEffect::getSPbyTag(layer, 100);
    Node* caster = GameEffect::getSPbyTag(layer, 102);
    Node* after = GameEffect::getSPbyTag(layer, 101);
    Node* cursor = map->getChildByName("cursor");

    checkInTimeOrder({
        {0.12, [&] { EXPECT_LT(before->getOpacity(), 255); }},
        {x,
         [&] {
             EXPECT_EQ(caster->getOpacity(), 255);
             EXPECT_EQ(after->getOpacity(), 255);
         }},
        {x + 0.12,
         [&] {
             EXPECT_LT(caster->getOpacity(), 255);
             EXPECT_LT(after->getOpacity(), 255);
         }},
        {0.72, [&] { EXPECT_EQ(before->getPosition(), centre(34)); }},
        {x + 0.71, [&] { EXPECT_TRUE(client->messageBusy); }},
        {x + 0.72,
         [&] {
             EXPECT_FALSE(client->messageBusy);
             EXPECT_EQ(after->getPosition(), centre(35));
         }},
        // The caster's middle step moves the focus on to where it landed.
        {x + 0.95, [&] { EXPECT_EQ(cursor->getPosition(), centre(700)); }},
        {x + 0.96, [&] { EXPECT_EQ(cursor->getPosition(), centre(33)); }},
        {x + 1.2,
         [&] {
             EXPECT_EQ(caster->getOpacity(), 255);
             EXPECT_EQ(after->getOpacity(), 255);
             EXPECT_EQ(caster->getPosition(), centre(33));
         }},
    });
    EXPECT_EQ(effectTicks(GameEffect::getSound(GameEffect::kDiveSound)),
              (std::vector<Ticks>{ticks(x), ticks(x + 0.48)}));
}
