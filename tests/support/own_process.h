// Running a test's body in a process of its own, for what a test ends for good in its process
// (the process-wide network loop): the tests after it, in any order, still find it running.
// Include it from tests only: it uses GoogleTest.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace support {

// Runs the body, writing each failure it reports to stderr instead; answers how many it had.
inline int failuresOf(const std::function<void()>& body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        body();
    }
    int failures = 0;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed()) continue;
        ++failures;
        std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "",
                     result.line_number(), result.message());
    }
    std::fflush(nullptr);
    return failures;
}

// The body runs in a fresh run of the test program that stops after it; each of its failures
// is shown here and fails the test. That run ends without its static destructors, as the body
// may leave the engine and the network in any state.
inline void inOwnProcess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(failuresOf(body) == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace support
