// XML property lists (sheet frame lists, the text dictionary) read into a tree of values.
//
// Any thread (no shared state). Reads are safe: a missing key, a wrong type or a broken file
// read as the default, never throw.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Bool, Dict, Array };

    PlistValue() = default;
    static PlistValue scalar(Type type, std::string text);
    static PlistValue boolean(bool b);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Scalars as written in the file (numbers as text, booleans "true"/"false"); "" otherwise.
    const std::string& asString() const { return text_; }
    // Integers and reals (a real truncated); leading numbers of strings; else the default.
    long long asInt(long long fallback = 0) const;
    double asDouble(double fallback = 0) const;
    // Booleans; numbers other than 0; else the default.
    bool asBool(bool fallback = false) const;

    // Dict member, or a None value when absent or not a dict.
    const PlistValue& get(const std::string& key) const;
    const std::map<std::string, PlistValue>& members() const { return dict_; }
    std::map<std::string, PlistValue>& members() { return dict_; }
    // Array elements; empty when not an array.
    const std::vector<PlistValue>& elements() const { return array_; }
    std::vector<PlistValue>& elements() { return array_; }

    static PlistValue makeDict() { return make(Type::Dict); }
    static PlistValue makeArray() { return make(Type::Array); }

private:
    static PlistValue make(Type t) {
        PlistValue v;
        v.type_ = t;
        return v;
    }

    Type type_ = Type::None;
    std::string text_;
    std::map<std::string, PlistValue> dict_;
    std::vector<PlistValue> array_;
};

// The top value of a property list given as text; None when the text is not one.
PlistValue parsePlist(const std::string& xml);
// The same for a file under the asset root; None when missing or unreadable.
PlistValue readPlistFile(const std::string& file);

} // namespace engine
