// The keys under which the game keeps its settings in the device's settings store.
#pragma once

namespace setting_key {

// The game server to log on to and the name to log on with, edited on the server settings
// panel; the first two start from the text dictionary's entries of the same names.
inline constexpr const char* kServerAddress = "ServerAddress";
inline constexpr const char* kPort = "Port";
inline constexpr const char* kUserName = "UserName";

// The battles won and lost on this device, sent at log-on.
inline constexpr const char* kWin = "Win";
inline constexpr const char* kLose = "Lose";

// The four factions' armies as army text, written by the editor's "save".
inline constexpr const char* kFactions = "Factions";

// The options panel's: names by language, the two volumes, the map scale, the two display
// switches and vibration. Each is also the name of the control that edits it.
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kSoundVolume = "soundVolume";
inline constexpr const char* kMapScale = "mapScale";
inline constexpr const char* kPlayBattle = "playBattle";
inline constexpr const char* kPlayDialog = "playDialog";
inline constexpr const char* kVibrate = "vibrate";

} // namespace setting_key
