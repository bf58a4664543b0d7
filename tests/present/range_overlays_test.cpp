// Range and flag overlays: the pools, diamond layouts, darkening, command ranges and stars.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"

#include <json/value.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

using engine::Node;
using engine::SpriteBatchNode;
using engine::Vec2;

namespace {

// Positions as whole tile steps from a centre.
using Step = std::pair<int, int>;

// Steps are whole 32-unit tiles, with y growing upward. A set drops duplicates, so two markers on
// one tile look like one here; the tests use visibleCount as well where the number matters.
std::set<Step> visibleSteps(const Node* batch, Vec2 centre) {
    std::set<Step> out;
    for (const auto& marker : batch->getChildren()) {
        if (!marker->isVisible()) continue;
        const Vec2 p = marker->getPosition();
        out.insert(
            {static_cast<int>((p.x - centre.x) / 32), static_cast<int>((p.y - centre.y) / 32)});
    }
    return out;
}

// The tiles within r steps of the centre, counted along rows and columns. That is 2r(r + 1) + 1
// tiles: 1, 5, 13 and 25 for radius 0 to 3, and 145 for 8.
std::set<Step> diamond(int r) {
    std::set<Step> out;
    for (int a = -r; a <= r; ++a) {
        for (int b = -r; b <= r; ++b) {
            if (std::abs(a) + std::abs(b) <= r) out.insert({a, b});
        }
    }
    return out;
}

// The step of one marker, which shows the order in which tags are laid out. The tag must exist in
// the batch, as the child is used without a check.
Step stepOf(const Node* batch, int tag, Vec2 centre) {
    const Vec2 p = batch->getChildByTag(tag)->getPosition();
    return {static_cast<int>((p.x - centre.x) / 32), static_cast<int>((p.y - centre.y) / 32)};
}

int visibleCount(const Node* batch) {
    int n = 0;
    for (const auto& child : batch->getChildren()) n += child->isVisible() ? 1 : 0;
    return n;
}

} // namespace

class OverlayTest : public PresentTest {
protected:
    // The base setup has to run first, because stage() needs its layer and the loaded sheets.
    void SetUp() override {
        PresentTest::SetUp();
        map = stage();
    }
    // Looks in the current map on each call, so it stays right after a test swaps the map.
    SpriteBatchNode* batch(const std::string& name) const {
        return map->getChildByName<SpriteBatchNode>(name);
    }
    engine::TileMap* map = nullptr;
    // The middle of a tile: 400 = 12 * 32 + 16 on both axes. Marker positions around it therefore
    // divide into whole steps.
    const Vec2 centre{400, 400};
};

// Five pools hold 145 markers, just enough for a diamond of radius 8. The "black" pool has one
// marker for each of the 24 * 30 = 720 tiles.
TEST_F(OverlayTest, PoolsAreMadeOnceWithHiddenMarkers) {
    const struct {
        const char* name;
        int z;
        int tag;
        std::size_t markers;
    } pools[] = {
        {"BlueFade", 15, 1, 145},    {"GreenFade", 15, 2, 145}, {"RedFade", 15, 3, 145},
        {"Green", 30, 4, 145},       {"Red", 10, 5, 145},       {"initPos", 5, -1, 24},
        {"black", 700, -1, 24 * 30},
    };
    for (const auto& p : pools) {
        SpriteBatchNode* b = batch(p.name);
        ASSERT_NE(b, nullptr) << p.name;
        EXPECT_EQ(b->getLocalZOrder(), p.z) << p.name;
        EXPECT_EQ(b->getTag(), p.tag) << p.name;
        ASSERT_EQ(b->getChildrenCount(), p.markers) << p.name;
        EXPECT_EQ(visibleCount(b), 0) << p.name;
        // Markers are tagged from 0 in the order they are added, so the last one carries the count
        // minus 1. The layout code relies on these tags to pick markers.
        EXPECT_EQ(b->getChildren().back()->getTag(), static_cast<int>(p.markers) - 1);
    }
    EXPECT_EQ(batch("Red")->getChildByTag(7)->getOpacity(), 128);
    EXPECT_EQ(batch("initPos")->getChildByTag(7)->getOpacity(), 128);
    EXPECT_EQ(batch("black")->getChildByTag(7)->getOpacity(), 95);
    // "Red" is a steady overlay: its markers keep their half opacity and run no action.
    EXPECT_EQ(batch("Red")->getChildByTag(7)->getNumberOfRunningActions(), 0u);
}

TEST_F(OverlayTest, FadingPoolsPulseForeverAtTheirOwnPace) {
    const struct {
        const char* name;
        double half;
        int top;
    } pools[] = {{"BlueFade", 0.96, 127},
                 {"GreenFade", 1.12, 127},
                 {"RedFade", 1.04, 143},
                 {"Green", 1.2, 127}};
    for (const auto& p : pools) {
        // Tag 144 is the last marker of the pool, so this also shows that the pulse reaches the
        // end of it.
        Node* marker = batch(p.name)->getChildByTag(144);
        engine::Ticks done = 0;
        // Moves to a time counted from when the map was made. Stepping by the difference of
        // rounded times keeps rounding from adding up over the three legs.
        const auto at = [&](double seconds) {
            advanceTicks(ticks(seconds) - done);
            done = ticks(seconds);
        };
        // A pulse falls to 0 in one half and rises to its top in the next. "BlueFade" is at 0
        // after 0.96 s, at 127 after 1.92 s and at 0 again after 2.88 s.
        at(p.half);
        EXPECT_EQ(marker->getOpacity(), 0) << p.name;
        at(2 * p.half);
        EXPECT_EQ(marker->getOpacity(), p.top) << p.name;
        at(3 * p.half);
        EXPECT_EQ(marker->getOpacity(), 0) << p.name;
        // A fresh map, whose pulses start now, for the next pool.
        GameEffect::removeMap(layer);
        map = stage();
    }
}

TEST_F(OverlayTest, RadiusZeroAndOneLayOutTheirMarkers) {
    SpriteBatchNode* red = batch("Red");
    GameEffect::showRange(red, {32, 32}, 0, centre.x, centre.y);
    EXPECT_EQ(visibleSteps(red, centre), diamond(0));
    EXPECT_EQ(stepOf(red, 0, centre), Step(0, 0));

    // showRange does not hide markers left from an earlier call, so the old range has to be hidden
    // first.
    GameEffect::hideRange(red);
    GameEffect::showRange(red, {32, 32}, 1, centre.x, centre.y);
    EXPECT_EQ(visibleSteps(red, centre), diamond(1));
    // Tags run through the row above the centre, then the centre row from left to right, then the
    // row below.
    const Step order[] = {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}};
    for (int tag = 0; tag < 5; ++tag) EXPECT_EQ(stepOf(red, tag, centre), order[tag]) << tag;
    EXPECT_EQ(visibleCount(red), 5);
}

TEST_F(OverlayTest, RadiusThreeThenTwoLeavesTheOuterMarkers) {
    SpriteBatchNode* red = batch("Red");
    GameEffect::showRange(red, {32, 32}, 3, centre.x, centre.y);
    EXPECT_EQ(visibleSteps(red, centre), diamond(3));
    // Upper rows widest first, the centre row, then the lower rows widest first.
    const std::pair<int, Step> rows[] = {{0, {-2, 1}},   {4, {2, 1}},    {5, {-1, 2}},
                                         {8, {0, 3}},    {9, {-3, 0}},   {15, {3, 0}},
                                         {16, {-2, -1}}, {21, {-1, -2}}, {24, {0, -3}}};
    for (const auto& [tag, step] : rows) EXPECT_EQ(stepOf(red, tag, centre), step) << tag;

    // Positions are copied before the second call, to tell markers that moved from those left
    // alone.
    std::vector<Vec2> before;
    for (int tag = 0; tag <= 24; ++tag) before.push_back(red->getChildByTag(tag)->getPosition());

    const Vec2 other{200, 200};
    // Radius 2 needs 13 markers and so moves tags 0 to 12. Tags 13 to 24 stay visible where radius
    // 3 put them, which keeps the count at 25.
    GameEffect::showRange(red, {32, 32}, 2, other.x, other.y);
    EXPECT_EQ(visibleCount(red), 25);
    for (int tag = 0; tag <= 12; ++tag) {
        const Step step = stepOf(red, tag, other);
        EXPECT_LE(std::abs(step.first) + std::abs(step.second), 2) << tag;
    }
    for (int tag = 13; tag <= 24; ++tag) {
        EXPECT_EQ(red->getChildByTag(tag)->getPosition(), before[static_cast<std::size_t>(tag)]);
    }
}

TEST_F(OverlayTest, RadiusEightFillsThePoolAndLargerRadiiShowEight) {
    SpriteBatchNode* red = batch("Red");
    GameEffect::showRange(red, {32, 32}, 8, centre.x, centre.y);
    EXPECT_EQ(visibleCount(red), 145);
    EXPECT_EQ(visibleSteps(red, centre), diamond(8));

    GameEffect::hideRange(red);
    // Radius 9 would need 181 markers. The radius is cut to 8, so the shape stays a full diamond
    // instead of breaking off in the middle of a row.
    GameEffect::showRange(red, {32, 32}, 9, centre.x, centre.y);
    EXPECT_EQ(visibleSteps(red, centre), diamond(8));
    GameEffect::hideRange(red);
    GameEffect::showRange(red, {32, 32}, 1000000, centre.x, centre.y);
    EXPECT_EQ(visibleCount(red), 145);

    GameEffect::hideRange(red);
    // A negative radius shows nothing, not even the centre that radius 0 marks.
    GameEffect::showRange(red, {32, 32}, -1, centre.x, centre.y);
    EXPECT_EQ(visibleCount(red), 0);
}

TEST_F(OverlayTest, AStartPoolOfTwentyFourShowsWhatItHolds) {
    SpriteBatchNode* start = batch("initPos");
    // Radius 4 needs 41 markers. This pool has 24, so the layout stops when they run out.
    GameEffect::showRange(start, {32, 32}, 4, centre.x, centre.y);
    EXPECT_EQ(visibleCount(start), 24);
}

TEST_F(OverlayTest, ShowRangeOnALayerUsesTheTileCentreAndTheNamedBatch) {
    // The layer form takes a tile number, so the centre is turned into one and must come back as
    // the same point for the steps to match.
    const int tile = GameEffect::convertPostionToTile(map, centre);
    GameEffect::showRange(layer, tile, 2, "GreenFade");
    EXPECT_EQ(visibleSteps(batch("GreenFade"), centre), diamond(2));
    // An unknown batch name is ignored.
    GameEffect::showRange(layer, tile, 2, "NoSuchBatch");
    GameEffect::hideRange(layer, "GreenFade");
    EXPECT_EQ(visibleCount(batch("GreenFade")), 0);
}

TEST_F(OverlayTest, HidingEveryRangeLeavesTheStartPool) {
    for (const char* name :
         {"black", "Red", "BlueFade", "GreenFade", "RedFade", "Green", "initPos"}) {
        GameEffect::showRange(batch(name), {32, 32}, 1, centre.x, centre.y);
    }
    // Without a name this hides the six range pools. "initPos" is left out, so its five markers of
    // radius 1 stay on screen.
    GameEffect::hideRange(layer);
    for (const char* name : {"black", "Red", "BlueFade", "GreenFade", "RedFade", "Green"}) {
        EXPECT_EQ(visibleCount(batch(name)), 0) << name;
    }
    EXPECT_EQ(visibleCount(batch("initPos")), 5);
}

// This range works the other way round: the markers darken the tiles that are not in the set, so
// an empty set darkens the whole map and a full set none of it.
TEST_F(OverlayTest, ReachableRangeDarkensEveryOtherTile) {
    SpriteBatchNode* black = batch("black");
    GameEffect::showReachableRange(layer, {});
    EXPECT_EQ(visibleCount(black), 24 * 30);
    // Tiles count from 1 and tags from 0, so tile 100 belongs to tag 99.
    EXPECT_EQ(black->getChildByTag(99)->getPosition(), GameEffect::convertTileToPostion(map, 100));

    std::set<int> every;
    for (int tile = 1; tile <= 24 * 30; ++tile) every.insert(tile);
    GameEffect::showReachableRange(layer, every);
    EXPECT_EQ(visibleCount(black), 0);

    // 0 and 9999 lie outside 1 to 720 and have no marker. Three tiles are cleared and 717 stay
    // dark. Starting from a full set also shows that each call darkens the map afresh.
    GameEffect::showReachableRange(layer, {1, 2, 720, 0, 9999});
    EXPECT_EQ(visibleCount(black), 24 * 30 - 3);
    EXPECT_FALSE(black->getChildByTag(719)->isVisible());
    EXPECT_TRUE(black->getChildByTag(2)->isVisible());

    // The attack range comes from the shared client state and not from an argument, so it has to
    // be set before the call.
    ClientLogic::getInstance()->attackRange = {5};
    GameEffect::showAttackRange(layer);
    EXPECT_FALSE(black->getChildByTag(4)->isVisible());
    EXPECT_EQ(visibleCount(black), 24 * 30 - 1);
}

TEST_F(OverlayTest, ACommanderShowsItsSquadAndItsCommandRange) {
    addUnit(unitRecord(0, 105, 100, 200, 20, 2));
    addUnit(unitRecord(1, 3, 101, 201, 10, 2));
    addUnit(unitRecord(1, 3, 102, 202, 10, 2));
    Json::Value commander;
    commander["rank"] = 0;
    commander["fac"] = 2;
    commander["gid"] = 200;
    commander["rng_c"] = 2;
    // The set lists the tags of the squad. 555 has no unit on the map and is passed over, while
    // 102 exists but is not listed, so its star stays hidden.
    GameEffect::showFlagAndRange(layer, commander, {100, 101, 555});

    EXPECT_TRUE(GameEffect::getSPbyTag(layer, 100)->getChildByName("star")->isVisible());
    EXPECT_TRUE(GameEffect::getSPbyTag(layer, 101)->getChildByName("star")->isVisible());
    EXPECT_FALSE(GameEffect::getSPbyTag(layer, 102)->getChildByName("star")->isVisible());
    EXPECT_EQ(visibleSteps(batch("RedFade"), GameEffect::convertTileToPostion(map, 200)),
              diamond(2));

    // A troop of another squad: the old stars and range go, the new squad is starred.
    Json::Value troop;
    // Rank 1 is a troop and shows no command range, even though its "rng_c" is 3.
    troop["rank"] = 1;
    troop["fac"] = 2;
    troop["gid"] = 202;
    troop["rng_c"] = 3;
    GameEffect::showFlagAndRange(layer, troop, {102});
    EXPECT_FALSE(GameEffect::getSPbyTag(layer, 100)->getChildByName("star")->isVisible());
    EXPECT_TRUE(GameEffect::getSPbyTag(layer, 102)->getChildByName("star")->isVisible());
    for (const char* name : {"BlueFade", "GreenFade", "RedFade", "Green"}) {
        EXPECT_EQ(visibleCount(batch(name)), 0) << name;
    }
}

TEST_F(OverlayTest, CommandRangesTakeTheFactionColourAndReadMembersSafely) {
    // The index in this list is the faction number: 0 takes "BlueFade" and 3 takes "Green".
    const char* pools[] = {"BlueFade", "GreenFade", "RedFade", "Green"};
    for (int faction = 0; faction < 4; ++faction) {
        Json::Value unit;
        unit["rank"] = 0;
        unit["fac"] = faction;
        unit["gid"] = 300;
        unit["rng_c"] = 1;
        GameEffect::showFlagAndRange(layer, unit, {});
        // Radius 1 shows five markers in the faction's own pool. The others must be at 0, which
        // also shows that the previous faction's range was hidden.
        for (int f = 0; f < 4; ++f) EXPECT_EQ(visibleCount(batch(pools[f])), f == faction ? 5 : 0);
    }
    // Another faction, a range of another type, or no object at all: no range.
    Json::Value odd;
    odd["rank"] = 0;
    odd["gid"] = 300;
    odd["rng_c"] = 1;
    // These numbers lie just below, just above and well past the four factions, and none of them
    // may pick a pool.
    for (int faction : {-1, 4, 7}) {
        odd["fac"] = faction;
        GameEffect::showFlagAndRange(layer, odd, {});
        for (const char* pool : {"BlueFade", "GreenFade", "RedFade", "Green", "Red"})
            EXPECT_EQ(visibleCount(batch(pool)), 0) << "faction " << faction << ", " << pool;
    }
    odd["fac"] = 0;
    // A member of the wrong type reads as 0, and radius 0 still marks the unit's own tile. That is
    // why one marker is expected and not the 13 of radius 2.
    odd["rng_c"] = "2";
    GameEffect::showFlagAndRange(layer, odd, {});
    EXPECT_EQ(visibleCount(batch("BlueFade")), 1); // "rng_c" reads as 0
    odd["rng_c"] = 2.0;
    GameEffect::showFlagAndRange(layer, odd, {});
    EXPECT_EQ(visibleCount(batch("BlueFade")), 1); // a real is not an integer either
    GameEffect::showFlagAndRange(layer, Json::Value("text"), {});
    EXPECT_EQ(visibleCount(batch("BlueFade")), 1); // rank 0, faction 0, tile 0, radius 0
}

TEST_F(OverlayTest, HideFlagLeavesNodesTaggedAboveTheUnitRange) {
    // 999 is the highest tag whose star is hidden; the plain node below gets 1000, the first one
    // beyond it.
    addUnit(unitRecord(1, 3, 999, 10, 10, 0));
    auto other = engine::Node::create();
    auto star = engine::Sprite::createWithSpriteFrameName("star.png");
    other->addChild(star, 0, "star");
    map->addChild(other, 0, 1000);
    // A unit's star starts hidden, so it is shown by hand to give hideFlag something to do.
    GameEffect::getSPbyTag(layer, 999)->getChildByName("star")->setVisible(true);

    GameEffect::hideFlag(map);
    EXPECT_FALSE(GameEffect::getSPbyTag(layer, 999)->getChildByName("star")->isVisible());
    EXPECT_TRUE(star->isVisible());
}

TEST_F(OverlayTest, MarkPosMarksTilesInOrderWhileMarkersLast) {
    SpriteBatchNode* start = batch("initPos");
    // The set sorts its tiles, so the order written here does not matter: marker 0 goes to tile 3,
    // marker 1 to 5 and marker 2 to 40.
    GameEffect::markPos({40, 3, 5}, start, map);
    EXPECT_EQ(visibleCount(start), 3);
    EXPECT_EQ(start->getChildByTag(0)->getPosition(), GameEffect::convertTileToPostion(map, 3));
    EXPECT_EQ(start->getChildByTag(2)->getPosition(), GameEffect::convertTileToPostion(map, 40));

    std::set<int> many;
    for (int tile = 1; tile <= 30; ++tile) many.insert(tile);
    // Thirty tiles meet 24 markers, so the six highest tiles stay unmarked.
    GameEffect::markPos(many, start, map);
    EXPECT_EQ(visibleCount(start), 24);
    // Unlike showRange, markPos clears its earlier markers itself: one tile after 24 leaves a
    // single marker.
    GameEffect::markPos({7}, start, map);
    EXPECT_EQ(visibleCount(start), 1);
}
