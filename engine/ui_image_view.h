// Image views: one picture, optionally nine-slice, optionally touchable.
//
// Engine thread only.
#pragma once

#include "engine/ui_picture_widget.h"

#include <string>

namespace engine {

class ImageView : public PictureWidget {
public:
    // No picture, size 0.
    static RefPtr<ImageView> create();
    static RefPtr<ImageView> create(const std::string& name, PictureSource source);

    void loadTexture(const std::string& name, PictureSource source);
    const Picture& getPicture() const { return picture_; }

    const char* kind() const override { return "ImageView"; }
    std::string describe() const override;

private:
    Picture picture_;
};

} // namespace engine
