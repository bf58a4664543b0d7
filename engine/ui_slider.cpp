// Sliders.
#include "engine/ui_slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns the finger's place along the bar into a percent. Both touch handlers call slideTo before
// the base handler, so the percent is up to date, and its event fired, before the touch itself is
// reported. Only the bar picture sizes the slider; the thumb and progress pictures are just kept.
RefPtr<Slider> Slider::create() {
    return makeNode<Slider>();
}

Slider::Slider() {
    setTouchEnabled(true);
}

void Slider::loadBarTexture(const std::string& name, PictureSource source) {
    bar_ = loadPicture(name, source);
    setPictureSize(bar_.size);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, PictureSource source) {
    thumb_ = loadPicture(normal, source);
    thumbPressed_ = loadPicture(pressed, source);
    thumbDisabled_ = loadPicture(disabled, source);
}

void Slider::loadProgressBarTexture(const std::string& name, PictureSource source) {
    progress_ = loadPicture(name, source);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

void Slider::slideTo(Vec2 world) {
    float width = getContentSize().width;
    std::optional<Vec2> local = tryConvertToNodeSpace(world);
    // Also keeps the division below from dividing by zero.
    if (width <= 0 || !local) return;
    float x = local->x;
    // On a bar 200 wide, x = 75 gives 37.5, which rounds to 38; a finger past either end is held
    // at 0 or 100.
    int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    if (percent == percent_) return;
    // Stored before the event fires, so a listener calling getPercent reads the new value.
    percent_ = percent;
    fireEvent(event_, EventType::PercentChanged);
}

void Slider::onTouchBegan(const Touch& touch) {
    slideTo(touch.getLocation());
    PictureWidget::onTouchBegan(touch);
}

void Slider::onTouchMoved(const Touch& touch) {
    slideTo(touch.getLocation());
    PictureWidget::onTouchMoved(touch);
}

std::string Slider::describe() const {
    return withFlags("percent=" + std::to_string(percent_));
}

} // namespace engine
