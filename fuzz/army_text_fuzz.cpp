// Arbitrary text as the army text: every faction is read and written back without a crash or
// a throw, and what the client wrote reads back to the same working model.
#include "tools/harness/army_model.h"
#include "client/client_logic.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClientLogic& client = *ClientLogic::getInstance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int faction = -1; faction <= 4; ++faction) {
        client.factionsJson = text;
        ClientLogic::convertToSTDUnit(faction);
        const ArmyModel read = ArmyModel::current();
        ClientLogic::convertToJsonUnit(faction);
        ClientLogic::convertToSTDUnit(faction);
        if (!(ArmyModel::current() == read)) std::abort();
    }
    return 0;
}
