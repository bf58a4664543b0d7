// Frame animations and the animation cache.
#include "engine/animation_cache.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(const std::vector<const SpriteFrame*>& frames,
                                             float delaySeconds, int loops) {
    auto animation = std::make_shared<Animation>();
    for (const SpriteFrame* f : frames)
        if (f) animation->frames.push_back(f);
    animation->delay = toTicks(delaySeconds);
    // Kept as given, even zero or negative; getDuration() counts such a value as 0 loops.
    animation->loops = loops;
    return animation;
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache cache;
    return &cache;
}

void AnimationCache::addAnimation(std::shared_ptr<Animation> animation, const std::string& name) {
    // A null animation is not stored, so a null from getAnimation() means that the name is absent.
    // emplace leaves an existing entry as it is.
    if (animation) animations_.emplace(name, std::move(animation));
}

std::shared_ptr<Animation> AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::clear() {
    // Animations held elsewhere live on through their shared pointers.
    animations_.clear();
}

} // namespace engine
