// Joining received fragments into message texts: the pending text of one connection.
#pragma once

#include "net/chat_message.h"
#include "net/first_value.h"

#include <cstddef>
#include <string>

// Used by one thread at a time (the client's network thread; a peer's own reader).
//
// A text is whole when it parses (textParses). The reader is asked at once at the first
// fragment that ends a text; at later ones only when its answer may have changed: not while
// the text's first object, array or string is still open, nor while it holds only blanks and
// comments. So the work stays in proportion to the text however it is cut. Once its first
// value has ended (or the text starts with something no value starts with, as a line of plain
// words does, or an open object or array holds a byte the reader cannot take where it comes)
// and the reader refuses the text, no later byte can make it parse: the text is dropped,
// whatever its first byte, and the next fragment starts a new one. A text whose first
// value is a number (or true, false, null) still being read is asked about at every ending
// fragment that brought new bytes, within a budget of reader work; past it the text counts as
// grown past its cap.
class TextJoiner {
public:
    enum class Result {
        More,     // a '+' fragment: the text goes on
        Complete, // the text ends and parses: take() it
        Pending,  // the text ends but does not parse yet: it stays, later fragments join it
        Dropped,  // the text ends and can never parse: it is gone, the next one starts empty
        Overflow, // past the cap on its size or on the reader's work: the connection is to close
    };

    // The largest text a peer may send. The engine thread parses each text whole, so this
    // bounds the time one message can hold a frame: far above the game's largest messages
    // (tens of kilobytes), and small enough that even a text of tiny values parses in tens of
    // milliseconds.
    static constexpr std::size_t kMaxTextBytes = 256u << 10;

    // The reader's work on one text is bounded by four times the cap on its size.
    explicit TextJoiner(std::size_t maxPendingBytes = kMaxTextBytes)
        : TextJoiner(maxPendingBytes, 4 * maxPendingBytes) {}
    TextJoiner(std::size_t maxPendingBytes, std::size_t maxParsedBytes)
        : maxPending_(maxPendingBytes), maxParsed_(maxParsedBytes) {}

    // Appends the fragment's body to the pending text; on a fragment that ends a text, checks
    // whether the whole pending text parses.
    Result join(const chat_message& fragment);

    // The framing half of join: appends the body; false when the pending text is then past
    // its cap.
    bool append(const chat_message& fragment);

    // After Complete: the text as received; the pending text starts again, empty.
    std::string take();

    void clear();
    const std::string& pending() const { return pendingText; }

    // How many times the reader has been asked so far, over all texts.
    std::size_t parses() const { return parses_; }

private:
    Result check();
    void restart();

    std::string pendingText;
    std::size_t maxPending_;
    std::size_t maxParsed_;

    // Of the pending text.
    FirstValue root_;
    std::size_t parsed_ = 0;    // bytes given to the reader
    bool asked_ = false;        // the reader has refused it once
    std::size_t askedSize_ = 0; // its size then
    std::size_t parses_ = 0;
};
