// Id lists written as in the game's tables ("103, 104, 108-110"), for the rules tests.
#pragma once

#include <set>
#include <sstream>
#include <string>

inline std::set<int> ids(const std::string& text) {
    std::set<int> out;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        size_t dash = item.find('-', item.find_first_not_of(' ') + 1);
        int first = std::stoi(item);
        int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int id = first; id <= last; ++id) out.insert(id);
    }
    return out;
}
