// When a widget's touch handler acts: handlers are given every phase of the touch and act on its
// release, so a press can still be taken back by sliding off the widget.
//
// Engine thread.
#pragma once

#include "engine/touch.h"

namespace kit {

inline bool released(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended;
}

} // namespace kit
