// The device: vibration, recorded instead of felt.
#pragma once

#include "engine/record_log.h"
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

    // The latest RecordLog::kKept vibrations, in order.
    static const RecordLog<Vibration>& vibrations();
    static void clearVibrations();
};

} // namespace engine
