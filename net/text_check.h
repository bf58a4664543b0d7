// Whether a received text is a whole message: it parses as the lenient JSON reader reads it.
#pragma once

#include <string>

// Any thread. The answer is always the one of Json::Reader with its default features (which,
// among other leniencies, accepts trailing bytes after a complete value: `{"a":1}{"b"`). A text
// in the plain form servers write is recognised without building a document; every other
// text goes to the reader itself.
bool textParses(const char* begin, const char* end);
inline bool textParses(const std::string& text) {
    return textParses(text.data(), text.data() + text.size());
}

// The reader's own answer; the exception it throws on very deep nesting counts as "does not
// parse".
bool readerParses(const char* begin, const char* end);

// True only for an object in a strict subset of JSON that the reader is certain to accept:
// blanks around, strings without control characters or high surrogate escapes, integers of up
// to 18 digits, true, false, null, arrays and objects nested at most 64 deep. False says
// nothing: the reader decides.
bool isPlainJsonObject(const char* begin, const char* end);
