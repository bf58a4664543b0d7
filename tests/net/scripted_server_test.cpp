// The scripted game server's own keeping of connections, against the real client.
#include "net_fixture.h"

#include <memory>

using namespace nettest;

namespace {

using ScriptedServerKeeping = ClientTest;

TEST_F(ScriptedServerKeeping, LetsGoOfConnectionsThatEndedAndKeepsOpenOnes) {
    // Logged on and off again and again, as in a long session against the program.
    for (int cycle = 0; cycle < 200; ++cycle) {
        auto connection = logOnAndGreet();
        ASSERT_TRUE(connection);
        client->closeAfterWrite = true;
        client->write(text("logout"));
        ASSERT_TRUE(connection->waitForPeerClose()) << "cycle " << cycle;
    }
    EXPECT_EQ(server.acceptedCount(), 200u);
    EXPECT_EQ(server.heldCount(), 0u);

    // Let go of while open: held, and open, until it ends (here by the server's reset).
    const std::weak_ptr<scripted::Connection> open = logOnAndGreet();
    EXPECT_EQ(server.heldCount(), 1u);
    ASSERT_FALSE(open.expired());
    client->write(text("still_there"));
    EXPECT_TRUE(open.lock()->expect("still_there"));
    open.lock()->reset();
    ASSERT_TRUE(waitForStatus("off line", 201));
    EXPECT_EQ(server.heldCount(), 0u);
    EXPECT_EQ(server.acceptedCount(), 201u);
}

} // namespace
