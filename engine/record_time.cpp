// The engine time of records.
#include "engine/record_time.h"

namespace engine {

// Until the director keeps engine time, every record stands at time 0.
RecordTime recordTime() {
    return RecordTime{};
}

} // namespace engine
