// The TCP connection to the game server: connect, read loop, write queue, close.
#include "net/chat_client.h"

#include "engine/director.h"
#include "net/text_joiner.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <deque>
#include <future>
#include <utility>

using boost::asio::ip::tcp;
using boost::system::error_code;

// One connection, from its connect to its end. Its handlers hold it, so that a step of a
// composed read or write still running after the end acts on this closed socket and these
// buffers only. Network thread only.
struct chat_client::Link {
    Link(chat_client& client, std::uint64_t number)
        : owner(&client), serial(number), socket(client.ioService), connectTimer(client.ioService),
          pendingText(client.limits_.pendingTextBytes) {}

    chat_client* owner;         // while this is the client's current connection; null after its end
    const std::uint64_t serial; // marks the texts read on it
    tcp::socket socket;
    boost::asio::steady_timer connectTimer;
    bool open = false; // connected; connecting before
    chat_message readFrame;
    TextJoiner pendingText;
    std::deque<QueuedFragment> writeQueue;
    bool writing = false; // a write of writeQueue.front() is on the wire
};

chat_client::chat_client(boost::asio::io_context& io, std::string host, int port, HelloWorld* owner,
                         ClientLimits limits)
    : ownerLayer(owner), inbox(limits.inbox), ioService(io), serverHost(std::move(host)),
      serverPort(port), limits_(limits), self_(std::make_shared<chat_client*>(this)) {}

chat_client::~chat_client() {
    if (!ioService.stopped() && !ioService.get_executor().running_in_this_thread()) {
        auto ended = std::make_shared<std::promise<void>>();
        std::future<void> done = ended->get_future();
        // Once the connection has ended there, no handler reaches this client any more.
        boost::asio::post(ioService, [this, ended] {
            if (link_) end_link();
            ended->set_value();
        });
        // A loop stopped meanwhile runs nothing more of this client.
        while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
            if (ioService.stopped()) break;
    }
    // On the network thread, or with the loop stopped, nothing else uses the connection now.
    if (link_) end_link();
}

// A completion handler of the current connection. It keeps the connection alive while its
// operation runs, and calls the client only if the connection is still the current one.
auto chat_client::handler(Completion completion) {
    return [link = link_, completion](const error_code& ec, auto&&...) {
        if (chat_client* client = link->owner) (client->*completion)(ec);
    };
}

// Connect ---------------------------------------------------------------------------------

void chat_client::setServer(std::string host, int port) {
    serverHost = std::move(host);
    serverPort = port;
}

void chat_client::do_connect() {
    closeAfterWrite = false;
    exitAfterWrite = false;
    // A loop stopped for good, when a main scene was left, would never run the connect.
    if (ioService.stopped()) {
        show_status("connect_failed");
        return;
    }
    error_code ec;
    const auto address = boost::asio::ip::make_address(serverHost, ec);
    // Only the low 16 bits of a port would be used: anything outside connects somewhere else.
    if (ec || serverPort < 1 || serverPort > 65535) {
        show_status("connect_failed");
        return;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(serverPort));
    boost::asio::post(ioService, [this, endpoint] { start_connect(endpoint); });
}

void chat_client::start_connect(const tcp::endpoint& endpoint) {
    if (link_) {
        // The connection before ends without status text; an attempt still connecting ends
        // as a failed connect.
        const bool connecting = !link_->open;
        if (end_link()) request_exit();
        if (connecting) hand_over_status("connect_failed");
    }
    // What earlier connections left unread goes now, when none of them can add to it any more:
    // the new connection starts with the whole inbox, and none of its texts waits behind them.
    inbox.clear();
    link_ = std::make_shared<Link>(*this, ++connections_);
    currentConnection_ = link_->serial;
    error_code ec;
    link_->socket.open(endpoint.protocol(), ec);
    if (ec) {
        end_link();
        hand_over_status("connect_failed");
        return;
    }
    link_->socket.async_connect(endpoint, handler(&chat_client::on_connect));
    link_->connectTimer.expires_after(limits_.connectTimeout);
    link_->connectTimer.async_wait(handler(&chat_client::on_connect_timeout));
}

void chat_client::on_connect(const error_code& ec) {
    link_->connectTimer.cancel();
    if (ec) {
        end_link();
        hand_over_status("connect_failed");
        return;
    }
    link_->open = true;
    error_code ignored;
    link_->socket.set_option(tcp::no_delay(true), ignored);
    signal_event();
    do_read_header();
}

void chat_client::on_connect_timeout(const error_code& ec) {
    if (ec || link_->open) return;
    // The connect then completes with an error and reports "connect_failed".
    error_code ignored;
    link_->socket.close(ignored);
}

// Read loop --------------------------------------------------------------------------------

void chat_client::do_read_header() {
    boost::asio::async_read(link_->socket,
                            boost::asio::buffer(link_->readFrame.data, chat_message::header_length),
                            handler(&chat_client::on_header));
}

void chat_client::on_header(const error_code& ec) {
    if (ec || !link_->readFrame.decode_header()) {
        close();
        return;
    }
    do_read_body();
}

void chat_client::do_read_body() {
    chat_message& frame = link_->readFrame;
    const auto size = static_cast<std::size_t>(frame.body_length) + 1;
    boost::asio::async_read(link_->socket, boost::asio::buffer(frame.body(), size),
                            handler(&chat_client::on_body));
}

void chat_client::on_body(const error_code& ec) {
    if (ec) {
        close();
        return;
    }
    TextJoiner& pendingText = link_->pendingText;
    switch (pendingText.join(link_->readFrame)) {
    case TextJoiner::Result::Overflow:
        close();
        return;
    case TextJoiner::Result::Complete:
        if (!inbox.append(pendingText.take(), link_->serial)) {
            close();
            return;
        }
        break;
    case TextJoiner::Result::More:
    case TextJoiner::Result::Pending:
    case TextJoiner::Result::Dropped:
        break;
    }
    do_read_header();
}

// Write path -------------------------------------------------------------------------------

void chat_client::write(const std::string& text) {
    OutgoingText out{{}, closeAfterWrite.load(), exitAfterWrite.load()};
    chat_message::split_data(out.fragments, text);
    post_text(std::move(out));
}

void chat_client::write(const chat_message& msg) {
    post_text(OutgoingText{{msg}, closeAfterWrite.load(), exitAfterWrite.load()});
}

void chat_client::post_text(OutgoingText text) {
    boost::asio::post(ioService,
                      [this, text = std::move(text)]() mutable { queue_text(std::move(text)); });
}

void chat_client::queue_text(OutgoingText text) {
    if (!link_ || !link_->open) {
        // Nothing to write to. "Log Off" and "Exit" still end as a failed write does: a connect
        // in progress ends, and the lobby is left unconnected even when the connection had
        // gone before (it may have seen another state since), so that "Log On" works again.
        if (text.closeAfter || text.exitAfter) close(text.exitAfter);
        return;
    }
    for (const chat_message& fragment : text.fragments)
        link_->writeQueue.push_back({fragment, text.closeAfter, text.exitAfter});
    if (!link_->writing) do_write();
}

void chat_client::do_write() {
    link_->writing = true;
    const chat_message& fragment = link_->writeQueue.front().fragment;
    boost::asio::async_write(link_->socket, boost::asio::buffer(fragment.data, fragment.length()),
                             handler(&chat_client::on_written));
}

void chat_client::on_written(const error_code& ec) {
    std::deque<QueuedFragment>& writeQueue = link_->writeQueue;
    link_->writing = false;
    const bool closeAfter = writeQueue.front().closeAfter;
    const bool exitAfter = writeQueue.front().exitAfter;
    writeQueue.pop_front();
    if (ec || ((closeAfter || exitAfter) && writeQueue.empty())) {
        close(exitAfter);
        return;
    }
    if (!writeQueue.empty()) do_write();
}

// Close ------------------------------------------------------------------------------------

void chat_client::close(bool exitAfter) {
    const bool exitQueued = end_link();
    clientState = StateUnconnected;
    if (exitAfter || exitQueued) exitRequested = true;
    // Last, so that whoever sees the text finds the state it reports.
    hand_over_status("off line");
}

// Ends the current connection without status text: its socket closes, its unsent fragments
// and partly joined text are dropped, and its handlers still pending no longer reach the
// client.
bool chat_client::end_link() {
    const std::shared_ptr<Link> link = std::move(link_);
    if (!link) return false;
    currentConnection_ = 0;
    link->owner = nullptr;
    error_code ignored;
    link->socket.close(ignored);
    link->connectTimer.cancel();
    std::deque<QueuedFragment>& writeQueue = link->writeQueue;
    const bool exitQueued = std::any_of(writeQueue.begin(), writeQueue.end(),
                                        [](const QueuedFragment& q) { return q.exitAfter; });
    // The fragment on the wire stays until its write has given up.
    writeQueue.erase(writeQueue.begin() + (link->writing ? 1 : 0), writeQueue.end());
    link->pendingText.clear();
    return exitQueued;
}

bool chat_client::markConnected(std::uint64_t connection) {
    if (connection == 0 || connection != currentConnection_) return false;
    clientState = StateConnected;
    // A close may have come between the test and the store, its StateUnconnected first: the
    // second test puts that right. A close after it sets StateUnconnected itself.
    if (connection == currentConnection_) return true;
    clientState = StateUnconnected;
    return false;
}

bool chat_client::changeState(int from, int to) {
    return clientState.compare_exchange_strong(from, to);
}

// Status texts and events ------------------------------------------------------------------

void chat_client::hand_over_status(const char* text) {
    std::weak_ptr<chat_client*> client = self_;
    engine::Director::getInstance()->runOnEngineThread([client, status = std::string(text)] {
        if (const auto alive = client.lock()) (*alive)->show_status(status);
    });
    signal_event();
}

void chat_client::show_status(const std::string& text) {
    if (ownerLayer && statusHandler) statusHandler(ownerLayer, text);
}

void chat_client::request_exit() {
    exitRequested = true;
    signal_event();
}

void chat_client::signal_event() {
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        ++events_;
    }
    eventSignal_.notify_all();
}

bool chat_client::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::unique_lock<std::mutex> lock(eventLock_);
    for (;;) {
        const std::uint64_t seen = events_;
        lock.unlock();
        if (done()) return true;
        lock.lock();
        if (!eventSignal_.wait_until(lock, deadline, [&] { return events_ != seen; })) {
            lock.unlock();
            return done();
        }
    }
}
