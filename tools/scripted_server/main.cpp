// varnhold-scripted-server: plays a script of JSON lines against whatever client connects.
#include "tools/scripted_server/script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Reads a whole script from a file or standard input, checks it, and then plays it on a server
// made for the purpose. Anything wrong with the arguments or the script goes through refuse to
// standard error with status 2, before the server exists. After that, standard output carries the
// line with the port and then the log of the steps, and the result of playScript becomes status 0
// or 1.
constexpr const char* kUsage = R"(usage: varnhold-scripted-server [SCRIPT]
       varnhold-scripted-server --help

Listens on 127.0.0.1 (and on ::1 when the machine has IPv6) at a free port, prints it, and plays
SCRIPT against the clients that connect, step by step; without SCRIPT, or with "-", it reads the
script from standard input. Each line of a script is one JSON object, a step:
  {"step":"accept"}                                  wait for the next connection
  {"step":"send","message":{"code":"identify"}}      a message, framed as the game frames it
  {"step":"send","text":"...","pieces":[3,10]}       a text, cut at chosen body sizes
  {"step":"send_raw","bytes":"  -1","chunks":[2,2]}  raw bytes ("hex":"2d31" for any byte),
                                                     each chunk its own write
  {"step":"expect","code":"login","members":{...}}   the next request, checked
  {"step":"pass_over","codes":["get_treasure"]}      codes that expects skip
  {"step":"wait_closed"}                             the client closes its side
  {"step":"close"}  {"step":"reset"}  {"step":"stop_reading"}
Waiting steps take "timeout_ms" (1 to %LONGEST%; default 10000). Blank lines and lines
starting with '#' are skipped. A step whose members cannot be played as written is refused,
with its line, before anything is played.

Exit status: 0 when every step went as asked, 1 when one failed (the log names it), 2 when the
script cannot be read or has a line that is no step.
)";

// The whole of the stream; false, with why, when reading it failed.
bool readAll(std::FILE* in, std::string& text, std::string& why) {
    char block[4096];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) text.append(block, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart. Text read before
    // an error stays in the string.
    if (!std::ferror(in)) return true;
    // Taken here, before the caller's fclose can change errno.
    why = std::strerror(errno);
    return false;
}

// The script's text from the file, or from standard input for "-"; false, with a message
// naming the file, when there is none to read.
bool readScript(const std::string& name, std::string& text, std::string& error) {
    if (name == "-") {
        std::string why;
        if (readAll(stdin, text, why)) return true;
        error = "cannot read standard input: " + why;
        return false;
    }
    std::error_code ec;
    // Tested separately because on Linux fopen can open a folder for reading and fail later with a
    // less helpful reason. With ec given, a missing path does not throw but goes on to fopen,
    // which names the cause.
    if (std::filesystem::is_directory(name, ec)) {
        error = name + " is a folder, not a script";
        return false;
    }
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        return false;
    }
    std::string why;
    const bool read = readAll(file, text, why);
    std::fclose(file);
    if (!read) error = "cannot read " + name + ": " + why;
    return read;
}

// Returns the exit status so that main can report and leave in one statement.
int refuse(const std::string& error) {
    std::cerr << "varnhold-scripted-server: " << error << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "-";
    if (name == "--help" || name == "-h") {
        std::string usage = kUsage;
        const std::string longest = "%LONGEST%";
        // Filling the bound in from longestBound keeps the help in step with the check in
        // stepFault. The marker must stay in kUsage: without it find gives npos and replace
        // throws.
        usage.replace(usage.find(longest), longest.size(),
                      std::to_string(scripted::longestBound.count()));
        std::cout << usage;
        return 0;
    }
    if (argc > 2) return refuse("one script at a time (see --help)");
    // The size test lets "-" through as standard input. A file whose name starts with a dash can
    // be given as "./-name".
    if (name.size() > 1 && name[0] == '-') return refuse("no option " + name + " (see --help)");

    std::string text, error;
    if (!readScript(name, text, error)) return refuse(error);
    const std::string shownName = name == "-" ? "standard input" : name;
    std::istringstream in(text);
    std::vector<scripted::Step> steps;
    // The whole script is parsed before the server is made, so a bad last line means no port is
    // opened and no step is played.
    if (!scripted::parseScript(in, steps, error)) return refuse(shownName + ": " + error);
    if (steps.empty()) return refuse(shownName + " has no steps");

    scripted::ScriptedServer server;
    // endl flushes, so a program reading this through a pipe learns the port before the first step
    // waits for a client.
    std::cout << "listening on 127.0.0.1:" << server.port()
              << (server.listensOnIPv6() ? " and [::1]:" + std::to_string(server.port()) : "")
              << std::endl;
    return scripted::playScript(server, steps, std::cout) ? 0 : 1;
}
