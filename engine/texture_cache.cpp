// The texture cache and its background loads, completed one a frame in request order.
#include "engine/texture_cache.h"

#include "engine/director.h"
#include "engine/picture_size.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second.get();
    auto texture = std::unique_ptr<Texture2D>(new Texture2D(file, pictureSizeOfFile(file)));
    Texture2D* t = texture.get();
    // An empty texture is stored as well, so a missing picture is not looked for again until
    // clear.
    textures_.emplace(file, std::move(texture));
    return t;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addImageAsync(const std::string& file, std::function<void(Texture2D*)> done) {
    pending_.push_back({file, std::move(done), Director::getInstance()->getTicks()});
}

bool TextureCache::deliverOne(Ticks frameEnd) {
    // A load requested at tick 10000 waits out the frame ending at 10000 and can complete in the
    // one ending at 20000.
    if (hold_ || pending_.empty() || pending_.front().requested >= frameEnd) return false;
    Load load = std::move(pending_.front());
    // The load is moved out and removed before its callback runs, so the callback may queue
    // further loads or clear the cache without touching the entry in use.
    pending_.pop_front();
    Texture2D* texture = addImage(load.file);
    if (load.done) load.done(texture);
    return true;
}

void TextureCache::clear() {
    pending_.clear();
    textures_.clear();
    hold_ = false;
}

} // namespace engine
