// The director's cross-thread queue.
#include "engine/director.h"

namespace engine {

Director* Director::getInstance() {
    static Director director;
    return &director;
}

void Director::runOnEngineThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueLock_);
    queued_.push_back(std::move(fn));
}

int Director::runQueuedFunctions() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        batch.swap(queued_);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

} // namespace engine
