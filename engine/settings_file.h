// The settings file's form: a header line, then each entry as two lengths and two byte strings.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Any thread (pure functions).
//
// Form: "varnhold-settings 1\n", then per entry the key's and the value's length (4 bytes each,
// little endian) followed by the key's and the value's bytes. Any byte may stand in either.
std::string encodeSettings(const std::map<std::string, std::string>& values);

// The entries of a settings file. A file of another form reads as empty; a file cut short keeps
// the entries that stand whole before the cut.
std::map<std::string, std::string> decodeSettings(std::string_view bytes);

// Writes bytes to path through a temporary file beside it that is synced and renamed over path.
// False when any step fails; path is then left as it was.
bool replaceFileAtomically(const std::string& path, std::string_view bytes);

} // namespace engine
