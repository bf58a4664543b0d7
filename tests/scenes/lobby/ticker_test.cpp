// The one-second tick: the turn countdown and its end, treasure rolls, and nothing outside a
// battle.
#include "lobby_fixture.h"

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

    // The texts the scene sent since the last call, in order.
    std::vector<std::string> sentTexts() {
        HelloWorld::sendRequest(layer(), message("marker"));
        std::vector<std::string> texts;
        while (connection->waitForTexts(seen_ + 1, bound)) {
            const std::string text = connection->texts()[seen_++];
            if (text == "{\"code\":\"marker\"}\n") break;
            texts.push_back(text);
        }
        return texts;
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
    const std::vector<std::string> texts = sentTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "{\"code\":\"taking_turn\"}\n"), 1);
    // Nothing else but treasure requests.
    for (const std::string& text : texts) {
        if (text != "{\"code\":\"taking_turn\"}\n") {
            EXPECT_EQ(text, "{\"code\":\"get_treasure\"}\n");
        }
    }
    // In the enemy's turn the count neither runs nor shows.
    driver.runFor(3.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_EQ(logic->turnSecondsLeft, 30);
}

// Each tick draws one roll of 0 to 99 and asks for treasure below 20: replayed from the seed,
// the rolls include exactly 19 and exactly 20, and the asks match the rolls below 20 one for one.
TEST_F(Ticker, ATreasureRollAsksBelowTwentyExactly) {
    ClientLogic::getInstance()->battlePhase = PhaseEnemyTurn;
    constexpr int kTicks = 200;
    Help::seedRand(2024);
    int below = 0;
    bool saw19 = false, saw20 = false;
    for (int tick = 0; tick < kTicks; ++tick) {
        const int roll = Help::getRand100();
        below += roll < 20 ? 1 : 0;
        saw19 = saw19 || roll == 19;
        saw20 = saw20 || roll == 20;
    }
    ASSERT_TRUE(saw19 && saw20) << "the seed rolls no 19 or no 20";
    Help::seedRand(2024);
    driver.runFor(kTicks);
    const std::vector<std::string> texts = sentTexts();
    EXPECT_EQ(texts, std::vector<std::string>(below, "{\"code\":\"get_treasure\"}\n"));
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

TEST_F(Ticker, ACountBelowZeroIsNotLoweredFurther) {
    ClientLogic* logic = ClientLogic::getInstance();
    logic->turnSecondsLeft = -5;
    driver.runFor(3.0);
    EXPECT_EQ(logic->turnSecondsLeft, -5);
    EXPECT_EQ(countDown(), "-5");
}

TEST_F(Ticker, OutsideABattleNothingIsSentOrShown) {
    client().clientState = StateLobby;
    driver.runFor(40.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_TRUE(sentTexts().empty());
}

TEST_F(Ticker, ALayerWithoutAClientOnlyClearsTheCountDown) {
    driver.runFor(1.0);
    ASSERT_EQ(countDown(), "29");
    chat_client* held = layer()->client();
    layer()->setUserData(nullptr);
    held->ownerLayer = nullptr;
    delete held;
    driver.runFor(3.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_EQ(ClientLogic::getInstance()->turnSecondsLeft, 29);
}

TEST_F(Ticker, AboutOneTickInFiveAsksForTreasure) {
    ClientLogic::getInstance()->battlePhase = PhaseEnemyTurn;
    Help::seedRand(12345);
    driver.runFor(500.0);
    const std::vector<std::string> texts = sentTexts();
    const auto asked = std::count(texts.begin(), texts.end(), "{\"code\":\"get_treasure\"}\n");
    EXPECT_EQ(static_cast<std::size_t>(asked), texts.size()) << "only treasure requests";
    EXPECT_GT(asked, 70);
    EXPECT_LT(asked, 130);
}

} // namespace
