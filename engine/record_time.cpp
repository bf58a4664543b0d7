// The engine time of records: the director's clock, which shows a step's due time while it runs.
#include "engine/record_time.h"

#include "engine/director.h"

namespace engine {

RecordTime recordTime() {
    Ticks now = Director::getInstance()->getTicks();
    return RecordTime{now, toSeconds(now)};
}

} // namespace engine
