// Timers on nodes, called in the order scheduled, with catch-up in long frames.
#include "engine/scheduler.h"

#include "engine/director.h"
#include "engine/node.h"

#include <algorithm>

namespace engine {

Timer* Scheduler::add(Node* target, std::function<void(float)> fn, Ticks interval, std::string key,
                      Ticks now) {
    auto timer = std::make_unique<Timer>();
    Timer* t = timer.get();
    t->target_ = target;
    t->key_ = std::move(key);
    t->fn_ = std::move(fn);
    t->interval_ = interval;
    t->due_ = addTicks(now, interval);
    t->remaining_ = interval;
    // One scheduled during a pass is left for the next round.
    if (target->running_) hasPending_ = true;
    target->timers_.add(t);
    timers_.push_back(std::move(timer));
    return t;
}

void Scheduler::stop(Timer* t) {
    if (t->stopped_) return;
    t->stopped_ = true;
    t->target_->timers_.remove(t);
    ++stoppedCount_;
    // Dropping is left for later so a removal of many nodes stays linear.
    if (!updating_ && stoppedCount_ * 2 > timers_.size()) compact();
}

void Scheduler::stopAll(Node* target) {
    if (target->timers_.empty()) return;
    target->timers_.removeIf([this](Timer* t) {
        t->stopped_ = true;
        ++stoppedCount_;
        return true;
    });
    if (!updating_ && stoppedCount_ * 2 > timers_.size()) compact();
}

void Scheduler::pause(Node* target, Ticks now) {
    target->timers_.forEach([now](Timer* t) { t->remaining_ = std::max<Ticks>(0, t->due_ - now); });
}

void Scheduler::resume(Node* target, Ticks now) {
    if (!target->timers_.empty()) hasPending_ = true;
    target->timers_.forEach([now](Timer* t) { t->due_ = addTicks(now, t->remaining_); });
}

void Scheduler::update(Ticks end) {
    updating_ = true;
    hasPending_ = false;
    // Timers scheduled during the pass wait for the next round, so that a chain of timers due
    // at once cannot keep the pass from ending.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        // A timer due at the last tick waits for ever: the clock goes no further.
        if (t->stopped_ || !t->target_->running_ || t->due_ > end || t->due_ >= kMaxTicks) continue;
        // A call may remove the node; keep it until the calls return.
        RefPtr<Node> keep(t->target_);
        float seconds = static_cast<float>(toSeconds(t->interval_));
        if (t->interval_ <= 0) { // once a frame, at the frame's end
            t->due_ = end + 1;
            ScopedDueTime at(end);
            t->fn_(seconds);
            continue;
        }
        // Once per elapsed interval, each at its own due time.
        while (!t->stopped_ && t->target_->running_ && t->due_ <= end && t->due_ < kMaxTicks) {
            Ticks due = t->due_;
            t->due_ = addTicks(due, t->interval_);
            ScopedDueTime at(due);
            t->fn_(seconds);
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (stoppedCount_ == 0) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->stopped_; }),
                  timers_.end());
    stoppedCount_ = 0;
}

void Scheduler::clear() {
    updating_ = true; // no dropping while the loop runs
    for (auto& t : timers_)
        if (!t->stopped_) stop(t.get());
    updating_ = false;
    timers_.clear();
    stoppedCount_ = 0;
    hasPending_ = false;
}

} // namespace engine
