// The process-wide objects built when the library is loaded, defined together so that
// their construction order is this file's order (and their destruction the reverse):
//   1. the network event loop, its work guard and the network thread;
//   2. the client-state object;
//   3. the rules object.

#include "client/client_logic.h"
#include "net/network_loop.h"
#include "rules/game_logic.h"

// 1. The network side. The thread runs the loop until the scene shuts the network down, or
// until the process ends (its destructor stops the loop and joins).
boost::asio::io_context new_io_service;
boost::asio::executor_work_guard<boost::asio::io_context::executor_type> new_work =
    boost::asio::make_work_guard(new_io_service);
NetworkThread t(new_io_service);

// 2. The client-state object.
ClientLogic ClientLogic::instance_;

// 3. The rules object.
GameLogic GameLogic::instance_;
