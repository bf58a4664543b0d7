// Sequences and endless repeats.
#include "engine/actions.h"

namespace engine {

namespace {

// One endless step makes the whole sequence endless; kForever is a marker, so it is returned
// before it could enter the sum.
Ticks totalDuration(const std::vector<ActionPtr>& steps) {
    Ticks total = 0;
    for (const auto& s : steps) {
        if (s->getDuration() == Action::kForever) return Action::kForever;
        total = addTicks(total, s->getDuration());
    }
    return total;
}

} // namespace

// Nulls are dropped here because the constructor and the stepping code use the steps without a
// check.
std::unique_ptr<Sequence> Sequence::createWithList(std::vector<ActionPtr> steps) {
    std::vector<ActionPtr> kept;
    for (auto& s : steps)
        if (s) kept.push_back(std::move(s));
    return std::unique_ptr<Sequence>(new Sequence(std::move(kept)));
}

// The base is initialised before steps_, so the durations are read before the list is moved away.
Sequence::Sequence(std::vector<ActionPtr> steps)
    : Action(totalDuration(steps)), steps_(std::move(steps)) {}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    step_ = steps_.empty() ? nullptr : steps_[0].get();
    if (step_) startStep(*step_);
}

// Each finished step hands its unused ticks to the next: with steps of 30 and 50 ticks and dt 40,
// the first returns 10 and the second runs for 10. An empty sequence is done at once and returns
// dt whole.
Ticks Sequence::advance(Ticks dt, Ticks end) {
    while (step_) {
        dt = step_->advance(dt, end);
        if (dt == kRunning || stopped()) return kRunning;
        step_ = ++current_ < steps_.size() ? steps_[current_].get() : nullptr;
        if (step_) startStep(*step_);
    }
    done_ = true;
    return dt;
}

std::unique_ptr<RepeatForever> RepeatForever::create(ActionPtr action) {
    if (!action) return nullptr;
    return std::unique_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    startStep(*inner_);
}

// Starts the inner action again with the ticks left over: for 30 ticks and dt 70, what is left
// goes 40, then 10, and the third run is still going when the frame ends.
Ticks RepeatForever::advance(Ticks dt, Ticks end) {
    for (;;) {
        Ticks left = inner_->advance(dt, end);
        if (left == kRunning || stopped()) return kRunning;
        startStep(*inner_);
        // An action of no length runs once a frame, not without end.
        if (inner_->getDuration() <= 0 || left == dt) return kRunning;
        dt = left;
    }
}

} // namespace engine
