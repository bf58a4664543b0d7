// The engine time that every record (audio, vibration, ads) carries.
#pragma once

#include <cstdint>

namespace engine {

struct RecordTime {
    int64_t ticks = 0; // 1/600,000 s
    double seconds = 0;
};

// Engine thread: the due time of the step being run (of the action or timer that caused the
// record), or the current engine time outside a step.
RecordTime recordTime();

} // namespace engine
