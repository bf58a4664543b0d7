// varnhold-demo: loads the game library and gives an account of what it holds.
#include "tools/demo/demo.h"

#include <cstdio>

int main() {
    std::printf("Varnhold client library demo\n\n");
    printRulesAccount();
    std::printf("\n");
    printDefaultArmies();
    std::printf("\n");
    printServerSession();
    std::printf("\n");
    printSceneSession();
    return 0;
}
