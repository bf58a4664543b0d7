// Help: sorting and merging of small containers.
#include "rules/help.h"

#include <algorithm>

bool Help::cmp_by_value(const std::pair<int, int>& a, const std::pair<int, int>& b) {
    // A strict comparison of the values alone; the keys play no part, so pairs with equal values
    // count as equivalent.
    return a.second < b.second;
}

void Help::sortMapByValue(std::map<int, int>& map, std::vector<std::pair<int, int>>& out) {
    out.insert(out.end(), map.begin(), map.end());
    // Stable: pairs of equal value keep ascending key order.
    std::stable_sort(out.begin(), out.end(), cmp_by_value);
}

void Help::mergeMap(std::multimap<int, int>& destination, std::multimap<int, int>& source) {
    if (destination.empty()) {
        destination.insert(source.begin(), source.end());
        return;
    }
    // Read once, before any insertion, so added keys do not raise the bar. With destination keys 1
    // and 5 and source keys 3, 5, 7, 9, the walk adds 9 and 7 and stops at 5.
    int largest = destination.rbegin()->first;
    for (auto it = source.rbegin(); it != source.rend() && it->first > largest; ++it) {
        destination.insert(*it);
    }
}

void Help::vectorToSet(std::vector<int>& values, std::set<int>& set) {
    set.insert(values.begin(), values.end());
}
