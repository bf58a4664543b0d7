// Textures and the texture cache, with background loads that complete on the engine's thread.
//
// Engine thread only. Headless: a texture is a picture file's name and its pixel size read from
// the file's header; a missing or unreadable picture gives an empty texture (size 0).
#pragma once

#include "engine/geometry.h"
#include "engine/ticks.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture2D {
public:
    const std::string& getPath() const { return path_; }
    Size getContentSize() const { return size_; }
    bool isEmpty() const { return size_.width <= 0 || size_.height <= 0; }

private:
    friend class TextureCache;
    Texture2D(std::string path, Size size) : path_(std::move(path)), size_(size) {}
    std::string path_;
    Size size_;
};

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of a picture file (a name under the asset root), loaded now if need be. Never
    // null: a missing file gives an empty texture. Textures live as long as the cache.
    Texture2D* addImage(const std::string& file);
    // The texture when it has been loaded, else null.
    Texture2D* getTextureForKey(const std::string& file) const;

    // Starts a background load. Loads complete on later frames, one a frame, in request order,
    // by calling `done` on the engine's thread (frame step 2), also for a missing picture
    // (with an empty texture) and for one already loaded.
    void addImageAsync(const std::string& file, std::function<void(Texture2D*)> done);

    // Frame step 2 of the frame ending at `frameEnd`: completes the oldest pending load,
    // unless loads are held or it was asked for during this frame. Answers whether one
    // completed.
    bool deliverOne(Ticks frameEnd);

    // Tests: while held, no load completes; they stay pending in order.
    void setHoldLoads(bool hold) { hold_ = hold; }
    std::size_t getPendingLoadCount() const { return pending_.size(); }

    // Tests: forgets every texture and pending load.
    void clear();

private:
    TextureCache() = default;

    struct Load {
        std::string file;
        std::function<void(Texture2D*)> done;
        Ticks requested; // engine time of the request
    };

    std::map<std::string, std::unique_ptr<Texture2D>> textures_;
    std::deque<Load> pending_;
    bool hold_ = false;
};

} // namespace engine
