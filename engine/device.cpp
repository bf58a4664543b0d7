// The recorded device vibration.
#include "engine/device.h"

namespace engine {

namespace {

// One list shared by the three calls below, made at its first use.
RecordLog<Vibration>& records() {
    static RecordLog<Vibration> list;
    return list;
}

} // namespace

void Device::vibrate(float seconds) {
    // Any length is logged as given, even zero or negative.
    records().push(Vibration{seconds, recordTime()});
}

const RecordLog<Vibration>& Device::vibrations() {
    return records();
}

void Device::clearVibrations() {
    records().clear();
}

} // namespace engine
