// The queue of complete received message texts.
#include "net/inbox.h"

#include <utility>

bool Inbox::empty() const {
    std::lock_guard<std::mutex> lock(inboxLock);
    return inbox.empty();
}

std::string Inbox::front() const {
    std::lock_guard<std::mutex> lock(inboxLock);
    return inbox.empty() ? std::string() : inbox.front();
}

void Inbox::pop() {
    std::lock_guard<std::mutex> lock(inboxLock);
    if (inbox.empty()) return;
    bytes_ -= inbox.front().size();
    inbox.pop_front();
}

void Inbox::clear() {
    std::lock_guard<std::mutex> lock(inboxLock);
    inbox.clear();
    bytes_ = 0;
}

std::size_t Inbox::size() const {
    std::lock_guard<std::mutex> lock(inboxLock);
    return inbox.size();
}

bool Inbox::append(std::string text) {
    bool reached = false;
    {
        std::lock_guard<std::mutex> lock(inboxLock);
        if (inbox.size() >= caps_.texts || text.size() > caps_.bytes - bytes_) return false;
        bytes_ += text.size();
        inbox.push_back(std::move(text));
        reached = inbox.size() >= wanted_;
    }
    if (reached) arrived_.notify_all();
    return true;
}

bool Inbox::waitForSize(std::size_t count, std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(inboxLock);
    wanted_ = count;
    const bool reached = arrived_.wait_for(lock, bound, [&] { return inbox.size() >= count; });
    wanted_ = nobody;
    return reached;
}
