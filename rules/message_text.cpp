// Message text: a JSON value written compactly, text read back into a value, a text to a file.
#include "rules/game_logic.h"

#include <json/json.h>

#include <exception>
#include <fstream>

// The classic reader and writer give exactly the wire and file forms the server and the stored
// army text use.

std::string GameLogic::toUnstyledString(const Json::Value& value) {
    Json::FastWriter writer;
    return writer.write(value);
}

bool GameLogic::toJsonValue(const std::string& text, Json::Value& value) {
    // The text comes from a file on the device; the reader throws past its nesting limit.
    try {
        Json::Reader reader;
        return reader.parse(text, value, true);
    } catch (const std::exception&) {
        return false;
    }
}

void GameLogic::save_lua(std::string path, const std::string& text) {
    std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file) return;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}
