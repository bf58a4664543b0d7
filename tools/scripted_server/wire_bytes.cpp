// Framing texts the way the client frames them, and breaking the frame on purpose.
#include "tools/scripted_server/wire_bytes.h"

#include "net/chat_message.h"

#include <json/writer.h>

#include <algorithm>

namespace scripted {

namespace {

// Turns JSON messages and texts into the bytes to put on the wire, cut either by the client's own
// split_data or at sizes the caller picks. Fragments are appended back to back in one string, so
// cuts between fragments are independent of cuts between writes.
void appendFragment(std::string& out, const chat_message& fragment) {
    out.append(fragment.data, fragment.length());
}

} // namespace

std::string messageText(const Json::Value& message) {
    Json::FastWriter writer;
    return writer.write(message);
}

std::string framed(const std::string& text) {
    std::vector<chat_message> fragments;
    chat_message::split_data(fragments, text);
    std::string out;
    for (const chat_message& fragment : fragments) appendFragment(out, fragment);
    return out;
}

std::string framedInPieces(const std::string& text, const std::vector<std::size_t>& bodySizes) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t size : bodySizes) {
        // Sizes are capped by what is left and by one fragment's body. Twenty bytes with {3, 10}
        // give bodies of 3 and 10, and framed() cuts the last 7; a size of 0 gives an empty body.
        const std::size_t n = std::min(
            {size, text.size() - start, static_cast<std::size_t>(chat_message::max_body_length)});
        chat_message fragment;
        fragment.init(text.substr(start, n));
        fragment.set_continuation(chat_message::more);
        appendFragment(out, fragment);
        start += n;
    }
    return out + framed(text.substr(start));
}

std::string rawFragment(const std::string& header, const std::string& body, char continuation) {
    return header + body + continuation;
}

} // namespace scripted
