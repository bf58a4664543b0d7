// Scripts of JSON lines played by the scripted game server against the real client.
#include "net_fixture.h"

#include "tools/scripted_server/script.h"

#include <future>
#include <sstream>

using namespace nettest;

namespace {

// Plays scripts against the real client and checks which scripts the parser takes or refuses.
// Where a script is played, it is parsed first and then run on a second thread, while the test's
// own thread drives the client; the future brings back whether every step held. One test works the
// connection directly to check exact matching, and the last calls runStep with steps that never
// went through the parser.
std::vector<scripted::Step> parsed(const std::string& script) {
    std::istringstream in(script);
    std::vector<scripted::Step> steps;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT can stand only in a function that returns void; after
    // a failure the caller still gets the vector.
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
    // The comment line and the blank line give no steps, so nine lines of script less those two
    // and the closing one leave six.
    ASSERT_EQ(steps.size(), 6u);
    std::ostringstream log;
    // The async policy is needed: a deferred call would run only at get(), and the client would
    // wait for a greeting nobody sends. The lambda holds steps and log by reference. Since played
    // is declared after them, it is destroyed first, and its destructor waits for the thread, so
    // an ASSERT that leaves early does not pull them from under it.
    auto played =
        std::async(std::launch::async, [&] { return scripted::playScript(server, steps, log); });

    client->do_connect();
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    // Takes the greeting out, so that the next wait for a size of 1 is met by the answer to the
    // login and not by the greeting.
    client->inbox.pop();
    client->clientState = StateConnected;
    // The script names only user_name and win_num; lose_num is sent besides, to show that an
    // expect without exact matching lets further members pass.
    const Json::Value login =
        json(R"({"code":"login","user_name":"ann","win_num":3,"lose_num":1})");
    client->write(client->writer.write(login));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    // The step's pieces [5,5] cover only the first 10 of the text's 34 bytes, yet the client must
    // receive all of it, joined into one inbox entry.
    EXPECT_EQ(client->inbox.front(), "{\"code\":\"login_ok\",\"map_list\":[]}\n");
    // Set before the logout is written, since that is the text after which the connection is to
    // close; the script's wait_closed step depends on it.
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
    // The script wants "login" at this point, so this text makes its third step fail.
    client->write(text("logout"));
    // get() waits until the playing thread has ended, so the log can be read below without a race.
    // It may be called only once on a future.
    EXPECT_FALSE(played.get());
    EXPECT_NE(log.str().find("line 3 expect: FAILED, expected \"login\", got "), std::string::npos)
        << log.str();
    // The fourth step would put its name in the log if it were played.
    EXPECT_EQ(log.str().find("close"), std::string::npos) << "no step runs after a failure";
}

TEST_F(ScriptPlay, AnExpectPassesOverTheCodesItIsToldOfWhereverTheyFall) {
    // The client sends get_treasure twice, move, get_treasure twice more, then taking_turn.
    // Expecting move passes over the first two. Expecting get_treasure still takes one, although
    // the code is on the pass-over list, and expecting taking_turn passes over the one left.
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
        // Only move gets a tag, because the script's expect asks for that member.
        if (std::string(code) == "move") request["tag"] = 101;
        client->write(client->writer.write(request));
    }
    client->write(text("get_treasure"));
    client->write(text("taking_turn"));
    EXPECT_TRUE(played.get()) << log.str();
}

// No script and no second thread here: the client's texts are queued by the server's connection,
// and the test takes them one by one.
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
    // Each expect uses up one move, whether it matches or not, so the rows pair with the four
    // moves in the order sent. The last row first passes over get_treasure and then meets move_to
    // 6 where 5 is given. The order of members does not matter, and the code itself does not count
    // as a member beside those given.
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
    // The four expects need only the first five texts, so the sixth may still be on its way;
    // without this wait the list below could be read too early.
    ASSERT_TRUE(connection->waitForTexts(6, bound));
    // get_treasure is absent because it was passed over, and the moves that failed to match are
    // absent because an expect had taken them.
    EXPECT_EQ(connection->unexpectedTexts(),
              std::vector<std::string>{"{\"code\":\"taking_turn\"}\n"});
}

// The error of a script that must be refused; "" when it was taken.
std::string refusal(const std::string& script) {
    std::istringstream in(script);
    std::vector<scripted::Step> steps;
    std::string error;
    return scripted::parseScript(in, steps, error) ? std::string() : error;
}

// Positions in the messages count from 0: in the hex "2d 31" the blank is at 2, and pieces [4,3]
// fail at entry 1, where 4 + 3 = 7 goes past the 6 bytes of "abcdef". The piece of 1456 is tried
// on a text of 1500 bytes, so that the limit on one piece refuses it and not a lack of bytes.
TEST(ScriptParse, RefusesEachStepThatCannotBePlayedAsWrittenAndNamesItsLine) {
    // Most messages take the bound from the constant, but the case one above it spells out
    // 86400001, so changing the constant from one day (24 * 60 * 60 * 1000 ms) fails this test.
    const std::string longest = std::to_string(scripted::longestBound.count());
    struct Case {
        std::string step; // the script's second line, after a comment
        std::string error;
    } cases[] = {
        {R"({"step":"dance"})", R"(unknown step "dance")"},
        {R"({"step":5})", R"("step" must be given, as a string)"},
        {R"([1])", "not a JSON object"},
        {R"({"step":"accept"} {"step":"close"})", "more after the object (one step a line)"},
        {R"({"step":"accept","step":"close"})", "not a JSON object (Duplicate key: 'step')"},
        {R"({"step":"accept")", "not a JSON object (Missing ',' or '}' in object declaration)"},
        {R"({"step":"accept","timeout":500})", R"("accept" takes no "timeout")"},
        {R"({"step":"send_raw","bytes":"ab","pieces":[1]})", R"("send_raw" takes no "pieces")"},
        // Time-outs: only whole milliseconds from 1 to a day.
        {R"({"step":"accept","timeout_ms":"500"})",
         R"("timeout_ms" is "500", but takes only whole numbers from 1 to )" + longest},
        {R"({"step":"accept","timeout_ms":0})",
         R"("timeout_ms" is 0, but takes only whole numbers from 1 to )" + longest},
        {R"({"step":"close","timeout_ms":2.5})",
         R"("timeout_ms" is 2.5, but takes only whole numbers from 1 to )" + longest},
        {R"({"step":"wait_closed","timeout_ms":)" +
             std::to_string(scripted::longestBound.count() + 1) + "}",
         R"("timeout_ms" is 86400001, but takes only whole numbers from 1 to )" + longest},
        // Hex digits.
        {R"({"step":"send_raw","hex":"2d3"})", R"("hex" has an odd number of digits (3))"},
        {R"({"step":"send_raw","hex":"2d 31"})", R"("hex" has ' ' at 2, which is no hex digit)"},
        {R"({"step":"send_raw","hex":"0x2d"})", R"("hex" has 'x' at 1, which is no hex digit)"},
        // What is sent, and how it is cut.
        {R"({"step":"send"})", R"(give "message" or "text")"},
        {R"({"step":"send","message":{},"text":"{}\n"})", R"(give "message" or "text", not both)"},
        {R"({"step":"send","text":5})", R"("text" must be a string)"},
        {R"({"step":"send_raw","bytes":["a"]})", R"("bytes" must be a string)"},
        {R"({"step":"send_raw","bytes":"a","hex":"62"})", R"(give "bytes" or "hex", not both)"},
        {R"({"step":"send","text":"abcdef","pieces":[1.5]})",
         R"("pieces" has 1.5 at 0, but takes only whole numbers from 0 to 1455)"},
        {R"({"step":"send","text":"abcdef","pieces":[2,"3"]})",
         R"("pieces" has "3" at 1, but takes only whole numbers from 0 to 1455)"},
        {R"({"step":"send","text":"abcdef","pieces":[-1]})",
         R"("pieces" has -1 at 0, but takes only whole numbers from 0 to 1455)"},
        {R"({"step":"send","text":")" + std::string(1500, 'x') + R"(","pieces":[1456]})",
         R"("pieces" has 1456 at 0, but takes only whole numbers from 0 to 1455)"},
        {R"({"step":"send","text":"abcdef","pieces":3})",
         R"("pieces" must be a list of whole numbers from 0 to 1455)"},
        {R"({"step":"send","text":"abcdef","pieces":[4,3]})",
         R"("pieces" take 7 bytes by entry 1, and there are only 6)"},
        {R"({"step":"send_raw","bytes":"abc","chunks":[0]})",
         R"("chunks" has 0 at 0, but takes only whole numbers from 1 up)"},
        {R"({"step":"send_raw","hex":"616263","chunks":[2,2]})",
         R"("chunks" take 4 bytes by entry 1, and there are only 3)"},
        {R"({"step":"send","message":{"code":"a"},"chunks":[1,"2"]})",
         R"("chunks" has "2" at 1, but takes only whole numbers from 1 up)"},
        // Expectations.
        {R"({"step":"expect"})", R"("code" must be given, as a string)"},
        {R"({"step":"expect","code":"login","members":["user_name"]})",
         R"("members" must be an object)"},
        {R"({"step":"pass_over","codes":"get_treasure"})",
         R"("codes" must be given, as a list of strings)"},
        {R"({"step":"pass_over","codes":["get_treasure",7]})",
         R"("codes" has 7 at 1, which is no string)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(refusal("# the step below\n" + c.step + "\n{\"step\":\"close\"}\n"),
                  "line 2: " + c.error);
    }
}

// Each case sits on a limit that the refusals above go past by one: a time-out of 1 and of the
// longest bound, a piece of 1455 bytes, and pieces or chunks that add up to exactly the bytes
// there are, as 0 + 3 does for "abc".
TEST(ScriptParse, TakesTheStepsAtTheEdgesOfWhatTheyAccept) {
    const std::string cases[] = {
        R"({"step":"accept","timeout_ms":1})",
        R"({"step":"accept","timeout_ms":)" + std::to_string(scripted::longestBound.count()) + "}",
        R"({"step":"send_raw","hex":""})",
        R"({"step":"send_raw","hex":"2D2d","chunks":[1,1]})", // chunks of every byte
        R"({"step":"send","text":"abc","pieces":[0,3]})",     // an empty piece, all the text
        R"({"step":"send","text":")" + std::string(1455, 'x') + R"(","pieces":[1455]})",
        R"({"step":"send","message":"not an object","chunks":[3]})", // any value is a message
        R"({"step":"expect","code":""})",
        R"({"step":"pass_over","codes":[]})",
    };
    for (const std::string& step : cases) EXPECT_EQ(refusal(step + "\n"), "") << step;
}

TEST(ScriptParse, AStepMadeInCodeWithAFaultIsNotPlayed) {
    // A step made in code, as the whole-battle player makes one: refused, nothing sent.
    scripted::ScriptedServer server;
    // Holds no connection, so a send_raw that got beyond the check of its arguments would have
    // nothing to send on.
    std::shared_ptr<scripted::Connection> none;
    scripted::Step step;
    // The kind is a field of its own beside the "step" member in args, so code that builds a step
    // sets both.
    step.kind = "send_raw";
    step.args = json(R"({"step":"send_raw","hex":"2d3"})");
    // The error has no "line" prefix, unlike those from parseScript, as this step was read from no
    // script.
    EXPECT_EQ(scripted::runStep(server, none, step), R"("hex" has an odd number of digits (3))");
    step.kind = "accept";
    // The time-out is a string, not a number. No client connects in this test, so the answer must
    // come from the argument check and not from waiting for one.
    step.args = json(R"({"step":"accept","timeout_ms":"10"})");
    EXPECT_EQ(scripted::runStep(server, none, step),
              R"("timeout_ms" is "10", but takes only whole numbers from 1 to 86400000)");
}

} // namespace
