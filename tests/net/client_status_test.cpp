// Status texts reach the layer on the engine's thread, and never a layer or client that is gone.
#include "net_fixture.h"

using namespace nettest;

namespace {

// Closes the link from the server's side and waits until the network thread has handed the
// "off line" text over; it then waits in the engine's queue, not yet shown.
void closeAndLetStatusQueue(chat_client& client, scripted::Connection& connection) {
    connection.close();
    ASSERT_TRUE(client.waitUntil([&] { return client.clientState == StateUnconnected; }, bound));
    ASSERT_TRUE(syncNetwork());
}

using ClientStatus = ClientTest;

TEST_F(ClientStatus, StatusTextsWaitForTheEnginesNextFrame) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    closeAndLetStatusQueue(*client, *connection);
    EXPECT_TRUE(statuses.empty());
    runEngineQueue();
    EXPECT_EQ(statuses, std::vector<std::string>{"off line"});
}

TEST_F(ClientStatus, WithoutAnOwnerLayerNoStatusIsShown) {
    client->ownerLayer = nullptr;
    client->do_connect(); // an address the client takes
    auto connection = server.accept();
    ASSERT_TRUE(connection);
    connection->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    client->clientState = StateLobby;
    closeAndLetStatusQueue(*client, *connection);
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ClientStatus, AStatusQueuedForALayerThatHasGoneIsDropped) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    closeAndLetStatusQueue(*client, *connection);
    client->ownerLayer = nullptr; // the layer goes before the next frame
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ClientStatus, AStatusQueuedByAClientThatHasGoneIsDropped) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    closeAndLetStatusQueue(*client, *connection);
    client.reset();
    EXPECT_EQ(engine::Director::getInstance()->runQueuedFunctions(), 1);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ClientStatus, DestroyingAConnectedClientShowsNothingAndClosesTheSocket) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    client->write(textOfSize("pending", 100000));
    client.reset();
    EXPECT_TRUE(connection->waitForPeerClose());
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

} // namespace
