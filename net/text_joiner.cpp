// Joining received fragments into message texts.
#include "net/text_joiner.h"

#include "net/text_check.h"

#include <algorithm>
#include <utility>

namespace {

// A buffer larger than this is not kept between texts.
constexpr std::size_t keptCapacity = 256 * 1024;

} // namespace

TextJoiner::Result TextJoiner::join(const chat_message& fragment) {
    if (!append(fragment)) return Result::Overflow;
    if (!fragment.ends_text()) return Result::More;
    return check();
}

bool TextJoiner::append(const chat_message& fragment) {
    pendingText.append(fragment.body(), static_cast<std::size_t>(fragment.body_length));
    return pendingText.size() <= maxPending_;
}

TextJoiner::Result TextJoiner::check() {
    if (asked_) {
        switch (root_.follow(pendingText)) {
        case FirstValue::State::Open:
            return Result::Pending;
        case FirstValue::State::Closed:
            break;
        case FirstValue::State::Unknown:
            if (pendingText.size() == askedSize_) return Result::Pending; // the same answer
            break;
        }
    }
    parsed_ += pendingText.size();
    if (parsed_ > maxParsed_) return Result::Overflow;
    ++parses_;
    if (textParses(pendingText)) return Result::Complete;
    // Followed only now: a text that parses at once never pays for it.
    if (root_.follow(pendingText) == FirstValue::State::Closed) {
        clear();
        return Result::Dropped;
    }
    asked_ = true;
    askedSize_ = pendingText.size();
    return Result::Pending;
}

std::string TextJoiner::take() {
    std::string text = std::move(pendingText);
    // The next text is likely of a like size: room for it at once, no growing step by step.
    pendingText = std::string();
    pendingText.reserve(std::min(text.size(), keptCapacity));
    restart();
    return text;
}

void TextJoiner::clear() {
    pendingText.clear();
    if (pendingText.capacity() > keptCapacity) pendingText.shrink_to_fit();
    restart();
}

void TextJoiner::restart() {
    root_ = FirstValue();
    parsed_ = 0;
    asked_ = false;
    askedSize_ = 0;
}
