// Engine time: whole ticks of 1/600,000 s, in which 1/60 s and the game's decimal durations are
// whole.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = std::int64_t;

constexpr Ticks kTicksPerSecond = 600000;
constexpr Ticks kDefaultFrameTicks = kTicksPerSecond / 60;

// Seconds to ticks, to the nearest tick; negative durations count as 0.
inline Ticks toTicks(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

inline double toSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

} // namespace engine
