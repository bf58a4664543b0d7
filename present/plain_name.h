// Whether a name the server gives may stand in a file path.
//
// Any thread.
#pragma once

#include <string>

namespace kit {

// A plain name: not empty, not "." or "..", and no "/", "\" or NUL, so that no message can
// point a loader at a file in another folder.
inline bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace kit
