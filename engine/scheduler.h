// Timers: callbacks on a node at a fixed interval, under a key, in the order scheduled.
//
// Engine thread only. Owned by the director; nodes reach it through their timer operations.
#pragma once

#include "engine/ticks.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Timer {
public:
    const std::string& getKey() const { return key_; }
    Ticks getInterval() const { return interval_; }

private:
    friend class Scheduler;
    template <class> friend class SlotList;
    Node* target_ = nullptr;
    std::size_t slot_ = 0; // in its node's list of timers
    std::string key_;
    std::function<void(float)> fn_;
    Ticks interval_ = 0;
    Ticks due_ = 0;       // engine time of the next call, while the node runs
    Ticks remaining_ = 0; // ticks to the next call, while the node does not run
    bool stopped_ = false;
};

class Scheduler {
public:
    // The first call is due one interval after `now`, or after the node's entry when it
    // does not run yet.
    Timer* add(Node* target, std::function<void(float)> fn, Ticks interval, std::string key,
               Ticks now);
    void stop(Timer* timer);
    // Stops every timer of the target, in one pass.
    void stopAll(Node* target);
    // The node enters the running scene at `now`: its timers count on from where they stood.
    void resume(Node* target, Ticks now);
    // The node leaves the running scene at `now`: its timers keep the time they have run.
    void pause(Node* target, Ticks now);
    // Calls every due timer of a running node up to engine time `end`, once per elapsed
    // interval, in the order scheduled; while a call runs, the engine time is its due time.
    // Timers scheduled during the pass wait for the next pass.
    void update(Ticks end);
    // True when timers were scheduled or resumed since the last pass began, which it may not
    // have reached: scheduled (during the pass or from an action step), or resumed (their node
    // entered).
    bool hasPending() const { return hasPending_; }
    std::size_t size() const { return timers_.size(); }
    void clear();

private:
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::size_t stoppedCount_ = 0;
    bool updating_ = false;
    bool hasPending_ = false;
};

} // namespace engine
