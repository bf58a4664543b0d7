// Scripts of JSON lines played by the scripted game server against the real client.
#include "net_fixture.h"

#include "tools/scripted_server/script.h"

#include <future>
#include <sstream>

using namespace nettest;

namespace {

std::vector<scripted::Step> parsed(const std::string& script) {
    std::istringstream in(script);
    std::vector<scripted::Step> steps;
    std::string error;
    EXPECT_TRUE(scripted::parseScript(in, steps, error)) << error;
    return steps;
}

using ScriptPlay = ClientTest;

TEST_F(ScriptPlay, AScriptPlaysALogOnAndLogOff) {
    const auto steps = parsed(R"(# the greeting, "login" and its answer, then "Log Off"
{"step":"accept"}
{"step":"send","message":{"code":"identify"}}
{"step":"expect","code":"login","members":{"user_name":"ann","win_num":3}}

{"step":"send","text":"{\"code\":\"login_ok\",\"map_list\":[]}\n","pieces":[5,5]}
{"step":"expect","code":"logout"}
{"step":"wait_closed"}
)");
    ASSERT_EQ(steps.size(), 6u);
    std::ostringstream log;
    auto played =
        std::async(std::launch::async, [&] { return scripted::playScript(server, steps, log); });

    client->do_connect();
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    client->inbox.pop();
    client->clientState = StateConnected;
    const Json::Value login =
        json(R"({"code":"login","user_name":"ann","win_num":3,"lose_num":1})");
    client->write(client->writer.write(login));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.front(), "{\"code\":\"login_ok\",\"map_list\":[]}\n");
    client->closeAfterWrite = true;
    client->write(text("logout"));

    EXPECT_TRUE(played.get()) << log.str();
    EXPECT_TRUE(waitForStatus("off line"));
}

TEST_F(ScriptPlay, AScriptStopsAtTheFirstExpectationThatFails) {
    const auto steps = parsed("{\"step\":\"accept\"}\n"
                              "{\"step\":\"send\",\"message\":{\"code\":\"identify\"}}\n"
                              "{\"step\":\"expect\",\"code\":\"login\"}\n"
                              "{\"step\":\"close\"}\n");
    std::ostringstream log;
    auto played =
        std::async(std::launch::async, [&] { return scripted::playScript(server, steps, log); });
    client->do_connect();
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    client->write(text("logout"));
    EXPECT_FALSE(played.get());
    EXPECT_NE(log.str().find("line 3 expect: FAILED, expected \"login\", got "), std::string::npos)
        << log.str();
    EXPECT_EQ(log.str().find("close"), std::string::npos) << "no step runs after a failure";
}

TEST_F(ScriptPlay, AnExpectPassesOverTheCodesItIsToldOfWhereverTheyFall) {
    const auto steps = parsed(R"({"step":"accept"}
{"step":"pass_over","codes":["get_treasure"]}
{"step":"send","message":{"code":"identify"}}
{"step":"expect","code":"move","members":{"tag":101}}
{"step":"expect","code":"get_treasure"}
{"step":"expect","code":"taking_turn"}
)");
    std::ostringstream log;
    auto played =
        std::async(std::launch::async, [&] { return scripted::playScript(server, steps, log); });
    client->do_connect();
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    for (const char* code : {"get_treasure", "get_treasure", "move", "get_treasure"}) {
        Json::Value request = message(code);
        if (std::string(code) == "move") request["tag"] = 101;
        client->write(client->writer.write(request));
    }
    client->write(text("get_treasure"));
    client->write(text("taking_turn"));
    EXPECT_TRUE(played.get()) << log.str();
}

TEST_F(ScriptPlay, AnExactExpectTakesTheMembersGivenAndNoneBesideAndTheRestIsUnexpected) {
    client->do_connect();
    auto connection = server.accept(bound);
    ASSERT_TRUE(connection);
    connection->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    connection->passOver({"get_treasure"});
    for (const char* request :
         {R"({"code":"move","move_to":5,"tag":101})", R"({"code":"move","move_to":5,"tag":101})",
          R"({"code":"move","tag":101})", R"({"code":"get_treasure"})",
          R"({"code":"move","move_to":6,"tag":101})", R"({"code":"taking_turn"})"})
        client->write(client->writer.write(json(request)));
    using Match = scripted::Connection::Match;
    const struct {
        const char* members;
        bool ok;
    } expects[] = {
        {R"({"tag":101,"move_to":5})", true},
        {R"({"tag":101})", false},             // one member more than given
        {R"({"tag":101,"move_to":5})", false}, // one member fewer
        {R"({"tag":101,"move_to":5})", false}, // a member of another value
    };
    for (const auto& e : expects) {
        SCOPED_TRACE(e.members);
        EXPECT_EQ(bool(connection->expect("move", json(e.members), bound, Match::Exact)), e.ok);
    }
    ASSERT_TRUE(connection->waitForTexts(6, bound));
    EXPECT_EQ(connection->unexpectedTexts(),
              std::vector<std::string>{"{\"code\":\"taking_turn\"}\n"});
}

TEST(ScriptParse, RefusesAnUnknownStepAndNamesItsLine) {
    std::istringstream in("{\"step\":\"accept\"}\n\n{\"step\":\"dance\"}\n");
    std::vector<scripted::Step> steps;
    std::string error;
    EXPECT_FALSE(scripted::parseScript(in, steps, error));
    EXPECT_EQ(error, "line 3: unknown step \"dance\"");
}

TEST(ScriptParse, RefusesALineThatIsNotAnObject) {
    std::istringstream in("[1]\n");
    std::vector<scripted::Step> steps;
    std::string error;
    EXPECT_FALSE(scripted::parseScript(in, steps, error));
    EXPECT_EQ(error, "line 1: not a JSON object");
}

} // namespace
