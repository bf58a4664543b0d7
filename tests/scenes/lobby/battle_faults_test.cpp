// Battles played as a player plays them where the Parts of a battle meet: each case once went
// wrong between them.
#include "whole_battle_fixture.h"

#include "engine/tile_map.h"

namespace wholebattle {
namespace {

class BattleSeams : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        load("host_opening");
        playTo("started");
    }
};

TEST_F(BattleSeams, AConfirmedMoveEndsOnItsDestination) {
    load("confirmed_move");
    playTo("previewed");
    EXPECT_EQ(unitTile(101), 125);
    playTo("moved");
    EXPECT_EQ(unitTile(101), 125);
    playTo(); // its next request leaves from there
}

TEST_F(BattleSeams, AWalkHoldsThePumpNoLongerThanAWalkOverEveryTileOfTheMap) {
    load("long_walk");
    playTo("walked");
    EXPECT_EQ(unitTile(104), 126);
    const auto& walk = player.takes().back();
    EXPECT_EQ(walk.code, "move_sprite");
    EXPECT_NEAR(engine::toSeconds(walk.released - walk.at), 2 * 720 * 0.02, 1.0 / 60);
}

class GuestSeams : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        load("guest_opening");
        playTo("started");
    }
};

TEST_F(GuestSeams, ATapBesideTheMapIsAnEmptyTileInNoRangeThatDrags) {
    load("tap_beside_map");
    playTo("tapped");
    EXPECT_EQ(unitTile(201), 17);
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    playTo("confirmed");
    engine::Node* map = GameEffect::getMap(layer());
    const engine::Vec2 before = map->getPosition();
    playTo("dragged");
    EXPECT_EQ(map->getPosition(), before + engine::Vec2(0, -100));
}

} // namespace
} // namespace wholebattle
