// One touch of the screen, and the listeners that layers register for the touches no widget takes.
//
// Engine thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

#include <functional>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Locations are in design units (800 x 480, y up).
class Touch {
public:
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // The location minus the previous one.
    Vec2 getDelta() const { return location_ - previous_; }

    // Engine: the touch starts at p, or moves on to p.
    void begin(Vec2 p) { location_ = previous_ = start_ = p; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

// What a listener call is about.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
};

// A one-touch-at-a-time listener. `onTouchBegan` answers whether the listener claims the touch;
// only a claimed touch reaches `onTouchMoved` and `onTouchEnded`. A listener
// that swallows keeps a touch it claims from the listeners behind it. Empty functions are skipped
// (an empty `onTouchBegan` claims nothing).
class TouchListener : public Ref {
public:
    static RefPtr<TouchListener> create() { return RefPtr<TouchListener>(new TouchListener); }

    std::function<bool(Touch*, TouchEvent*)> onTouchBegan;
    std::function<void(Touch*, TouchEvent*)> onTouchMoved;
    std::function<void(Touch*, TouchEvent*)> onTouchEnded;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    TouchListener() = default;
    bool swallow_ = false;
};

} // namespace engine
