// Changing the gold of the faction under edit by a sum, only when the result fits an int.
//
// Refunds and sales are refused rather than clamped: a clamp would keep the item or troop's
// worth from coming back whole. Engine thread only, as the rest of the army model.
#pragma once

#include "client/client_logic.h"

#include <climits>
#include <cstdint>

namespace gold_change {

// Whether the gold plus the change stays within the range of an int.
inline bool fits(std::int64_t change) {
    const std::int64_t gold = std::int64_t{ClientLogic::get_G()} + change;
    return gold >= INT_MIN && gold <= INT_MAX;
}

// Adds the change and answers true; answers false, with the gold as it was, when it would not
// fit.
inline bool add(std::int64_t change) {
    if (!fits(change)) return false;
    ClientLogic::set_G(static_cast<int>(std::int64_t{ClientLogic::get_G()} + change));
    return true;
}

} // namespace gold_change
