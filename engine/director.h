// The director: the clock and the frame, the window view, the scene stack, and the one entry
// point other threads may use.
//
// The frame. Each step(dt), in this order:
//   1. the functions queued from other threads run, first in first out;
//   2. one finished background texture load is delivered (in request order; see TextureCache);
//   3. the running scene's nodes advance to the frame's end, in rounds of two passes:
//      a. timers: every due timer, in the order schedule was called, once per interval
//         elapsed by the frame's end (a timer of interval 0 once, at the end);
//      b. actions: every action, in the order runAction was called, moved on to the frame's
//         end.
//      A pass reaches only the work there was when it began. The first round covers
//      everything. A further round, for the new work alone, follows as long as a round has
//      made work that it did not reach: a timer scheduled by a timer call or an action step,
//      an action run by a step or a timer call, a node (its timers and actions) entering. So
//      every timer call and action step due by the frame's end runs in the frame, at the
//      engine time it fell due, never before the previous frame's end; work that a pass
//      makes due at once (an interval-0 timer scheduling the next, an instant step running
//      the next) runs in the next round. The order follows rounds and passes, not time: in a
//      long frame a timer's catch-up calls come before an earlier action step, and a later
//      round's calls may be due before the previous round's. In one long step actions run in
//      the order they started, not in the order their steps fall due, so a test that depends
//      on the order in which nodes are removed advances with runFor, frame by frame. After
//      100 rounds, what is left waits for the next frame, so a frame always returns, even on
//      a chain of work due at once that never ends;
//   4. the scene changes and the end of the application requested so far take effect.
// A stopped frame loop (the application in the background) makes step do nothing.
//
// Everything runs on the engine's thread except runOnEngineThread.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/ticks.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class ActionManager;
class Scene;
class Scheduler;
class WindowView;

class Director {
public:
    static Director* getInstance();

    // ---- Cross-thread queue -------------------------------------------------------------
    // Any thread: queue fn to run on the engine's thread at the start of the next frame.
    void runOnEngineThread(std::function<void()> fn);

    // Engine thread: run the functions queued so far, first in first out. Functions queued
    // while these run wait for the next frame. Returns how many ran.
    int runQueuedFunctions();

    // ---- Clock and frame ----------------------------------------------------------------
    // The engine time: the end of the last frame, or inside a timer call or action step the
    // time at which it fell due.
    Ticks getTicks() const { return now_; }
    double getSeconds() const { return toSeconds(now_); }

    // One frame of the frame interval, of `seconds` (to the nearest tick), or of `ticks`.
    void step();
    void step(double seconds);
    void stepTicks(Ticks ticks);
    // Frames of the frame interval, the last one shorter, so that exactly `seconds` pass.
    void runFor(double seconds);

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return toSeconds(frameTicks_); }
    Ticks getFrameTicks() const { return frameTicks_; }

    // Background stops the frame loop; foreground starts it again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // ---- Window view --------------------------------------------------------------------
    // Null until the program sets one.
    WindowView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<WindowView> view);
    // From the view; the 800 x 480 design area while there is none.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // ---- Scene stack --------------------------------------------------------------------
    // Requests, applied in order at the end of the frame (step 4): a handler's change never
    // pulls the scene from under it. Only the program's first scene, run outside a frame while
    // no scene is running, enters at once.
    //  run: the first scene (or in place of the running one);
    //  push: the covered scene gets its exit call and pauses; the new one enters and gets
    //        its entry-transition-finished call;
    //  pop: the running scene exits and goes; the one below enters again (and gets its
    //       entry-transition-finished call); popping the last scene ends the application;
    //  popToSceneStackLevel(n): pops until n scenes are left; n <= 0 ends the application;
    //  end: the running scene gets its exit call, all scenes go, the frame loop stops for good.
    void runWithScene(RefPtr<Scene> scene);
    void pushScene(RefPtr<Scene> scene);
    void popScene();
    void popToSceneStackLevel(int level);
    void end();

    Scene* getRunningScene() const;
    std::size_t getSceneStackSize() const { return stack_.size(); }
    bool hasEnded() const { return ended_; }

    // ---- Internals used by nodes --------------------------------------------------------
    ActionManager& actions() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }
    // Engine: sets the engine time seen by a timer call or action step; see ScopedDueTime.
    void setDueTime(Ticks t) { now_ = t; }

    // ---- Tests --------------------------------------------------------------------------
    // Back to the state at start-up: no scenes, no actions or timers, time 0, no view, an
    // empty queue, the frame loop running, and the sprite-frame, animation and texture
    // caches emptied. Sprites and animations point into those caches: a node or animation
    // made before a reset must not be used after it, only released.
    void reset();

private:
    Director();
    ~Director();

    enum class Change { Run, Push, Pop, PopTo, End };
    struct SceneChange {
        Change change;
        RefPtr<Scene> scene;
        int level = 0;
    };

    // Step 3 of the frame: timers, then actions, in rounds until nothing due by `end` is left.
    void advanceNodes(Ticks end);
    static constexpr int kMaxRounds = 100;

    void applySceneChanges();
    void applyChange(SceneChange& c);
    void enterTop();
    void exitTop(bool cleanup);
    void endNow();

    std::mutex queueLock_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> spare_; // engine thread only: room for the next batch

    Ticks now_ = 0;
    Ticks frameTicks_ = kDefaultFrameTicks;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ended_ = false;
    bool inFrame_ = false;

    std::unique_ptr<WindowView> view_;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<SceneChange> changes_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
};

// Engine: shows `due` as the engine time while a timer call or action step runs.
class ScopedDueTime {
public:
    explicit ScopedDueTime(Ticks due) : saved_(Director::getInstance()->getTicks()) {
        Director::getInstance()->setDueTime(due);
    }
    ~ScopedDueTime() { Director::getInstance()->setDueTime(saved_); }
    ScopedDueTime(const ScopedDueTime&) = delete;
    ScopedDueTime& operator=(const ScopedDueTime&) = delete;

private:
    Ticks saved_;
};

} // namespace engine
