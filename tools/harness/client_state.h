// The client state of a fresh process, for the harnesses that play many sessions in one process
// (the tests' fixtures, the fuzz targets): one reset that each starts from.
#pragma once

#include "client/client_logic.h"

#include <new>

namespace harness {

// Rebuilds the one client-state object in place, as the library's load built it: the default
// army text, the display tables as compiled in, nothing under edit, no battle, the defaults of
// every setting. Rebuilt rather than member by member, so a member added later is reset too.
//
// Engine thread only; nothing of the state may be in use (no iterator or reference into its
// tables kept across the call). Pointers to the object itself stay valid.
inline void rebuildClientState() {
    ClientLogic* state = ClientLogic::getInstance();
    state->~ClientLogic();
    new (state) ClientLogic();
}

} // namespace harness
