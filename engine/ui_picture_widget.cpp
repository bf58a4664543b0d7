// Sizing of the widgets that show a stretchable picture.
#include "engine/ui_picture_widget.h"

namespace engine {

void PictureWidget::setScale9Enabled(bool on) {
    scale9_ = on;
    fit();
}

void PictureWidget::setContentSize(Size size) {
    setSize_ = size;
    sizeSet_ = true;
    fit();
}

void PictureWidget::setPictureSize(Size size) {
    pictureSize_ = size;
    fit();
}

void PictureWidget::fit() {
    Widget::setContentSize(scale9_ && sizeSet_ ? setSize_ : pictureSize_);
}

} // namespace engine
