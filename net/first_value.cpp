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
            // A bad comment is an error that nothing later mends, save where the reader
            // passes over a token.
            if (lex_ == Lex::Plain && (open_.empty() || placed_)) state_ = State::Closed;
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
        case Lex::Word:
            // The reader matches the whole word: one wrong byte and it never will.
            if (c != *word_) {
                state_ = State::Closed;
            } else if (*++word_ == '\0') {
                lex_ = Lex::Plain;
            }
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
        open(c);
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
// '.' and digits, then an optional 'e' or 'E', sign and digits. Any other byte ends it: the
// first value, or inside a container, the number, that byte starting the next token.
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
    lex_ = Lex::Plain;
    if (open_.empty()) {
        state_ = State::Closed;
        return;
    }
    token(c);
}

// A byte outside strings and comments.
void FirstValue::token(char c) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return;
    if (open_.empty()) {
        if (c == '/') {
            lex_ = Lex::Slash;
            return;
        }
        last_ = c;
        rootToken(c);
        return;
    }
    if (placed_) {
        inside(c);
    } else {
        skipping(c);
    }
}

// A token inside a container while the reader's place is known: each byte either starts what
// the reader takes there, or is an error it never gets past.
void FirstValue::inside(char c) {
    const bool value = expect_ == Expect::First || expect_ == Expect::Value;
    if (c == '/') {
        lex_ = Lex::Slash;
        switch (expect_) {
        case Expect::First: // past a comment, ']' no longer ends the array
            expect_ = Expect::Value;
            break;
        case Expect::Colon: // the reader wants ':' and nothing else
            state_ = State::Closed;
            break;
        case Expect::ObjectNext:
            // The reader takes the token after the comment in place of the ',' and passes
            // over it (see skipping()); from here on only brackets are followed.
            placed_ = false;
            skipNext_ = true;
            break;
        default:
            break;
        }
        return;
    }
    last_ = c;
    bool taken = false;
    switch (c) {
    case '{':
    case '[':
        taken = value;
        if (taken) open(c);
        break;
    case '}':
        taken = open_.back() == '{' && (expect_ == Expect::Name || expect_ == Expect::ObjectNext);
        if (taken) close();
        break;
    case ']':
        taken = open_.back() == '[' && (expect_ == Expect::First || expect_ == Expect::ArrayNext);
        if (taken) close();
        break;
    case '"':
        taken = value || expect_ == Expect::Name;
        lex_ = Lex::String;
        expect_ = value ? afterValue() : Expect::Colon;
        break;
    case ',':
        taken = expect_ == Expect::ArrayNext || expect_ == Expect::ObjectNext;
        expect_ = expect_ == Expect::ArrayNext ? Expect::Value : Expect::Name;
        break;
    case ':':
        taken = expect_ == Expect::Colon;
        expect_ = Expect::Value;
        break;
    case 't':
    case 'f':
    case 'n':
        taken = value;
        word_ = c == 't' ? "rue" : c == 'f' ? "alse" : "ull";
        lex_ = Lex::Word;
        expect_ = afterValue();
        break;
    default:
        taken = value && (c == '-' || (c >= '0' && c <= '9'));
        lex_ = Lex::Integer;
        expect_ = afterValue();
        break;
    }
    if (!taken) state_ = State::Closed;
}

// A token inside a container once the reader has passed over one: only brackets are followed.
void FirstValue::skipping(char c) {
    if (c == '/') {
        // Inside an object, a comment after a member's value makes the reader take the token
        // after it in place of the ',' and pass over it, bracket or not. (After a member's
        // name a comment is an error that nothing later mends; after '{', ',' and ':' the
        // reader passes over the comment only.)
        const bool inObject = open_.back() == '{';
        if (inObject && last_ != '{' && last_ != ',' && last_ != ':') skipNext_ = true;
        lex_ = Lex::Slash;
        return;
    }
    const bool skipped = skipNext_;
    skipNext_ = false;
    last_ = c;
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
        close();
        break;
    default:
        break;
    }
}

void FirstValue::open(char c) {
    open_ += c;
    expect_ = c == '{' ? Expect::Name : Expect::First;
}

void FirstValue::close() {
    open_.pop_back();
    if (open_.empty()) {
        state_ = State::Closed;
    } else {
        expect_ = afterValue();
    }
}

FirstValue::Expect FirstValue::afterValue() const {
    return open_.back() == '[' ? Expect::ArrayNext : Expect::ObjectNext;
}
