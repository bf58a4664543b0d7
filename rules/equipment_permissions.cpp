// Which weapons, armor and ornaments a commander class may take, and a weapon's kind.
#include "rules/game_logic.h"

#include "rules/rule_lists.h"

using rule_lists::isOneOf;

namespace {

// This class may take every weapon and every ornament, but no armor.
constexpr int kAnyItemClass = 201;

// Answers each permission by testing ids against fixed lists and the "wp", "ctg" and "mm" values
// of the class's master record. An unknown class reads as -1, which matches no value tested here,
// so it passes only rules that are open without a listing.
constexpr int kSwordKind = 2;
constexpr int kSpearKind = 3;
constexpr int kAxeKind = 4;

// Some weapons go by the class's kind, some by a class list, some by either: weapon 14 suits every
// class of kind 4, and class 108 whatever its kind.
bool weaponByKind(int cls, int wp) {
    int kind = GameLogic::cmdBasePty(cls, "wp");
    switch (wp) {
    case 10:
    case 23:
        return kind == kSpearKind;
    case 11:
        return isOneOf(cls, {139, 156, 157, 162, 196, 199, 204});
    case 12:
    case 16:
        return isOneOf(kind, {kSwordKind, kSpearKind, kAxeKind});
    case 13:
        return isOneOf(cls, {133, 134, 139, 159, 200, 208});
    case 14:
    case 21:
        return kind == kAxeKind || isOneOf(cls, {108, 128, 132, 143, 147, 149, 156, 170, 181, 198});
    case 15:
        return kind == kSpearKind || isOneOf(cls, {172, 174, 187});
    case 17:
    case 22:
        return true;
    case 18:
    case 20:
        return isOneOf(cls, {135, 136, 141, 149, 152, 174, 179});
    case 19:
        return isOneOf(cls, {108, 109, 128, 142, 143, 148, 149, 169, 170, 180, 181, 214});
    case 24:
        return isOneOf(GameLogic::cmdBasePty(cls, "ctg"), {7, 8}) ||
               isOneOf(cls, {142, 150, 159, 177, 196, 204});
    default: // the built-in weapons 0 to 7 and every id outside the shop
        return false;
    }
}

} // namespace

bool GameLogic::canUseWP(int cls, int wp) {
    // Tested first, because weaponByKind would refuse ids such as 0 to 7 even to this class.
    if (cls == kAnyItemClass) return true;
    if (wp == 8) return isOneOf(cls, {128, 133, 134, 141, 200});
    if (wp == 9) return isOneOf(cls, {108, 109, 128, 143, 149, 170, 181, 214});
    return weaponByKind(cls, wp);
}

// The armor id plays no part; a class is either barred from all armor or from none.
bool GameLogic::canUseAR(int cls, int /*ar*/) {
    return !isOneOf(cls, {122, 123, 124, 144, kAnyItemClass, 208});
}

bool GameLogic::canUseOM(int cls, int om) {
    if (cls == kAnyItemClass) return true;
    int mm = cmdBasePty(cls, "mm");
    int ctg = cmdBasePty(cls, "ctg");
    // These ornaments are open to every class; the rest depend on the switch below.
    if (isOneOf(om, {0, 1, 3, 6, 7, 8, 9, 11, 12, 13, 14, 15})) return true;
    switch (om) {
    case 2:
        return isOneOf(ctg, {8, 9});
    case 4:
        return isOneOf(cls, {114, 116, 125, 129, 140, 142, 160, 161, 162, 163, 164,
                             165, 173, 174, 175, 176, 177, 178, 179, 194, 195, 196,
                             197, 198, 199, 200, 202, 203, 204, 205, 206, 207});
    case 5:
        return isOneOf(cls, {125, 142, 191, 192}) || isOneOf(mm, {0, 1});
    case 10:
        return isOneOf(mm, {0, 1, 3});
    default:
        return false;
    }
}

// An id in no list is returned unchanged, so the result can lie outside 2 to 4: weapon 15 gives 3,
// but weapon 11 gives 11.
int GameLogic::getWeaponType(int wp) {
    if (isOneOf(wp, {8, 12, 16, 17, 18, 20})) return kSwordKind;
    if (isOneOf(wp, {10, 15, 23})) return kSpearKind;
    if (isOneOf(wp, {14, 21})) return kAxeKind;
    return wp;
}
