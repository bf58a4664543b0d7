// The device: vibration, recorded instead of felt.
#pragma once

#include <vector>

#include "engine/record_time.h"

namespace engine {

struct Vibration {
    float seconds = 0; // how long the device would vibrate
    RecordTime time;
};

// Engine thread only.
class Device {
public:
    static void vibrate(float seconds);

    static const std::vector<Vibration>& vibrations();
    static void clearVibrations();
};

} // namespace engine
