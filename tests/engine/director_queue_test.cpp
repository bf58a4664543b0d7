// The director's cross-thread queue: first in first out, run on the engine's thread only.
#include "engine/director.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::Director;

// Queues functions on the shared director and drains them by hand with runQueuedFunctions(), whose
// result is the number it ran. Since the director is shared, a test that left functions queued
// would upset the counts of the next.
TEST(DirectorQueue, RunsQueuedFunctionsInOrderOnce) {
    std::vector<int> seen;
    auto* d = Director::getInstance();
    for (int i = 0; i < 3; ++i) d->runOnEngineThread([&seen, i] { seen.push_back(i); });
    EXPECT_EQ(d->runQueuedFunctions(), 3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d->runQueuedFunctions(), 0);
}

TEST(DirectorQueue, FunctionQueuedWhileRunningWaitsForNextRun) {
    auto* d = Director::getInstance();
    int late = 0;
    // Only the outer function belongs to the first run, so a function that requeues itself can't
    // keep one run going for ever.
    d->runOnEngineThread([&] { d->runOnEngineThread([&] { ++late; }); });
    EXPECT_EQ(d->runQueuedFunctions(), 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(d->runQueuedFunctions(), 1);
    EXPECT_EQ(late, 1);
}

TEST(DirectorQueue, AcceptsFunctionsFromOtherThreads) {
    auto* d = Director::getInstance();
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) d->runOnEngineThread([&] { ++count; });
        });
    // Joining first ensures that all 4 * 100 functions are queued before the drain. They run on
    // this thread, so count needs no lock.
    for (auto& t : threads) t.join();
    d->runQueuedFunctions();
    EXPECT_EQ(count, 400);
}
