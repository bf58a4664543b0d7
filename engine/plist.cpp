// Reading XML property lists with pugixml.
#include "engine/plist.h"

#include "engine/file_utils.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Turns property list XML into a tree of values and converts scalars on demand. parsePlist finds
// the top element and hands it to readValue, which recurses through readDict and readArray, one
// depth deeper per level. Scalars keep their text, and asInt and asDouble parse it on each call,
// so a malformed number shows up as the caller's fallback, not as a failed parse.
const int kMaxDepth = 64;

PlistValue readValue(const pugi::xml_node& node, int depth);

PlistValue readDict(const pugi::xml_node& node, int depth) {
    PlistValue dict = PlistValue::makeDict();
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            // A key directly followed by another key is overwritten here, so a key without a value
            // vanishes instead of shifting the later pairs.
            key = child.text().get();
            haveKey = true;
            continue;
        }
        if (!haveKey) continue; // a value without its key
        // The first value of a key stays, as a lookup would find it.
        dict.members().emplace(key, readValue(child, depth + 1));
        haveKey = false;
    }
    return dict;
}

PlistValue readArray(const pugi::xml_node& node, int depth) {
    PlistValue array = PlistValue::makeArray();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            array.elements().push_back(readValue(child, depth + 1));
    return array;
}

PlistValue readValue(const pugi::xml_node& node, int depth) {
    // Bounds the recursion on deeply nested input. The top value has depth 0, so depth 64 is still
    // read and anything at 65 becomes None, which still takes its place in an array or under its
    // key.
    if (depth > kMaxDepth) return {};
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return readDict(node, depth);
    if (std::strcmp(name, "array") == 0) return readArray(node, depth);
    if (std::strcmp(name, "true") == 0) return PlistValue::boolean(true);
    if (std::strcmp(name, "false") == 0) return PlistValue::boolean(false);
    using T = PlistValue::Type;
    if (std::strcmp(name, "integer") == 0) return PlistValue::scalar(T::Integer, node.text().get());
    if (std::strcmp(name, "real") == 0) return PlistValue::scalar(T::Real, node.text().get());
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0)
        return PlistValue::scalar(T::String, node.text().get());
    return {};
}

} // namespace

PlistValue PlistValue::scalar(Type type, std::string text) {
    PlistValue v;
    v.type_ = type;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::boolean(bool b) {
    return scalar(Type::Bool, b ? "true" : "false");
}

namespace {

// The number the text starts with; false when it starts with none.
bool leadingNumber(const std::string& text, double& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end != s;
}

} // namespace

long long PlistValue::asInt(long long fallback) const {
    if (type_ == Type::Bool) return text_ == "true" ? 1 : 0;
    double d = 0;
    if (type_ == Type::None || isDict() || isArray() || !leadingNumber(text_, d)) return fallback;
    // Must come before the cast below, as converting a double outside the range of long long is
    // undefined. The negated form also turns away NaN, which strtod accepts as text.
    if (!(d > -9.2e18 && d < 9.2e18)) return fallback;
    // Whole numbers exactly, beyond what a double holds.
    long long i = std::strtoll(text_.c_str(), nullptr, 10);
    // "9007199254740993" is rounded as a double, but i rounds the same way, so the exact i is
    // returned. "1e3" parses as 1 here against 1000 in d, so d is used.
    return static_cast<double>(i) == std::trunc(d) ? i : static_cast<long long>(d);
}

double PlistValue::asDouble(double fallback) const {
    if (type_ == Type::Bool) return text_ == "true" ? 1 : 0;
    double d = 0;
    if (type_ == Type::None || isDict() || isArray() || !leadingNumber(text_, d)) return fallback;
    return d;
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
    case Type::Bool:
        return text_ == "true";
    case Type::Integer:
    case Type::Real:
        return asDouble(0) != 0;
    default:
        return fallback;
    }
}

const PlistValue& PlistValue::get(const std::string& key) const {
    // Static, so the returned reference stays valid and lookups can be chained through absent
    // members.
    static const PlistValue none;
    auto it = dict_.find(key);
    return it == dict_.end() ? none : it->second;
}

PlistValue parsePlist(const std::string& xml) {
    pugi::xml_document doc;
    // Keeps text that is only whitespace when it is an element's sole child, so a string of one
    // space does not read as empty.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!doc.load_buffer(xml.data(), xml.size(), options)) return {};
    pugi::xml_node top = doc.document_element();
    if (std::strcmp(top.name(), "plist") == 0) {
        top =
            top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!top) return {};
    }
    return readValue(top, 0);
}

PlistValue readPlistFile(const std::string& file) {
    std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) return {};
    return parsePlist(text);
}

} // namespace engine
