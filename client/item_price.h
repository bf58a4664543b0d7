// Building the stored price figures of the item tables: plain price plus the hidden offset.
// Only the item tables include this; the sums are formed at compile time, so the plain
// offset never reaches the program as a value of its own.
#pragma once

#include "varnhold/hidden_offset.h"

namespace item_price {

// The offset the build's scrambled copy stands for, unscrambled at compile time.
constexpr int hiddenOffset() {
    int offset = 0;
    for (char byte : varnhold_build::kScrambledOffset) {
        const char plain = static_cast<char>(byte ^ varnhold_build::kScrambledOffsetKey);
        if (plain == '\0') return offset;
        offset = offset * 10 + (plain - '0');
    }
    return offset;
}

// A price as the "cost" column keeps it.
constexpr int withOffset(int price) {
    return price + hiddenOffset();
}

} // namespace item_price
