// Membership in the short constant id lists that the rule functions are written with.
#pragma once

#include <algorithm>
#include <initializer_list>

namespace rule_lists {

inline bool isOneOf(int value, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), value) != ids.end();
}

} // namespace rule_lists
