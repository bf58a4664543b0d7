// Sprites (a picture: a sprite frame, a picture file or nothing) and sprite batches.
//
// Engine thread only. Nothing is drawn: a sprite keeps what it shows so tests can read it. A
// sprite points into the sprite-frame and texture caches, which Director::reset empties (in
// tests): a sprite made before a reset must not be used after it, only released.
#pragma once

#include "engine/node.h"

#include <string>

namespace engine {

struct SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // Empty: no picture, size 0.
    static RefPtr<Sprite> create();
    // A picture file under the asset root; a missing file gives an empty sprite.
    static RefPtr<Sprite> create(const std::string& file);
    // A frame of the sprite-frame cache; a missing frame gives an empty sprite.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Sprite> createWithSpriteFrame(const SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);

    Sprite();

    // Shows the frame and takes its size. A missing name leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(const SpriteFrame* frame);
    const SpriteFrame* getSpriteFrame() const { return frame_; }
    // Shows the whole texture and takes its size.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // The frame's name, or the picture file, or "".
    std::string getPictureName() const;

    const char* kind() const override { return "Sprite"; }
    std::string describe() const override;

private:
    const SpriteFrame* frame_ = nullptr;
    Texture2D* texture_ = nullptr;
};

// A node whose children are sprites of one picture, drawn in one pass.
class SpriteBatchNode : public Node {
public:
    // A missing picture gives a batch with an empty texture.
    static RefPtr<SpriteBatchNode> create(const std::string& file, int capacity = 29);

    SpriteBatchNode() = default;
    Texture2D* getTexture() const { return texture_; }

    const char* kind() const override { return "SpriteBatch"; }
    std::string describe() const override;

private:
    Texture2D* texture_ = nullptr;
};

} // namespace engine
