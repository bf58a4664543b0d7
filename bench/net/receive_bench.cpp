// The receive path on loopback: messages from the scripted server into the client's inbox,
// against a plain Asio read loop that reads the same framed stream, joins the fragments and
// checks that each text is whole, as the client must, and then drops the text. The ratio is the
// client's own cost beyond that work: its limits, the connection's mark and the inbox.
#include "bench/goal_report.h"

#include "net/chat_client.h"
#include "net/network_loop.h"
#include "net/text_check.h"
#include "tools/scripted_server/scripted_server.h"
#include "tools/scripted_server/wire_bytes.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <string>

namespace {

using boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t batch = 20000;
constexpr std::chrono::milliseconds bound{60000};

// A 200-byte battle message.
std::string battleMessage() {
    std::string text = "{\"code\":\"update_status\",\"data\":[{\"act\":0,\"hp\":120,\"tag\":101},"
                       "{\"act\":1,\"hp\":80,\"tag\":102},{\"act\":0,\"hp\":60,\"tag\":103}],"
                       "\"turn\":7,\"x\":\"";
    text += std::string(200 - text.size() - 3, 'a');
    return text + "\"}\n";
}

const std::string& batchBytes() {
    static const std::string bytes = [] {
        const std::string one = scripted::framed(battleMessage());
        std::string all;
        all.reserve(one.size() * batch);
        for (std::size_t i = 0; i < batch; ++i) all += one;
        return all;
    }();
    return bytes;
}

// Reads fragments as the client does, header then body, joins and checks each text, and counts
// the fragments.
class PlainReader {
public:
    explicit PlainReader(unsigned short port) : socket_(new_io_service) {
        socket_.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), port));
        socket_.set_option(tcp::no_delay(true));
    }
    ~PlainReader() {
        std::promise<void> closed;
        boost::asio::post(new_io_service, [&] {
            boost::system::error_code ignored;
            socket_.close(ignored);
            boost::asio::post(new_io_service, [&] { closed.set_value(); });
        });
        closed.get_future().wait();
    }

    // Any thread: counts `count` more fragments; the future is ready when they are in.
    std::future<void> expect(std::size_t count) {
        done_ = std::promise<void>();
        auto ready = done_.get_future();
        boost::asio::post(new_io_service, [this, count] {
            left_ = count;
            if (!reading_) readHeader();
        });
        return ready;
    }

private:
    void readHeader() {
        reading_ = true;
        boost::asio::async_read(socket_, boost::asio::buffer(frame_.data, 4),
                                [this](const boost::system::error_code& ec, std::size_t) {
                                    if (ec || !frame_.decode_header()) return;
                                    readBody();
                                });
    }
    void readBody() {
        boost::asio::async_read(socket_, boost::asio::buffer(frame_.body(), frame_.body_length + 1),
                                [this](const boost::system::error_code& ec, std::size_t) {
                                    if (ec) return;
                                    text_.append(frame_.body(), frame_.body_length);
                                    if (frame_.body()[frame_.body_length] != '+') {
                                        benchmark::DoNotOptimize(textParses(text_));
                                        text_.clear();
                                    }
                                    if (--left_ == 0) done_.set_value();
                                    readHeader();
                                });
    }

    tcp::socket socket_;
    chat_message frame_;
    std::string text_;
    std::size_t left_ = 0;
    bool reading_ = false;
    std::promise<void> done_;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The client and the plain loop take turns on the same network thread, batch after batch, so
// that both see the same machine; the iteration time is the client's.
void ReceivePath(benchmark::State& state) {
    scripted::ScriptedServer server({scripted::messageText(Json::Value(Json::objectValue))});
    ClientLimits limits;
    limits.inbox.texts = batch;
    chat_client client(new_io_service, "127.0.0.1", server.port(), nullptr, limits);
    client.do_connect();
    auto toClient = server.accept();
    if (!toClient || !client.inbox.waitForSize(1, bound)) return state.SkipWithError("no link");
    client.inbox.clear();
    PlainReader plain(server.port());
    auto toPlain = server.accept();
    if (!toPlain || !toPlain->waitForActions(bound)) return state.SkipWithError("no link");
    plain.expect(1).wait_for(bound); // its greeting

    double plainSeconds = 0, clientSeconds = 0;
    for (auto _ : state) {
        auto ready = plain.expect(batch);
        auto start = Clock::now();
        toPlain->sendBytes(batchBytes());
        if (ready.wait_for(bound) != std::future_status::ready) state.SkipWithError("timed out");
        plainSeconds += secondsSince(start);

        start = Clock::now();
        toClient->sendBytes(batchBytes());
        if (!client.inbox.waitForSize(batch, bound)) state.SkipWithError("timed out");
        const double seconds = secondsSince(start);
        client.inbox.clear();
        clientSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * batch));
    state.counters["plain_msgs_per_s"] =
        static_cast<double>(state.iterations() * batch) / plainSeconds;
    state.counters["ratio"] = clientSeconds / plainSeconds;
}

BENCHMARK(ReceivePath)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv) {
    return benchgoal::runAndReport(
        argc, argv,
        {benchgoal::counter("client into inbox / plain read loop, 200-byte messages",
                            "ReceivePath/min_time:4.000/manual_time", "ratio", "x", 1.2, 1.2)});
}
