// The demo's account of the rules: computed from the compiled tables through the rules object.
#include "demo.h"

#include "rules/game_logic.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Passed to getMagicList in both places after the level, so that the spells listed depend on class
// and level alone.
constexpr int kNone = 99;
constexpr int kTopLevel = 10;

// Indexed by category number, 0 to 15. The bound of 16 in printCategories must grow with this
// list, or a new category prints as "?".
const char* const kCategoryNames[] = {"none", "infantry", "pike",     "horse",   "bow",     "air",
                                      "navy", "taoist",   "holy",     "demigod", "monster", "ghost",
                                      "evil", "undead",   "evil god", "dragon"};

void printCategories(const GameLogic& rules) {
    std::map<int, std::vector<int>> byCategory;
    for (const auto& [cls, record] : rules.commanderClasses) {
        byCategory[GameLogic::cmdBasePty(cls, "ctg")].push_back(cls);
    }
    std::printf("Commander classes by category (%zu classes, %zu troop types):\n",
                rules.commanderClasses.size(), rules.troopTypes.size());
    for (const auto& [ctg, classes] : byCategory) {
        const char* name = ctg >= 0 && ctg < 16 ? kCategoryNames[ctg] : "?";
        std::printf("  %-9s %2zu:", name, classes.size());
        for (int cls : classes) std::printf(" %d", cls);
        std::printf("\n");
    }
}

// The spells a commander of the class gains at each level, equipment aside.
std::string spellsByLevel(int cls) {
    std::string out;
    std::set<int> known;
    for (int lv = 1; lv <= kTopLevel; ++lv) {
        std::vector<int> spells;
        GameLogic::getMagicList(cls, lv, kNone, kNone, spells);
        std::string gained;
        for (int spell : spells) {
            // The list for a level can repeat spells of lower levels, so the insert result picks
            // out the new ones. With {4} at level 1 and {4, 7} at level 2, level 2 prints spell 7
            // alone.
            if (known.insert(spell).second) {
                gained += (gained.empty() ? "" : ", ") + GameLogic::getMagicInfo(spell, "en");
            }
        }
        // Each part starts with a space, as does " none" below, so the text stays apart from a
        // promotion line that fills its 22 columns.
        if (!gained.empty()) out += " L" + std::to_string(lv) + " " + gained + ";";
    }
    return out.empty() ? " none" : out;
}

void printLines(const GameLogic& rules) {
    std::set<int> juniors, inLine;
    for (const auto& [cls, junior] : rules.juniorClasses) {
        // Both sets must be complete before the second loop, which tells a top class by its
        // absence from juniors.
        juniors.insert(junior);
        inLine.insert({cls, junior});
    }
    std::printf("Promotion lines, top class first, with the spells the top class casts:\n");
    int lines = 0;
    for (const auto& entry : rules.juniorClasses) {
        int top = entry.first;
        // A class that is some other class's junior already appears further down that class's
        // line.
        if (juniors.count(top)) continue;
        std::string line = std::to_string(top);
        // The walk relies on getJuniorPro returning -1 at the bottom of the line.
        for (int c = GameLogic::getJuniorPro(top); c != -1; c = GameLogic::getJuniorPro(c)) {
            line += " > " + std::to_string(c);
        }
        std::printf("  %-22s%s\n", line.c_str(), spellsByLevel(top).c_str());
        ++lines;
    }
    // inLine is a set, so a class that is senior in one step and junior in another is subtracted
    // once.
    std::printf("  (%d lines over %zu promotion steps; %zu classes stand in no line)\n", lines,
                rules.juniorClasses.size(), rules.commanderClasses.size() - inLine.size());
}

} // namespace

void printRulesAccount() {
    const GameLogic& rules = *GameLogic::getInstance();
    printCategories(rules);
    printLines(rules);
    std::printf("Spells: %zu, learned by %zu classes and %zu troop types\n",
                rules.magicTable.size(), rules.classMagic.size(), rules.troopMagic.size());
}
