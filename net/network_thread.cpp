// The network thread and the shutdown of the network side.
#include "net/network_loop.h"

#include "engine/director.h"

NetworkThread::NetworkThread(boost::asio::io_context& loop) : loop_(loop) {
    // The thread hands status texts to the director: make sure the director is built first,
    // so that at exit it is destroyed after this thread has been joined.
    engine::Director::getInstance();
    thread_ = std::thread([this] {
        // A handler that throws must not end the thread: the loop goes on serving.
        for (;;) {
            try {
                loop_.run();
                return;
            } catch (...) {
            }
        }
    });
    id_ = thread_.get_id();
}

NetworkThread::~NetworkThread() {
    loop_.stop();
    std::lock_guard<std::mutex> lock(joinLock_);
    if (!thread_.joinable()) return;
    // Ending the process from the network thread itself cannot wait for it.
    if (std::this_thread::get_id() == id_)
        thread_.detach();
    else
        thread_.join();
}

void NetworkThread::join() {
    std::lock_guard<std::mutex> lock(joinLock_);
    if (thread_.joinable() && std::this_thread::get_id() != id_) thread_.join();
}

bool NetworkThread::joinable() const {
    std::lock_guard<std::mutex> lock(joinLock_);
    return thread_.joinable();
}

void shutDownNetwork() {
    new_io_service.stop();
    t.join();
}
