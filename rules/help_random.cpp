// Help: random numbers from the process's one 48-bit generator.
#include "rules/help.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

void Help::setRand() {
    srand48(static_cast<long>(std::time(nullptr)));
}

void Help::seedRand(long seed) {
    srand48(seed);
}

int Help::getRand(int a, int b) {
    if (b < a) return a;
    // In 64 bits: over the whole int range the span exceeds every draw, which stays as it is.
    int64_t span = int64_t{b} - a + 1;
    int64_t draw = lrand48();
    return static_cast<int>(a + draw % span);
}

int Help::getRand100() {
    return getRand(0, INT_MAX) % 100;
}

void Help::getRandList(int n, std::vector<int>& out) {
    if (n <= 0) return;
    std::vector<bool> drawn(static_cast<size_t>(n), false);
    for (int left = n; left > 0;) {
        int value = getRand(0, INT_MAX) % n;
        if (drawn[value]) continue;
        drawn[value] = true;
        out.push_back(value);
        --left;
    }
}
