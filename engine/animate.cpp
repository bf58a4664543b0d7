// The frame animation action.
#include "engine/actions.h"

#include "engine/animation_cache.h"
#include "engine/sprite.h"

namespace engine {

std::unique_ptr<Animate> Animate::create(std::shared_ptr<const Animation> animation) {
    if (!animation) return nullptr;
    return std::unique_ptr<Animate>(new Animate(std::move(animation)));
}

Animate::Animate(std::shared_ptr<const Animation> animation)
    : Action(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::start(Node* target) {
    // A repeat restarts the animation on the same sprite often: look it up only for another node.
    if (target != sprite_) sprite_ = dynamic_cast<Sprite*>(target);
    Action::start(target);
    elapsed_ = 0;
    nextChange_ = 0;
    slot_ = -1;
    shown_ = 0;
}

void Animate::showFrame(std::size_t index) {
    if (sprite_) sprite_->setSpriteFrame(animation_->frames[index]);
}

Ticks Animate::advance(Ticks dt, Ticks) {
    const auto& frames = animation_->frames;
    elapsed_ = addTicks(elapsed_, dt);
    if (elapsed_ >= duration_) {
        if (!frames.empty()) showFrame(frames.size() - 1);
        done_ = true;
        return elapsed_ - duration_;
    }
    if (elapsed_ < nextChange_) return kRunning;
    const Ticks delay = animation_->delay;
    const std::size_t count = frames.size();
    // Mostly the next frame; a long step skips frames, and only then is there a division.
    std::size_t index;
    if (elapsed_ - nextChange_ < delay) {
        ++slot_;
        index = slot_ == 0 || shown_ + 1 == count ? 0 : shown_ + 1;
    } else {
        slot_ = elapsed_ / delay;
        index = static_cast<std::size_t>(slot_ % static_cast<Ticks>(count));
    }
    nextChange_ = addTicks(mulTicks(slot_, delay), delay);
    if (index != shown_ || slot_ == 0) showFrame(index);
    shown_ = index;
    return kRunning;
}

} // namespace engine
