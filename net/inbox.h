// The queue of complete received message texts, between the network thread and the scene.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>

// How much may wait in the inbox; past either cap the connection is closed.
struct InboxCaps {
    std::size_t texts = 10000;
    std::size_t bytes = 16u << 20;
};

// A received text with the connection it came from. A client numbers its connections from 1
// up; 0 is none, as for a text put in by hand.
struct ReceivedText {
    std::string text;
    std::uint64_t connection = 0;
};

// Every operation takes inboxLock for that one step only, never across a parse or a call.
class Inbox {
public:
    explicit Inbox(InboxCaps caps = {}) : caps_(caps) {}

    // Engine thread (the message pump, the battle's exit).
    bool empty() const;
    std::string front() const; // a copy of the oldest text; "" when empty
    void pop();                // removes the oldest text, if any
    // The oldest text, copied and removed in one step; false when empty. A front() and a
    // pop() can miss each other when the network thread empties the inbox between them.
    bool take(ReceivedText& out);
    void clear();
    std::size_t size() const;
    // How many texts take() and pop() have removed since the inbox was made; clear() counts
    // none. Any thread.
    std::size_t takenCount() const;

    // Network thread: appends a text of the connection; false, and nothing appended, past the
    // caps (the caller then closes the connection).
    bool append(std::string text, std::uint64_t connection = 0);

    // Any thread but the network thread, for programs without a frame loop (tools, tests):
    // waits until at least `count` texts are queued or `bound` has passed; one waiter at a
    // time.
    bool waitForSize(std::size_t count, std::chrono::milliseconds bound);

private:
    static constexpr std::size_t nobody = std::numeric_limits<std::size_t>::max();

    InboxCaps caps_;
    std::deque<ReceivedText> inbox;
    std::size_t bytes_ = 0;
    std::size_t taken_ = 0;
    std::size_t wanted_ = nobody; // the waiter's count; guarded by inboxLock
    mutable std::mutex inboxLock;
    std::condition_variable arrived_;
};
