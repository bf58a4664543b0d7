// Scripts for the scripted game server: one JSON object a line, played step by step.
#pragma once

#include "tools/scripted_server/scripted_server.h"

#include <json/value.h>

#include <chrono>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace scripted {

// One line of a script. Its "step" names what to do; the other members say how:
//   {"step":"accept"}                              wait for the next connection
//   {"step":"send","message":{...}}                a message, framed as the game frames it
//   {"step":"send","text":"...","pieces":[3,10]}   a text, cut at chosen body sizes (0 to 1455
//                                                  each, together at most the text's length)
//   {"step":"send_raw","bytes":"  -1","chunks":[2,2]}   raw bytes ("hex" instead of "bytes"
//                                                  for any byte, two digits each); "chunks" (1
//                                                  up, together at most the bytes there are)
//                                                  makes each chunk its own write, for "send" too
//   {"step":"expect","code":"login","members":{...}}    the next request, checked
//   {"step":"pass_over","codes":["get_treasure"]}  codes the expects of this connection skip
//   {"step":"wait_closed"}                         the client closes its side
//   {"step":"close"} {"step":"reset"} {"step":"stop_reading"}
// Waiting steps take "timeout_ms" (a whole number from 1 to longestBound; default 10000).
// Blank lines and lines starting with '#' are skipped. A step is refused, never played some
// other way, when its arguments cannot be played as written: a member the step does not take,
// one of the wrong type, digits that are no hex, sizes past what there is to send.
struct Step {
    std::string kind;
    Json::Value args;
    int line = 0;
};

// The longest "timeout_ms" a step takes: a day.
constexpr std::chrono::milliseconds longestBound{24 * 60 * 60 * 1000};

// False, with the reason in `error` ("line 3: ..."), at the first line that is not one JSON
// object, names no known step or has a step fault, or when the stream fails. A player of scripts
// that mixes in steps of its own names their kinds in `moreKinds`; their members are its to check.
bool parseScript(std::istream& in, std::vector<Step>& steps, std::string& error,
                 const std::vector<std::string>& moreKinds = {});

// The step's "timeout_ms", or the default bound.
std::chrono::milliseconds timeoutOf(const Json::Value& args);

// True for the kinds of step above.
bool isServerStep(const std::string& kind);

// Why the step cannot be played as written; "" when it can. runStep plays no step with a fault.
std::string stepFault(const Step& step);

// Runs one server step on `connection`, which an "accept" sets; "" when it went as asked,
// otherwise why not.
std::string runStep(ScriptedServer& server, std::shared_ptr<Connection>& connection,
                    const Step& step);

// Plays the steps in order on the calling thread, on the connection the last "accept" took;
// writes one line per step to `log`. False at the first step that fails.
bool playScript(ScriptedServer& server, const std::vector<Step>& steps, std::ostream& log);

} // namespace scripted
