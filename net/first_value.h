// Whether the first value of a growing text has ended, as the lenient JSON reader reads it.
#pragma once

#include <cstddef>
#include <string>

// Follows a text that only ever grows, each byte once, the way Json::Reader cuts it into
// tokens: blanks, strings with their escapes, // and /* */ comments (a '/' followed by any
// other byte is one bad comment to the reader), brackets, numbers and true, false and null.
// It tells:
//   Open     the first value has not ended: nothing but blanks and comments yet, or an
//            object, array or string still open; the reader refuses the text as it stands;
//   Closed   the first value has ended, or the text starts with something no value starts
//            with, or an object or array holds a byte that starts no token the reader takes
//            there (a word or number is judged by its bytes so far): the reader's answer is
//            now final, for this text and for any longer one, since the reader stops after
//            the first value and takes any bytes after it, and an error before that point
//            never goes away;
//   Unknown  a number, true, false or null is still being read: the reader may accept the
//            text as it stands, and its answer may change with the next byte.
// One thread at a time.
class FirstValue {
public:
    enum class State { Open, Closed, Unknown };

    // Reads the bytes of `text` it has not seen yet; `text` is the same text each time, grown.
    State follow(const std::string& text);

private:
    enum class Lex : unsigned char {
        Plain,
        Slash,
        Line,
        Block,
        BlockStar,
        String,
        Escape,
        Integer,  // a number's first byte and digits
        Fraction, // after its '.'
        Exponent, // just after its 'e' or 'E'
        ExponentDigits,
        Literal, // true, false or null as the first value
        Word,    // true, false or null inside an object or array
    };
    // What the reader takes next inside the innermost object or array.
    enum class Expect : unsigned char {
        First,      // after '[': a value or ']'
        Value,      // after ',' in an array or ':'
        ArrayNext,  // after a value in an array: ',' or ']'
        Name,       // after '{' or ',' in an object: a name or '}'
        Colon,      // after a name
        ObjectNext, // after a member's value: ',' or '}'
    };

    void token(char c);
    void rootToken(char c);
    void number(char c);
    void inside(char c);
    void skipping(char c);
    void open(char c);
    void close();
    Expect afterValue() const;

    State state_ = State::Open;
    Lex lex_ = Lex::Plain;
    std::size_t seen_ = 0;
    std::string open_;            // '{' or '[' for each container still open, innermost last
    char last_ = '\0';            // the last byte outside blanks, strings and comments
    bool skipNext_ = false;       // the reader passes over the next token (see skipping())
    std::size_t literalLeft_ = 0; // bytes of a literal root the reader still compares
    // Until the reader passes over a token, where it stands inside the innermost container is
    // known, and a byte it cannot take there ends the text; after that only brackets count.
    bool placed_ = true;
    Expect expect_ = Expect::First;
    const char* word_ = ""; // the bytes of a word inside a container still to come
};
