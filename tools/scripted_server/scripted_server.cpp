// The scripted game server: accepting, recording what arrives, sending what the script says.
#include "tools/scripted_server/scripted_server.h"

#include "net/fragment_stream.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"
#include "tools/scripted_server/wire_bytes.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>

namespace scripted {

using boost::asio::ip::tcp;
using boost::system::error_code;

// Runs a loopback server on one thread of its own, while callers on other threads queue work and
// wait for results. A send, close or reset becomes an Action posted to that thread, which runs
// them one at a time; bytes read go through the fragment stream into lists that callers copy out.
// What both sides touch sits under lock_, and changed_ wakes waiters after arrivals and finished
// actions. The action queue and the read flags belong to the server thread and take no lock.
// Pending handlers hold a shared_ptr to their connection, so it outlives them.
struct Connection::Action {
    enum Kind { Write, Close, Reset } kind;
    std::string bytes;
};

// Records each fragment and each text as the frame rules cut them.
class Connection::Recorder : public FragmentStream::Sink {
public:
    explicit Recorder(Connection& connection) : connection_(connection) {}

    // Runs inside stream.feed, which record calls without holding lock_; the mutex is not
    // recursive, so feeding under the lock would hang here.
    void fragment(const chat_message& fragment) override {
        std::lock_guard<std::mutex> lock(connection_.lock_);
        connection_.fragments_.emplace_back(fragment.data, fragment.length());
    }
    void text(std::string text) override {
        std::lock_guard<std::mutex> lock(connection_.lock_);
        connection_.texts_.push_back(std::move(text));
    }

    // Lives as long as the connection, since one read can end in the middle of a fragment.
    FragmentStream stream;

private:
    Connection& connection_;
};

// Connection: the caller's side ---------------------------------------------------------

Connection::Connection(std::shared_ptr<boost::asio::io_context> io, tcp::socket socket,
                       std::size_t readLimit, std::shared_ptr<std::vector<char>> readBuffer)
    : io_(std::move(io)), socket_(std::move(socket)), readLimit_(readLimit),
      buffer_(std::move(readBuffer)), recorder_(std::make_unique<Recorder>(*this)) {}

// Defined here because the header only declares Recorder, and the unique_ptr needs the whole type
// to delete it.
Connection::~Connection() = default;

void Connection::send(const Json::Value& message) {
    sendText(messageText(message));
}

void Connection::sendText(const std::string& text) {
    queueAction({Action::Write, framed(text)});
}

// Cuts the bytes at the chunk sizes and sends the rest as one last write: "  -1" with {3} goes out
// as "  -" and then "1". Empty bytes queue nothing.
void Connection::sendBytes(const std::string& bytes, const std::vector<std::size_t>& chunks) {
    std::size_t start = 0;
    for (std::size_t size : chunks) {
        // Also keeps substr from throwing, which it does for a start past the end; a last chunk
        // that is too large is simply cut short.
        if (start >= bytes.size()) break;
        queueAction({Action::Write, bytes.substr(start, size)});
        start += size;
    }
    if (start < bytes.size()) queueAction({Action::Write, bytes.substr(start)});
}

void Connection::close() {
    queueAction({Action::Close, {}});
}

void Connection::reset() {
    queueAction({Action::Reset, {}});
}

// Posted directly rather than queued as an action, so it does not wait for earlier sends to be
// written.
void Connection::stopReading() {
    boost::asio::post(*io_, [self = shared_from_this()] { self->reading_ = false; });
}

Connection::Seen Connection::seen() const {
    // Idle compares two counters because the queue itself may only be read on the server thread.
    return {texts_.size(), bytes_, peerClosed_, frameError_, actionsDone_ == actionsAsked_};
}

bool Connection::waitFor(const std::function<bool(const Seen&)>& done,
                         std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(lock_);
    // The condition is checked before the first wait, so one already met returns at once. `done`
    // runs with lock_ held: it must judge by the Seen it is given and not call locking methods
    // such as texts().
    return changed_.wait_for(lock, bound, [&] { return done(seen()); });
}

bool Connection::waitForTexts(std::size_t count, std::chrono::milliseconds bound) {
    return waitFor([&](const Seen& s) { return s.texts >= count; }, bound);
}

bool Connection::waitForBytes(std::size_t count, std::chrono::milliseconds bound) {
    return waitFor([&](const Seen& s) { return s.bytes >= count; }, bound);
}

bool Connection::waitForPeerClose(std::chrono::milliseconds bound) {
    return waitFor([](const Seen& s) { return s.peerClosed; }, bound);
}

bool Connection::waitForActions(std::chrono::milliseconds bound) {
    return waitFor([](const Seen& s) { return s.idle; }, bound);
}

void Connection::passOver(std::set<std::string> codes) {
    std::lock_guard<std::mutex> lock(lock_);
    passedOver_ = std::move(codes);
}

namespace {

// The "code" of a text that parses as an object; "" for any other text.
std::string codeOf(const std::string& text, Json::Value& message) {
    // Clears whatever a failed parse left behind, so that expect reports the text as not a
    // message.
    if (!GameLogic::toJsonValue(text, message)) message = Json::Value();
    return safe_json::textMember(message, "code");
}

} // namespace

Expectation Connection::expect(const std::string& code, const Json::Value& members,
                               std::chrono::milliseconds bound, Match match) {
    Expectation result;
    // One deadline for the whole call: with a bound of 10000 ms, a passed-over text arriving after
    // 4000 ms leaves 6000 for the next.
    const auto until = std::chrono::steady_clock::now() + bound;
    std::string got;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(lock_);
            if (!changed_.wait_until(lock, until, [&] { return texts_.size() > expected_; })) {
                result.why = "no text arrived for \"" + code + "\"";
                return result;
            }
            // The text is used up before it is checked, so after a mismatch the next expect looks
            // at the one behind it.
            result.text = texts_[expected_++];
            got = codeOf(result.text, result.message);
            // Stops at a text without a code, at the wanted code even if it is also passed over,
            // and at any code not passed over. With get_treasure passed over and login expected,
            // get_treasure followed by login skips the first and checks the second.
            if (got.empty() || got == code || passedOver_.count(got) == 0) break;
        }
    }
    if (!result.message.isObject()) {
        result.why = "not a message: " + result.text;
        return result;
    }
    if (got != code) {
        result.why = "expected \"" + code + "\", got " + result.text;
        return result;
    }
    const Json::Value& message = result.message; // const: lookups do not insert
    if (members.isObject()) {
        for (const std::string& name : members.getMemberNames()) {
            // isMember comes first because a const lookup of an absent member yields null, which
            // would otherwise equal an expected null.
            if (message.isMember(name) && message[name] == members[name]) continue;
            result.why = "member \"" + name + "\" differs in " + result.text;
            return result;
        }
    }
    // The loop above proved that the expected members are there; this one rules out extras. With
    // no `members` object only "code" may be present.
    if (match == Match::Exact) {
        for (const std::string& name : message.getMemberNames()) {
            if (name == "code" || (members.isObject() && members.isMember(name))) continue;
            result.why = "member \"" + name + "\" is not expected in " + result.text;
            return result;
        }
    }
    result.ok = true;
    return result;
}

std::vector<std::string> Connection::unexpectedTexts() const {
    std::lock_guard<std::mutex> lock(lock_);
    std::vector<std::string> unexpected;
    // Looks without moving expected_, so a later expect still finds these texts.
    for (std::size_t i = expected_; i < texts_.size(); ++i) {
        Json::Value message;
        if (passedOver_.count(codeOf(texts_[i], message)) == 0) unexpected.push_back(texts_[i]);
    }
    return unexpected;
}

std::vector<std::string> Connection::fragments() const {
    std::lock_guard<std::mutex> lock(lock_);
    return fragments_;
}

std::vector<std::string> Connection::texts() const {
    std::lock_guard<std::mutex> lock(lock_);
    return texts_;
}

std::size_t Connection::bytesReceived() const {
    std::lock_guard<std::mutex> lock(lock_);
    return bytes_;
}

bool Connection::peerClosed() const {
    std::lock_guard<std::mutex> lock(lock_);
    return peerClosed_;
}

bool Connection::ended() const {
    std::lock_guard<std::mutex> lock(lock_);
    return ended_;
}

bool Connection::frameError() const {
    std::lock_guard<std::mutex> lock(lock_);
    return frameError_;
}

// Connection: the server thread ----------------------------------------------------------

void Connection::start(const std::string& greeting) {
    error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    // A blocking read would stall the one thread that serves every connection.
    socket_.non_blocking(true, ignored);
    // Queued before the server hands the connection out, so the greeting precedes anything a
    // caller sends.
    if (!greeting.empty()) sendText(greeting);
    doRead();
}

void Connection::abort() {
    markEnded();
    reading_ = false;
    error_code ignored;
    socket_.close(ignored);
}

// Called before the socket closes: whoever the peer tells of the end then finds it ended.
void Connection::markEnded() {
    std::lock_guard<std::mutex> lock(lock_);
    ended_ = true;
}

void Connection::queueAction(Action action) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        // Counted on the caller's thread, before posting: a waitForActions right after a send must
        // not find the connection idle.
        ++actionsAsked_;
    }
    boost::asio::post(*io_, [self = shared_from_this(), action = std::move(action)]() mutable {
        self->actions_.push_back(std::move(action));
        // While an action is in flight, actionDone picks up the new one; starting it here would
        // overlap two writes.
        if (!self->acting_) self->runNextAction();
    });
}

void Connection::runNextAction() {
    acting_ = !actions_.empty();
    if (!acting_) return;
    // The action stays at the front until actionDone, because async_write reads from its bytes
    // without copying them. Appending to a deque leaves references to its elements valid.
    Action& action = actions_.front();
    error_code ignored;
    switch (action.kind) {
    case Action::Write:
        boost::asio::async_write(
            socket_, boost::asio::buffer(action.bytes),
            [self = shared_from_this()](const error_code&, std::size_t) { self->actionDone(); });
        return;
    case Action::Close:
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        sendShutDown_ = true;
        // Whichever side closes second closes the socket: here if the peer went first, otherwise
        // in peerGone.
        if (peerClosed()) socket_.close(ignored);
        break;
    case Action::Reset:
        markEnded();
        reading_ = false;
        // A zero linger makes close drop unsent data and send a reset instead of an orderly end.
        socket_.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        socket_.close(ignored);
        break;
    }
    actionDone();
}

// A failed write counts as done too: the actions after it then fail at once.
void Connection::actionDone() {
    actions_.pop_front();
    {
        std::lock_guard<std::mutex> lock(lock_);
        ++actionsDone_;
    }
    changed_.notify_all();
    runNextAction();
}

void Connection::doRead() {
    // Returning here leaves no wait pending, so bytes past the limit stay in the system's buffers.
    if (!reading_ || read_ >= readLimit_ || !socket_.is_open()) return;
    socket_.async_wait(tcp::socket::wait_read,
                       [self = shared_from_this()](const error_code& ec) { self->onReadable(ec); });
}

// Reading only when the socket is readable and reading is still wanted lets stopReading take
// effect exactly: no byte is consumed after it.
void Connection::onReadable(const error_code& ec) {
    if (ec || !reading_) {
        // An aborted wait comes from this side closing the socket and says nothing about the peer.
        if (ec && ec != boost::asio::error::operation_aborted) peerGone();
        return;
    }
    error_code readError;
    std::vector<char>& buffer = *buffer_;
    // Never reads past the limit: with a limit of 100000 and 65536 bytes read, room is 34464.
    const std::size_t room = std::min(buffer.size(), readLimit_ - read_);
    const std::size_t n = socket_.read_some(boost::asio::buffer(buffer.data(), room), readError);
    if (readError == boost::asio::error::would_block) return doRead();
    if (n > 0) record(buffer.data(), n);
    if (readError) return peerGone();
    if (recorder_->stream.state() != FragmentStream::State::Open) return;
    doRead();
}

void Connection::record(const char* bytes, std::size_t n) {
    read_ += n;
    // Texts are stored before bytes_ grows, so a caller woken by waitForBytes finds the texts
    // those bytes completed.
    const auto state = recorder_->stream.feed(bytes, n, *recorder_);
    {
        std::lock_guard<std::mutex> lock(lock_);
        bytes_ += n;
        frameError_ = state != FragmentStream::State::Open;
    }
    changed_.notify_all();
}

void Connection::peerGone() {
    {
        std::lock_guard<std::mutex> lock(lock_);
        peerClosed_ = true;
        ended_ = true;
    }
    changed_.notify_all();
    if (sendShutDown_) {
        error_code ignored;
        socket_.close(ignored);
    }
}

// ScriptedServer ----------------------------------------------------------------------------

ScriptedServer::ScriptedServer(ServerOptions options)
    : options_(std::move(options)), io_(std::make_shared<boost::asio::io_context>()),
      work_(boost::asio::make_work_guard(*io_)), v4_(*io_), v6_(*io_),
      readBuffer_(std::make_shared<std::vector<char>>(64 * 1024)) {
    v4_.open(tcp::v4());
    v4_.bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    v4_.listen();
    port_ = v4_.local_endpoint().port();

    // ::1 at the same port when the machine has IPv6; without it the server is IPv4 only.
    error_code ec;
    // Each step runs only if the one before succeeded; any failure closes v6_, which is what
    // listensOnIPv6 reports.
    v6_.open(tcp::v6(), ec);
    if (!ec) v6_.set_option(boost::asio::ip::v6_only(true), ec);
    if (!ec) v6_.bind(tcp::endpoint(boost::asio::ip::address_v6::loopback(), port_), ec);
    if (!ec) v6_.listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec) v6_.close(ec);

    doAccept(v4_);
    if (v6_.is_open()) doAccept(v6_);
    thread_ = std::thread([io = io_] { io->run(); });
}

ScriptedServer::~ScriptedServer() {
    // Closing is posted because the sockets are used on the server thread only.
    boost::asio::post(*io_, [this] {
        error_code ignored;
        v4_.close(ignored);
        v6_.close(ignored);
        std::lock_guard<std::mutex> lock(lock_);
        for (auto& connection : held_) connection->abort();
    });
    // With every socket closed the last completions run and the loop runs out of work.
    work_.reset();
    thread_.join();
}

void ScriptedServer::doAccept(tcp::acceptor& acceptor) {
    acceptor.async_accept([this, &acceptor](const error_code& ec, tcp::socket socket) {
        // An accept can complete just before the acceptor closes; starting that connection would
        // leave one that the destructor's loop has already missed.
        if (ec == boost::asio::error::operation_aborted || !acceptor.is_open()) return;
        if (!ec) {
            auto connection = std::make_shared<Connection>(io_, std::move(socket),
                                                           options_.readLimit, readBuffer_);
            connection->start(options_.greeting);
            {
                std::lock_guard<std::mutex> lock(lock_);
                release();
                held_.push_back(std::move(connection));
                ++accepted_;
            }
            changed_.notify_all();
        }
        doAccept(acceptor);
    });
}

std::shared_ptr<Connection> ScriptedServer::accept(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(lock_);
    // held_[taken_] is the oldest connection not handed out, also after release, which shrinks
    // both together.
    if (!changed_.wait_for(lock, bound, [&] { return held_.size() > taken_; })) return nullptr;
    return held_[taken_++];
}

std::size_t ScriptedServer::acceptedCount() const {
    std::lock_guard<std::mutex> lock(lock_);
    return accepted_;
}

std::size_t ScriptedServer::heldCount() {
    std::lock_guard<std::mutex> lock(lock_);
    release();
    return held_.size();
}

// A connection let go here with no other holder goes at once: nothing of it is pending on the
// server's thread, which would hold it too.
void ScriptedServer::release() {
    const auto handedOut = held_.begin() + static_cast<std::ptrdiff_t>(taken_);
    const auto kept = std::remove_if(held_.begin(), handedOut,
                                     [](const auto& connection) { return connection->ended(); });
    taken_ = static_cast<std::size_t>(kept - held_.begin());
    held_.erase(kept, handedOut);
}

} // namespace scripted
