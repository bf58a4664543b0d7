// Running the started actions in the order of the runAction calls.
#include "engine/action_manager.h"

#include "engine/node.h"

#include <algorithm>

namespace engine {

Action* ActionManager::add(ActionPtr action, Node* target, Ticks now) {
    Action* a = action.get();
    a->target_ = target;
    a->quiet_ = 0;
    a->stopped_ = false;
    // An action on a node outside the running scene starts when the node enters.
    a->started_ = target->running_;
    a->at_ = a->started_ ? now : 0;
    a->pending_ = a->started_;
    // One started during a pass is left for the next round.
    if (a->started_) hasPending_ = true;
    if (a->started_) a->start(target);
    target->actions_.add(a);
    actions_.push_back(std::move(action));
    return a;
}

void ActionManager::stop(Action* a) {
    if (a->stopped_) return;
    a->stopped_ = true;
    a->target_->actions_.remove(a);
    ++stoppedCount_;
    // Dropping is left for later so a removal of many nodes stays linear.
    if (!updating_ && stoppedCount_ * 2 > actions_.size()) compact();
}

void ActionManager::stopTagged(Node* target, int tag) {
    stopWhere(target, [tag](const Action* a) { return a->getTag() == tag; });
}

void ActionManager::stopAll(Node* target) {
    stopWhere(target, [](const Action*) { return true; });
}

template <class Pred> void ActionManager::stopWhere(Node* target, Pred pred) {
    bool any = false;
    target->actions_.removeIf([&](Action* a) {
        if (!pred(a)) return false;
        a->stopped_ = true;
        ++stoppedCount_;
        return any = true;
    });
    // Only after a stop: a node destroyed while the list is being compacted stops nothing.
    if (any && !updating_ && stoppedCount_ * 2 > actions_.size()) compact();
}

void ActionManager::resume(Node* target, Ticks now) {
    if (!target->actions_.empty()) hasPending_ = true;
    target->actions_.forEach([&](Action* a) {
        a->at_ += now;
        a->pending_ = true;
        if (a->started_) return;
        a->started_ = true;
        a->start(target);
    });
}

void ActionManager::pause(Node* target, Ticks now) {
    target->actions_.forEach([now](Action* a) { a->at_ -= now; });
}

void ActionManager::update(Ticks end) {
    pass<false>(end);
}

void ActionManager::updatePending(Ticks end) {
    pass<true>(end);
}

template <bool kPendingOnly> void ActionManager::pass(Ticks end) {
    updating_ = true;
    hasPending_ = false;
    // Actions started during the pass wait for the next round, so that a chain of instant
    // steps cannot keep the pass from ending.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Actions and nodes lie all over the heap: ask for them ahead of their turn.
        if (i + 8 < count) __builtin_prefetch(actions_[i + 8].get());
        if (i + 4 < count) __builtin_prefetch(actions_[i + 4]->target_);
        Action* a = actions_[i].get();
        if (a->stopped_) continue;
        // A later pass: the rest stand at `end` already, or are quiet until after it.
        if (kPendingOnly && !a->pending_) continue;
        // The quiet test first: it reads the action alone, not its node.
        Ticks dt = end - a->at_;
        if (dt < a->quiet_ || !a->target_->running_) continue;
        a->at_ = end;
        a->pending_ = false;
        // A call step that removes the node stops this action first (see CallFunc).
        if (a->advance(dt, end) != Action::kRunning) {
            stop(a);
            continue;
        }
        if (!a->stopped_) a->quiet_ = a->quietFor();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (stoppedCount_ == 0) return;
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const ActionPtr& a) { return a->stopped_; }),
                   actions_.end());
    stoppedCount_ = 0;
}

void ActionManager::clear() {
    updating_ = true; // no dropping while the loop runs
    for (auto& a : actions_)
        if (!a->stopped_) stop(a.get());
    updating_ = false;
    actions_.clear();
    stoppedCount_ = 0;
    hasPending_ = false;
}

} // namespace engine
