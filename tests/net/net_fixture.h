// Helpers of the network tests: a stand-in layer, the status line, the network thread.
#pragma once

#include "engine/director.h"
#include "net/chat_client.h"
#include "net/network_loop.h"
#include "support/json_text.h"
#include "tools/harness/network_sync.h"
#include "tools/scripted_server/scripted_server.h"
#include "tools/scripted_server/wire_bytes.h"

#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace nettest {

constexpr std::chrono::milliseconds bound{10000};

// The layer stand-in: the client only hands this pointer back to the status handler.
inline HelloWorld* fakeLayer() {
    static char layer;
    return reinterpret_cast<HelloWorld*>(&layer);
}

// Runs, as the engine's next frame would, what other threads queued for its thread.
inline void runEngineQueue() {
    engine::Director::getInstance()->runQueuedFunctions();
}

// Waits until everything posted to the network thread so far has run.
inline bool syncNetwork() {
    return harness::syncNetwork(bound);
}

// Keeps the network thread busy until released, so that what is posted meanwhile runs back
// to back, with nothing from the sockets in between. A Queued hold is only posted: it starts
// once the network thread reaches it (waitEntered), which lets a test place it behind what
// the thread has queued by then.
class NetworkHold {
public:
    enum Start { Now, Queued };

    explicit NetworkHold(Start start = Now) : state_(std::make_shared<State>()) {
        entered_ = state_->entered.get_future();
        boost::asio::post(new_io_service, [state = state_] {
            state->entered.set_value();
            state->release.get_future().wait_for(bound);
        });
        if (start == Now) waitEntered();
    }
    ~NetworkHold() { release(); }
    NetworkHold(const NetworkHold&) = delete;
    NetworkHold& operator=(const NetworkHold&) = delete;

    bool waitEntered() { return entered_.wait_for(bound) == std::future_status::ready; }

    void release() {
        if (released_) return;
        released_ = true;
        state_->release.set_value();
    }

private:
    struct State {
        std::promise<void> entered;
        std::promise<void> release;
    };
    std::shared_ptr<State> state_;
    std::future<void> entered_;
    bool released_ = false;
};

using support::json;
using support::message;

inline std::string text(const std::string& code) {
    return scripted::messageText(message(code));
}

// A message text of exactly `size` bytes (at least 20), newline included.
inline std::string textOfSize(const std::string& code, std::size_t size, char fill = 'x') {
    const std::string head = "{\"code\":\"" + code + "\",\"pad\":\"";
    const std::string tail = "\"}\n";
    return head + std::string(size - head.size() - tail.size(), fill) + tail;
}

// A client against a scripted server on loopback, with its status line recorded.
class ClientTest : public ::testing::Test {
protected:
    std::unique_ptr<chat_client> makeClient(const std::string& host, int port,
                                            ClientLimits limits = {}) {
        auto client =
            std::make_unique<chat_client>(new_io_service, host, port, fakeLayer(), limits);
        client->statusHandler = [this](HelloWorld* layer, const std::string& status) {
            EXPECT_EQ(layer, fakeLayer());
            statuses.push_back(status);
        };
        return client;
    }

    void SetUp() override {
        ASSERT_TRUE(harness::startFromQuietNetwork(bound));
        client = makeClient("127.0.0.1", server.port());
    }

    // "Log On" and the connection the server accepted for it.
    std::shared_ptr<scripted::Connection> logOn() {
        client->do_connect();
        auto connection = server.accept();
        EXPECT_TRUE(connection) << "the server saw no connection";
        return connection;
    }

    // As the message pump does on "identify": the connection is then in use.
    std::shared_ptr<scripted::Connection> logOnAndGreet() {
        auto connection = logOn();
        if (!connection) return connection;
        connection->send(message("identify"));
        EXPECT_TRUE(client->inbox.waitForSize(1, bound));
        client->inbox.pop();
        client->clientState = StateLobby;
        return connection;
    }

    std::size_t statusCount(const std::string& status) const {
        return static_cast<std::size_t>(std::count(statuses.begin(), statuses.end(), status));
    }

    // Waits until the status line has shown `status` `count` times.
    bool waitForStatus(const std::string& status, std::size_t count = 1) {
        return client->waitUntil(
            [&] {
                runEngineQueue();
                return statusCount(status) >= count;
            },
            bound);
    }

    scripted::ScriptedServer server;
    std::vector<std::string> statuses;
    std::unique_ptr<chat_client> client;
};

} // namespace nettest
