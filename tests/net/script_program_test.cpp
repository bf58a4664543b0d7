// The scripted game server as people run it by hand: what it refuses, and how it says so.
#include "tools/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the server program through the shell and checks its exit status, standard output and
// standard error. Each test makes a temporary folder that holds the captured error text and any
// script files, and hands it to run, which returns a Ran once the program has ended. One test
// covers the help options, the other the arguments and scripts that are refused.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments (already quoted for the shell) and standard input from
// /dev/null, and waits for it to end.
Ran run(const harness::TempFolder& folder, const std::string& arguments) {
    const std::string errFile = folder.file("stderr");
    // popen with "r" hands back standard output alone, so standard error goes to a file in the
    // folder.
    const std::string command =
        std::string(VARNHOLD_SCRIPTED_SERVER) + " " + arguments + " </dev/null 2>" + errFile;
    Ran result;
    std::FILE* pipe = popen(command.c_str(), "r");
    // The status stays -1 here, which matches neither the 0 nor the 2 that the tests expect.
    if (!pipe) return result;
    char block[4096];
    // Output is read to its end before pclose; a program still writing to a closed pipe would be
    // ended by a signal.
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
        result.out.append(block, n);
    const int status = pclose(pipe);
    // A program ended by a signal has no exit code and gives -1, which cannot be mistaken for a
    // real code from 0 to 255.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the program, so the text is complete.
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
}

TEST(ScriptProgram, HelpPrintsTheUsage) {
    harness::TempFolder folder;
    for (const char* option : {"--help", "-h"}) {
        const Ran help = run(folder, option);
        EXPECT_EQ(help.status, 0) << option;
        // Searching backwards from position 0 can match only at the start, so nothing may be
        // printed before the usage line.
        EXPECT_EQ(help.out.rfind("usage: varnhold-scripted-server [SCRIPT]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("{\"step\":\"send_raw\""), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");
    }
}

TEST(ScriptProgram, RefusesWhatIsNoScriptWithoutListening) {
    harness::TempFolder folder;
    folder.write("scripts/bad_hex.jsonl", "{\"step\":\"accept\"}\n\n"
                                          "{\"step\":\"send_raw\",\"hex\":\"2d3\"}\n");
    folder.write("scripts/empty.jsonl", "# nothing but a comment\n");
    const std::string scripts = folder.file("scripts");
    struct Case {
        std::string arguments;
        std::string error;
    } cases[] = {
        {scripts, scripts + " is a folder, not a script"},
        {scripts + "/missing.jsonl",
         "cannot open " + scripts + "/missing.jsonl: No such file or directory"},
        {scripts + "/empty.jsonl/x", "cannot open " + scripts + "/empty.jsonl/x: Not a directory"},
        // Opens, but cannot be read.
        {"/proc/self/mem", "cannot read /proc/self/mem: Input/output error"},
        {scripts + "/empty.jsonl", scripts + "/empty.jsonl has no steps"},
        {"-", "standard input has no steps"},
        {scripts + "/bad_hex.jsonl",
         scripts + "/bad_hex.jsonl: line 3: \"hex\" has an odd number of digits (3)"},
        {"--verbose", "no option --verbose (see --help)"},
        {scripts + "/empty.jsonl " + scripts + "/bad_hex.jsonl",
         "one script at a time (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Ran refused = run(folder, c.arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "varnhold-scripted-server: " + c.error + "\n");
        EXPECT_EQ(refused.out, "") << "it listened";
    }
}

} // namespace
