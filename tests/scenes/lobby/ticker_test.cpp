// The one-second tick: the turn countdown and its end, treasure rolls, and nothing outside a
// battle.
#include "lobby_fixture.h"

#include "rules/game_logic.h"
#include "rules/help.h"

using namespace lobbytest;

namespace {

class Ticker : public SceneTest {
protected:
    void SetUp() override {
        boot();
        // Ticks fall at whole seconds from the scene's start; start just after one.
        driver.runFor(0.8);
        connection = logOn(StateBattleHost);
        ClientLogic* logic = ClientLogic::getInstance();
        logic->turnTimeLimit = 30;
        logic->turnSecondsLeft = 30;
        logic->battlePhase = PhaseIdle;
        logic->turnNumber = 1;
        Help::seedRand(1);
    }

    std::string countDown() const {
        engine::Node* label = driver.find("textCountDown");
        return label ? support::labelOf(label) : std::string("(none)");
    }

    // The codes the scene sent since the last call, in order.
    std::vector<std::string> sentCodes() {
        HelloWorld::sendRequest(layer(), message("marker"));
        std::vector<std::string> codes;
        while (connection->waitForTexts(seen_ + 1, bound)) {
            Json::Value parsed;
            GameLogic::toJsonValue(connection->texts()[seen_++], parsed);
            const std::string code = parsed.get("code", "").asString();
            if (code == "marker") break;
            codes.push_back(code);
        }
        return codes;
    }

    std::size_t seen_ = 0;
    std::shared_ptr<scripted::Connection> connection;
};

TEST_F(Ticker, AnIdlePlayersTurnEndsOnTheThirtiethTick) {
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 30; ++tick) {
        driver.runFor(1.0);
        shown.push_back(countDown());
    }
    std::vector<std::string> expected;
    for (int left = 29; left >= 1; --left) expected.push_back(std::to_string(left));
    expected.push_back("(none)");
    EXPECT_EQ(shown, expected);
    ClientLogic* logic = ClientLogic::getInstance();
    EXPECT_EQ(logic->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(logic->turnSecondsLeft, 30);
    EXPECT_EQ(logic->turnNumber, 2);
    const std::vector<std::string> codes = sentCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "taking_turn"), 1);
    // In the enemy's turn the count neither runs nor shows.
    driver.runFor(3.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_EQ(logic->turnSecondsLeft, 30);
}

TEST_F(Ticker, AnAimingPlayerWaitsAtZeroUntilIdleAgain) {
    ClientLogic* logic = ClientLogic::getInstance();
    logic->turnSecondsLeft = 2;
    logic->battlePhase = PhaseMagicAim;
    driver.runFor(4.0);
    EXPECT_EQ(countDown(), "0");
    EXPECT_EQ(logic->battlePhase, PhaseMagicAim);
    logic->battlePhase = PhaseIdle;
    driver.runFor(1.0);
    EXPECT_EQ(logic->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(countDown(), "(none)");
}

TEST_F(Ticker, OutsideABattleNothingIsSentOrShown) {
    client().clientState = StateLobby;
    driver.runFor(40.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_TRUE(sentCodes().empty());
}

TEST_F(Ticker, AboutOneTickInFiveAsksForTreasure) {
    ClientLogic::getInstance()->battlePhase = PhaseEnemyTurn;
    Help::seedRand(12345);
    driver.runFor(500.0);
    const std::vector<std::string> codes = sentCodes();
    const auto asked = std::count(codes.begin(), codes.end(), "get_treasure");
    EXPECT_GT(asked, 70);
    EXPECT_LT(asked, 130);
}

} // namespace
