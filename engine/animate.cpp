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
    Action::start(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    elapsed_ = 0;
    nextChange_ = 0;
    shown_ = 0;
}

void Animate::showFrame(std::size_t index) {
    if (sprite_) sprite_->setSpriteFrame(animation_->frames[index]);
}

Ticks Animate::advance(Ticks dt, Ticks) {
    const auto& frames = animation_->frames;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        if (!frames.empty()) showFrame(frames.size() - 1);
        done_ = true;
        return elapsed_ - duration_;
    }
    // Most frames change nothing; the division runs only when a frame is due.
    if (elapsed_ < nextChange_) return kRunning;
    Ticks slot = elapsed_ / animation_->delay;
    std::size_t index = static_cast<std::size_t>(slot % static_cast<Ticks>(frames.size()));
    nextChange_ = (slot + 1) * animation_->delay;
    if (index != shown_ || slot == 0) showFrame(index);
    shown_ = index;
    return kRunning;
}

} // namespace engine
