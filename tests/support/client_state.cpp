// The reset of the client state.
#include "support/client_state.h"

#include "client/client_logic.h"

#include <new>

namespace support {

void resetClientState() {
    ClientLogic* state = ClientLogic::getInstance();
    state->~ClientLogic();
    new (state) ClientLogic();
}

} // namespace support
