// Reading members of server messages the way every handler reads them: an absent or null member,
// or one of another type, reads as its default and never throws.
//
// Any thread; the values are only read.
#pragma once

#include <json/value.h>

#include <cstring>

namespace kit {

// The member, or null when the value is no object or has no such member.
inline const Json::Value* member(const Json::Value& object, const char* key) {
    return object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
}

// An integer member; 0 when absent or of another type. Only a JSON integer counts: a real such
// as 3.0 is another type.
inline int intMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    const bool integer =
        value && (value->type() == Json::intValue || value->type() == Json::uintValue);
    return integer && value->isInt() ? value->asInt() : 0;
}

// The value itself when it is an array, else an empty array: an absent array has no elements.
inline const Json::Value& elements(const Json::Value& value) {
    static const Json::Value none(Json::arrayValue);
    return value.isArray() ? value : none;
}

// An array member's elements; none when the member is absent or no array.
inline const Json::Value& arrayMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value ? elements(*value) : elements(Json::Value::nullSingleton());
}

} // namespace kit
