// Sprites and sprite batches.
#include "engine/sprite.h"

#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return makeNode<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> sprite = create();
    // addImage answers a texture even for a missing file, so the sprite then has size 0 but
    // getPictureName still gives the requested path.
    sprite->setTexture(TextureCache::getInstance()->addImage(file));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name arrives as null, which setSpriteFrame ignores, so the new sprite stays
    // without a picture.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame* frame) {
    RefPtr<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(const SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    // At most one of frame_ and texture_ is set, and each setter clears the other. getPictureName
    // and describe test frame_ first, so a stale frame would hide a newer texture.
    texture_ = nullptr;
    // The size comes from originalSize, not from the rectangle in the sheet, which can differ for
    // a rotated frame or one with its own source size.
    setContentSize(frame->originalSize);
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    texture_ = texture;
    frame_ = nullptr;
    setContentSize(texture->getContentSize());
}

std::string Sprite::getPictureName() const {
    if (frame_) return frame_->name;
    if (texture_) return texture_->getPath();
    return {};
}

std::string Sprite::describe() const {
    std::string picture = getPictureName();
    if (picture.empty()) return {};
    // The parentheses pick the label by the kind of picture before the name is joined on, giving
    // for example frame="unit.png".
    return (frame_ ? "frame=\"" : "file=\"") + picture + "\"";
}

// The second argument is accepted but has no effect on the batch.
RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, int) {
    RefPtr<SpriteBatchNode> batch = makeNode<SpriteBatchNode>();
    batch->texture_ = TextureCache::getInstance()->addImage(file);
    return batch;
}

std::string SpriteBatchNode::describe() const {
    return texture_ ? "file=\"" + texture_->getPath() + "\"" : std::string();
}

} // namespace engine
