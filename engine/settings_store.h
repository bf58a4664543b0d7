// The device's key-value settings store: typed reads with defaults, writes, and flushing to a file.
#pragma once

#include <map>
#include <string>

namespace engine {

// Engine thread only.
//
// Values are kept as text; a typed read parses the text and answers its default when the key is
// absent or its text is not of that type ("12" reads as 12 and 12.0, "2.5" only as a float,
// "true" and "false" as switches). Reads see every write at once; the file holds only what was
// there at the last flush. A flush writes a temporary file beside the settings file and renames
// it over the old one, so that a crash leaves either the old or the new file, never half of one.
// Keys and values come back byte for byte, whatever bytes they hold. Something in the file's
// place that is no regular file (a folder) reads as an empty store, and flushes then fail.
class SettingsStore {
public:
    static SettingsStore* getInstance();

    std::string getString(const std::string& key, const std::string& fallback = "");
    int getInt(const std::string& key, int fallback = 0);
    float getFloat(const std::string& key, float fallback = 0.0f);
    bool getBool(const std::string& key, bool fallback = false);

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);

    // Writes the values to the file when anything changed since the last flush; false when the
    // file could not be written (the values stay in memory and the next flush tries again).
    bool flush();

    // The settings file: "settings.dat" in the file utilities' writable folder.
    std::string filePath() const;

    // Forgets what is in memory, unflushed writes included: the next access reads the file again,
    // as a restarted process would. Tests use it for a crash and after changing the folder.
    void reload();

    static constexpr const char* kFileName = "settings.dat";

private:
    SettingsStore() = default;
    void load();
    const std::string* find(const std::string& key);
    void set(const std::string& key, std::string value);

    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, std::string> values_;
};

} // namespace engine
