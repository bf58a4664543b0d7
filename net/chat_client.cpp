// The TCP connection to the game server: connect, read loop, write queue, close.
#include "net/chat_client.h"

#include "engine/director.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <future>
#include <utility>

using boost::asio::ip::tcp;
using boost::system::error_code;

chat_client::chat_client(boost::asio::io_context& io, std::string host, int port, HelloWorld* owner,
                         ClientLimits limits)
    : ownerLayer(owner), inbox(limits.inbox), ioService(io), serverHost(std::move(host)),
      serverPort(port), limits_(limits), socket(io), connectTimer_(io),
      pendingText(limits.pendingTextBytes), self_(std::make_shared<chat_client*>(this)) {}

chat_client::~chat_client() {
    if (!ioService.stopped() && !ioService.get_executor().running_in_this_thread()) {
        auto drained = std::make_shared<std::promise<void>>();
        std::future<void> done = drained->get_future();
        boost::asio::post(ioService, [this, drained] {
            retire();
            // The completions cancelled just now are queued already; this runs after them.
            boost::asio::post(ioService, [drained] { drained->set_value(); });
        });
        // A loop stopped meanwhile runs nothing more of this client.
        while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
            if (ioService.stopped()) break;
    }
    error_code ignored;
    socket.close(ignored);
}

// Connect ---------------------------------------------------------------------------------

void chat_client::do_connect() {
    closeAfterWrite = false;
    exitAfterWrite = false;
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
    if (retired_) return;
    const std::uint64_t generation = ++generation_;
    // A connection still open or connecting ends here without status text; its completions
    // are now of an older generation.
    close_socket();
    if (drop_writes()) request_exit();
    pendingText.clear();
    link_ = Link::Connecting;
    error_code ec;
    socket.open(endpoint.protocol(), ec);
    if (ec) {
        link_ = Link::Closed;
        hand_over_status("connect_failed");
        return;
    }
    socket.async_connect(endpoint,
                         [this, generation](const error_code& e) { on_connect(generation, e); });
    connectTimer_.expires_after(limits_.connectTimeout);
    connectTimer_.async_wait(
        [this, generation](const error_code& e) { on_connect_timeout(generation, e); });
}

void chat_client::on_connect(std::uint64_t generation, const error_code& ec) {
    if (retired_) return;
    if (generation != generation_) {
        hand_over_status("connect_failed");
        return;
    }
    connectTimer_.cancel();
    if (ec) {
        link_ = Link::Closed;
        close_socket();
        hand_over_status("connect_failed");
        return;
    }
    link_ = Link::Open;
    error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    signal_event();
    do_read_header();
}

void chat_client::on_connect_timeout(std::uint64_t generation, const error_code& ec) {
    if (ec || retired_ || generation != generation_ || link_ != Link::Connecting) return;
    // The connect then completes with an error and reports "connect_failed".
    close_socket();
}

// Read loop --------------------------------------------------------------------------------

void chat_client::do_read_header() {
    boost::asio::async_read(socket,
                            boost::asio::buffer(readFrame.data, chat_message::header_length),
                            [this, generation = generation_](const error_code& ec, std::size_t) {
                                on_header(generation, ec);
                            });
}

void chat_client::on_header(std::uint64_t generation, const error_code& ec) {
    if (!is_current(generation)) return;
    if (ec || !readFrame.decode_header()) {
        close();
        return;
    }
    do_read_body();
}

void chat_client::do_read_body() {
    const auto size = static_cast<std::size_t>(readFrame.body_length) + 1;
    boost::asio::async_read(socket, boost::asio::buffer(readFrame.body(), size),
                            [this, generation = generation_](const error_code& ec, std::size_t) {
                                on_body(generation, ec);
                            });
}

void chat_client::on_body(std::uint64_t generation, const error_code& ec) {
    if (!is_current(generation)) return;
    if (ec) {
        close();
        return;
    }
    switch (pendingText.join(readFrame)) {
    case TextJoiner::Result::Overflow:
        close();
        return;
    case TextJoiner::Result::Complete:
        if (!inbox.append(pendingText.take())) {
            close();
            return;
        }
        break;
    case TextJoiner::Result::More:
    case TextJoiner::Result::Pending:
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
    if (retired_) return;
    if (link_ != Link::Open) {
        // Nothing to write to; a text written under "Exit" still ends the program.
        if (text.exitAfter) request_exit();
        return;
    }
    for (const chat_message& fragment : text.fragments)
        writeQueue.push_back({fragment, text.closeAfter, text.exitAfter});
    if (!writing_) do_write();
}

void chat_client::do_write() {
    writing_ = true;
    const chat_message& fragment = writeQueue.front().fragment;
    boost::asio::async_write(socket, boost::asio::buffer(fragment.data, fragment.length()),
                             [this, generation = generation_](const error_code& ec, std::size_t) {
                                 on_written(generation, ec);
                             });
}

void chat_client::on_written(std::uint64_t generation, const error_code& ec) {
    if (!is_current(generation) || writeQueue.empty()) return;
    writing_ = false;
    const QueuedFragment& done = writeQueue.front();
    const bool closeAfter = done.closeAfter;
    const bool exitAfter = done.exitAfter;
    writeQueue.pop_front();
    if (ec || ((closeAfter || exitAfter) && writeQueue.empty())) {
        close(exitAfter);
        return;
    }
    if (!writeQueue.empty()) do_write();
}

// Close ------------------------------------------------------------------------------------

void chat_client::close(bool exitAfter) {
    // Completions of a connection already closed find nothing more to do.
    if (link_ != Link::Open) return;
    link_ = Link::Closed;
    close_socket();
    const bool exitQueued = drop_writes();
    pendingText.clear();
    clientState = StateUnconnected;
    if (exitAfter || exitQueued) exitRequested = true;
    // Last, so that whoever sees the text finds the state it reports.
    hand_over_status("off line");
}

void chat_client::close_socket() {
    error_code ignored;
    socket.close(ignored);
    connectTimer_.cancel();
}

bool chat_client::drop_writes() {
    const bool exitQueued = std::any_of(writeQueue.begin(), writeQueue.end(),
                                        [](const QueuedFragment& q) { return q.exitAfter; });
    writeQueue.clear();
    writing_ = false;
    return exitQueued;
}

bool chat_client::is_current(std::uint64_t generation) const {
    return !retired_ && generation == generation_ && link_ == Link::Open;
}

void chat_client::retire() {
    retired_ = true;
    ++generation_;
    link_ = Link::Closed;
    close_socket();
    writeQueue.clear();
    writing_ = false;
    pendingText.clear();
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
