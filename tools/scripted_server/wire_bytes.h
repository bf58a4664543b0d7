// What the scripted game server puts on the wire: framed texts, odd cuts, broken fragments.
#pragma once

#include <json/value.h>

#include <cstddef>
#include <string>
#include <vector>

namespace scripted {

// The compact text of a message as the game writes it: no blanks, members in sorted order,
// a newline at the end.
std::string messageText(const Json::Value& message);

// The fragments of a text exactly as the client cuts it (chat_message::split_data).
std::string framed(const std::string& text);

// The fragments of a text cut at chosen body sizes (each at most one fragment's body), all
// with '+'; what is left after them is framed as by framed(), so the text ends with '-'.
std::string framedInPieces(const std::string& text, const std::vector<std::size_t>& bodySizes);

// One fragment of one's choosing: any header bytes (normally four), any body, any
// continuation byte.
std::string rawFragment(const std::string& header, const std::string& body, char continuation);

} // namespace scripted
