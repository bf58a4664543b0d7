// Members of server messages, read with the fixed defaults: an absent or null member, or one of
// another type than the one read, reads as 0 or as empty text. Nothing here throws.
//
// Any thread.
#pragma once

#include <json/value.h>

#include <cstring>
#include <string>

namespace kit {

inline const Json::Value* member(const Json::Value& object, const char* key) {
    if (!object.isObject()) return nullptr;
    return object.find(key, key + std::strlen(key));
}

// Only a JSON integer in the int range counts: a real such as 3.0 is another type.
inline bool hasIntMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    const bool integer =
        value && (value->type() == Json::intValue || value->type() == Json::uintValue);
    return integer && value->isInt();
}

inline int intMember(const Json::Value& object, const char* key) {
    return hasIntMember(object, key) ? member(object, key)->asInt() : 0;
}

inline std::string textMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isString() ? value->asString() : std::string();
}

} // namespace kit
