// varnhold-demo: loads the game library and gives an account of what it holds.
#include "demo.h"

#include <cstdio>

int main() {
    std::printf("Varnhold client library demo\n\n");
    printRulesAccount();
    return 0;
}
