// A hostile server: every kind of battle message with members missing, of the wrong type, naming
// unknown units and spells, tiles off the map, negative and INT_MAX values. In a battle none
// crashes the scene or holds the pump longer than the message's own animation; once the player
// has left the battle, the battle's messages are dropped at once.
#include "whole_battle_fixture.h"

#include "rules/game_logic.h"
#include "rules/safe_json.h"

#include <fstream>
#include <string>
#include <vector>

namespace wholebattle {
namespace {

using support::json;
using support::message;

// The table of messages beside the scripts, one a line.
std::vector<Json::Value> hostileMessages() {
    std::ifstream in(std::string(VARNHOLD_BATTLE_SCRIPTS) + "/hostile_messages.jsonl");
    std::vector<Json::Value> messages;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Json::Value message;
        EXPECT_TRUE(GameLogic::toJsonValue(line, message)) << line;
        messages.push_back(message);
    }
    return messages;
}

Json::Value step(const char* kind, const char* key, const Json::Value& value) {
    Json::Value step(Json::objectValue);
    step["step"] = kind;
    step[key] = value;
    return step;
}

// The next request, with exactly these members besides its code.
Json::Value expect(const char* code, const Json::Value& members = Json::Value(Json::objectValue)) {
    Json::Value expected = step("expect", "code", code);
    expected["members"] = members;
    return expected;
}

class HostileServer : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        load("host_opening");
        playTo("created");
    }

    // The server sends the message and the pump handles it and is free again.
    void deliver(const Json::Value& message) {
        ASSERT_TRUE(player.playStep(step("send", "message", message))) << player.why();
        ASSERT_TRUE(player.settle(60)) << "the pump is still held by " << message.toStyledString();
    }

    // Each end of the turn that the countdown made for the idle player since the last call
    // sent "taking_turn".
    void expectCountdownEnds() {
        const std::size_t ends = countdownEnds(player, entered_).size();
        for (; countdownSeen_ < ends; ++countdownSeen_)
            ASSERT_TRUE(player.playStep(expect("taking_turn"))) << player.why();
    }

    std::size_t countdownSeen_ = 0;
};

TEST_F(HostileServer, EachBattleMessageHoldsThePumpOnlyAsLongAsItsAnimation) {
    playTo("started");
    const std::vector<Json::Value> table = hostileMessages();
    ASSERT_GT(table.size(), 90u);
    for (const Json::Value& message : table) {
        SCOPED_TRACE(message.toStyledString());
        deliver(message);
        // The table takes longer than a turn: the countdown ends it for the idle player.
        expectCountdownEnds();
        if (HasFatalFailure()) return;
    }
    // The battle goes on: the commander can still be selected.
    ASSERT_TRUE(player.playStep(step("tap_unit", "tag", 100))) << player.why();
    ASSERT_TRUE(player.playStep(expect("get_mv_rng", json(R"({"tag":100})")))) << player.why();
}

TEST_F(HostileServer, AStartOfOddUnitsMakesTheUnitsItCan) {
    deliver(json(R"({"code":"start_as_host","faction":"x","map_name":"fortress","data":[
        {"rank":0,"num":112,"tag":100,"gid":100,"hp_c":30,"fac":0,"order":5},
        {"rank":0,"num":999,"tag":105,"gid":50,"hp_c":10,"fac":1,"order":5},
        {"rank":1,"num":-1,"tag":106,"gid":51,"hp_c":10,"fac":1,"order":2147483647},
        {"rank":"x","num":"x","tag":"x","gid":"x"},
        {"rank":1,"num":3,"tag":107,"gid":2147483647,"hp_c":10,"fac":1},
        {"rank":1,"num":3,"tag":108,"gid":-1,"hp_c":10,"fac":1},
        {"rank":1,"num":3,"tag":109,"gid":53,"hp_c":2147483647,"fac":-2147483648},
        {"rank":1,"num":3,"tag":110,"gid":54,"hp_c":-5,"fac":1},
        null, 5, []]})"));
    EXPECT_EQ(client().clientState, StateBattleHost);
    for (int tag : {100, 105, 106, 109}) EXPECT_NE(GameEffect::getSPbyTag(layer(), tag), nullptr);
    for (int tag : {107, 108}) EXPECT_EQ(GameEffect::getSPbyTag(layer(), tag), nullptr);
    player.runFor(1.0); // the unit of no HP explodes
    EXPECT_EQ(GameEffect::getSPbyTag(layer(), 110), nullptr);
}

TEST_F(HostileServer, ABattleOnAMapTheClientLacksCanStillBeLeft) {
    // No such map, and names that would reach another file.
    for (const char* map : {"nowhere", "../map/fortress", "map/fortress", ""}) {
        SCOPED_TRACE(map);
        Json::Value start = json(R"({"code":"start_as_host","faction":0,"data":[]})");
        start["map_name"] = map;
        deliver(start);
        EXPECT_EQ(client().clientState, StateBattleHost);
        EXPECT_EQ(GameEffect::getMap(layer()), nullptr);
        for (const char* code : {"start_turn", "move_sprite", "show_mv_rng"})
            deliver(message(code));
        ASSERT_TRUE(player.playStep(step("press", "path", "sysMenu/exit/exit"))) << player.why();
        ASSERT_TRUE(player.playStep(expect("leave_game"))) << player.why();
        deliver(message("kick"));
        ASSERT_TRUE(player.playStep(expect("get_game_list", json(R"({"factions":"$armies"})"))))
            << player.why();
        expectLobbyAlone();
        load("new_room");
        playTo("created");
    }
}

TEST_F(HostileServer, OnceTheBattleIsLeftItsMessagesAreDroppedAtOnce) {
    playTo("started");
    ASSERT_TRUE(player.playStep(step("press", "path", "sysMenu/exit/exit"))) << player.why();
    ASSERT_TRUE(player.playStep(expect("leave_game"))) << player.why();
    const std::size_t children = layer()->getChildrenCount();
    int dropped = 0;
    for (const Json::Value& message : hostileMessages()) {
        if (!needsMap(safe_json::textMember(message, "code"))) continue;
        SCOPED_TRACE(message.toStyledString());
        deliver(message);
        const auto& take = player.takes().back();
        EXPECT_EQ(take.released, take.at);
        EXPECT_EQ(layer()->getChildrenCount(), children);
        EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
        ++dropped;
    }
    EXPECT_GT(dropped, 80);
    deliver(message("kick"));
    ASSERT_TRUE(player.playStep(expect("get_game_list", json(R"({"factions":"$armies"})"))))
        << player.why();
    EXPECT_EQ(client().clientState, StateLobby);
    expectLobbyAlone();
}

} // namespace
} // namespace wholebattle
