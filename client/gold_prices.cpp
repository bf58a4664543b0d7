// The gold of the faction under edit, kept as shifted text, and the item prices.
#include "client/client_logic.h"

#include "rules/help.h"
#include "rules/offset_shift.h"
#include "varnhold/hidden_offset.h"

namespace {

// The price lookup's own copy of the scrambled offset; the plain offset lives only in the
// call's buffer while a price is read.
constexpr char kPriceOffset[offset_shift::kScrambledSize] = {
    varnhold_build::kScrambledOffset[0], varnhold_build::kScrambledOffset[1],
    varnhold_build::kScrambledOffset[2], varnhold_build::kScrambledOffset[3],
    varnhold_build::kScrambledOffset[4]};
static_assert(offset_shift::holdsTerminator(kPriceOffset, varnhold_build::kScrambledOffsetKey),
              "the scrambled offset must end within its bytes");

} // namespace

int ClientLogic::get_G() {
    return Help::Fosyksju(instance_.goldText);
}

void ClientLogic::set_G(int gold) {
    instance_.goldText = Help::Zkjisodf(gold);
}

int ClientLogic::getCost(int kind, int id) {
    const int offset =
        offset_shift::readScrambled(kPriceOffset, varnhold_build::kScrambledOffsetKey);
    std::string stored;
    if (kind == 0) stored = getWeapon(id, "cost");
    if (kind == 1) stored = getArmor(id, "cost");
    if (kind == 2) stored = getOrnament(id, "cost");
    if (stored.empty()) return 0;
    return Help::stringToInt(stored) - offset;
}
