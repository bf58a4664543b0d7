// A scripted game server on loopback: the peer that tests, tools and the demo talk to.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <json/value.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace scripted {

constexpr std::chrono::milliseconds defaultBound{10000};

class ScriptedServer;

// The outcome of an expectation: the text it looked at and, when it failed, why.
struct Expectation {
    bool ok = false;
    std::string text;
    Json::Value message;
    std::string why;
    explicit operator bool() const { return ok; }
};

// One accepted connection. Any thread but the server's own may call these; the actions
// (sends, close, reset) run on the server's thread in the order they were asked for, each
// after the one before has been written. What arrives is read all the time (until
// stopReading or the read limit) and recorded fragment by fragment.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    void send(const Json::Value& message);   // as the game frames a message
    void sendText(const std::string& text);  // the text framed as the client does
    void sendBytes(const std::string& bytes, // raw bytes; with chunk sizes, each
                   const std::vector<std::size_t>& chunks = {}); // chunk is its own write
    void close(); // shut down sending; the socket closes once the peer has closed its side
    void reset(); // abortive close: the peer sees a reset
    void stopReading();

    // How the members of an expected text are compared: each of `members` with an equal value,
    // or exactly those and no other member besides "code".
    enum class Match { Subset, Exact };
    // The next text that no expect has looked at yet, within `bound`: it must parse, carry
    // "code" `code`, and carry the members of `members` as `match` says. Texts whose code is
    // one passed over (and not `code`) are skipped on the way; they stay in texts().
    Expectation expect(const std::string& code, const Json::Value& members = Json::Value(),
                       std::chrono::milliseconds bound = defaultBound, Match match = Match::Subset);
    // Codes that expect passes over wherever they fall, such as requests a client sends at
    // random; replaces the codes given before.
    void passOver(std::set<std::string> codes);

    // What a waiter may ask about.
    struct Seen {
        std::size_t texts;
        std::size_t bytes;
        bool peerClosed;
        bool frameError;
        bool idle; // every action asked for so far has run
    };
    // Re-asks `done` whenever something arrives, closes or finishes; false after `bound`.
    bool waitFor(const std::function<bool(const Seen&)>& done,
                 std::chrono::milliseconds bound = defaultBound);
    bool waitForTexts(std::size_t count, std::chrono::milliseconds bound = defaultBound);
    bool waitForBytes(std::size_t count, std::chrono::milliseconds bound = defaultBound);
    // The peer has closed its side (end of stream or an error on the socket).
    bool waitForPeerClose(std::chrono::milliseconds bound = defaultBound);
    // Every action asked for so far has run.
    bool waitForActions(std::chrono::milliseconds bound = defaultBound);

    std::vector<std::string> fragments() const; // each exactly as it came off the wire
    std::vector<std::string> texts() const;     // each complete text, in order
    // The texts that arrived after the last one an expect looked at, those of a code passed
    // over left out.
    std::vector<std::string> unexpectedTexts() const;
    std::size_t bytesReceived() const;
    bool peerClosed() const;
    // The peer sent a refused header or a text past the pending cap; reading stopped there.
    bool frameError() const;
    // Nothing more can come or go: the peer has closed, or a reset (or the server's end) has
    // closed the socket.
    bool ended() const;

    // Server thread; use ScriptedServer::accept. Every connection of a server reads into the
    // server's one buffer: all reads run on its thread.
    Connection(std::shared_ptr<boost::asio::io_context> io, boost::asio::ip::tcp::socket socket,
               std::size_t readLimit, std::shared_ptr<std::vector<char>> readBuffer);
    ~Connection();
    void start(const std::string& greeting);
    void abort(); // closes the socket at once; nothing more is read or written

private:
    struct Action;
    class Recorder;

    void queueAction(Action action);
    void runNextAction();
    void actionDone();
    void doRead();
    void onReadable(const boost::system::error_code& ec);
    void record(const char* bytes, std::size_t n);
    void peerGone();
    void markEnded();
    Seen seen() const; // under lock_

    std::shared_ptr<boost::asio::io_context> io_;
    boost::asio::ip::tcp::socket socket_;

    // Server thread only.
    std::deque<Action> actions_;
    bool acting_ = false;
    bool sendShutDown_ = false;
    bool reading_ = true;
    std::size_t readLimit_;
    std::size_t read_ = 0;
    std::shared_ptr<std::vector<char>> buffer_;
    std::unique_ptr<Recorder> recorder_;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> fragments_;
    std::vector<std::string> texts_;
    std::size_t bytes_ = 0;
    std::size_t expected_ = 0;
    std::set<std::string> passedOver_;
    std::size_t actionsAsked_ = 0;
    std::size_t actionsDone_ = 0;
    bool peerClosed_ = false;
    bool frameError_ = false;
    bool ended_ = false;
};

struct ServerOptions {
    std::string greeting;                                            // sent on every new connection
    std::size_t readLimit = std::numeric_limits<std::size_t>::max(); // bytes read per connection
};

// Listens on 127.0.0.1 and, when the machine has it, on ::1 at the same port; port 0 is
// asked for, so the system picks a free one. Its own thread runs everything; the destructor
// closes every socket it still holds, lets the last completions run and joins.
//
// It holds each connection until accept has handed it out and it has ended; from then on only
// its other holders keep it, so a server that many clients come and go from keeps only those
// still open or still waiting to be accepted. One that is handed out and let go while still
// open stays held, and open, until it ends.
class ScriptedServer {
public:
    explicit ScriptedServer(ServerOptions options = {});
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    unsigned short port() const { return port_; }
    bool listensOnIPv6() const { return v6_.is_open(); }

    // The next accepted connection, in the order of acceptance; null when none came in time.
    std::shared_ptr<Connection> accept(std::chrono::milliseconds bound = defaultBound);
    // Every connection accepted so far, whether held still or not.
    std::size_t acceptedCount() const;
    // Lets go of the connections handed out that have ended, and answers how many it still
    // holds: those not yet handed out, and those handed out that have not ended.
    std::size_t heldCount();

private:
    void doAccept(boost::asio::ip::tcp::acceptor& acceptor);
    void release(); // under lock_: lets go of the connections handed out that have ended

    ServerOptions options_;
    std::shared_ptr<boost::asio::io_context> io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::ip::tcp::acceptor v4_;
    boost::asio::ip::tcp::acceptor v6_;
    unsigned short port_ = 0;
    std::thread thread_;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    // Held connections in the order of acceptance; the first taken_ have been handed out.
    std::vector<std::shared_ptr<Connection>> held_;
    std::size_t taken_ = 0;
    std::size_t accepted_ = 0;
    // Server thread only: what every connection reads into.
    std::shared_ptr<std::vector<char>> readBuffer_;
};

} // namespace scripted
