// The base of the widgets that show a picture which may be stretched as a nine-slice: buttons,
// image views and sliders.
//
// Engine thread only.
#pragma once

#include "engine/ui_picture.h"
#include "engine/ui_widget.h"

namespace engine {

class PictureWidget : public Widget {
public:
    // With nine-slice on the widget has the content size set on it (in either order); otherwise
    // the size of its picture.
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    // The stretchable middle of the picture: left, top, width and height, in picture pixels.
    void setCapInsets(Rect insets) { capInsets_ = insets; }
    Rect getCapInsets() const { return capInsets_; }

    void setContentSize(Size size) override;

protected:
    // The picture that gives the widget its size changed.
    void setPictureSize(Size size);

private:
    void fit();

    Size pictureSize_;
    Size setSize_;
    bool sizeSet_ = false;
    bool scale9_ = false;
    Rect capInsets_;
};

} // namespace engine
