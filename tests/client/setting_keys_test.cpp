// The settings keys: settings files already hold them, so a key spelled anew would lose what the
// player had set.
#include "client/setting_keys.h"

#include <gtest/gtest.h>

#include <string>

TEST(SettingKeys, KeepTheSpellingStoredSettingsHold) {
    const struct {
        const char* key;
        const char* stored;
    } keys[] = {
        {setting_key::kServerAddress, "ServerAddress"},
        {setting_key::kPort, "Port"},
        {setting_key::kUserName, "UserName"},
        {setting_key::kWin, "Win"},
        {setting_key::kLose, "Lose"},
        {setting_key::kFactions, "Factions"},
        {setting_key::kLanguage, "Language"},
        {setting_key::kMusicVolume, "musicVolume"},
        {setting_key::kSoundVolume, "soundVolume"},
        {setting_key::kMapScale, "mapScale"},
        {setting_key::kPlayBattle, "playBattle"},
        {setting_key::kPlayDialog, "playDialog"},
        {setting_key::kVibrate, "vibrate"},
    };
    for (const auto& k : keys) EXPECT_EQ(std::string(k.key), k.stored);
}
