// Sliders: a bar with a thumb and a progress bar, at a percent from 0 to 100.
//
// Engine thread only. A touch on the slider, and each move of it, sets the percent from where the
// finger is along the bar (left edge 0, right edge 100, to the nearest whole percent) and fires
// the percent-changed event when the percent changes; setting it by code fires nothing.
#pragma once

#include "engine/ui_picture_widget.h"

#include <functional>
#include <string>

namespace engine {

class Slider : public PictureWidget {
public:
    enum class EventType { PercentChanged };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    static RefPtr<Slider> create();

    Slider();

    // The bar gives the slider its size (see PictureWidget).
    void loadBarTexture(const std::string& name, PictureSource source);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, PictureSource source);
    void loadProgressBarTexture(const std::string& name, PictureSource source);
    const Picture& getBarPicture() const { return bar_; }
    const Picture& getThumbPicture() const { return thumb_; }
    const Picture& getThumbPressedPicture() const { return thumbPressed_; }
    const Picture& getThumbDisabledPicture() const { return thumbDisabled_; }
    const Picture& getProgressBarPicture() const { return progress_; }

    // Kept within 0 to 100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }

    // One callback; a new one replaces the old.
    void addEventListener(EventCallback callback) { event_ = std::move(callback); }

    void onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;

    const char* kind() const override { return "Slider"; }
    std::string describe() const override;

private:
    void slideTo(Vec2 world);

    Picture bar_;
    Picture thumb_;
    Picture thumbPressed_;
    Picture thumbDisabled_;
    Picture progress_;
    int percent_ = 0;
    EventCallback event_;
};

} // namespace engine
