// The connection to the game server, against the scripted game server on loopback.
#include "net_fixture.h"

#include <boost/asio/ip/tcp.hpp>

#include <functional>
#include <thread>

using namespace nettest;
using boost::asio::ip::tcp;
using scripted::Connection;

namespace {

std::vector<std::string> fragmentsOf(const std::string& text) {
    std::vector<chat_message> fragments;
    chat_message::split_data(fragments, text);
    std::vector<std::string> wire;
    for (const chat_message& f : fragments) wire.emplace_back(f.data, f.length());
    return wire;
}

unsigned short closedPort() {
    boost::asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port(); // closed again when the acceptor goes
}

bool exitRequested(chat_client& client) {
    return client.waitUntil([&] { return client.exitRequested.load(); }, bound);
}

// "Log On" to a server that greets each connection; the greeting is taken from the inbox.
std::shared_ptr<Connection> connectAndGreet(chat_client& client, scripted::ScriptedServer& server) {
    client.do_connect();
    auto connection = server.accept();
    EXPECT_TRUE(client.inbox.waitForSize(1, bound)); // writes before this are dropped
    client.inbox.clear();
    return connection;
}

// A request written now arrives on `connection` exactly as framed, with nothing before it.
void expectCleanRequest(chat_client& client, Connection& connection) {
    const std::string request = text("get_game_list");
    client.write(request);
    ASSERT_TRUE(connection.waitForTexts(1));
    EXPECT_EQ(connection.fragments(), fragmentsOf(request));
}

// Leaves the read loop between the steps of one read: the network thread reads a header and
// the first two of the four bytes its body and continuation byte take, and the step that asks
// for the other two waits in its queue. `act` runs while the network thread is held just
// before that, so whatever it posts runs first.
void betweenReadSteps(Connection& connection, const std::function<void()>& act) {
    NetworkHold hold;
    connection.sendBytes("   3{}");
    ASSERT_TRUE(connection.waitForActions());
    NetworkHold next(NetworkHold::Queued); // behind the network thread's look at its sockets
    hold.release();
    ASSERT_TRUE(next.waitEntered());
    act();
}

// Receiving -----------------------------------------------------------------------------

using ChatClient = ClientTest;

TEST_F(ChatClient, TheGreetingArrivesInTheInboxAsSent) {
    auto connection = logOn();
    ASSERT_TRUE(connection);
    connection->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.front(), "{\"code\":\"identify\"}\n");
    EXPECT_EQ(client->clientState, StateUnconnected) << "the message pump sets it, not the link";
    client->inbox.pop();
    EXPECT_TRUE(client->inbox.empty());
}

TEST_F(ChatClient, TextsArriveWholeHoweverTheStreamIsCut) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    const std::string a = text("a"), b = textOfSize("b", 3000), c = textOfSize("c", 1455);
    const std::string d = text("d"), e = text("e");
    connection->sendBytes(scripted::framed(a) + scripted::framed(b));      // two texts, one write
    connection->sendBytes(scripted::framed(c), {1, 2, 1, 100, 700, 1, 3}); // "1455": many writes
    connection->sendBytes(scripted::framedInPieces(d, {3, 4}));            // '+' pieces
    // Several '-' fragments, none of which parses alone.
    connection->sendBytes(scripted::rawFragment("   8", "{\"code\":", '-') +
                          scripted::rawFragment("   5", "\"e\"}\n", '-'));
    ASSERT_TRUE(client->inbox.waitForSize(5, bound));
    for (const std::string& expected : {a, b, c, d, e}) {
        EXPECT_EQ(client->inbox.front(), expected);
        client->inbox.pop();
    }
}

TEST_F(ChatClient, ARefusedHeaderClosesWithOffLine) {
    for (const char* header : {"1456", "  -1", "9999"}) {
        SCOPED_TRACE(std::string("header \"") + header + "\"");
        statuses.clear();
        auto connection = logOnAndGreet();
        ASSERT_TRUE(connection);
        connection->sendBytes(scripted::rawFragment(header, "{}\n", '-') +
                              scripted::framed(text("after")));
        ASSERT_TRUE(waitForStatus("off line"));
        EXPECT_EQ(client->clientState, StateUnconnected);
        EXPECT_TRUE(connection->waitForPeerClose());
        EXPECT_TRUE(client->inbox.empty());
    }
}

TEST_F(ChatClient, ADropInTheMiddleOfAMessageLeavesNothingOfItForTheNextConnection) {
    const std::string cut = scripted::framed(textOfSize("cut", 3000));
    const std::string partial[] = {
        cut.substr(0, 1460 + 100),                        // inside the second fragment
        scripted::rawFragment("   8", "{\"code\":", '-'), // an ended text that does not parse
    };
    for (const std::string& bytes : partial) {
        statuses.clear();
        auto first = logOnAndGreet();
        ASSERT_TRUE(first);
        first->sendBytes(bytes);
        first->close();
        ASSERT_TRUE(waitForStatus("off line"));
        auto second = logOn();
        ASSERT_TRUE(second);
        second->send(message("identify"));
        ASSERT_TRUE(client->inbox.waitForSize(1, bound));
        EXPECT_EQ(client->inbox.front(), text("identify"));
        EXPECT_EQ(client->inbox.size(), 1u);
        client->inbox.clear();
    }
}

TEST_F(ChatClient, EachTextCarriesItsConnectionAndAGreetingCountsWhileThatLasts) {
    auto first = logOn();
    ASSERT_TRUE(first);
    first->send(message("identify"));
    first->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(2, bound));
    ReceivedText greeting, again;
    ASSERT_TRUE(client->inbox.take(greeting));
    EXPECT_EQ(greeting.text, text("identify"));
    EXPECT_TRUE(client->markConnected(greeting.connection));
    EXPECT_EQ(client->clientState, StateConnected);

    first->close();
    ASSERT_TRUE(waitForStatus("off line"));
    ASSERT_TRUE(client->inbox.take(again)); // kept by the close, but its connection is gone
    EXPECT_EQ(again.connection, greeting.connection);
    EXPECT_FALSE(client->markConnected(again.connection));
    EXPECT_FALSE(client->markConnected(0)); // a text put in by hand
    EXPECT_EQ(client->clientState, StateUnconnected);

    auto second = logOn();
    ASSERT_TRUE(second);
    second->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    ASSERT_TRUE(client->inbox.take(greeting));
    EXPECT_NE(greeting.connection, again.connection);
    EXPECT_FALSE(client->markConnected(again.connection));
    EXPECT_TRUE(client->markConnected(greeting.connection));
}

TEST_F(ChatClient, ANewConnectDropsWhatEarlierConnectionsLeftInTheInbox) {
    // A flood fills the inbox and closes the link; what it left must not close the next one.
    client = makeClient("127.0.0.1", server.port(), ClientLimits{1u << 20, {3, 1000}, bound});
    auto flood = logOn();
    ASSERT_TRUE(flood);
    for (int i = 0; i < 4; ++i) flood->send(message("flood"));
    ASSERT_TRUE(waitForStatus("off line"));
    ASSERT_EQ(client->inbox.size(), 3u);

    auto next = logOn(); // accepted: the connect has started, and the inbox is empty again
    ASSERT_TRUE(next);
    next->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.front(), text("identify"));
    EXPECT_EQ(client->inbox.size(), 1u);
    ASSERT_TRUE(syncNetwork());
    runEngineQueue();
    EXPECT_EQ(statusCount("off line"), 1u) << "the new connection was closed too";
}

TEST_F(ChatClient, TextsReceivedBeforeACloseStayInTheInbox) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    connection->send(message("show_game_list"));
    connection->send(message("kick"));
    connection->close();
    ASSERT_TRUE(waitForStatus("off line"));
    ASSERT_EQ(client->inbox.size(), 2u);
    EXPECT_EQ(client->inbox.front(), text("show_game_list"));
}

TEST_F(ChatClient, ADeeplyNestedTextNeitherCrashesNorStallsTheLink) {
    client = makeClient("127.0.0.1", server.port(), ClientLimits{8000, {}, bound});
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    // The reader throws on nesting this deep; the text counts as one that does not parse, and
    // with its root closed it never will: it is dropped and the next text arrives on its own.
    connection->sendText("{\"a\":" + std::string(3000, '[') + std::string(3000, ']') + "}\n");
    connection->sendText(textOfSize("more", 3000));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.front(), textOfSize("more", 3000));
    ASSERT_TRUE(syncNetwork());
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ChatClient, ATextThatCanNeverParseIsDroppedAndTheTextsAfterItArrive) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    // Broken objects and arrays, closed or not, and stray lines of plain text.
    for (const char* stray : {"{\"code\":x}\n", "OK\n", "hello world\n", "}\n", "{x\n", "[1,,\n",
                              "{\"code\": broken\n"}) {
        SCOPED_TRACE(stray);
        connection->sendText(stray);
        for (int i = 0; i < 100; ++i) connection->send(message("t" + std::to_string(i)));
        ASSERT_TRUE(client->inbox.waitForSize(100, bound));
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(client->inbox.front(), text("t" + std::to_string(i)));
            client->inbox.pop();
        }
    }
    ASSERT_TRUE(syncNetwork());
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(client->clientState, StateLobby);
}

struct InboxCapCase {
    InboxCaps caps;
    const char* what;
};

TEST_F(ChatClient, AnInboxPastItsCapClosesTheLinkAndKeepsWhatItHolds) {
    const std::string t = text("x"); // 13 bytes
    const InboxCapCase cases[] = {{{3, 1000}, "three texts"}, {{1000, 3 * t.size()}, "39 bytes"}};
    for (const InboxCapCase& c : cases) {
        SCOPED_TRACE(c.what);
        statuses.clear();
        client = makeClient("127.0.0.1", server.port(), ClientLimits{1u << 20, c.caps, bound});
        auto connection = logOn();
        ASSERT_TRUE(connection);
        for (int i = 0; i < 4; ++i) connection->sendText(t);
        ASSERT_TRUE(waitForStatus("off line"));
        EXPECT_EQ(client->inbox.size(), 3u);
    }
}

TEST_F(ChatClient, APendingTextPastItsCapClosesTheLink) {
    client = makeClient("127.0.0.1", server.port(), ClientLimits{4096, {}, bound});
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    const std::string neverParses = scripted::rawFragment("1000", std::string(1000, '['), '-');
    for (int i = 0; i < 5; ++i) connection->sendBytes(neverParses);
    ASSERT_TRUE(waitForStatus("off line"));
    EXPECT_TRUE(client->inbox.empty());
}

// The bound of a client as the lobby makes it: a text of exactly 256 KiB arrives, one byte more
// ends the connection.
TEST_F(ChatClient, ATextOfTheDefaultBoundArrivesAndOneByteMoreClosesTheLink) {
    ASSERT_EQ(TextJoiner::kMaxTextBytes, 256u << 10);
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    const std::string atTheBound = textOfSize("list", TextJoiner::kMaxTextBytes);
    connection->sendText(atTheBound);
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.front(), atTheBound);
    client->inbox.pop();

    connection->sendText(textOfSize("list", TextJoiner::kMaxTextBytes + 1));
    ASSERT_TRUE(waitForStatus("off line"));
    EXPECT_TRUE(client->inbox.empty());
}

// Writing -------------------------------------------------------------------------------

TEST_F(ChatClient, BackToBackTextsGoOutWholeAndInOrder) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    const std::string first = textOfSize("first", 3000), second = textOfSize("second", 2910);
    client->write(first);
    client->write(second);
    ASSERT_TRUE(connection->waitForTexts(2));
    EXPECT_EQ(connection->texts(), (std::vector<std::string>{first, second}));
    std::vector<std::string> expected = fragmentsOf(first);
    for (const std::string& f : fragmentsOf(second)) expected.push_back(f);
    EXPECT_EQ(connection->fragments(), expected);
    EXPECT_EQ(connection->fragments().back(), "   0-");
}

TEST_F(ChatClient, TextsWrittenFromSeveralThreadsStayWhole) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    constexpr int writers = 4, each = 25;
    auto textOf = [](int writer, int i) {
        return textOfSize("w" + std::to_string(writer), 3000 + i, static_cast<char>('a' + writer));
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < each; ++i) client->write(textOf(w, i));
        });
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(connection->waitForTexts(writers * each));
    std::vector<int> next(writers, 0);
    for (const std::string& t : connection->texts()) {
        const int w = t[10] - '0'; // {"code":"w<digit>
        ASSERT_TRUE(w >= 0 && w < writers) << t.substr(0, 20);
        EXPECT_EQ(t, textOf(w, next[w]++));
    }
}

TEST_F(ChatClient, LogOffWritesTheQueuedRequestThenLogoutThenCloses) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    {
        NetworkHold hold; // the request is still queued when "Log Off" is pressed
        client->write(textOfSize("get_game_list", 20000));
        client->closeAfterWrite = true;
        client->write(text("logout"));
    }
    EXPECT_TRUE(connection->expect("get_game_list"));
    EXPECT_TRUE(connection->expect("logout"));
    EXPECT_TRUE(connection->waitForPeerClose());
    ASSERT_TRUE(waitForStatus("off line"));
    EXPECT_EQ(client->clientState, StateUnconnected);
    EXPECT_FALSE(client->exitRequested);
    EXPECT_EQ(connection->texts().size(), 2u);
}

TEST_F(ChatClient, LogOffJustAfterAWriteStillSendsLogoutBeforeClosing) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    {
        NetworkHold hold;
        client->write(text("get_game_list"));
        client->closeAfterWrite = true; // pressed before that write completes
    }
    ASSERT_TRUE(connection->expect("get_game_list"));
    ASSERT_TRUE(syncNetwork()); // the write has completed, the queue is empty: still open
    EXPECT_TRUE(statuses.empty());
    client->write(text("logout"));
    EXPECT_TRUE(connection->expect("logout"));
    EXPECT_TRUE(connection->waitForPeerClose());
    EXPECT_TRUE(waitForStatus("off line"));
}

TEST_F(ChatClient, ExitWritesLogoutClosesAndRequestsTheEnd) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    client->exitAfterWrite = true;
    client->write(text("logout"));
    EXPECT_TRUE(connection->expect("logout"));
    EXPECT_TRUE(exitRequested(*client));
    EXPECT_TRUE(connection->waitForPeerClose());
    EXPECT_TRUE(waitForStatus("off line"));
}

TEST_F(ChatClient, ExitEndsWithExitRequestedWhenTheServerResetsFirst) {
    for (bool closedBeforeTheWrite : {true, false}) {
        SCOPED_TRACE(closedBeforeTheWrite ? "the reset was read before \"logout\" came"
                                          : "\"logout\" came before the reset was read");
        statuses.clear();
        client = makeClient("127.0.0.1", server.port());
        auto connection = logOnAndGreet();
        ASSERT_TRUE(connection);
        if (closedBeforeTheWrite) {
            connection->reset();
            ASSERT_TRUE(waitForStatus("off line"));
            client->exitAfterWrite = true; // the lobby had still seen a connection
            client->write(text("logout"));
        } else {
            NetworkHold hold;
            connection->reset();
            ASSERT_TRUE(connection->waitForActions());
            client->exitAfterWrite = true;
            client->write(text("logout"));
        }
        EXPECT_TRUE(exitRequested(*client));
    }
}

TEST_F(ChatClient, LogOffOrExitWhileConnectingEndsTheAttempt) {
    for (bool exit : {false, true}) {
        SCOPED_TRACE(exit ? "Exit" : "Log Off");
        statuses.clear();
        client = makeClient("127.0.0.1", server.port());
        {
            NetworkHold hold; // "logout" reaches the network thread while the connect is pending
            client->do_connect();
            if (exit)
                client->exitAfterWrite = true;
            else
                client->closeAfterWrite = true;
            client->write(text("logout"));
        }
        ASSERT_TRUE(waitForStatus("off line"));
        EXPECT_EQ(client->exitRequested, exit);
        EXPECT_EQ(client->clientState, StateUnconnected);
        ASSERT_TRUE(syncNetwork()); // the abandoned connect's completion changes nothing
        runEngineQueue();
        EXPECT_EQ(statuses, std::vector<std::string>{"off line"});
    }
}

TEST_F(ChatClient, LogOffAfterTheConnectionHasGoneStillEndsUnconnected) {
    for (bool exit : {false, true}) {
        SCOPED_TRACE(exit ? "Exit" : "Log Off");
        statuses.clear();
        client = makeClient("127.0.0.1", server.port());
        auto connection = logOnAndGreet();
        ASSERT_TRUE(connection);
        connection->reset();
        ASSERT_TRUE(waitForStatus("off line"));
        // The lobby moved on meanwhile, as it may on what was still in the inbox.
        client->clientState = StateLobby;
        if (exit)
            client->exitAfterWrite = true;
        else
            client->closeAfterWrite = true;
        client->write(text("logout"));
        ASSERT_TRUE(waitForStatus("off line", 2));
        EXPECT_EQ(client->clientState, StateUnconnected);
        EXPECT_EQ(client->exitRequested, exit);
    }
}

TEST_F(ChatClient, AfterAWriteErrorWithFragmentsQueuedANewLogOnWritesCleanly) {
    // A server that stops reading after 64 KiB, so the client's queue backs up.
    scripted::ScriptedServer stalling({text("identify"), 64 * 1024});
    client = makeClient("127.0.0.1", stalling.port());
    auto first = connectAndGreet(*client, stalling);
    ASSERT_TRUE(first);
    client->write(textOfSize("army", 4u << 20)); // far more than the socket buffers hold
    ASSERT_TRUE(first->waitForBytes(64 * 1024));
    first->reset();
    ASSERT_TRUE(waitForStatus("off line"));

    auto second = connectAndGreet(*client, stalling);
    ASSERT_TRUE(second);
    expectCleanRequest(*client, *second);
}

TEST_F(ChatClient, AWriteThatFailsClosesAndANewLogOnWritesCleanly) {
    auto first = logOnAndGreet();
    ASSERT_TRUE(first);
    {
        NetworkHold hold;
        NetworkHold next(NetworkHold::Queued);
        client->write(textOfSize("army", 3000)); // three fragments, queued behind `next`
        hold.release();
        ASSERT_TRUE(next.waitEntered()); // the network thread has looked at its sockets
        first->reset();
        ASSERT_TRUE(first->waitForActions());
    } // the first fragment's write meets the reset before the read loop can hear of it
    ASSERT_TRUE(waitForStatus("off line"));
    EXPECT_EQ(client->clientState, StateUnconnected);
    EXPECT_TRUE(first->fragments().empty());

    auto second = logOnAndGreet();
    ASSERT_TRUE(second);
    expectCleanRequest(*client, *second);
    EXPECT_EQ(statusCount("off line"), 1u);
}

TEST_F(ChatClient, ALogOnWhileAWriteIsUnderWaySendsNothingOldOnTheNewConnection) {
    scripted::ScriptedServer stalling({text("identify"), 64 * 1024});
    client = makeClient("127.0.0.1", stalling.port());
    auto first = connectAndGreet(*client, stalling);
    ASSERT_TRUE(first);
    client->write(textOfSize("army", 4u << 20));
    ASSERT_TRUE(first->waitForBytes(64 * 1024)); // the old queue is still being written

    auto second = connectAndGreet(*client, stalling);
    ASSERT_TRUE(second);
    expectCleanRequest(*client, *second);
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ChatClient, ALogOnWhileAReadIsHalfDoneLeavesTheOldReadNothingOfTheNewConnection) {
    auto first = logOnAndGreet();
    ASSERT_TRUE(first);
    betweenReadSteps(*first, [&] { client->do_connect(); });
    auto second = server.accept();
    ASSERT_TRUE(second);
    second->send(message("identify"));
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.front(), text("identify"));
    EXPECT_TRUE(first->waitForPeerClose());
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ChatClient, DestroyingTheClientWhileAReadIsHalfDoneLeavesTheRestOfTheReadHarmless) {
    auto connection = logOnAndGreet();
    ASSERT_TRUE(connection);
    // Destroyed on the network thread, so that nothing can wait for the read's last step.
    betweenReadSteps(*connection,
                     [&] { boost::asio::post(new_io_service, [this] { client.reset(); }); });
    ASSERT_TRUE(syncNetwork());
    ASSERT_TRUE(syncNetwork()); // the read's last step has failed on the closed socket by now
    EXPECT_FALSE(client);
    EXPECT_TRUE(connection->waitForPeerClose());
    runEngineQueue();
    EXPECT_TRUE(statuses.empty());
}

// Connecting ----------------------------------------------------------------------------

TEST_F(ChatClient, AnAddressThatIsNotNumericFailsAtOnce) {
    for (const char* host : {"localhost", "", "game.example.org", " 127.0.0.1", "127.1"}) {
        SCOPED_TRACE(std::string("address \"") + host + "\"");
        statuses.clear();
        client = makeClient(host, server.port());
        client->do_connect(); // shown at once, without waiting for a frame
        EXPECT_EQ(statuses, std::vector<std::string>{"connect_failed"});
        EXPECT_EQ(client->clientState, StateUnconnected);
    }
    ASSERT_TRUE(syncNetwork());
    EXPECT_EQ(server.acceptedCount(), 0u);
}

TEST_F(ChatClient, APortOutsideOneTo65535FailsAtOnce) {
    // 65536 + the server's port would reach the server if only the low 16 bits were used.
    for (int port : {0, -1, 65536 + server.port(), 1 << 20}) {
        SCOPED_TRACE("port " + std::to_string(port));
        statuses.clear();
        client = makeClient("127.0.0.1", port);
        client->do_connect();
        EXPECT_EQ(statuses, std::vector<std::string>{"connect_failed"});
    }
    ASSERT_TRUE(syncNetwork());
    EXPECT_EQ(server.acceptedCount(), 0u);
    // The ends of the range are ports: the attempt is made, and refused by the loopback later.
    for (int port : {1, 65535}) {
        SCOPED_TRACE("port " + std::to_string(port));
        statuses.clear();
        client = makeClient("127.0.0.1", port);
        client->do_connect();
        EXPECT_TRUE(statuses.empty());
        EXPECT_TRUE(waitForStatus("connect_failed"));
    }
}

TEST_F(ChatClient, AClosedPortFailsWithConnectFailed) {
    client = makeClient("127.0.0.1", closedPort());
    client->do_connect();
    ASSERT_TRUE(waitForStatus("connect_failed"));
    EXPECT_EQ(statuses, std::vector<std::string>{"connect_failed"});
    EXPECT_EQ(client->clientState, StateUnconnected);
}

TEST_F(ChatClient, AConnectThatDoesNotCompleteInTimeFails) {
    // A listener whose backlog is full: the system drops further connection requests, so a
    // connect to it neither completes nor fails by itself.
    boost::asio::io_context io;
    tcp::acceptor full(io);
    full.open(tcp::v4());
    full.bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    full.listen(0);
    tcp::socket filler(io);
    filler.connect(full.local_endpoint());

    client = makeClient("127.0.0.1", full.local_endpoint().port(),
                        ClientLimits{1u << 20, {}, std::chrono::milliseconds(200)});
    client->do_connect();
    ASSERT_TRUE(waitForStatus("connect_failed"));
    EXPECT_EQ(statuses, std::vector<std::string>{"connect_failed"});
}

TEST_F(ChatClient, ConnectsToANumericIPv6Address) {
    if (!server.listensOnIPv6()) GTEST_SKIP() << "no IPv6 loopback on this machine";
    client = makeClient("::1", server.port());
    auto connection = logOn();
    ASSERT_TRUE(connection);
    connection->send(message("identify"));
    EXPECT_TRUE(client->inbox.waitForSize(1, bound));
}

TEST_F(ChatClient, ASecondLogOnBeforeIdentifyLeavesOneLiveConnection) {
    scripted::ScriptedServer greeting({text("identify")});
    client = makeClient("127.0.0.1", greeting.port());
    {
        NetworkHold hold; // both presses reach the network thread back to back
        client->do_connect();
        client->do_connect();
    }
    ASSERT_TRUE(waitForStatus("connect_failed")); // the first attempt ends so
    ASSERT_TRUE(client->inbox.waitForSize(1, bound));
    EXPECT_EQ(client->inbox.size(), 1u);
    client->write(text("login"));

    // The first attempt may have reached the server before it was abandoned; connections
    // are accepted in the order they were made, so the live one is the last.
    auto first = greeting.accept();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->waitFor([](const Connection::Seen& s) { return s.texts || s.peerClosed; }));
    auto live = first->peerClosed() ? greeting.accept() : first;
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->expect("login"));
    EXPECT_FALSE(live->peerClosed());
    EXPECT_EQ(greeting.acceptedCount(), live == first ? 1u : 2u);
    EXPECT_EQ(statusCount("connect_failed"), 1u);
    EXPECT_EQ(statusCount("off line"), 0u);
}

} // namespace
