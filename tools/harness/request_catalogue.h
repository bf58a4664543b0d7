// The catalogue of the requests the client sends the game server, with each one's members and
// their types, and the check of sent texts against it. The whole-battle checks and the pump's
// fuzz target hold every request to it.
#pragma once

#include <string>
#include <vector>

namespace harness {

// Why the text is no request of the catalogue ("" when it is one): compact JSON with its
// members in order and one newline, exactly the members its code has, each of its type.
std::string requestFault(const std::string& text);

// Each fault with its text, for every text that is no request of the catalogue. Empty when all
// are.
std::vector<std::string> requestFaults(const std::vector<std::string>& texts);

} // namespace harness
