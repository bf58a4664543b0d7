// Colours as the game gives them: red, green and blue bytes.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}

    static constexpr Color3B white() { return {255, 255, 255}; }

    friend constexpr bool operator==(Color3B a, Color3B b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    friend constexpr bool operator!=(Color3B a, Color3B b) { return !(a == b); }
};

} // namespace engine
