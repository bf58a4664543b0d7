// The window view: the frame (screen) size and how the design area is fitted onto it.
//
// Engine thread only. Headless: the frame is a size a test or the program sets.
#pragma once

#include "engine/geometry.h"

#include <memory>
#include <string>

namespace engine {

enum class ResolutionPolicy {
    ExactFit, // each axis scaled on its own so the design area fills the frame exactly
    ShowAll,  // one uniform scale, the whole design area shown, borders where shapes differ
};

class WindowView {
public:
    static std::unique_ptr<WindowView> create(const std::string& title);

    const std::string& getTitle() const { return title_; }

    // Pixels of the screen; 800 x 480 until set.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design area on screen, in design units; with either policy all of it.
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // Frame pixels per design unit along each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lands on the frame, in frame pixels.
    Rect getViewportRect() const { return viewport_; }

private:
    explicit WindowView(std::string title) : title_(std::move(title)) { fit(); }
    void fit();

    std::string title_;
    Size frame_{800, 480};
    Size design_{800, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Rect viewport_{0, 0, 800, 480};
};

} // namespace engine
