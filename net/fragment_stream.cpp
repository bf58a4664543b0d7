// Reading fragments from a byte stream that arrives in pieces.
#include "net/fragment_stream.h"

#include <algorithm>
#include <cstring>

FragmentStream::State FragmentStream::feed(const char* bytes, std::size_t size, Sink& sink) {
    while (size > 0 && state_ == State::Open) {
        // Both targets count from the start of the frame, since have_ is kept when the header is
        // done: a body of 10 bytes gives 4 + 10 + 1 = 15, so 11 more are awaited. An empty body
        // still awaits its continuation byte.
        const std::size_t target = inBody_ ? frame_.length() : chat_message::header_length;
        const std::size_t n = std::min(size, target - have_);
        std::memcpy(frame_.data + have_, bytes, n);
        have_ += n;
        bytes += n;
        size -= n;
        if (have_ < target) break;
        if (inBody_) {
            fragmentDone(sink);
        } else if (frame_.decode_header()) {
            inBody_ = true;
        } else {
            state_ = State::Refused;
        }
    }
    return state_;
}

void FragmentStream::fragmentDone(Sink& sink) {
    // Reset before the sink is called, so partial() already answers 0 inside its callbacks.
    have_ = 0;
    inBody_ = false;
    sink.fragment(frame_);
    switch (joiner_.join(frame_)) {
    case TextJoiner::Result::Complete:
        sink.text(joiner_.take());
        break;
    case TextJoiner::Result::Overflow:
        state_ = State::Overflow;
        break;
    case TextJoiner::Result::More:
    case TextJoiner::Result::Pending:
    case TextJoiner::Result::Dropped:
        break;
    }
}
