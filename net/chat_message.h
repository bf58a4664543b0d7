// One fragment of a message text as it travels on the wire: header, body, continuation byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A plain value type: copied by value into the write queue and into the tasks that carry it
// between threads. Any thread may use its own copies.
//
// On the wire: four ASCII characters with the body length ("%4d"), the body, and one
// continuation byte, '+' when more fragments of the same text follow and '-' on the last.
class chat_message {
public:
    enum : std::size_t {
        header_length = 4,
        max_body_length = 1455,
        max_length = header_length + max_body_length + 1,
    };
    static constexpr char more = '+';
    static constexpr char last = '-';

    // Leaves `data` unset: a fragment is always filled by init or by a read before use.
    chat_message() {}

    // Fills the header and body from the start of the text (at most max_body_length bytes).
    // The continuation byte is not set here.
    void init(const std::string& text);

    // Appends the fragments of the whole text to `out`, in order, each with its continuation
    // byte. A text longer than one body whose size is an exact multiple of it ends with an
    // empty last fragment.
    static void split_data(std::vector<chat_message>& out, const std::string& text);

    // Reads the body length from the four header bytes only, the way atoi reads a number
    // (leading blanks, a sign, digits up to the first non-digit; none give 0). A length above
    // max_body_length, or a negative one, is refused: body_length becomes 0 and the answer is
    // false.
    bool decode_header();

    char* body() { return data + header_length; }
    const char* body() const { return data + header_length; }
    char continuation() const { return data[header_length + body_length]; }
    void set_continuation(char c) { data[header_length + body_length] = c; }
    // Only '+' continues a text; any other byte ends it.
    bool ends_text() const { return continuation() != more; }
    // Bytes the fragment occupies on the wire.
    std::size_t length() const { return header_length + body_length + 1; }

    char data[max_length];
    std::int32_t body_length = 0;
};
