// The two waits of each spell's cast, landing then settling, as the game's timings give them:
// what tests expect of the presentation kit and of the battles it shows.
#pragma once

#include <map>
#include <utility>

namespace support {

// A spell without a row of its own lands at once and settles in 0.45 s.
inline std::pair<float, float> spellWaits(int spell) {
    // clang-format off
    static const std::map<int, std::pair<float, float>> waits = {
        {0, {2.28f, 0.75f}}, {1, {0.96f, 0.75f}}, {2, {0.6f, 0.75f}}, {4, {3.36f, 0.45f}},
        {5, {3.0f, 0.45f}}, {6, {2.16f, 0.45f}}, {7, {2.16f, 0.45f}}, {8, {1.68f, 0.45f}},
        {9, {0.72f, 0.45f}}, {10, {3.12f, 0.45f}}, {11, {3.0f, 0.45f}}, {12, {3.0f, 0.45f}},
        {13, {3.0f, 0.45f}}, {14, {2.52f, 0.45f}}, {15, {1.68f, 0.45f}}, {16, {3.0f, 0.45f}},
        {17, {0.48f, 1.5f}}, {18, {2.52f, 1.5f}}, {19, {1.28f, 0.45f}}, {20, {2.4f, 1.05f}},
        {21, {1.08f, 0.45f}}, {22, {1.2f, 1.5f}}, {23, {0.96f, 0.45f}}, {24, {3.36f, 1.5f}},
        {25, {1.44f, 0.45f}}, {26, {2.66f, 1.5f}}, {27, {1.68f, 1.5f}}, {28, {1.68f, 1.5f}},
        {29, {2.8f, 1.5f}}, {30, {2.76f, 1.5f}}, {31, {0.84f, 0.45f}}, {35, {2.4f, 0.6f}},
        {36, {3.84f, 0.0f}},
    };
    // clang-format on
    const auto found = waits.find(spell);
    return found != waits.end() ? found->second : std::pair<float, float>{0, 0.45f};
}

} // namespace support
