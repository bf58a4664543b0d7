// Stat corrections: attack bonus, command range and troop limit, command corrections,
// defence, magic points, resistances, move points and movement type.
#include "rules/game_logic.h"

#include "rules/help.h"
#include "rules/rule_lists.h"

#include <algorithm>

using rule_lists::isOneOf;

namespace {

// Sizes both divisor tables and bounds the index into them. If it is raised, each table needs a
// new entry: one left out would be 0, and getReviseAD divides by it.
constexpr int kCategories = 16;
// Divisors of the level term for A and D, by category.
constexpr signed char kDivisorA[kCategories] = {20, 9, 10, 7,  10, 8,  7, 11,
                                                12, 8, 7,  20, 8,  10, 6, 6};
constexpr signed char kDivisorD[kCategories] = {20, 7, 10, 10, 10, 12, 13, 11,
                                                8,  8, 15, 20, 8,  11, 7,  12};
constexpr int kOtherDivisor = 10;

constexpr int kMaxMercenaries = 8;
constexpr int kMaxResistance = 95;

// The troop flag is decided by each caller: getMM takes only 1 as a troop, the others any
// nonzero value.
int baseOf(int num, bool troop, const char* key) {
    return troop ? GameLogic::trpBasePty(num, key) : GameLogic::cmdBasePty(num, key);
}

bool isCaster(int cls) {
    return isOneOf(cls, {100, 105, 107, 112, 114, 115, 116, 117, 139, 146, 154,
                         158, 159, 160, 161, 162, 194, 195, 196, 202, 203, 204});
}

bool isHeavyArmor(int ar) {
    return isOneOf(ar, {1, 2, 3});
}

// Values outside 0 to 3 add nothing. A higher number is not a better armor: 2 gives 6, while 3
// gives 5 like 1.
int armorDefence(int ar) {
    switch (ar) {
    case 0:
        return 3;
    case 1:
    case 3:
        return 5;
    case 2:
        return 6;
    default:
        return 0;
    }
}

int ornamentDefence(int om) {
    switch (om) {
    case 8:
        return 3;
    case 9:
        return 4;
    case 14:
        return 2;
    default:
        return 0;
    }
}

} // namespace

// Weapon 14 has the highest bonus here, but it also lowers D and the defence bonus by 3 and "hr"
// by 50 in the functions below.
int GameLogic::getWeaponPow(int wp) {
    switch (wp) {
    case 14:
        return 7;
    case 8:
    case 18:
        return 6;
    case 10:
    case 15:
    case 20:
        return 5;
    case 9:
    case 12:
    case 16:
    case 21:
    case 23:
        return 4;
    case 17:
    case 19:
        return 2;
    default:
        return 0;
    }
}

int GameLogic::getMaxRNG(int cls, int om) {
    return cmdBasePty(cls, "rng") + (om == 6 ? 2 : 0);
}

int GameLogic::getMaxMercCount(int rng) {
    // Compared before adding, so a huge rng cannot overflow: 5 gives 7, and 6 or more gives 8.
    // There is no lower bound.
    return rng > kMaxMercenaries - 2 ? kMaxMercenaries : rng + 2;
}

std::pair<int, int> GameLogic::getReviseAD(int cls, int wp, int om, int lv) {
    int a = cmdBasePty(cls, "a");
    int d = cmdBasePty(cls, "d");
    int ctg = cmdBasePty(cls, "ctg");
    int plv = cmdBasePty(cls, "plv");

    if (wp == 8 || wp == 20) a += 4;
    if (wp == 18) a += 3;
    if (om == 7) a += 3;

    // The floor at 0 applies before the ornament bonuses, so the order matters: a base of 2 with
    // weapon 14 and ornament 2 gives 0 + 4 = 4, where flooring last would give 3.
    if (wp == 14) d = std::max(d - 3, 0);
    if (om == 2) d += 4;
    if (om == 6) d += 3;
    if (om == 7) d += 2;

    // Ten levels count for each step of "plv". With plv 2 and lv 5 the term is 25; in category 1
    // that adds 25 / 9 = 2 to A and 25 / 7 = 3 to D.
    int term = plv * 10 + lv;
    bool known = ctg >= 0 && ctg < kCategories;
    int divA = known ? kDivisorA[ctg] : kOtherDivisor;
    int divD = known ? kDivisorD[ctg] : kOtherDivisor;
    // Integer division truncates toward zero: a term of -9 adds nothing.
    return {a + term / divA, d + term / divD};
}

// Returns the base and the item bonus separately. Troops ignore all items and have a bonus of 0.
std::pair<int, int> GameLogic::getDF(int num, int troop, int wp, int ar, int om) {
    if (troop != 0) return {trpBasePty(num, "df"), 0};
    // Unlike D in getReviseAD, the bonus is summed first and floored last: weapon 14 with ornament
    // 14 and no armor is 2 - 3 = -1, which becomes 0. The penalty thus never eats into the base
    // value.
    int bonus = armorDefence(ar) + ornamentDefence(om) - (wp == 14 ? 3 : 0);
    return {cmdBasePty(num, "df"), std::max(bonus, 0)};
}

int GameLogic::getMaxMP(int num, int troop, int wp, int om) {
    if (troop != 0) return trpBasePty(num, "mp");
    int mp = cmdBasePty(num, "mp");
    // One weapon and one ornament can both add: weapon 11 with ornament 1 gives 32 more.
    if (wp == 11 || wp == 13) mp += 16;
    if (wp == 22) mp += 6;
    if (om == 1) mp += 16;
    if (om == 15) mp += 6;
    if (wp == 17 || wp == 24) mp += 10;
    return mp;
}

// Writes five keys into out, replacing earlier values; its other entries stay.
void GameLogic::getResis(int num, int troop, int wp, int ar, int om, UnitProps& out) {
    bool isTroop = troop != 0;
    int hr = baseOf(num, isTroop, "hr");
    int fr = baseOf(num, isTroop, "fr");
    int lr = baseOf(num, isTroop, "lr");
    int cr = baseOf(num, isTroop, "cr");
    int wr = baseOf(num, isTroop, "wr");
    // Troops skip the item changes, but their base values are still clamped below.
    if (!isTroop) {
        if (wp == 14) hr -= 50;
        if (ar == 0) lr -= 15;
        if (ar == 1) lr += 30;
        if (ar == 2) {
            fr += 20;
            cr += 20;
        }
        // An intermediate value may go below 0 and recover: lr of 10 falls to -20 with armor 3,
        // and ornament 13 brings it back to 10. Clamping between the steps would give 30.
        if (ar == 3) lr -= 30;
        if (om == 0) cr += 30;
        if (om == 8) wr += 40;
        if (om == 13) {
            fr += 30;
            cr += 30;
            lr += 30;
            wr += 30;
        }
    }
    // Clamped once, after every change.
    out.insert_or_assign("hr", Help::trimNumber(hr, kMaxResistance, 0));
    // trimNumber takes the upper limit before the lower one.
    out.insert_or_assign("fr", Help::trimNumber(fr, kMaxResistance, 0));
    out.insert_or_assign("lr", Help::trimNumber(lr, kMaxResistance, 0));
    out.insert_or_assign("cr", Help::trimNumber(cr, kMaxResistance, 0));
    out.insert_or_assign("wr", Help::trimNumber(wr, kMaxResistance, 0));
}

int GameLogic::getMaxMV(int cls, int ar, int om, int mm) {
    int mv = cmdBasePty(cls, "mv");
    // Tests the mm passed in, not the class's own, so the caller decides which movement type
    // counts; type 2 gets no bonus.
    if (om == 10 && isOneOf(mm, {0, 1, 3})) mv += 2;
    if (isCaster(cls)) {
        if (isHeavyArmor(ar)) mv -= 1;
        if (om == 8 || om == 9) mv -= 1;
    }
    // Separate from the caster penalties and added to them: a caster class of category 5 with
    // heavy armor and ornament 8 loses 3 in all.
    if (cmdBasePty(cls, "ctg") == 5 && isHeavyArmor(ar)) mv -= 1;
    return std::max(mv, 0);
}

int GameLogic::getMM(int num, int troop, int om) {
    // Any other nonzero troop value is looked up as a commander class here, so callers must pass
    // exactly 1 for a troop. The ornament does not affect troops.
    if (troop == 1) return trpBasePty(num, "mm");
    return om == 4 ? 2 : cmdBasePty(num, "mm");
}
