// Arbitrary bytes, cut into arbitrary pieces, through the header check and the joiner.
//
// The input's first byte says how many of the next bytes give the piece sizes (cycled); the
// rest is the stream. Checked: no fragment body exceeds 1455 bytes, the pending text and the
// inbox stay within their caps, the texts delivered are exactly those of a plain reference
// reading (atoi on the header, the lenient reader on the joined text, which is dropped once it
// is refused with its first value ended, whatever that value or the text's first byte is), and
// the quick recogniser never accepts what the reader refuses. The same bytes, also read as a
// text that grows a byte at a time (raw, or mapped onto the bytes JSON is made of), check the
// follower of the first value against the reader: while that value is open the reader
// refuses, and once it has ended the reader's answer no longer changes.
#include "net/chat_message.h"
#include "net/first_value.h"
#include "net/fragment_stream.h"
#include "net/inbox.h"
#include "net/text_check.h"
#include "rules/game_logic.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t pendingCap = 2048;
constexpr InboxCaps inboxCaps{6, 1024};

void check(bool ok) {
    if (!ok) std::abort();
}

// The reading the message pump gives a text.
bool pumpParses(const std::string& text) {
    Json::Value root;
    return GameLogic::toJsonValue(text, root);
}

struct Reference {
    std::vector<std::string> texts;
    FragmentStream::State state = FragmentStream::State::Open;
};

Reference readPlainly(const char* bytes, std::size_t size) {
    Reference ref;
    std::string pending;
    FirstValue root; // of the pending text
    std::size_t pos = 0;
    while (size - pos >= 4) {
        char header[5] = {};
        std::memcpy(header, bytes + pos, 4);
        const int n = std::atoi(header);
        if (n < 0 || n > 1455) {
            ref.state = FragmentStream::State::Refused;
            break;
        }
        if (size - pos - 4 < static_cast<std::size_t>(n) + 1) break;
        pending.append(bytes + pos + 4, static_cast<std::size_t>(n));
        const char continuation = bytes[pos + 4 + n];
        pos += static_cast<std::size_t>(n) + 5;
        if (pending.size() > pendingCap) {
            ref.state = FragmentStream::State::Overflow;
            break;
        }
        if (continuation == '+') continue;
        const bool parses = pumpParses(pending);
        if (!parses && root.follow(pending) != FirstValue::State::Closed) continue;
        if (parses) ref.texts.push_back(pending);
        pending.clear();
        root = FirstValue();
    }
    return ref;
}

// The pieces JSON is made of, whole words among them, for the JSON-shaped reading.
const char* const kPieces[] = {
    "{",    "}",   "[",    "]",     "\"",   ":",    ",",   "/",     "*",     "\\",    " ",
    "\n",   "\r",  "1",    "a",     "x",    "0",    "-",   "+",     ".",     "e",     "E",
    "true", "tru", "trux", "false", "fals", "null", "nul", "1e999", "\"s\"", "//c\n", "/*c*/"};

void checkFirstValue(const char* bytes, std::size_t size, bool jsonShaped) {
    std::string text;
    FirstValue root;
    bool closed = false;
    bool closedAnswer = false;
    // The text grows a byte at a time; JSON-shaped, each input byte picks the next piece.
    std::string next;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 256); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        next = jsonShaped ? kPieces[byte % (sizeof kPieces / sizeof kPieces[0])]
                          : std::string(1, static_cast<char>(byte));
        for (char c : next) {
            text += c;
            const FirstValue::State state = root.follow(text);
            if (state == FirstValue::State::Unknown) continue; // a number or word being read
            const bool parses = pumpParses(text);
            if (state == FirstValue::State::Open) {
                check(!parses);
                continue;
            }
            if (!closed) {
                closed = true;
                closedAnswer = parses;
            }
            check(parses == closedAnswer);
        }
    }
}

class Checked : public FragmentStream::Sink {
public:
    void fragment(const chat_message& f) override {
        check(f.body_length >= 0 && f.body_length <= 1455);
        check(f.length() == static_cast<std::size_t>(f.body_length) + 5);
    }
    void text(std::string t) override {
        check(pumpParses(t));
        texts.push_back(t);
        inbox.append(std::move(t));
        check(inbox.size() <= inboxCaps.texts);
    }
    std::vector<std::string> texts;
    Inbox inbox{inboxCaps};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t sizeBytes = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::uint8_t* sizes = data + 1;
    const char* stream = reinterpret_cast<const char*>(data + 1 + sizeBytes);
    const std::size_t streamSize = size - 1 - sizeBytes;

    check(!isPlainJsonObject(stream, stream + streamSize) || pumpParses({stream, streamSize}));

    checkFirstValue(stream, streamSize, data[0] & 0x80);

    // No bound on the reader's work here, so the plain reading below is the whole oracle.
    FragmentStream reader(pendingCap, SIZE_MAX);
    Checked sink;
    std::size_t pos = 0;
    for (std::size_t i = 0; pos < streamSize; ++i) {
        const std::size_t piece = sizeBytes ? 1 + sizes[i % sizeBytes] : streamSize;
        const std::size_t n = std::min(piece, streamSize - pos);
        reader.feed(stream + pos, n, sink);
        check(reader.pending().size() <= pendingCap);
        pos += n;
    }
    std::size_t queued = 0;
    while (!sink.inbox.empty()) {
        queued += sink.inbox.front().size();
        sink.inbox.pop();
    }
    check(queued <= inboxCaps.bytes);

    const Reference ref = readPlainly(stream, streamSize);
    check(sink.texts == ref.texts);
    check(reader.state() == ref.state);
    return 0;
}
