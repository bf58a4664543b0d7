// The gold kept as shifted text, and item prices kept with the hidden offset.
#include "army_fixture.h"

#include "rules/offset_shift.h"
#include "varnhold/hidden_offset.h"

#include <climits>

namespace {

// Checks two stored forms of a number against the plain number. Gold goes in through set_G and
// comes back through get_G, while the tests look at the fixture client's goldText in between.
// Prices come back through getCost, and storedCost gives the raw table text, which must equal the
// plain price plus the value from buildOffset. The gold values take in zero, a sign and both ends
// of int.
const int kGoldValues[] = {0, 1, -150, 20000, INT_MAX, INT_MIN};

int buildOffset() {
    return offset_shift::readScrambled(varnhold_build::kScrambledOffset,
                                       varnhold_build::kScrambledOffsetKey);
}

} // namespace

using Gold = ArmyTest;

TEST_F(Gold, EmptyGoldTextReadsAsZero) {
    EXPECT_EQ(ClientLogic::get_G(), 0);
}

TEST_F(Gold, RoundTripsUnderTheBuildOffset) {
    for (int gold : kGoldValues) {
        ClientLogic::set_G(gold);
        EXPECT_EQ(ClientLogic::get_G(), gold);
        const std::string plain = std::to_string(gold);
        // One character is stored for each plain one, the minus included: -150 takes four.
        EXPECT_EQ(client.goldText.size(), plain.size());
        EXPECT_NE(client.goldText, plain);
        EXPECT_EQ(client.goldText.find('\0'), std::string::npos) << gold;
    }
}

TEST_F(Gold, ShiftRoundTripsUnderSeveralOffsets) {
    // 255 and 257 lie on either side of 256, the number of values a byte can take.
    for (int offset : {1, 17, 49, 128, 255, 257, 4657, 9999}) {
        for (int gold : kGoldValues) {
            const std::string shifted = offset_shift::shiftUp(gold, offset);
            EXPECT_EQ(offset_shift::shiftDown(shifted, offset), gold) << offset << " " << gold;
            EXPECT_EQ(shifted.find('\0'), std::string::npos) << offset << " " << gold;
        }
    }
}

namespace {

struct Price {
    int kind;
    int id;
    int price;
};

// The shop's plain prices; the tables hold each plus the hidden offset.
const Price kPrices[] = {
    {0, 8, 12000},  {0, 9, 3600},  {0, 10, 5400}, {0, 11, 6800}, {0, 12, 5600},  {0, 13, 7000},
    {0, 14, 9200},  {0, 15, 6400}, {0, 16, 1800}, {0, 17, 8800}, {0, 18, 11000}, {0, 19, 1500},
    {0, 20, 14500}, {0, 21, 1600}, {0, 22, 900},  {0, 23, 1700}, {0, 24, 6200},  {1, 0, 1200},
    {1, 1, 10500},  {1, 2, 12800}, {1, 3, 2600},  {1, 4, 7400},  {1, 5, 1100},   {2, 0, 13500},
    {2, 1, 12500},  {2, 2, 9600},  {2, 3, 4800},  {2, 4, 11500}, {2, 5, 12000},  {2, 6, 5200},
    {2, 7, 4400},   {2, 8, 13000}, {2, 9, 1400},  {2, 10, 6600}, {2, 11, 15000}, {2, 12, 5800},
    {2, 13, 8200},  {2, 14, 700},  {2, 15, 10800}};

// A kind other than 0 or 1 reads the ornaments, so kPrices may hold only kinds 0 to 2; dear is
// indexed by kind as well.
std::string storedCost(int kind, int id) {
    if (kind == 0) return ClientLogic::getWeapon(id, "cost");
    if (kind == 1) return ClientLogic::getArmor(id, "cost");
    return ClientLogic::getOrnament(id, "cost");
}

} // namespace

TEST(Prices, EveryItemCostsItsPlainPrice) {
    // Weapons 8 to 24, armors 0 to 5 and ornaments 0 to 15; a row dropped from the list fails
    // here.
    EXPECT_EQ(std::size(kPrices), 17u + 6u + 16u);
    bool dear[3] = {};
    for (const Price& p : kPrices) {
        EXPECT_EQ(ClientLogic::getCost(p.kind, p.id), p.price) << p.kind << " " << p.id;
        // With an offset of 100, a price of 900 would be stored as "1000".
        EXPECT_EQ(storedCost(p.kind, p.id), std::to_string(p.price + buildOffset()));
        EXPECT_GT(p.price, 0);
        dear[p.kind] = dear[p.kind] || p.price > 10000;
    }
    EXPECT_TRUE(dear[0] && dear[1] && dear[2]);
}

// The ids lie just outside the rows, and kinds 3 and -1 have no table. A miss must give 0, not 0
// less the offset.
TEST(Prices, ItemsWithoutARowCostNothing) {
    EXPECT_EQ(ClientLogic::getCost(0, 3), 0);
    EXPECT_EQ(ClientLogic::getCost(0, 7), 0);
    EXPECT_EQ(ClientLogic::getCost(0, 25), 0);
    EXPECT_EQ(ClientLogic::getCost(1, 6), 0);
    EXPECT_EQ(ClientLogic::getCost(2, 16), 0);
    EXPECT_EQ(ClientLogic::getCost(3, 0), 0);
    EXPECT_EQ(ClientLogic::getCost(-1, 8), 0);
}
