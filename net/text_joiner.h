// Joining received fragments into message texts: the pending text of one connection.
#pragma once

#include "net/chat_message.h"

#include <cstddef>
#include <string>

// Used by one thread at a time (the client's network thread; a peer's own reader).
class TextJoiner {
public:
    enum class Result {
        More,     // a '+' fragment: the text goes on
        Complete, // the text ends and parses: take() it
        Pending,  // the text ends but does not parse: it stays, later fragments join it
        Overflow, // the pending text grew past the cap: the connection is to be closed
    };

    explicit TextJoiner(std::size_t maxPendingBytes = 1u << 20) : maxPending_(maxPendingBytes) {}

    // Appends the fragment's body to the pending text; on a fragment that ends a text, checks
    // whether the whole pending text parses.
    Result join(const chat_message& fragment);

    // The framing half of join: appends the body; false when the pending text is then past
    // its cap.
    bool append(const chat_message& fragment);

    // After Complete: the text as received; the pending text is empty again (its buffer is
    // kept for the next text unless it has grown large).
    std::string take();

    void clear() { pendingText.clear(); }
    const std::string& pending() const { return pendingText; }

private:
    std::string pendingText;
    std::size_t maxPending_;
};
