// Following a growing text up to the end of its first object or array.
#include "net/first_value.h"

FirstValue::State FirstValue::follow(const std::string& text) {
    for (; seen_ < text.size() && state_ == State::Open; ++seen_) {
        const char c = text[seen_];
        switch (lex_) {
        case Lex::Plain:
            token(c);
            break;
        case Lex::Slash: // the byte after it belongs to the comment, whatever it is
            lex_ = c == '*' ? Lex::Block : c == '/' ? Lex::Line : Lex::Plain;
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
            if (c == '\\')
                lex_ = Lex::Escape;
            else if (c == '"')
                lex_ = Lex::Plain;
            break;
        case Lex::Escape:
            lex_ = Lex::String;
            break;
        }
    }
    return state_;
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
        if (c == '{' || c == '[')
            open_ += c;
        else
            state_ = State::Unknown;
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
