// varnhold-scripted-server: plays a script of JSON lines against whatever client connects.
#include "tools/scripted_server/script.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: varnhold-scripted-server [script.jsonl]   (default: standard input)\n";
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "cannot read " << argv[1] << "\n";
            return 2;
        }
    }
    std::vector<scripted::Step> steps;
    std::string error;
    if (!scripted::parseScript(argc == 2 ? file : std::cin, steps, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    scripted::ScriptedServer server;
    std::cout << "listening on 127.0.0.1:" << server.port()
              << (server.listensOnIPv6() ? " and [::1]:" + std::to_string(server.port()) : "")
              << std::endl;
    return scripted::playScript(server, steps, std::cout) ? 0 : 1;
}
