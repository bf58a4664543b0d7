// Battles played as a player plays them where the Parts of a battle meet: each case once went
// wrong between them.
#include "whole_battle_fixture.h"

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

} // namespace
} // namespace wholebattle
