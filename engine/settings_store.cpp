// The settings store: values in memory, the file written on flush.
#include "engine/settings_store.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/file_utils.h"
#include "engine/settings_file.h"

namespace engine {

namespace {

// Succeeds when the number uses up the entire text, so a partial read counts as a failure: as an
// int "12" passes, while "2.5" stops at the dot and fails. Leading blanks and a plus sign fail
// too, since from_chars skips neither.
template <typename T> bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, err] = std::from_chars(text.data(), end, out);
    return !text.empty() && err == std::errc() && ptr == end;
}

} // namespace

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore store;
    return &store;
}

std::string SettingsStore::filePath() const {
    std::string folder = FileUtils::getInstance()->getWritablePath();
    // Joins with exactly one slash when the folder lacks it: "a/b" gives "a/b/settings.dat". An
    // empty folder stays empty, which leaves a relative file name.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + kFileName;
}

void SettingsStore::load() {
    // Reads and writes both come through here, so the file is read on first use. Without this
    // return a later access would replace unflushed writes with the file's contents.
    if (loaded_) return;
    // Whatever stands in the file's place and is no regular file (a folder) reads as empty.
    values_ = decodeSettings(FileUtils::readRegularFile(filePath()));
    loaded_ = true;
    dirty_ = false;
}

void SettingsStore::reload() {
    loaded_ = false;
    dirty_ = false;
    values_.clear();
}

// The pointer leads into values_ and is good until the entry goes, as in reload. Writes to other
// keys don't move it, because map entries stay in place.
const std::string* SettingsStore::find(const std::string& key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::set(const std::string& key, std::string value) {
    load();
    auto it = values_.find(key);
    // Writing the value already held leaves dirty_ alone and so costs no file write at the next
    // flush. An absent key is stored even when the value is empty.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) {
    const std::string* text = find(key);
    return text ? *text : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) {
    const std::string* text = find(key);
    int value = 0;
    // Text that is present but unreadable counts like an absent key: "2.5" or a number too large
    // for int gives the fallback, not a partial value.
    return text && parseWhole(*text, value) ? value : fallback;
}

float SettingsStore::getFloat(const std::string& key, float fallback) {
    const std::string* text = find(key);
    float value = 0;
    return text && parseWhole(*text, value) ? value : fallback;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) {
    const std::string* text = find(key);
    if (text && *text == "true") return true;
    if (text && *text == "false") return false;
    return fallback;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void SettingsStore::setInt(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void SettingsStore::setFloat(const std::string& key, float value) {
    // The shortest text that reads back as the same float.
    char buffer[32];
    // to_chars adds no terminating zero, so the string is built from the range up to end. 0.1f is
    // stored as "0.1".
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, value);
    set(key, err == std::errc() ? std::string(buffer, end) : std::string("0"));
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

bool SettingsStore::flush() {
    load();
    if (!dirty_) return true;
    std::error_code ignored;
    // The error can be dropped because the write below fails if the folder is still missing, and
    // that failure is what the caller gets.
    std::filesystem::create_directories(FileUtils::getInstance()->getWritablePath(), ignored);
    if (!replaceFileAtomically(filePath(), encodeSettings(values_))) return false;
    // Cleared after the file has been replaced; clearing it earlier would make the flush after a
    // failed one answer true without writing.
    dirty_ = false;
    return true;
}

} // namespace engine
