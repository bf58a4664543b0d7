// Reading JSON from outside (server messages, the stored army text): a missing or null member,
// or one of another type than the one read, reads as its default; an array that is absent or
// of another type has no elements, and one from a server is walked only as far as it can be
// used. Nothing here throws or inserts into a value.
//
// Any thread.
#pragma once

#include <json/value.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace safe_json {

// What counts as an integer member, by where the JSON comes from.
enum class Integers {
    // Server messages: only a JSON integer in the int range. A real such as 3.0 is another
    // type and reads as absent.
    Exact,
    // The stored army text: a whole real in the int range counts too, so 149.0 reads as 149;
    // stored texts may hold such numbers.
    WholeReals,
};

// The member, or null when the value is no object or has no such member.
inline const Json::Value* member(const Json::Value& object, const char* key) {
    if (!object.isObject()) return nullptr;
    return object.find(key, key + std::strlen(key));
}

inline bool isInt(const Json::Value& value, Integers rule) {
    if (rule == Integers::Exact) {
        const bool integer = value.type() == Json::intValue || value.type() == Json::uintValue;
        return integer && value.isInt();
    }
    return value.isInt();
}

inline bool hasIntMember(const Json::Value& object, const char* key,
                         Integers rule = Integers::Exact) {
    const Json::Value* value = member(object, key);
    return value && isInt(*value, rule);
}

// The integer member into out; false, with out untouched, when there is none by the rule.
inline bool readInt(const Json::Value& object, const char* key, Integers rule, int& out) {
    if (!hasIntMember(object, key, rule)) return false;
    out = member(object, key)->asInt();
    return true;
}

// The integer member, or the fallback when there is none by the rule.
inline int intMember(const Json::Value& object, const char* key, Integers rule = Integers::Exact,
                     int fallback = 0) {
    readInt(object, key, rule, fallback);
    return fallback;
}

inline std::string textMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isString() ? value->asString() : std::string();
}

// A JSON true; anything else reads as false.
inline bool flagMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isBool() && value->asBool();
}

// The member when it is an object, else an empty object.
inline const Json::Value& objectMember(const Json::Value& object, const char* key) {
    static const Json::Value none(Json::objectValue);
    const Json::Value* value = member(object, key);
    return value && value->isObject() ? *value : none;
}

// The value itself when it is an array, else an empty array.
inline const Json::Value& elements(const Json::Value& value) {
    static const Json::Value none(Json::arrayValue);
    return value.isArray() ? value : none;
}

inline bool hasArrayMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isArray();
}

// The member when it is an array, else an empty array.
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

} // namespace safe_json
