// Loading and reading the text dictionary.
#include "engine/text_dictionary.h"

#include "engine/plist.h"

namespace engine {

TextDictionary* TextDictionary::getInstance() {
    static TextDictionary dictionary;
    return &dictionary;
}

void TextDictionary::loadFile(const std::string& file) {
    // Emptied before reading, so texts of the previous file don't survive a failed load.
    texts_.clear();
    PlistValue top = readPlistFile(file);
    for (const auto& [key, value] : top.members()) {
        // Skipped entries are not stored at all, so hasKey answers false for them, and getText
        // can't tell them from an empty text.
        if (value.isDict() || value.isArray() || value.isNone()) continue;
        texts_.emplace(key, value.asString());
    }
}

std::string TextDictionary::getText(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

} // namespace engine
