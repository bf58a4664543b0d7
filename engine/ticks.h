// Engine time: whole ticks of 1/600,000 s, in which 1/60 s and the game's decimal durations are
// whole.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = std::int64_t;

constexpr Ticks kTicksPerSecond = 600000;
constexpr Ticks kDefaultFrameTicks = kTicksPerSecond / 60;

// The longest duration and the latest engine time, about 244,000 years: durations beyond it
// take this long, and sums and products of durations stop here, so none overflows.
constexpr Ticks kMaxTicks = Ticks{1} << 62;

// Seconds to ticks, to the nearest tick; negative durations and not-a-number count as 0, and
// durations beyond the range as kMaxTicks.
inline Ticks toTicks(double seconds) {
    if (!(seconds > 0)) return 0;
    double ticks = seconds * static_cast<double>(kTicksPerSecond);
    if (!(ticks < static_cast<double>(kMaxTicks))) return kMaxTicks;
    return static_cast<Ticks>(std::llround(ticks));
}

// Sum and product of durations or times (0 to kMaxTicks), at most kMaxTicks.
inline Ticks addTicks(Ticks a, Ticks b) {
    Ticks sum = 0;
    return __builtin_add_overflow(a, b, &sum) || sum > kMaxTicks ? kMaxTicks : sum;
}
inline Ticks mulTicks(Ticks a, Ticks b) {
    Ticks product = 0;
    return __builtin_mul_overflow(a, b, &product) || product > kMaxTicks ? kMaxTicks : product;
}

inline double toSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

} // namespace engine
