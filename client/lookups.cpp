// Lookups of the display tables and the picture names built from ids.
#include "client/client_logic.h"

#include "rules/game_logic.h"
#include "rules/help.h"

#include <algorithm>
#include <iterator>

namespace {

using TextTable = std::map<int, std::map<std::string, std::string>>;

// Uses find on both levels because operator[] would add an empty row or column to the shared table
// on each miss. The text is returned as a copy, so callers hold nothing inside the table.
std::string cell(const TextTable& table, int id, const std::string& column) {
    const auto row = table.find(id);
    if (row == table.end()) return "";
    const auto value = row->second.find(column);
    return value == row->second.end() ? "" : value->second;
}

// The bounds come from the array itself, so adding a name widens the accepted range without
// another edit. The cast keeps the comparison between signed values.
template <std::size_t N> std::string pick(const char* const (&names)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) return "";
    return names[index];
}

// Two digits at the least: map_units_09_03.png.
std::string twoDigits(int value) {
    // Only 0 to 9 get the leading zero: 9 gives "09", 12 stays "12", and a negative value passes
    // through unpadded.
    const std::string text = Help::intToString(value);
    return value >= 0 && value < 10 ? "0" + text : text;
}

std::string genericPortrait(int cls) {
    return "Cmd" + Help::intToString(cls) + ".gif";
}

// The bound is inclusive: hero 500 still gets a portrait by class, 501 is looked up by name in
// heroInfo.
constexpr int kLastGenericId = 500;

// A linear search over a half-open range, so the id lists need not be sorted.
bool contains(const int* begin, const int* end, int id) {
    return std::find(begin, end, id) != end;
}

} // namespace

std::string ClientLogic::getCommanderDisplay(int cls, const std::string& column) {
    return cell(instance_.commanderNames, cls, column);
}

std::string ClientLogic::getTroopDisplay(int troop, const std::string& column) {
    return cell(instance_.troopNames, troop, column);
}

std::string ClientLogic::getTerrainDisplay(int terrain, const std::string& column) {
    return cell(instance_.terrainNames, terrain, column);
}

std::string ClientLogic::getRole(int hero, const std::string& column) {
    return cell(instance_.heroInfo, hero, column);
}

std::string ClientLogic::getWeapon(int weapon, const std::string& column) {
    return cell(instance_.weaponInfo, weapon, column);
}

std::string ClientLogic::getArmor(int armor, const std::string& column) {
    return cell(instance_.armorInfo, armor, column);
}

std::string ClientLogic::getOrnament(int ornament, const std::string& column) {
    return cell(instance_.ornamentInfo, ornament, column);
}

// Entry 0 only fills the place before the first category, so that the position equals the category
// number: 1 is infantry.png, 15 is dragon.png. Inserting an icon in the middle would shift all
// those after it.
std::string ClientLogic::getImgCTG(int category) {
    static const char* const kIcons[] = {"",         "infantry.png", "pike.png",     "horse.png",
                                         "bow.png",  "airforce.png", "navy.png",     "taoist.png",
                                         "holy.png", "demi_god.png", "monster.png",  "ghost.png",
                                         "evil.png", "undead.png",   "evil_god.png", "dragon.png"};
    return pick(kIcons, category);
}

std::string ClientLogic::getMMName(int moveType) {
    static const char* const kMarks[] = {"(W)", "(R)", "(F)", "(S)", "(P)", "(T)"};
    return pick(kMarks, moveType);
}

std::string ClientLogic::getItemImg(int id, int kind) {
    static const char* const kPrefixes[] = {"wp", "ar", "om"};
    const std::string prefix = pick(kPrefixes, kind);
    // The fallback ignores the id, so an unknown kind shows the same picture for each item.
    if (prefix.empty()) return "om1.gif";
    return prefix + Help::intToString(id) + ".gif";
}

std::string ClientLogic::getSkillImg(int magic) {
    return "skill" + Help::intToString(magic) + ".png";
}

std::pair<std::string, std::string> ClientLogic::getMapUnitImg(int column, int row) {
    const std::string tail = "_" + twoDigits(column) + ".png";
    // Each row of units takes two consecutive picture rows, one per walk frame, counted from 1.
    // Column 3, row 5 gives map_units_09_03.png and map_units_10_03.png.
    return {"map_units_" + twoDigits(2 * row - 1) + tail, "map_units_" + twoDigits(2 * row) + tail};
}

std::vector<std::string> ClientLogic::getRoleInfo(int hero, int cls) {
    const std::string className = getCommanderDisplay(cls, "en");
    if (hero <= kLastGenericId) return {"", className, genericPortrait(cls)};
    // The English name doubles as the portrait's file name, so changing a hero's "en" text also
    // changes which picture is asked for.
    const std::string name = getRole(hero, "en");
    return {name, className, name + ".gif"};
}

// Generic commanders are drawn by class and ignore the variant, except class 144, whose variant 2
// is "Cmd1442.gif".
std::string ClientLogic::getFace(int hero, int cls, int variant) {
    if (hero <= kLastGenericId) {
        if (cls == 144 && variant == 2) return "Cmd" + Help::intToString(cls) + "2.gif";
        return genericPortrait(cls);
    }
    // The "face" column tells how many numbered portraits the hero has. With 2 faces, variant 2
    // gives the name followed by "2.gif", while variant 3 falls through to the unnumbered
    // portrait, element 2 of getRoleInfo's answer.
    const int faces = Help::stringToInt(getRole(hero, "face"));
    if (variant >= 1 && variant <= 4 && variant <= faces) {
        return getRole(hero, "en") + Help::intToString(variant) + ".gif";
    }
    return getRoleInfo(hero, cls)[2];
}

// Asks the rules object for the unit's two sheet numbers, so it must not be called while the
// client object is being constructed, which happens before the rules exist.
std::pair<std::string, std::string> ClientLogic::getNXN(int num, int isTroop) {
    const bool troop = isTroop == 1;
    const int x = troop ? GameLogic::trpBasePty(num, "xseq") : GameLogic::cmdBasePty(num, "xseq");
    const int y = troop ? GameLogic::trpBasePty(num, "yseq") : GameLogic::cmdBasePty(num, "yseq");
    // One missing number is enough to drop both, so no name is ever built with a -1 in it. Troops
    // and commanders fall back to different sheets.
    if (x == -1 || y == -1) {
        return troop ? std::make_pair("1x1", "1x1_0") : std::make_pair("10x9", "10x9_0");
    }
    // With x 3 and y 4 the pair is "3x4" and "3x4_0".
    const std::string name = Help::intToString(x) + "x" + Help::intToString(y);
    return {name, name + "_0"};
}

// A missing sheet and a missing column give the same -1, so a caller can't tell them apart.
int ClientLogic::getBattleUnits(const std::string& sheet, const std::string& column) {
    const auto row = instance_.battleSheets.find(sheet);
    if (row == instance_.battleSheets.end()) return -1;
    const auto value = row->second.find(column);
    return value == row->second.end() ? -1 : value->second;
}

// Goes from the unit to its sheet and reads that sheet's "way" value, under the plain name rather
// than the "_0" one. Units that share a sheet therefore share the style, and a sheet without a row
// gives -1.
int ClientLogic::getAttackStyle(int num, int isTroop) {
    return getBattleUnits(getNXN(num, isTroop).first, "way");
}

// Membership is fixed by these two lists, not read from the rules tables: a new troop or class
// answers false until its id is added here. The flag chooses the list, so a class id passed with a
// nonzero isTroop is checked against troops only.
bool ClientLogic::isKnight(int isTroop, int id) {
    static const int kKnightTroops[] = {6, 7, 8, 22, 23, 24, 54};
    static const int kKnightClasses[] = {101, 102, 111, 118, 119, 121, 125, 135, 136, 137,
                                         138, 151, 152, 153, 157, 165, 166, 167, 168, 178,
                                         182, 185, 191, 192, 193, 199, 207, 209, 211};
    if (isTroop != 0) return contains(std::begin(kKnightTroops), std::end(kKnightTroops), id);
    return contains(std::begin(kKnightClasses), std::end(kKnightClasses), id);
}

void ClientLogic::fillFactions() {}
