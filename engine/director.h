// The director: owner of the frame loop and the one entry point other threads may use.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class Director {
public:
    static Director* getInstance();

    // Any thread: queue fn to run on the engine's thread at the start of the next frame.
    void runOnEngineThread(std::function<void()> fn);

    // Engine thread: run the functions queued so far, first in first out. Functions queued
    // while these run wait for the next frame. Returns how many ran.
    int runQueuedFunctions();

private:
    Director() = default;

    std::mutex queueLock_;
    std::deque<std::function<void()>> queued_;
};

} // namespace engine
