// Cutting a text into fragments and checking a received fragment header.
#include "net/chat_message.h"

#include <algorithm>
#include <cstring>

namespace {

// "%4d" for 0 to 9999: right-aligned, padded on the left with blanks.
void writeLength(char* out, std::size_t n) {
    for (int i = 3; i >= 0; --i) {
        // Digits are taken from the right, and the last place is written even when n is 0: 0 gives
        // three blanks and '0', 75 gives two blanks and "75".
        out[i] = n > 0 || i == 3 ? static_cast<char>('0' + n % 10) : ' ';
        n /= 10;
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Header and body from at most max_body_length bytes at `bytes`.
void fill(chat_message& fragment, const char* bytes, std::size_t size) {
    const std::size_t n = std::min<std::size_t>(size, chat_message::max_body_length);
    fragment.body_length = static_cast<std::int32_t>(n);
    writeLength(fragment.data, n);
    std::memcpy(fragment.body(), bytes, n);
}

} // namespace

void chat_message::init(const std::string& text) {
    fill(*this, text.data(), text.size());
}

void chat_message::split_data(std::vector<chat_message>& out, const std::string& text) {
    const std::size_t whole = text.size() / max_body_length;
    // Up to 1455 bytes one fragment is enough, and an empty text still gets one; 1456 bytes give 1
    // + 1 = 2, and 2910 give 2 + 1 = 3, the third with an empty body.
    const std::size_t count = text.size() <= max_body_length ? 1 : whole + 1;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t start = i * max_body_length;
        chat_message& fragment = out.emplace_back();
        fill(fragment, text.data() + start, text.size() - start);
        // The continuation byte sits right behind the body, so fill must have set body_length
        // first.
        fragment.set_continuation(i + 1 < count ? more : last);
    }
}

bool chat_message::decode_header() {
    const char* p = data;
    // The header has no terminator and the body follows it directly, so the scan must stop after
    // four bytes; that also keeps n at 9999 or less.
    const char* const end = data + header_length;
    while (p != end && isBlank(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    long n = 0;
    while (p != end && isDigit(*p)) n = n * 10 + (*p++ - '0');
    if (negative) n = -n;
    if (n < 0 || n > static_cast<long>(max_body_length)) {
        body_length = 0;
        return false;
    }
    body_length = static_cast<std::int32_t>(n);
    return true;
}
