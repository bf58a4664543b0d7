// Array members of server messages: an absent array, or a member of another type, has no
// elements. A server array is walked only as far as it can be used: the readers of its first
// elements stop at a limit the caller knows. Nothing here throws.
//
// Any thread.
#pragma once

#include "present/message_members.h"

#include <json/value.h>

#include <algorithm>
#include <string>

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

// The first `limit` elements of an array, in order (all of them when it has fewer), for a
// range-for; anything but an array has none.
class FirstElements {
public:
    class Iterator {
    public:
        Iterator(Json::Value::const_iterator at, Json::ArrayIndex left) : at_(at), left_(left) {}
        const Json::Value& operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            --left_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return left_ != other.left_; }

    private:
        Json::Value::const_iterator at_;
        Json::ArrayIndex left_;
    };

    FirstElements(const Json::Value& array, Json::ArrayIndex limit)
        : array_(elements(array)), count_(std::min(array_.size(), limit)) {}

    Iterator begin() const { return {array_.begin(), count_}; }
    Iterator end() const { return {array_.end(), 0}; }
    Json::ArrayIndex size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    const Json::Value& array_;
    Json::ArrayIndex count_;
};

inline FirstElements firstElements(const Json::Value& array, Json::ArrayIndex limit) {
    return {array, limit};
}

inline FirstElements firstElementsOf(const Json::Value& object, const char* key,
                                     Json::ArrayIndex limit) {
    return {arrayMember(object, key), limit};
}

// A copy of an array's first `limit` elements; anything but an array is copied as it is.
inline Json::Value copyOfFirst(const Json::Value& array, Json::ArrayIndex limit) {
    if (!array.isArray()) return array;
    Json::Value copy(Json::arrayValue);
    for (const Json::Value& element : firstElements(array, limit)) copy.append(element);
    return copy;
}

// A copy of the object in which the array member `key`, when it is one, keeps only its first
// `limit` elements; every other member is copied as it is.
inline Json::Value withFirstElements(const Json::Value& object, const char* key,
                                     Json::ArrayIndex limit) {
    if (!object.isObject()) return object;
    Json::Value copy(Json::objectValue);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string name = it.name();
        copy[name] = name == key ? copyOfFirst(*it, limit) : *it;
    }
    return copy;
}

} // namespace kit
