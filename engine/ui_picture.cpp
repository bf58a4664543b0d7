// Looking up the pictures widgets show.
#include "engine/ui_picture.h"

#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

// Turns a name into a Picture whose size is read at that moment and copied, so a sheet loaded
// later does not change pictures already held.
Picture loadPicture(const std::string& name, PictureSource source) {
    Picture picture{name, source, {}};
    // Returning here keeps an empty name from reaching either cache.
    if (name.empty()) return picture;
    if (source == PictureSource::Frame) {
        const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame) picture.size = frame->originalSize;
        return picture;
    }
    picture.size = TextureCache::getInstance()->addImage(name)->getContentSize();
    return picture;
}

std::string describePicture(const char* key, const Picture& picture) {
    if (picture.isEmpty()) return {};
    return std::string(key) + "=\"" + picture.name + "\"";
}

} // namespace engine
