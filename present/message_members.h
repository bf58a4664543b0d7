// Reading members of server messages with fixed defaults: an absent or null member, or one of
// another type than the one read, reads as 0 or as absent.
//
// Any thread; no state.
#pragma once

#include <json/value.h>

#include <cstring>

namespace kit {

// The member, or null when it is absent or the value is no object.
inline const Json::Value* member(const Json::Value& object, const char* key) {
    if (!object.isObject()) return nullptr;
    return object.find(key, key + std::strlen(key));
}

// An integer member; absent, null or of another type reads as 0.
inline int intMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    // Only a JSON integer counts: a real such as 3.0 is another type and reads as absent.
    const bool integer =
        value && (value->type() == Json::intValue || value->type() == Json::uintValue);
    return integer && value->isInt() ? value->asInt() : 0;
}

} // namespace kit
