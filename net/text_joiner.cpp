// Joining received fragments into message texts.
#include "net/text_joiner.h"

#include "net/text_check.h"

#include <utility>

TextJoiner::Result TextJoiner::join(const chat_message& fragment) {
    pendingText.append(fragment.body(), static_cast<std::size_t>(fragment.body_length));
    if (pendingText.size() > maxPending_) return Result::Overflow;
    if (!fragment.ends_text()) return Result::More;
    return textParses(pendingText) ? Result::Complete : Result::Pending;
}

std::string TextJoiner::take() {
    std::string text = std::move(pendingText);
    pendingText.clear();
    return text;
}
