// Runs every started action, in the order of the runAction calls.
//
// Engine thread only. Owned by the director; nodes reach it through their action operations.
#pragma once

#include "engine/action.h"

#include <vector>

namespace engine {

class ActionManager {
public:
    // Starts `action` on `target` at engine time `now` (when the node runs; else when it
    // enters).
    Action* add(ActionPtr action, Node* target, Ticks now);
    // Marks the action stopped; it is dropped after the current pass.
    void stop(Action* action);
    // Marks every action of the target with the tag stopped, in one pass over its actions.
    void stopTagged(Node* target, int tag);
    // Marks every action of the target stopped, in one pass.
    void stopAll(Node* target);
    // The node enters the running scene at `now`: its actions go on from where they stood.
    void resume(Node* target, Ticks now);
    // The node leaves the running scene at `now`: its actions keep the time they have run.
    void pause(Node* target, Ticks now);
    // Moves every action of a running node on to engine time `end`, in the order of the
    // runAction calls. Actions started during the pass wait for the next pass.
    void update(Ticks end);
    // True when actions were started or resumed since the last pass began, which it may not
    // have reached: started (during the pass or from a timer call), or resumed (their node
    // entered).
    bool hasPending() const { return hasPending_; }
    // A further pass in the same frame: moves on only those actions, in the same order.
    void updatePending(Ticks end);
    std::size_t size() const { return actions_.size(); }
    void clear();

private:
    void compact();
    template <class Pred> void stopWhere(Node* target, Pred pred);
    template <bool kPendingOnly> void pass(Ticks end);

    std::vector<ActionPtr> actions_;
    std::size_t stoppedCount_ = 0;
    bool updating_ = false;
    bool hasPending_ = false;
};

} // namespace engine
