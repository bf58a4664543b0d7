// The text dictionary: one process-wide flat dictionary of texts loaded from a property list.
#pragma once

#include <map>
#include <string>

namespace engine {

// Engine thread only.
class TextDictionary {
public:
    static TextDictionary* getInstance();

    // Replaces the dictionary with the top-level entries of a property-list file under the asset
    // root. A missing or unreadable file, or one whose top value is not a dictionary, leaves the
    // dictionary empty.
    void loadFile(const std::string& file);

    // The text under the key: a string as it stands, a number as written in the file, a switch
    // as "true" or "false"; "" when the key is absent or holds a dictionary or an array.
    std::string getText(const std::string& key) const;
    bool hasKey(const std::string& key) const { return texts_.count(key) != 0; }
    std::size_t size() const { return texts_.size(); }

    void clear() { texts_.clear(); }

private:
    TextDictionary() = default;
    std::map<std::string, std::string> texts_;
};

} // namespace engine
