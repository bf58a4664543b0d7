// The hidden-offset encoding of the gold text. This is obfuscation of the gold against casual
// editing of the stored armies, not protection: the offset ships inside the program.
#include "rules/help.h"
#include "rules/offset_shift.h"

#include "varnhold/hidden_offset.h"

#include <cstring>

static_assert(offset_shift::holdsTerminator(varnhold_build::kScrambledOffset,
                                            varnhold_build::kScrambledOffsetKey),
              "the scrambled offset must hold its terminator within its bytes");

namespace offset_shift {

int readScrambled(const char (&scrambled)[kScrambledSize], char key) {
    char buffer[kScrambledSize];
    std::memcpy(buffer, scrambled, sizeof buffer);
    return Help::stringToInt(Help::EazeEstr(buffer, key));
}

std::string shiftUp(int value, int offset) {
    std::string text = Help::intToString(value);
    for (char& c : text) c = static_cast<char>((static_cast<unsigned char>(c) + offset) & 0xFF);
    return text;
}

int shiftDown(const std::string& shifted, int offset) {
    std::string text = shifted;
    for (char& c : text) c = static_cast<char>((static_cast<unsigned char>(c) - offset) & 0xFF);
    return Help::stringToInt(text);
}

} // namespace offset_shift

namespace {

// Obtained afresh on every call, never kept.
int buildOffset() {
    return offset_shift::readScrambled(varnhold_build::kScrambledOffset,
                                       varnhold_build::kScrambledOffsetKey);
}

} // namespace

char* Help::EazeEstr(char* buffer, char key) {
    for (char* p = buffer;; ++p) {
        *p = static_cast<char>(*p ^ key);
        if (*p == 0) return buffer;
    }
}

std::string Help::Zkjisodf(int value) {
    return offset_shift::shiftUp(value, buildOffset());
}

int Help::Fosyksju(std::string shifted) {
    return offset_shift::shiftDown(shifted, buildOffset());
}
