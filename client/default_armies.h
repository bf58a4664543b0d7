// The army text the game starts with, before any saved teams are loaded.
#pragma once

#include <string>

namespace default_armies {

// Gold every faction starts with.
inline constexpr int kStartingGold = 20000;

// The four factions in the army text's compact form: each faction's commanders with only
// "num" and "role", its number and its gold; no troops, equipment or stocks.
std::string text();

} // namespace default_armies
