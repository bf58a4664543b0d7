// The default army text, written from the compiled-in rows of the four starting armies.
#include "client/default_armies.h"

namespace {

struct ArmyRow {
    int faction;
    int cls;
    int hero;
};

constexpr ArmyRow kDefaultArmies[] = {
#include "client/default_armies.inc"
};

constexpr int kFactions = 4;

// Members in byte order of their names, no blanks, a line feed at the end: the form the
// client's own writer gives, so a round trip leaves the text as it was.
std::string factionText(int faction) {
    std::string text = "{\"data\":[";
    bool first = true;
    for (const ArmyRow& row : kDefaultArmies) {
        if (row.faction != faction) continue;
        if (!first) text += ',';
        first = false;
        text +=
            "{\"num\":" + std::to_string(row.cls) + ",\"role\":" + std::to_string(row.hero) + '}';
    }
    text += "],\"faction\":" + std::to_string(faction) +
            ",\"gold\":" + std::to_string(default_armies::kStartingGold) + '}';
    return text;
}

} // namespace

namespace default_armies {

std::string text() {
    std::string all = "[";
    for (int faction = 0; faction < kFactions; ++faction) {
        if (faction > 0) all += ',';
        all += factionText(faction);
    }
    return all + "]\n";
}

} // namespace default_armies
