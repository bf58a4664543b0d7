// Array members of server messages: an absent array, or a member of another type, has no
// elements. Nothing here throws.
//
// Any thread.
#pragma once

#include "present/message_members.h"

#include <json/value.h>

namespace kit {

// The value itself when it is an array, else an empty array.
inline const Json::Value& elements(const Json::Value& value) {
    static const Json::Value none(Json::arrayValue);
    return value.isArray() ? value : none;
}

inline const Json::Value& arrayMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value ? elements(*value) : elements(Json::Value::nullSingleton());
}

} // namespace kit
