// Help: number and text conversion, rounding, clamping and the local time as text.
#include "rules/help.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

std::string Help::intToString(int value) {
    return std::to_string(value);
}

int Help::stringToInt(const char* text) {
    if (!text) return 0;
    const char* p = text;
    // As "%d" reads: C-locale white space, an optional sign, then digits.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Past the int range already: keep reading digits, the result is clamped.
        if (magnitude <= int64_t{INT_MAX} + 1) magnitude = magnitude * 10 + (*p - '0');
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int Help::stringToInt(const std::string& text) {
    return stringToInt(text.c_str());
}

std::string Help::charToInteger(std::string text) {
    std::string out;
    for (unsigned char byte : text) {
        // Signed 8-bit whatever the platform's plain char is.
        int value = byte > 127 ? byte - 256 : byte;
        out += intToString(value);
    }
    return out;
}

int Help::roundNumber(float value) {
    if (std::isnan(value)) return 0;
    float up = std::floor(value + 0.5f);
    float down = std::floor(value);
    double rounded = up == down ? down : std::floor(value + 1.0f);
    // A number beyond the int range rounds to the end it lies past.
    if (rounded >= 2147483648.0) return INT_MAX;
    if (rounded < -2147483648.0) return INT_MIN;
    return static_cast<int>(rounded);
}

int Help::trimNumber(int value, int max, int min) {
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

std::string& Help::replace_all_distinct(std::string& text, const std::string& search,
                                        const std::string& replacement) {
    if (search.empty()) return text;
    for (size_t pos = text.find(search); pos != std::string::npos;
         pos = text.find(search, pos + replacement.size())) {
        text.replace(pos, search.size(), replacement);
    }
    return text;
}

bool Help::MatchString(std::string a, std::string b) {
    return a == b;
}

std::string Help::getTimeFormat() {
    return getTimeFormat(std::time(nullptr));
}

std::string Help::getTimeFormat(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}
