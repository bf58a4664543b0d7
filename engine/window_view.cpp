// Fitting the design area onto the frame.
#include "engine/window_view.h"

#include <algorithm>

namespace engine {

std::unique_ptr<WindowView> WindowView::create(const std::string& title) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowView>(new WindowView(title));
}

void WindowView::setFrameSize(float width, float height) {
    frame_ = {width, height};
    fit();
}

void WindowView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
    fit();
}

void WindowView::fit() {
    // Keeps the divisions below from a zero or negative side: scale 1, viewport the whole frame.
    if (design_.width <= 0 || design_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewport_ = {0, 0, frame_.width, frame_.height};
        return;
    }
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    // The smaller scale fits both axes: 800 x 480 on a 1024 x 768 frame gives 1.28 and 1.6, so
    // 1.28 and a 1024 x 614.4 viewport, 76.8 from the frame's edge.
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    float w = design_.width * scaleX_;
    float h = design_.height * scaleY_;
    viewport_ = {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

} // namespace engine
