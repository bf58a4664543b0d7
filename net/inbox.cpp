// The queue of complete received message texts.
#include "net/inbox.h"

#include <utility>

bool Inbox::empty() const {
    std::lock_guard<std::mutex> lock(inboxLock);
    return inbox.empty();
}

std::string Inbox::front() const {
    std::lock_guard<std::mutex> lock(inboxLock);
    // Returns a copy, because a reference would be used after the lock is released. An empty queue
    // and an empty text give the same answer here; take tells them apart.
    return inbox.empty() ? std::string() : inbox.front().text;
}

void Inbox::pop() {
    std::lock_guard<std::mutex> lock(inboxLock);
    if (inbox.empty()) return;
    bytes_ -= inbox.front().text.size();
    inbox.pop_front();
    ++taken_;
}

bool Inbox::take(ReceivedText& out) {
    std::lock_guard<std::mutex> lock(inboxLock);
    if (inbox.empty()) return false;
    out = std::move(inbox.front());
    // The size is read from out, as the queued text has already been moved from.
    bytes_ -= out.text.size();
    inbox.pop_front();
    ++taken_;
    return true;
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

std::size_t Inbox::takenCount() const {
    std::lock_guard<std::mutex> lock(inboxLock);
    return taken_;
}

bool Inbox::append(std::string text, std::uint64_t connection) {
    bool reached = false;
    {
        std::lock_guard<std::mutex> lock(inboxLock);
        // Subtracting avoids a sum that could overflow, and this check keeps bytes_ within the
        // cap: with a cap of 100 and 90 held, 10 bytes fit and 11 are refused.
        if (inbox.size() >= caps_.texts || text.size() > caps_.bytes - bytes_) return false;
        bytes_ += text.size();
        inbox.push_back({std::move(text), connection});
        reached = inbox.size() >= wanted_;
    }
    if (reached) arrived_.notify_all();
    return true;
}

bool Inbox::waitForSize(std::size_t count, std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(inboxLock);
    // wanted_ holds a single count, so this serves one waiter at a time; append notifies once the
    // queue is that long.
    wanted_ = count;
    const bool reached = arrived_.wait_for(lock, bound, [&] { return inbox.size() >= count; });
    wanted_ = nobody;
    return reached;
}
