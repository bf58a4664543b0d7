// The base of every action: something that changes a node over engine time.
//
// Engine thread only. An action is owned by whoever holds its ActionPtr: the caller until it
// is run, then the engine, which destroys it some time after it finishes or is stopped.
#pragma once

#include "engine/ticks.h"

#include <cstddef>
#include <memory>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }
    // Total length; 0 for instant steps, kForever for endless ones.
    Ticks getDuration() const { return duration_; }
    bool isDone() const { return done_; }

    static constexpr Ticks kForever = -1;
    static constexpr Ticks kRunning = -1;

    // Engine: (re)starts the action on the node, reading the node's state as it is now.
    virtual void start(Node* target) {
        target_ = target;
        done_ = false;
    }
    // Engine: moves the action on by dt ticks, ending at engine time `end` (so it stands at
    // end - dt when called). Answers kRunning, or the ticks left over once the action finished,
    // which the next step of a sequence takes.
    virtual Ticks advance(Ticks dt, Ticks end) = 0;
    // Engine: ticks from where the action stands during which advancing it would change
    // nothing and call nothing (a delay, a frame animation between frames). The engine skips
    // it meanwhile and later advances it by the whole time, which comes to the same.
    virtual Ticks quietFor() const { return 0; }

protected:
    explicit Action(Ticks duration) : duration_(duration) {}

    // Composites: starts a step of this action, which then shares this action's stop.
    void startStep(Action& step) {
        step.root_ = root_;
        step.start(target_);
    }
    // The action this one is a step of has been stopped (a step removed the node, say):
    // nothing more may run.
    bool stopped() const { return root_->stopped_; }

    Node* target_ = nullptr;
    Ticks duration_ = 0;
    bool done_ = false;

private:
    friend class ActionManager;
    template <class> friend class SlotList;
    int tag_ = -1;
    std::size_t slot_ = 0; // in its node's list of actions
    // The engine time the action has been advanced to; while its node does not run, that
    // time less the time the node left (0 for one that has not entered yet).
    Ticks at_ = 0;
    Ticks quiet_ = 0;      // ticks after at_ in which advancing changes nothing
    bool stopped_ = false; // by the node or by finishing; the manager drops it later
    bool started_ = false; // waits for its node to enter the running scene
    bool pending_ = false; // started or resumed, not advanced since
    Action* root_ = this;  // the action the node runs, of which this is a step
};

using ActionPtr = std::unique_ptr<Action>;

} // namespace engine
