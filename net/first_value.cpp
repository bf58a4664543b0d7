// Following a growing text up to the end of its first value.
#include "net/first_value.h"

FirstValue::State FirstValue::follow(const std::string& text) {
    for (; seen_ < text.size() && state_ != State::Closed; ++seen_) {
        const char c = text[seen_];
        switch (lex_) {
        case Lex::Plain:
            token(c);
            break;
        case Lex::Slash: // the byte after it belongs to the comment, whatever it is
            lex_ = c == '*' ? Lex::Block : c == '/' ? Lex::Line : Lex::Plain;
            // Before the first value a bad comment is an error that nothing later mends.
            if (lex_ == Lex::Plain && open_.empty()) state_ = State::Closed;
            break;
        case Lex::Line:
            if (c == '\n' || c == '\r') lex_ = Lex::Plain;
            break;
        case Lex::Block:
            if (c == '*') lex_ = Lex::BlockStar;
            break;
        case Lex::BlockStar:
            lex_ = c == '/' ? Lex::Plain : c == '*' ? Lex::BlockStar : Lex::Block;
            break;
        case Lex::String:
            if (c == '\\') {
                lex_ = Lex::Escape;
            } else if (c == '"') {
                lex_ = Lex::Plain;
                if (open_.empty()) state_ = State::Closed; // a string as the first value
            }
            break;
        case Lex::Escape:
            lex_ = Lex::String;
            break;
        case Lex::Integer:
        case Lex::Fraction:
        case Lex::Exponent:
        case Lex::ExponentDigits:
            number(c);
            break;
        case Lex::Literal:
            if (--literalLeft_ == 0) state_ = State::Closed;
            break;
        }
    }
    return state_;
}

// The first token of the text: a container is followed to its end; any other value ends with
// its token, and a byte that starts no value is an error the reader never gets past.
void FirstValue::rootToken(char c) {
    switch (c) {
    case '{':
    case '[':
        open_ += c;
        return;
    case '"':
        lex_ = Lex::String;
        return;
    case 't':
    case 'n':
    case 'f':
        // The reader compares the rest of the word once all of its bytes are there.
        literalLeft_ = c == 'f' ? 4 : 3;
        lex_ = Lex::Literal;
        state_ = State::Unknown;
        return;
    default:
        if (c == '-' || (c >= '0' && c <= '9')) {
            lex_ = Lex::Integer;
            state_ = State::Unknown;
            return;
        }
        state_ = State::Closed;
    }
}

// A byte after a number's first one, as the reader reads a number: digits, then an optional
// '.' and digits, then an optional 'e' or 'E', sign and digits. Any other byte ends it.
void FirstValue::number(char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (lex_) {
    case Lex::Integer:
        if (digit) return;
        if (c == '.') {
            lex_ = Lex::Fraction;
            return;
        }
        [[fallthrough]];
    case Lex::Fraction:
        if (digit) return;
        if (c == 'e' || c == 'E') {
            lex_ = Lex::Exponent;
            return;
        }
        break;
    case Lex::Exponent:
        if (digit || c == '+' || c == '-') {
            lex_ = Lex::ExponentDigits;
            return;
        }
        break;
    case Lex::ExponentDigits:
        if (digit) return;
        break;
    default:
        break;
    }
    state_ = State::Closed;
}

// A byte outside strings and comments.
void FirstValue::token(char c) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return;
    if (c == '/') {
        // Inside an object, a comment after a member's value makes the reader take the token
        // after it in place of the ',' and pass over it, bracket or not. (After a member's
        // name a comment is an error that nothing later mends; after '{', ',' and ':' the
        // reader passes over the comment only.)
        const bool inObject = !open_.empty() && open_.back() == '{';
        if (inObject && last_ != '{' && last_ != ',' && last_ != ':') skipNext_ = true;
        lex_ = Lex::Slash;
        return;
    }
    const bool skipped = skipNext_;
    skipNext_ = false;
    last_ = c;
    if (open_.empty()) {
        rootToken(c);
        return;
    }
    switch (c) {
    case '"':
        lex_ = Lex::String;
        break;
    case '{':
    case '[':
        if (!skipped) open_ += c;
        break;
    case ']':
        if (skipped) break;
        [[fallthrough]];
    case '}': // ends the object even where a ',' is awaited
        open_.pop_back();
        if (open_.empty()) state_ = State::Closed;
        break;
    default:
        break;
    }
}
