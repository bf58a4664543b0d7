// The request builders: their exact texts on the wire and the phases they leave.
#include "support/played_test.h"

#include <functional>

using namespace support;

namespace {

// Each test starts inside a running battle as host, with a live layer and connection, so the
// builders can be called directly instead of through taps.
class Requests : public PlayedTest {
protected:
    void SetUp() override {
        PlayedTest::SetUp();
        startBattleAsHost(0, threeUnits());
        sentCodes();
    }
};

TEST_F(Requests, EachBuilderWritesOneCompactLineAndSetsItsPhase) {
    // Set for the whole table, yet only the cast of spell 9 expects "tel_tag":104; the same cast
    // with spell 12 must leave the field out even though a tag is set.
    ClientLogic::getInstance()->teleportCasterTag = 104;
    struct Case {
        std::function<void(HelloWorld*)> send;
        const char* text;
        int phase; // 99: left as it was
    };
    // The expected texts list their keys in alphabetical order, as JsonCpp stores object members,
    // whatever order a builder fills them in. The first two rows call the same builder: the phase
    // passed in decides between "get_mv_rng" and "get_info".
    const Case cases[] = {
        {[](HelloWorld* l) { HelloWorld::get_mv_rng(l, 103, PhaseAwaitUnitInfo); },
         R"({"code":"get_mv_rng","tag":103})", PhaseAwaitUnitInfo},
        {[](HelloWorld* l) { HelloWorld::get_mv_rng(l, 103, PhaseEnemyTurn); },
         R"({"code":"get_info","tag":103})", PhaseEnemyTurn},
        {[](HelloWorld* l) { HelloWorld::get_at_rng(l, 103, 57); },
         R"({"code":"get_at_rng","move_to":57,"tag":103})", PhaseAwaitAttackRange},
        {[](HelloWorld* l) { HelloWorld::get_mac_list(l, 103, 57); },
         R"({"code":"get_mac_list","move_to":57,"tag":103})", PhaseAwaitMagicList},
        {[](HelloWorld* l) { HelloWorld::get_mac_rng(l, 103, 57, 12); },
         R"({"code":"get_mac_rng","magic_num":12,"move_to":57,"tag":103})", PhaseAwaitMagicRange},
        {[](HelloWorld* l) { HelloWorld::move_unit(l, 103, 57); },
         R"({"code":"move","move_to":57,"tag":103})", 99},
        {[](HelloWorld* l) { HelloWorld::fighting_enemy(l, 103, 60, 57); },
         R"({"code":"fighting_enemy","move_to":57,"tag":103,"target":60})", 99},
        {[](HelloWorld* l) { HelloWorld::casting_magic(l, 103, 60, 57, 12); },
         R"({"code":"casting_mac","magic_num":12,"move_to":57,"tag":103,"target":60})", 99},
        {[](HelloWorld* l) { HelloWorld::casting_magic(l, 103, 60, 57, 9); },
         R"({"code":"casting_mac","magic_num":9,"move_to":57,"tag":103,"target":60,"tel_tag":104})",
         99},
        {[](HelloWorld* l) { HelloWorld::get_tel_rng(l, 103, 0, 0); },
         R"({"code":"get_tel_rng","move_to":0,"tag":103,"target":0})", 99},
    };
    // Counted before the first send, so each case waits for its own text: with 5 texts already
    // there, the first case waits for the 6th.
    std::size_t count = connection->texts().size();
    for (const Case& c : cases) {
        // A value no phase has, set by hand: a builder that leaves the phase alone leaves it.
        ClientLogic::getInstance()->battlePhase = 55;
        c.send(layer());
        EXPECT_EQ(ClientLogic::getInstance()->battlePhase, c.phase == 99 ? 55 : c.phase) << c.text;
        // The text arrives over the connection some time after the call. Going on without it would
        // compare the previous case's text, hence the assert.
        ASSERT_TRUE(connection->waitForTexts(++count, bound));
        EXPECT_EQ(connection->texts().back(), std::string(c.text) + "\n");
    }
}

TEST_F(Requests, TheGameListNeedsTheLobbyStateAndArmiesThatParse) {
    HelloWorld::get_game_list(layer()); // in battle
    expectNothingBefore(*connection, "no game list in a battle");
    kickedToLobby();
    // Armies that do not parse, as a damaged store could hold them.
    ClientLogic::getInstance()->factionsJson = "[{";
    HelloWorld::get_game_list(layer());
    // The armies still do not parse here, so this covers a null layer on that path only.
    HelloWorld::get_game_list(nullptr);
    expectNothingBefore(*connection, "no game list request");
    ClientLogic::getInstance()->factionsJson = R"([{"faction":0,"data":[]}])";
    HelloWorld::get_game_list(layer());
    auto sent = connection->expect("get_game_list");
    ASSERT_TRUE(sent);
    // "data" now stands before "faction", the reverse of the stored text: the armies are parsed
    // and written anew, not pasted in.
    EXPECT_EQ(sent.text, R"({"code":"get_game_list","factions":[{"data":[],"faction":0}]})"
                         "\n");
}

// Needs no battle or connection, so it runs without the fixture; the array passed in is filled in
// place.
TEST(TrialArmies, EveryCommanderGetsAllowedItemsAndASquad) {
    Json::Value empty(Json::arrayValue);
    HelloWorld::fillTestCast(empty);
    EXPECT_EQ(empty, Json::Value(Json::arrayValue));

    // A fixed seed makes the picks repeatable; the checks below still accept any allowed pick.
    Help::seedRand(7);
    Json::Value commanders(Json::arrayValue);
    for (int cls : {101, 149, 162, 200, 204}) {
        Json::Value c(Json::objectValue);
        c["num"] = cls;
        commanders.append(c);
    }
    HelloWorld::fillTestCast(commanders);
    for (const Json::Value& c : commanders) {
        const int cls = c["num"].asInt();
        SCOPED_TRACE(cls);
        const int wp = c["wp"].asInt();
        // 162 and 204 must get 11 and 200 must get 13; -1 marks 101 and 149, whose pick is only
        // checked for being allowed.
        const int expectedWeapon = cls == 162 || cls == 204 ? 11 : cls == 200 ? 13 : -1;
        if (expectedWeapon >= 0) {
            EXPECT_EQ(wp, expectedWeapon);
        } else {
            EXPECT_TRUE(wp == 99 || GameLogic::canUseWP(cls, wp));
        }
        if (cls == 149) {
            EXPECT_EQ(c["om"].asInt(), 11);
        }
        EXPECT_GE(c["data"].size(), 4u);
        EXPECT_LE(c["data"].size(), 7u);
        for (const Json::Value& troop : c["data"]) {
            // A troop without "num" would read as 0 and fail this lower bound.
            EXPECT_GE(troop["num"].asInt(), 1);
            EXPECT_LE(troop["num"].asInt(), 59);
        }
    }
}

} // namespace
