// Whether the first value of a growing text has closed, as the lenient JSON reader reads it.
#pragma once

#include <cstddef>
#include <string>

// Follows a text that only ever grows, each byte once, the way Json::Reader cuts it into
// tokens: blanks, strings with their escapes, // and /* */ comments (a '/' followed by any
// other byte is one bad comment to the reader), and brackets. For a text whose root is an
// object or an array it tells:
//   Open    the root has not closed yet: the reader refuses the text as it stands;
//   Closed  the root has closed: the reader's answer is now final, for this text and for any
//           longer one, since the reader stops after the first value and takes any bytes after
//           it, and an error before that point never goes away.
// A text whose first token is anything else it does not follow: Unknown. One thread at a time.
class FirstValue {
public:
    enum class State { Open, Closed, Unknown };

    // Reads the bytes of `text` it has not seen yet; `text` is the same text each time, grown.
    State follow(const std::string& text);

private:
    enum class Lex : unsigned char { Plain, Slash, Line, Block, BlockStar, String, Escape };

    void token(char c);

    State state_ = State::Open;
    Lex lex_ = Lex::Plain;
    std::size_t seen_ = 0;
    std::string open_;      // '{' or '[' for each container still open, innermost last
    char last_ = '\0';      // the last byte outside blanks, strings and comments
    bool skipNext_ = false; // the reader passes over the next token (see token())
};
