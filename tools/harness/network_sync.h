// Waiting for the network thread from a test.
#pragma once

#include "engine/director.h"
#include "net/network_loop.h"

#include <boost/asio/post.hpp>

#include <chrono>
#include <future>
#include <memory>

namespace harness {

// Waits until everything posted to the network thread so far has run, so that what a handler
// running now hands over to the engine's thread is queued there. False past the bound.
inline bool syncNetwork(std::chrono::milliseconds bound) {
    auto done = std::make_shared<std::promise<void>>();
    auto ran = done->get_future();
    boost::asio::post(new_io_service, [done] { done->set_value(); });
    return ran.wait_for(bound) == std::future_status::ready;
}

// For the start of a test: lets the network thread finish what earlier tests left it (the
// closes of their clients), then runs what it handed to the engine's thread for them, which
// finds its client gone and does nothing. The test starts with nothing queued. False past the
// bound.
inline bool startFromQuietNetwork(std::chrono::milliseconds bound) {
    const bool synced = syncNetwork(bound);
    engine::Director::getInstance()->runQueuedFunctions();
    return synced;
}

} // namespace harness
