// The one TCP connection of the client to the game server.
#pragma once

#include "net/chat_message.h"
#include "net/connection_state.h"
#include "net/inbox.h"
#include "net/text_joiner.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <json/writer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class HelloWorld;

// Bounds of one client; the defaults are generous for the game's messages.
struct ClientLimits {
    std::size_t pendingTextBytes = TextJoiner::kMaxTextBytes; // a text being joined; past it, close
    InboxCaps inbox; // texts waiting for the scene; past it, close
    std::chrono::milliseconds connectTimeout{10000};
};

// Threads: the engine's thread makes the client, connects, writes and reads the inbox; the
// network thread (the one running `ioService`) does all socket work and runs every completion.
// clientState and the three flags are single atomic values.
//
// Each connect makes a connection of its own (Link: the socket, the fragment being read
// `readFrame`, the text being joined `pendingText`, the write queue `writeQueue`), touched on
// the network thread only. Its completion handlers hold it, so the steps of a read or write
// still under way when it ends act on its own closed socket and buffers; they reach the client
// only while it is the current connection, and never once the client is gone.
//
// A connection ends on a read or write error, the end of the stream, a refused header, or a
// text or inbox past its cap: the socket closes, unsent fragments and the partly joined text
// are dropped, clientState becomes 0, and "off line" is shown. Texts already in the inbox stay,
// each marked with its connection, until a new connect starts: that drops them all. A new
// connect ends the current connection without status text; one still connecting ends as a
// failed connect, with "connect_failed".
class chat_client {
public:
    // Receives status texts on the engine's thread; the lobby passes HelloWorld::show_status.
    using StatusHandler = std::function<void(HelloWorld* layer, const std::string& text)>;

    // Engine thread. Stores the arguments; unconnected, all flags false, nothing queued.
    chat_client(boost::asio::io_context& ioService, std::string host, int port, HelloWorld* owner,
                ClientLimits limits = {});
    // Engine thread (or the network thread itself). While the loop still runs, waits until the
    // network thread has ended the connection, after which no completion reaches this client;
    // once the loop has been stopped and its thread joined, it just closes the socket. No
    // status text either way.
    ~chat_client();
    chat_client(const chat_client&) = delete;
    chat_client& operator=(const chat_client&) = delete;

    // Engine thread, before "Log On": the address and port the next do_connect uses.
    void setServer(std::string host, int port);

    // Engine thread ("Log On"). Clears closeAfterWrite and exitAfterWrite, makes the endpoint
    // from the numeric address and the port, and posts the connect to the network thread,
    // which first ends a connection still open or connecting, without status text. An
    // address that is not numeric, or a port outside 1 to 65535, shows "connect_failed" at
    // once and starts nothing; so does a network loop that has been stopped for good. A
    // connect that fails, or has not completed within ClientLimits::connectTimeout, shows
    // "connect_failed". The connect does not change clientState; the message pump sets it on
    // "identify".
    void do_connect();

    // Any thread. Cuts the text into fragments and posts them to the network thread as one
    // task, so the fragments of one text are consecutive on the wire. closeAfterWrite and
    // exitAfterWrite are read here, once, and travel with the text: the write that empties
    // the queue with either set closes the connection ("off line", clientState 0), and one
    // written under exitAfterWrite then sets exitRequested. A text that finds no open
    // connection is dropped, and so are fragments still queued when a connection closes; a
    // dropped text still honours both flags as a failed write does: it ends a connect in
    // progress, clientState becomes 0 and "off line" is shown, connection or not, and one
    // written under exitAfterWrite sets exitRequested.
    void write(const std::string& text);
    // Any thread. Posts a copy of the fragment, with the two flags as they are now.
    void write(const chat_message& msg);

    // Engine thread, on the server's greeting: clientState becomes StateConnected when the
    // connection the greeting came from (ReceivedText::connection) is still the client's
    // current one; false, and nothing changed, when that connection has ended.
    bool markConnected(std::uint64_t connection);
    // Any thread: the number of the connection connecting or open (the one its texts carry),
    // 0 when there is none. It becomes 0 as a connection ends, before the status text of the
    // end (if any) is handed over.
    std::uint64_t currentConnection() const { return currentConnection_; }

    // Engine thread, for every other change of state the lobby and the pump make: clientState
    // becomes `to` only while it still is `from`, in one step, so that a connection that ended
    // since `from` was read stays ended (StateUnconnected); false, and nothing changed,
    // otherwise.
    bool changeState(int from, int to);

    // Any thread but the network thread, for programs without a frame loop (tools, tests):
    // waits until `done` answers true, re-asking each time the network thread closes a
    // connection, completes a connect, hands over a status text or sets exitRequested; false
    // when `bound` passed first.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);

    // Engine thread only: where status texts go. The layer sets both and clears ownerLayer
    // before it goes; a status function still queued then finds no layer and does nothing,
    // and one queued by a client that no longer exists does nothing either.
    HelloWorld* ownerLayer;
    StatusHandler statusHandler;

    std::atomic<int> clientState{StateUnconnected}; // ClientState
    std::atomic<bool> exitRequested{false};         // the ticker ends the program on it
    std::atomic<bool> closeAfterWrite{false};       // "Log Off": close once written
    std::atomic<bool> exitAfterWrite{false};        // "Exit": close once written, then exit

    // Engine thread only.
    std::string mapNamesText;
    std::string gameListText;
    Json::FastWriter writer;

    // Complete received texts with their connection, oldest first (Inbox: empty, front, pop,
    // take, clear under inboxLock).
    Inbox inbox;

private:
    struct Link;

    // A fragment in the write queue, with the flags its text was written under.
    struct QueuedFragment {
        chat_message fragment;
        bool closeAfter;
        bool exitAfter;
    };
    struct OutgoingText {
        std::vector<chat_message> fragments;
        bool closeAfter;
        bool exitAfter;
    };

    // Network thread. The completions run for the current connection only.
    using Completion = void (chat_client::*)(const boost::system::error_code&);
    auto handler(Completion completion);
    void start_connect(const boost::asio::ip::tcp::endpoint& endpoint);
    void on_connect(const boost::system::error_code& ec);
    void on_connect_timeout(const boost::system::error_code& ec);
    void do_read_header();
    void on_header(const boost::system::error_code& ec);
    void do_read_body();
    void on_body(const boost::system::error_code& ec);
    void queue_text(OutgoingText text);
    void do_write();
    void on_written(const boost::system::error_code& ec);
    void close(bool exitAfter = false); // exitAfter: then set exitRequested ("Exit")
    bool end_link();                    // true when a dropped fragment was written under "Exit"
    void hand_over_status(const char* text);
    void request_exit();
    void signal_event();

    // Engine thread.
    void post_text(OutgoingText text);
    void show_status(const std::string& text);

    boost::asio::io_context& ioService;
    std::string serverHost; // engine thread only
    int serverPort;         // engine thread only
    const ClientLimits limits_;

    // Network thread only: the connection connecting or open, null when there is none, and
    // the number the last one was given.
    std::shared_ptr<Link> link_;
    std::uint64_t connections_ = 0;
    // link_'s number, 0 without one; written on the network thread, read by markConnected.
    std::atomic<std::uint64_t> currentConnection_{0};

    // Lives as long as the client; queued status functions hold it weakly.
    const std::shared_ptr<chat_client*> self_;

    std::mutex eventLock_;
    std::condition_variable eventSignal_;
    std::uint64_t events_ = 0;
};
