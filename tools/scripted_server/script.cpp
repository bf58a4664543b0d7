// Reading and playing scripts of the scripted game server.
#include "tools/scripted_server/script.h"

#include "tools/scripted_server/wire_bytes.h"

#include "net/chat_message.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>

namespace scripted {

namespace {

// Each kind of step with the members it takes besides "step".
struct StepKind {
    const char* kind;
    std::vector<std::string> members;
};

// stepFault, isServerStep and parseScript all go by this table. A new kind needs its entry here,
// checks in stepFault for its members, and a branch in runStep; without that branch runStep would
// just wait for the connection's actions and could report success. "pass_over" has no timeout
// because it waits for nothing.
const std::vector<StepKind>& stepKinds() {
    static const std::vector<StepKind> kinds = {
        {"accept", {"timeout_ms"}},
        {"send", {"message", "text", "pieces", "chunks", "timeout_ms"}},
        {"send_raw", {"bytes", "hex", "chunks", "timeout_ms"}},
        {"expect", {"code", "members", "timeout_ms"}},
        {"pass_over", {"codes"}},
        {"wait_closed", {"timeout_ms"}},
        {"close", {"timeout_ms"}},
        {"reset", {"timeout_ms"}},
        {"stop_reading", {"timeout_ms"}},
    };
    return kinds;
}

// The pointer leads into the static table, so it stays valid; null means an unknown kind.
const StepKind* kindOf(const std::string& kind) {
    for (const StepKind& known : stepKinds())
        if (kind == known.kind) return &known;
    return nullptr;
}

// A JSON integer, not a real that happens to be whole.
bool isWhole(const Json::Value& value) {
    // Compares the stored type because isIntegral also accepts 3.0.
    return value.type() == Json::intValue || value.type() == Json::uintValue;
}

std::string stringOf(const Json::Value& args, const char* name) {
    const Json::Value& value = args[name];
    return value.isString() ? value.asString() : std::string();
}

// A missing member reads as null and gives an empty list, which lets runStep pass "chunks" along
// without asking whether it is there. asUInt64 throws for a negative number or a string, so
// sizesFault has to come first.
std::vector<std::size_t> sizesOf(const Json::Value& args, const char* name) {
    std::vector<std::size_t> sizes;
    for (const Json::Value& size : args[name]) sizes.push_back(size.asUInt64());
    return sizes;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only for hex that hexFault has passed.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    // Two digits make a byte: "2d31" gives 2 * 16 + 13 = 45 and 3 * 16 + 1 = 49, the characters
    // "-1".
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])));
    return bytes;
}

std::string hexFault(const std::string& hex) {
    // Characters are checked before the length, so "2dx" is reported for its "x" and not for its
    // odd count. An empty string passes.
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hexDigit(hex[i]) < 0)
            return "\"hex\" has '" + hex.substr(i, 1) + "' at " + std::to_string(i) +
                   ", which is no hex digit";
    }
    if (hex.size() % 2 != 0)
        return "\"hex\" has an odd number of digits (" + std::to_string(hex.size()) + ")";
    return "";
}

// The text a "send" frames.
std::string textToSend(const Json::Value& args) {
    return args.isMember("message") ? messageText(args["message"]) : stringOf(args, "text");
}

// What one step sends, framed or raw.
std::string bytesToSend(const Step& step) {
    const Json::Value& args = step.args;
    // Raw bytes go out without a frame, which lets a script send a broken header. stepFault
    // measures this same result to check "chunks", so what is checked and what is sent agree.
    if (step.kind == "send_raw")
        return args.isMember("hex") ? fromHex(stringOf(args, "hex")) : stringOf(args, "bytes");
    const std::string text = textToSend(args);
    // "pieces" divides the text into bodies while framing; "chunks" later divides the finished
    // bytes into writes. A step may use both.
    return args.isMember("pieces") ? framedInPieces(text, sizesOf(args, "pieces")) : framed(text);
}

// A value as a script writes it, for a reason.
std::string shown(const Json::Value& value) {
    std::string text = Json::FastWriter().write(value);
    // FastWriter ends its text with a newline, which would break the one-line message.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// A list of sizes from `least` to `most`, which together take at most the `total` bytes there
// are to send: a size past them would be cut short.
std::string sizesFault(const Json::Value& args, const char* name, std::uint64_t least,
                       std::uint64_t most, std::size_t total) {
    const Json::Value& list = args[name];
    // UINT64_MAX as `most` stands for no upper limit and is worded as "from 1 up" instead of
    // showing the number.
    const std::string range = "whole numbers from " + std::to_string(least) +
                              (most == UINT64_MAX ? " up" : " to " + std::to_string(most));
    if (!list.isArray()) return quoted(name) + " must be a list of " + range;
    std::uint64_t sum = 0;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& size = list[i];
        // The type tests come first because asUInt64 throws on what it cannot convert; -1 or "3"
        // is thus reported as a fault with its position.
        if (!isWhole(size) || !size.isUInt64() || size.asUInt64() < least || size.asUInt64() > most)
            return quoted(name) + " has " + shown(size) + " at " + std::to_string(i) +
                   ", but takes only " + range;
        sum += size.asUInt64();
        if (sum > total)
            return quoted(name) + " take " + std::to_string(sum) + " bytes by entry " +
                   std::to_string(i) + ", and there are only " + std::to_string(total);
    }
    return "";
}

// Exactly one of the two members; `second`, and `first` unless `anyFirst`, must be strings.
std::string oneOfFault(const Json::Value& args, const char* first, const char* second,
                       bool anyFirst) {
    const bool hasFirst = args.isMember(first), hasSecond = args.isMember(second);
    if (hasFirst && hasSecond)
        return "give " + quoted(first) + " or " + quoted(second) + ", not both";
    if (!hasFirst && !hasSecond) return "give " + quoted(first) + " or " + quoted(second);
    if (hasFirst && !anyFirst && !args[first].isString())
        return quoted(first) + " must be a string";
    if (hasSecond && !args[second].isString()) return quoted(second) + " must be a string";
    return "";
}

std::string sendFault(const Json::Value& args) {
    // A "message" may be any JSON value, as messageText turns it into text; "text" has to be a
    // string.
    std::string fault = oneOfFault(args, "message", "text", true);
    if (!fault.empty() || !args.isMember("pieces")) return fault;
    // A piece may be 0, an empty body, but no longer than one frame's body can be. "chunks" start
    // at 1 instead. The total is the length of the text without headers.
    return sizesFault(args, "pieces", 0, chat_message::max_body_length, textToSend(args).size());
}

std::string sendRawFault(const Json::Value& args) {
    std::string fault = oneOfFault(args, "bytes", "hex", false);
    // With no fault so far, a "hex" that is present is known to be a string, so it can be read as
    // one.
    if (fault.empty() && args.isMember("hex")) fault = hexFault(args["hex"].asString());
    return fault;
}

std::string expectFault(const Json::Value& args) {
    // A missing "code" reads as null and fails the same test as one of the wrong type.
    if (!args["code"].isString()) return "\"code\" must be given, as a string";
    if (args.isMember("members") && !args["members"].isObject())
        return "\"members\" must be an object";
    return "";
}

std::string passOverFault(const Json::Value& args) {
    const Json::Value& codes = args["codes"];
    if (!codes.isArray()) return "\"codes\" must be given, as a list of strings";
    for (Json::ArrayIndex i = 0; i < codes.size(); ++i)
        if (!codes[i].isString())
            return "\"codes\" has " + shown(codes[i]) + " at " + std::to_string(i) +
                   ", which is no string";
    return "";
}

// The reader's account without its "* Line 1, Column 9" positions: a script line is one line.
std::string readerReason(const std::string& why) {
    std::string reason;
    std::istringstream lines(why);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 6, "* Line") == 0) continue;
        if (!reason.empty()) reason += "; ";
        reason += line.substr(first);
    }
    return reason;
}

// One JSON object and nothing after it; "" when the line is one, else why not.
std::string readObject(const std::string& line, Json::Value& object) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    // Without this a repeated member would silently replace the earlier one, and the step played
    // would differ from the line as written.
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> strict(builder.newCharReader());
    const char* begin = line.data();
    const char* end = begin + line.size();
    std::string why;
    if (strict->parse(begin, end, &object, &why))
        return object.isObject() ? "" : "not a JSON object";
    // The line has already failed; this second, looser reading serves to choose the message. Two
    // objects on one line parse here up to the first one's end and get the hint about one step a
    // line, while broken JSON gets the strict reader's reason.
    builder["failIfExtra"] = false;
    const std::unique_ptr<Json::CharReader> first(builder.newCharReader());
    std::string ignored;
    if (first->parse(begin, end, &object, &ignored) && object.isObject())
        return "more after the object (one step a line)";
    return "not a JSON object (" + readerReason(why) + ")";
}

} // namespace

std::chrono::milliseconds timeoutOf(const Json::Value& args) {
    const Json::Value& ms = args["timeout_ms"];
    // A missing bound reads as null and gives the default, as do zero and negative numbers. A step
    // that stepFault has passed carries either no bound or one from 1 up.
    return ms.isIntegral() && ms.asInt64() > 0 ? std::chrono::milliseconds(ms.asInt64())
                                               : defaultBound;
}

bool isServerStep(const std::string& kind) {
    return kindOf(kind) != nullptr;
}

std::string stepFault(const Step& step) {
    const StepKind* kind = kindOf(step.kind);
    if (!kind) return "unknown step " + quoted(step.kind);
    const Json::Value& args = step.args;
    for (const std::string& name : args.getMemberNames()) {
        // args holds the whole object of the line, so "step" itself is among its names though the
        // table does not list it.
        if (name == "step") continue;
        if (std::find(kind->members.begin(), kind->members.end(), name) == kind->members.end())
            return quoted(step.kind) + " takes no " + quoted(name);
    }
    if (args.isMember("timeout_ms")) {
        const Json::Value& ms = args["timeout_ms"];
        // Type and range are tested before asInt64, which throws for a number it cannot hold. The
        // "timeout_ms" check is shared by the kinds that take one.
        if (!isWhole(ms) || !ms.isInt64() || ms.asInt64() < 1 ||
            ms.asInt64() > longestBound.count())
            return "\"timeout_ms\" is " + shown(ms) + ", but takes only whole numbers from 1 to " +
                   std::to_string(longestBound.count());
    }
    std::string fault;
    if (step.kind == "send") fault = sendFault(args);
    if (step.kind == "send_raw") fault = sendRawFault(args);
    if (step.kind == "expect") fault = expectFault(args);
    if (step.kind == "pass_over") fault = passOverFault(args);
    // Waits for the other checks because bytesToSend decodes "hex" and reads "pieces" as if they
    // were right. The total counts the bytes as sent: for "hex":"2d31" there are 2, so chunks
    // [2,1] are refused at entry 1 with a sum of 3.
    if (fault.empty() && args.isMember("chunks"))
        fault = sizesFault(args, "chunks", 1, UINT64_MAX, bytesToSend(step).size());
    return fault;
}

std::string runStep(ScriptedServer& server, std::shared_ptr<Connection>& connection,
                    const Step& step) {
    // Checked here as well as in parseScript, since a caller may pass a step that did not come
    // from there. The conversions below rely on it.
    const std::string fault = stepFault(step);
    if (!fault.empty()) return fault;
    const Json::Value& args = step.args;
    if (step.kind == "accept") {
        // Replaces the connection the later steps act on. When none comes in time the caller's
        // pointer becomes null, and further steps then fail with the message below.
        connection = server.accept(timeoutOf(args));
        return connection ? "" : "no connection came";
    }
    if (!connection) return "no connection yet (an \"accept\" step comes first)";
    if (step.kind == "send" || step.kind == "send_raw") {
        connection->sendBytes(bytesToSend(step), sizesOf(args, "chunks"));
        // The bound applies to the wait and not to the call before it; the step counts as done
        // when waitForActions says so.
        return connection->waitForActions(timeoutOf(args)) ? "" : "sending did not finish";
    }
    if (step.kind == "expect") {
        // Without "members" in the step, a null value is passed on in its place.
        const Expectation got =
            connection->expect(args["code"].asString(), args["members"], timeoutOf(args));
        return got ? "" : got.why;
    }
    if (step.kind == "pass_over") {
        std::set<std::string> codes;
        for (const Json::Value& code : args["codes"]) codes.insert(code.asString());
        connection->passOver(std::move(codes));
        return "";
    }
    if (step.kind == "wait_closed")
        return connection->waitForPeerClose(timeoutOf(args)) ? "" : "the client stayed connected";
    // At most one of these three applies, as the other kinds have returned above. They share the
    // wait at the end.
    if (step.kind == "close") connection->close();
    if (step.kind == "reset") connection->reset();
    if (step.kind == "stop_reading") connection->stopReading();
    return connection->waitForActions(timeoutOf(args)) ? "" : "the step did not finish";
}

bool parseScript(std::istream& in, std::vector<Step>& steps, std::string& error,
                 const std::vector<std::string>& moreKinds) {
    std::string line;
    // Counts skipped lines too, because the step is expected to stand at this number in the script
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The "\r" makes an empty line of a script with Windows line ends count as blank.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Step step;
        step.line = number;
        std::string fault = readObject(line, step.args);
        if (fault.empty()) {
            const Json::Value& kind = step.args["step"];
            step.kind = kind.isString() ? kind.asString() : std::string();
            // Kinds the caller names in moreKinds are taken without stepFault, even if the table
            // has one of the same name; checking their members is left to the caller.
            const bool theirs =
                std::find(moreKinds.begin(), moreKinds.end(), step.kind) != moreKinds.end();
            // Tested first so that a missing "step" gets its own message instead of being called
            // an unknown step "".
            if (!kind.isString())
                fault = "\"step\" must be given, as a string";
            else if (!theirs)
                fault = stepFault(step);
        }
        if (!fault.empty()) {
            // Reading stops at the first bad line. Steps read before it stay in the caller's list,
            // so the result has to be looked at before they are used.
            error = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
        steps.push_back(std::move(step));
    }
    // getline ends the loop in the same way at the end and on a read error; without this test a
    // script cut off by an error would pass as complete.
    if (in.bad()) {
        error = "the script could not be read to its end";
        return false;
    }
    return true;
}

bool playScript(ScriptedServer& server, const std::vector<Step>& steps, std::ostream& log) {
    // One connection is current at a time. It starts as null, so a script that sends before its
    // first "accept" fails with a reason.
    std::shared_ptr<Connection> connection;
    for (const Step& step : steps) {
        const std::string failure = runStep(server, connection, step);
        log << "line " << step.line << " " << step.kind << ": "
            << (failure.empty() ? "ok" : "FAILED, " + failure) << "\n";
        // The failure is logged before leaving, and the later steps are not played, since they
        // build on the state this one should have reached. An empty list counts as success here;
        // main refuses it beforehand.
        if (!failure.empty()) return false;
    }
    return true;
}

} // namespace scripted
