// Image views.
#include "engine/ui_image_view.h"

namespace engine {

// Shows a single picture, which also gives the widget its size; loading another replaces both.
RefPtr<ImageView> ImageView::create() {
    return makeNode<ImageView>();
}

RefPtr<ImageView> ImageView::create(const std::string& name, PictureSource source) {
    RefPtr<ImageView> image = create();
    image->loadTexture(name, source);
    return image;
}

void ImageView::loadTexture(const std::string& name, PictureSource source) {
    picture_ = loadPicture(name, source);
    // Follows the load, because the size is read from the picture just stored.
    setPictureSize(picture_.size);
}

std::string ImageView::describe() const {
    return withFlags(describePicture("picture", picture_));
}

} // namespace engine
