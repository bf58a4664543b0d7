// Server messages and other JSON for tests, written as they stand on the wire:
//   support::json(R"({"code":"show_at_rng","data":[{"gid":104},{"gid":105}]})")
#pragma once

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace support {

// The literal parsed as plain JSON: any value at the root, but no comments, trailing commas,
// member given twice or text after the value. Throws std::invalid_argument, quoting the literal,
// when it is no such JSON.
inline Json::Value json(const std::string& literal) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    builder["allowTrailingCommas"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string why;
    if (!reader->parse(literal.data(), literal.data() + literal.size(), &value, &why)) {
        throw std::invalid_argument("not JSON (" + why + "): " + literal);
    }
    return value;
}

// A message of only its code.
inline Json::Value message(const std::string& code) {
    Json::Value m(Json::objectValue);
    m["code"] = code;
    return m;
}

} // namespace support
