// The byte shift behind the gold text, with the offset given explicitly, and the reading of
// a scrambled offset copy. Help::Zkjisodf and Help::Fosyksju use it with the build's offset.
#pragma once

#include <string>

namespace offset_shift {

// Length of a stored scrambled offset: up to four digits and the terminator, padded.
inline constexpr int kScrambledSize = 5;

// Whether a scrambled copy holds its terminator (a byte equal to the key) within its bytes,
// so unscrambling it stays inside the buffer. For static_assert on every stored copy.
constexpr bool holdsTerminator(const char (&scrambled)[kScrambledSize], char key) {
    for (char byte : scrambled) {
        if (byte == key) return true;
    }
    return false;
}

// The offset a scrambled copy stands for: unscrambled in a buffer of the call's own (the copy
// itself is never changed), then read as a number.
int readScrambled(const char (&scrambled)[kScrambledSize], char key);

// The value's decimal text, each byte raised by offset modulo 256.
std::string shiftUp(int value, int offset);
// Each byte lowered by offset modulo 256, then read as Help::stringToInt does.
int shiftDown(const std::string& shifted, int offset);

} // namespace offset_shift
