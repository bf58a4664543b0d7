// The application: launch (ads SDK, window view, design resolution, frame interval, first
// scene), background and foreground.
#pragma once

#include "engine/application.h"

// Engine thread.
class AppDelegate : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Frames wider than this ratio are stretched onto the design area; others show all of it.
constexpr float kStretchAboveRatio = 1.44f;
