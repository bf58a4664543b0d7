// The recorded device vibration.
#include "engine/device.h"

namespace engine {

namespace {

std::vector<Vibration>& records() {
    static std::vector<Vibration> list;
    return list;
}

} // namespace

void Device::vibrate(float seconds) {
    records().push_back(Vibration{seconds, recordTime()});
}

const std::vector<Vibration>& Device::vibrations() {
    return records();
}

void Device::clearVibrations() {
    records().clear();
}

} // namespace engine
