// Timed changes: delay, move, fade, tint, scale, rotate.
#include "engine/actions.h"

#include "engine/node.h"

#include <cmath>

namespace engine {

namespace {

// Spreads property changes over a duration. A subclass's start reads the node's present value,
// advance turns the ticks gone by into a progress fraction, and update writes the value for that
// fraction to the node. Because the beginning value is read in start and not in create, an action
// built early still sets out from what the node holds when it begins.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to nearest: 0 to 255 at t = 0.5 is 127.5 and gives 128. With t from 0 to 1 the result
    // stays between a and b, so the cast loses nothing.
    return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
}

} // namespace

IntervalAction::IntervalAction(float seconds) : Action(toTicks(seconds)) {
    // A zero duration must not be divided by; advance then goes straight to the final update and
    // doesn't read perTick_.
    if (duration_ > 0) perTick_ = 1.0 / static_cast<double>(duration_);
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

Ticks IntervalAction::advance(Ticks dt, Ticks) {
    elapsed_ = addTicks(elapsed_, dt);
    if (elapsed_ < duration_) {
        update(static_cast<float>(static_cast<double>(elapsed_) * perTick_));
        return kRunning;
    }
    // The last step passes exactly 1, so the end doesn't depend on rounding in the fraction.
    update(1.0f);
    done_ = true;
    // The unused time: with a duration of 100 ticks, 90 elapsed and a dt of 25, 15 are returned.
    return elapsed_ - duration_;
}

std::unique_ptr<DelayTime> DelayTime::create(float seconds) {
    return std::unique_ptr<DelayTime>(new DelayTime(seconds));
}

std::unique_ptr<MoveTo> MoveTo::create(float seconds, Vec2 position) {
    return std::unique_ptr<MoveTo>(new MoveTo(seconds, position));
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

std::unique_ptr<MoveBy> MoveBy::create(float seconds, Vec2 delta) {
    return std::unique_ptr<MoveBy>(new MoveBy(seconds, delta));
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    // Both begin equal to the position, so the first update sees no outside movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever moved the node since the last update is kept.
    start_ += target_->getPosition() - previous_;
    // With a delta of 10 from 0, the node is at 5 halfway; if something pushes it to 8, start_
    // becomes 3 and the move ends at 13.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

std::unique_ptr<FadeTo> FadeTo::create(float seconds, std::uint8_t opacity) {
    return std::unique_ptr<FadeTo>(new FadeTo(seconds, opacity));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(lerpByte(from_, to_, t));
}

std::unique_ptr<TintTo> TintTo::create(float seconds, std::uint8_t r, std::uint8_t g,
                                       std::uint8_t b) {
    return std::unique_ptr<TintTo>(new TintTo(seconds, {r, g, b}));
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

std::unique_ptr<ScaleTo> ScaleTo::create(float seconds, float scale) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(seconds, scale));
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getScale();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(from_, to_, t));
}

std::unique_ptr<RotateBy> RotateBy::create(float seconds, float degrees) {
    return std::unique_ptr<RotateBy>(new RotateBy(seconds, degrees));
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Worked out from the starting angle and not wrapped: 350 turned by 20 ends at 370.
    target_->setRotation(from_ + by_ * t);
}

} // namespace engine
