// Reading and playing scripts of the scripted game server.
#include "tools/scripted_server/script.h"

#include "rules/game_logic.h"
#include "tools/scripted_server/wire_bytes.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

namespace scripted {

namespace {

const std::vector<std::string>& knownSteps() {
    static const std::vector<std::string> steps = {"accept", "send",         "send_raw",
                                                   "expect", "wait_closed",  "close",
                                                   "reset",  "stop_reading", "pass_over"};
    return steps;
}

std::chrono::milliseconds timeoutOf(const Json::Value& args) {
    const Json::Value& ms = args["timeout_ms"];
    return ms.isIntegral() && ms.asInt64() > 0 ? std::chrono::milliseconds(ms.asInt64())
                                               : defaultBound;
}

std::string stringOf(const Json::Value& args, const char* name) {
    const Json::Value& value = args[name];
    return value.isString() ? value.asString() : std::string();
}

std::vector<std::size_t> sizesOf(const Json::Value& args, const char* name) {
    std::vector<std::size_t> sizes;
    const Json::Value& list = args[name];
    if (!list.isArray()) return sizes;
    for (const Json::Value& size : list)
        if (size.isIntegral() && size.asInt64() >= 0)
            sizes.push_back(static_cast<std::size_t>(size.asInt64()));
    return sizes;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// What one step sends, framed or raw.
std::string bytesToSend(const Step& step) {
    const Json::Value& args = step.args;
    if (step.kind == "send_raw")
        return args.isMember("hex") ? fromHex(stringOf(args, "hex")) : stringOf(args, "bytes");
    const std::string text =
        args.isMember("message") ? messageText(args["message"]) : stringOf(args, "text");
    return args.isMember("pieces") ? framedInPieces(text, sizesOf(args, "pieces")) : framed(text);
}

} // namespace

bool isServerStep(const std::string& kind) {
    for (const std::string& step : knownSteps())
        if (step == kind) return true;
    return false;
}

std::string runStep(ScriptedServer& server, std::shared_ptr<Connection>& connection,
                    const Step& step) {
    const Json::Value& args = step.args;
    if (step.kind == "accept") {
        connection = server.accept(timeoutOf(args));
        return connection ? "" : "no connection came";
    }
    if (!connection) return "no connection yet (an \"accept\" step comes first)";
    if (step.kind == "send" || step.kind == "send_raw") {
        connection->sendBytes(bytesToSend(step), sizesOf(args, "chunks"));
        return connection->waitForActions(timeoutOf(args)) ? "" : "sending did not finish";
    }
    if (step.kind == "expect") {
        const Expectation got =
            connection->expect(stringOf(args, "code"), args["members"], timeoutOf(args));
        return got ? "" : got.why;
    }
    if (step.kind == "pass_over") {
        std::set<std::string> codes;
        for (const Json::Value& code : args["codes"])
            if (code.isString()) codes.insert(code.asString());
        connection->passOver(std::move(codes));
        return "";
    }
    if (step.kind == "wait_closed")
        return connection->waitForPeerClose(timeoutOf(args)) ? "" : "the client stayed connected";
    if (step.kind == "close") connection->close();
    if (step.kind == "reset") connection->reset();
    if (step.kind == "stop_reading") connection->stopReading();
    return connection->waitForActions(timeoutOf(args)) ? "" : "the step did not finish";
}

bool parseScript(std::istream& in, std::vector<Step>& steps, std::string& error,
                 const std::vector<std::string>& moreKinds) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Step step;
        step.line = number;
        if (!GameLogic::toJsonValue(line, step.args) || !step.args.isObject()) {
            error = "line " + std::to_string(number) + ": not a JSON object";
            return false;
        }
        step.kind = stringOf(step.args, "step");
        const bool known = isServerStep(step.kind) || std::find(moreKinds.begin(), moreKinds.end(),
                                                                step.kind) != moreKinds.end();
        if (!known) {
            error = "line " + std::to_string(number) + ": unknown step \"" + step.kind + "\"";
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

bool playScript(ScriptedServer& server, const std::vector<Step>& steps, std::ostream& log) {
    std::shared_ptr<Connection> connection;
    for (const Step& step : steps) {
        const std::string failure = runStep(server, connection, step);
        log << "line " << step.line << " " << step.kind << ": "
            << (failure.empty() ? "ok" : "FAILED, " + failure) << "\n";
        if (!failure.empty()) return false;
    }
    return true;
}

} // namespace scripted
