// Shutting the network side down. Each case ends the process-wide loop for good, so these
// cases live in their own test program, and each runs its body in a process of its own.
#include "net_fixture.h"

#include "support/own_process.h"

#include <cstdlib>

using namespace nettest;

namespace {

using NetworkShutdown = ClientTest;

TEST_F(NetworkShutdown, ShutdownWithAReadPendingIsClean) {
    support::inOwnProcess([this] {
        auto connection = logOnAndGreet();
        ASSERT_TRUE(connection); // the read loop now waits for the next header
        shutDownNetwork();
        EXPECT_TRUE(new_io_service.stopped());
        EXPECT_FALSE(t.joinable());
        shutDownNetwork(); // a second time does nothing
        client.reset();    // after the join, as the scene does: closes without status text
        EXPECT_TRUE(connection->waitForPeerClose());
        runEngineQueue();
        EXPECT_TRUE(statuses.empty());
    });
}

TEST_F(NetworkShutdown, WritesAfterShutdownAreNeverRun) {
    support::inOwnProcess([this] {
        auto connection = logOnAndGreet();
        ASSERT_TRUE(connection);
        shutDownNetwork();
        client->write(text("late"));
        client.reset();
        EXPECT_TRUE(connection->waitForPeerClose());
        EXPECT_TRUE(connection->texts().empty());
    });
}

// A process that ends while the network thread still runs must exit normally, not abort on
// a joinable thread.
TEST(NetworkExit, EndingTheProcessWithTheLoopRunningExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            boost::asio::post(new_io_service, [] {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
