// The receiving side of the wire frame over a byte stream that arrives in pieces of any size.
#pragma once

#include "net/chat_message.h"
#include "net/text_joiner.h"

#include <cstddef>
#include <string>

// It fills one fragment exactly the way the client's reads do (four header bytes, then the
// body and the continuation byte) and joins the fragments with TextJoiner. Peers that read
// whatever has arrived use it: the scripted game server, the fuzz target. One thread at a time.
class FragmentStream {
public:
    enum class State { Open, Refused, Overflow };

    // Receives each fragment as soon as it is whole, and each complete text.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void fragment(const chat_message& fragment) = 0;
        virtual void text(std::string text) = 0;
    };

    explicit FragmentStream(std::size_t maxPendingBytes = TextJoiner::kMaxTextBytes)
        : joiner_(maxPendingBytes) {}
    // With a bound of its own on the reader's work (TextJoiner).
    FragmentStream(std::size_t maxPendingBytes, std::size_t maxParsedBytes)
        : joiner_(maxPendingBytes, maxParsedBytes) {}

    // Consumes bytes until they run out or the stream stops being Open (a refused header, or
    // the pending text past a cap); the bytes after that point are not read.
    State feed(const char* bytes, std::size_t size, Sink& sink);

    State state() const { return state_; }
    const std::string& pending() const { return joiner_.pending(); }
    // Bytes of the fragment being read so far.
    std::size_t partial() const { return have_; }

private:
    void fragmentDone(Sink& sink);

    chat_message frame_;
    std::size_t have_ = 0; // bytes of frame_ filled
    bool inBody_ = false;
    TextJoiner joiner_;
    State state_ = State::Open;
};
