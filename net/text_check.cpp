// The completeness check of received texts: a strict recogniser with the reader behind it.
#include "net/text_check.h"

#include <json/reader.h>
#include <json/value.h>

#include <exception>

namespace {

constexpr int maxDepth = 64;
constexpr int maxDigits = 18;

// Bytes a string takes as they are: anything but the quote, the backslash and control bytes.
struct PlainStringBytes {
    bool plain[256];
    constexpr PlainStringBytes() : plain() {
        for (int c = 0x20; c < 256; ++c) plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainStringBytes stringBytes;

// A recursive-descent recogniser over [p, end). Each read advances p past what it accepted.
class PlainJson {
public:
    PlainJson(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool wholeObject() {
        skipBlanks();
        if (!object(0)) return false;
        skipBlanks();
        return p_ == end_;
    }

private:
    bool at(char c) const { return p_ != end_ && *p_ == c; }
    bool consume(char c) {
        if (!at(c)) return false;
        ++p_;
        return true;
    }

    void skipBlanks() {
        // Every blank is at most ' ': most calls end at the first test.
        while (p_ != end_ && static_cast<unsigned char>(*p_) <= ' ' &&
               (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n'))
            ++p_;
    }

    bool value(int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return integer();
        }
    }

    bool object(int depth) {
        if (depth > maxDepth || !consume('{')) return false;
        skipBlanks();
        if (consume('}')) return true;
        for (;;) {
            if (!string()) return false;
            skipBlanks();
            if (!consume(':')) return false;
            skipBlanks();
            if (!value(depth)) return false;
            skipBlanks();
            if (consume('}')) return true;
            if (!consume(',')) return false;
            skipBlanks();
        }
    }

    bool array(int depth) {
        if (depth > maxDepth || !consume('[')) return false;
        skipBlanks();
        if (consume(']')) return true;
        for (;;) {
            if (!value(depth)) return false;
            skipBlanks();
            if (consume(']')) return true;
            if (!consume(',')) return false;
            skipBlanks();
        }
    }

    bool string() {
        if (!consume('"')) return false;
        for (;;) {
            while (p_ != end_ && stringBytes.plain[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '"') return true;
            if (c != '\\' || !escape()) return false;
        }
    }

    bool escape() {
        if (p_ == end_) return false;
        switch (*p_++) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return true;
        case 'u':
            return unicodeEscape();
        default:
            return false;
        }
    }

    // Four hex digits, not the first half of a surrogate pair (the reader checks pairs itself).
    bool unicodeEscape() {
        if (end_ - p_ < 4) return false;
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            code *= 16;
            if (c >= '0' && c <= '9')
                code += c - '0';
            else if (c >= 'a' && c <= 'f')
                code += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                code += c - 'A' + 10;
            else
                return false;
        }
        return code < 0xD800 || code > 0xDBFF;
    }

    bool word(const char* w) {
        for (; *w; ++w, ++p_)
            if (p_ == end_ || *p_ != *w) return false;
        return true;
    }

    // An integer without leading zeros that fits in 64 bits; no fraction or exponent (those
    // the reader reads through the locale, and may refuse).
    bool integer() {
        consume('-');
        const char* const first = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        const auto digits = p_ - first;
        if (digits == 0 || digits > maxDigits || (*first == '0' && digits > 1)) return false;
        return !(at('.') || at('e') || at('E'));
    }

    const char* p_;
    const char* const end_;
};

} // namespace

bool isPlainJsonObject(const char* begin, const char* end) {
    return PlainJson(begin, end).wholeObject();
}

bool readerParses(const char* begin, const char* end) {
    Json::Reader reader;
    Json::Value root;
    try {
        // Collecting comments does not change what parses, only what is kept.
        return reader.parse(begin, end, root, false);
    } catch (const std::exception&) {
        return false;
    }
}

bool textParses(const char* begin, const char* end) {
    return isPlainJsonObject(begin, end) || readerParses(begin, end);
}
