// Joining received fragments into message texts.
#include "net/text_joiner.h"

#include "net/text_check.h"

namespace {

// A buffer larger than this is not kept between texts.
constexpr std::size_t keptCapacity = 256 * 1024;

} // namespace

TextJoiner::Result TextJoiner::join(const chat_message& fragment) {
    if (!append(fragment)) return Result::Overflow;
    if (!fragment.ends_text()) return Result::More;
    return textParses(pendingText) ? Result::Complete : Result::Pending;
}

bool TextJoiner::append(const chat_message& fragment) {
    pendingText.append(fragment.body(), static_cast<std::size_t>(fragment.body_length));
    return pendingText.size() <= maxPending_;
}

std::string TextJoiner::take() {
    std::string text(pendingText);
    pendingText.clear();
    if (pendingText.capacity() > keptCapacity) pendingText.shrink_to_fit();
    return text;
}
