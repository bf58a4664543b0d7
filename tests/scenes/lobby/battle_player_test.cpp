// The whole-battle player's record of what the pump took: every take, however the inbox's size
// moves in the frame, and nothing for texts the inbox dropped.
#include "whole_battle_fixture.h"

#include <string>
#include <vector>

namespace wholebattle {
namespace {

class PlayerRecord : public WholeBattle {
protected:
    void step(const std::string& line) {
        ASSERT_TRUE(player.playStep(support::json(line))) << player.why();
    }
    // "Log On", and the server's greeting through the pump: "login" sent.
    void logOnAndGreet() {
        step(R"({"step":"press","path":"panelControl/btnConnect"})");
        step(R"({"step":"accept"})");
        step(R"({"step":"pass_over","codes":["get_treasure"]})");
        step(R"({"step":"send","message":{"code":"identify"}})");
        step(R"({"step":"settle"})");
        step(R"({"step":"expect","code":"login","members":{"user_name":"","win_num":0,"lose_num":0}})");
    }
    std::vector<std::string> takenCodes() const {
        std::vector<std::string> codes;
        for (const auto& take : player.takes()) codes.push_back(take.code);
        return codes;
    }
};

TEST_F(PlayerRecord, KeepsATakeWhoseFrameAlsoReceivedAndNoneOfATextCleared) {
    logOnAndGreet();

    // In the frame whose pump tick takes "login_ok", a text lands after it: the inbox holds one
    // text before the frame and one after.
    step(R"({"step":"send","message":{"code":"login_ok","data":60,"map_names":[]}})");
    const std::size_t taken = client().inbox.takenCount();
    bool landed = false;
    layer()->schedule(
        [&](float) {
            if (landed || client().inbox.takenCount() == taken) return;
            landed = client().inbox.append(R"({"code":"show_game_list","data":[]})");
        },
        0, "land");
    step(R"({"step":"settle"})");
    ASSERT_TRUE(landed);
    EXPECT_EQ(takenCodes(), (std::vector<std::string>{"identify", "login_ok", "show_game_list"}));

    // A text cleared from the inbox while a tip holds the pump was never taken.
    layer()->unschedule("land");
    step(R"({"step":"send","message":{"code":"show_tip","target":"G","data":10}})");
    step(R"({"step":"run","seconds":0.2})");
    step(R"({"step":"send","message":{"code":"show_game_list","data":[]}})");
    bool cleared = false;
    layer()->schedule(
        [&](float) {
            if (cleared) return;
            client().inbox.clear();
            cleared = true;
        },
        0, "clear");
    step(R"({"step":"settle"})");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(takenCodes(),
              (std::vector<std::string>{"identify", "login_ok", "show_game_list", "show_tip"}));
}

TEST_F(PlayerRecord, AServerEndReturnsOnceTheClientHasEndedAndItsStatusWaitsForTheNextFrame) {
    // A frame right after the end passes in microseconds: unless the step waits, in some cycle
    // the network thread has not yet read the end.
    for (int cycle = 0; cycle < 20; ++cycle) {
        const std::string end = cycle % 2 ? "reset" : "close";
        SCOPED_TRACE(end + ", cycle " + std::to_string(cycle));
        logOnAndGreet();
        step(R"({"step":"send","message":{"code":"login_ok","data":60,"map_names":[]}})");
        step(R"({"step":"settle"})");
        ASSERT_EQ(status(), "on line");

        step(R"({"step":")" + end + R"("})");
        EXPECT_EQ(client().currentConnection(), 0u);
        EXPECT_EQ(client().clientState, StateUnconnected);
        player.runFor(1.0 / 60);
        EXPECT_EQ(status(), "off line");
    }
}

} // namespace
} // namespace wholebattle
