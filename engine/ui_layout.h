// Panels (layouts): a sized area with an optional background picture, nine-slice or not, that can
// be replaced at any time.
//
// Engine thread only. A panel is placed by its lower-left corner, takes no touch unless made
// touchable, and does not clip: children hanging outside it can still be touched.
#pragma once

#include "engine/ui_picture.h"
#include "engine/ui_widget.h"

#include <string>

namespace engine {

class Layout : public Widget {
public:
    static RefPtr<Layout> create();

    Layout();

    // An empty name removes the background.
    void setBackGroundImage(const std::string& name, PictureSource source);
    const Picture& getBackGroundImage() const { return background_; }
    void setBackGroundImageScale9Enabled(bool on) { backgroundScale9_ = on; }
    bool isBackGroundImageScale9Enabled() const { return backgroundScale9_; }
    // The stretchable middle of the background: left, top, width and height, in picture pixels.
    void setBackGroundImageCapInsets(Rect insets) { backgroundInsets_ = insets; }
    Rect getBackGroundImageCapInsets() const { return backgroundInsets_; }

    const char* kind() const override { return "Layout"; }
    std::string describe() const override;

private:
    Picture background_;
    bool backgroundScale9_ = false;
    Rect backgroundInsets_;
};

} // namespace engine
