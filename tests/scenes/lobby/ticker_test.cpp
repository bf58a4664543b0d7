// The one-second tick: the turn countdown and its end, treasure rolls, and nothing outside a
// battle.
#include "support/played_test.h"

using namespace support;

namespace {

class Ticker : public PlayedTest {
protected:
    // The battle as host, with a turn limit of 30 s; its own turn begun.
    void SetUp() override { play(30); }

    void play(int limit) {
        PlayedTest::SetUp();
        Json::Value ok = loginOkFor();
        ok["data"] = limit;
        logOnWith(ok);
        createRoom(0);
        beginBattle("start_as_host", 0, threeUnits());
        ASSERT_EQ(logic()->battlePhase, PhaseIdle);
        ASSERT_EQ(logic()->turnSecondsLeft, limit);
        // Ticks fall at whole seconds from the scene's start: each second from here holds one.
        ASSERT_NE(now() % ticks(1.0), 0) << "the turn began on a tick";
        seen_ = connection->texts().size();
        Help::seedRand(1);
    }

    std::string countDown() const {
        engine::Node* label = driver.find("textCountDown");
        return label ? harness::labelOf(label) : std::string("(none)");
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
    endTurn();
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
    seen_ = connection->texts().size();
    Help::seedRand(2024);
    driver.runFor(kTicks);
    const std::vector<std::string> texts = sentTexts();
    EXPECT_EQ(texts, std::vector<std::string>(below, "{\"code\":\"get_treasure\"}\n"));
}

// A turn of three seconds.
class ShortTurn : public Ticker {
protected:
    void SetUp() override { play(3); }
};

TEST_F(ShortTurn, AnAimingPlayerWaitsAtZeroUntilIdleAgain) {
    // A spell aimed before the seconds run out.
    reachPhase(PhaseMagicAim);
    driver.runFor(4.0);
    EXPECT_EQ(countDown(), "0");
    EXPECT_EQ(logic()->battlePhase, PhaseMagicAim);
    driver.press("menu/undo/undo");
    ASSERT_EQ(logic()->battlePhase, PhaseIdle);
    driver.runFor(1.0);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(countDown(), "(none)");
}

TEST_F(Ticker, ACountBelowZeroIsNotLoweredFurther) {
    // No limit the server gives, nor the countdown, goes below zero: the count is set by hand.
    ClientLogic* logic = ClientLogic::getInstance();
    logic->turnSecondsLeft = -5;
    driver.runFor(3.0);
    EXPECT_EQ(logic->turnSecondsLeft, -5);
    EXPECT_EQ(countDown(), "-5");
}

TEST_F(Ticker, OutsideABattleNothingIsSentOrShown) {
    kickedToLobby();
    seen_ = connection->texts().size();
    driver.runFor(40.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_TRUE(sentTexts().empty());
}

TEST_F(Ticker, ALayerWithoutAClientOnlyClearsTheCountDown) {
    driver.runFor(1.0);
    ASSERT_EQ(countDown(), "29");
    // No player takes the client from the layer: it is deleted by hand, as a layer being
    // destroyed would leave it.
    chat_client* held = layer()->client();
    layer()->setUserData(nullptr);
    held->ownerLayer = nullptr;
    delete held;
    driver.runFor(3.0);
    EXPECT_EQ(countDown(), "(none)");
    EXPECT_EQ(ClientLogic::getInstance()->turnSecondsLeft, 29);
}

TEST_F(Ticker, AboutOneTickInFiveAsksForTreasure) {
    endTurn();
    seen_ = connection->texts().size();
    Help::seedRand(12345);
    driver.runFor(500.0);
    const std::vector<std::string> texts = sentTexts();
    const auto asked = std::count(texts.begin(), texts.end(), "{\"code\":\"get_treasure\"}\n");
    EXPECT_EQ(static_cast<std::size_t>(asked), texts.size()) << "only treasure requests";
    EXPECT_GT(asked, 70);
    EXPECT_LT(asked, 130);
}

} // namespace
