// Running the started actions in the order started.
#include "engine/action_manager.h"

#include "engine/node.h"

#include <algorithm>

namespace engine {

Action* ActionManager::add(ActionPtr action, Node* target, Ticks now) {
    Action* a = action.get();
    a->at_ = now;
    a->stopped_ = false;
    a->start(target);
    target->actions_.push_back(a);
    actions_.push_back(std::move(action));
    return a;
}

void ActionManager::stop(Action* a) {
    if (a->stopped_) return;
    a->stopped_ = true;
    auto& list = a->target_->actions_;
    list.erase(std::find(list.begin(), list.end(), a));
    ++stoppedCount_;
    // Dropping is left for later so a removal of many nodes stays linear.
    if (!updating_ && stoppedCount_ * 2 > actions_.size()) compact();
}

void ActionManager::resume(Node* target, Ticks now) {
    for (Action* a : target->actions_) a->at_ = now;
}

void ActionManager::update(Ticks end) {
    updating_ = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Action* a = actions_[i].get();
        if (a->stopped_ || !a->target_->running_) continue;
        Ticks dt = end - a->at_;
        a->at_ = end;
        // A step may remove the node; keep it until the step returns.
        RefPtr<Node> keep(a->target_);
        if (a->advance(dt, end) != Action::kRunning) stop(a);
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
    for (auto& a : actions_)
        if (!a->stopped_) stop(a.get());
    actions_.clear();
    stoppedCount_ = 0;
}

} // namespace engine
