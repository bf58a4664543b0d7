// The process-wide objects built when the library is loaded, defined together so that
// their construction order is this file's order (and their destruction the reverse):
//   1. the network event loop, its work guard and the network thread;
//   2. the client-state object;
//   3. the rules object.

#include "rules/game_logic.h"

// 1. The network event loop, its work guard and the network thread.

// 2. The client-state object.

// 3. The rules object.
GameLogic GameLogic::instance_;
