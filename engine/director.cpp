// The director: cross-thread queue, the frame, and the scene stack.
#include "engine/director.h"

#include "engine/action_manager.h"
#include "engine/animation_cache.h"
#include "engine/bitmap_font.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/window_view.h"

namespace engine {

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : actions_(std::make_unique<ActionManager>()), scheduler_(std::make_unique<Scheduler>()) {}

// Members are destroyed in reverse order of declaration, which would take the scheduler and action
// manager before the scenes. Clearing here releases the scenes while both still exist.
Director::~Director() {
    changes_.clear();
    stack_.clear();
}

// ---- Cross-thread queue ---------------------------------------------------------------------

void Director::runOnEngineThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueLock_);
    queued_.push_back(std::move(fn));
}

int Director::runQueuedFunctions() {
    // The batch reuses the spare list's room, and a frame with nothing queued allocates nothing.
    std::vector<std::function<void()>> batch;
    batch.swap(spare_);
    {
        // The lock covers the swap alone. The functions run without it, so they may call
        // runOnEngineThread() themselves; what they add lands in queued_, not in this batch.
        std::lock_guard<std::mutex> lock(queueLock_);
        batch.swap(queued_);
    }
    for (auto& fn : batch) fn();
    const int count = static_cast<int>(batch.size());
    // Destroys the functions and what they captured but keeps the list's capacity, which goes back
    // to spare_.
    batch.clear();
    spare_.swap(batch);
    return count;
}

// ---- Clock and frame ------------------------------------------------------------------------

void Director::step() {
    stepTicks(frameTicks_);
}

void Director::step(double seconds) {
    stepTicks(toTicks(seconds));
}

void Director::stepTicks(Ticks ticks) {
    // Tested only at the start: a stopAnimation() made during a frame lets that frame finish and
    // holds back the next.
    if (!animating_ || ended_) return;
    // Negative ticks count as 0, so time does not run backwards, yet the frame is still carried
    // out.
    Ticks end = addTicks(now_, ticks > 0 ? ticks : 0);
    // Set before anything runs, so queued functions already see the frame's end as the engine
    // time.
    now_ = end;
    inFrame_ = true;
    runQueuedFunctions();
    TextureCache::getInstance()->deliverOne(end);
    advanceNodes(end);
    // Cleared only after the node passes, so a runWithScene() made during them waits for the next
    // line even when the stack is empty.
    inFrame_ = false;
    applySceneChanges();
}

void Director::advanceNodes(Ticks end) {
    scheduler_->update(end);
    actions_->update(end);
    // What the passes made due but could not reach (a timer scheduled by an action step, a
    // node entering from a step) runs in further rounds, so nothing due by `end` is late.
    for (int round = 1; round < kMaxRounds; ++round) {
        bool timers = scheduler_->hasPending(), actions = actions_->hasPending();
        if (!timers && !actions) return;
        if (timers) scheduler_->update(end);
        // Asked again because the timer pass just above may have started actions.
        if (actions || actions_->hasPending()) actions_->updatePending(end);
    }
}

// With 16-tick frames, 40 ticks run as 16, 16 and 8. The count goes down even when stepTicks()
// does nothing, so the loop also ends while the frame loop is stopped.
void Director::runFor(double seconds) {
    for (Ticks left = toTicks(seconds); left > 0;) {
        Ticks d = left < frameTicks_ ? left : frameTicks_;
        stepTicks(d);
        left -= d;
    }
}

void Director::setAnimationInterval(double seconds) {
    Ticks t = toTicks(seconds);
    // Zero, negative or too short to make one tick restores the default. frameTicks_ must stay
    // above 0, or runFor() would take steps of 0 and not end.
    frameTicks_ = t > 0 ? t : kDefaultFrameTicks;
}

// ---- Window view ----------------------------------------------------------------------------

void Director::setOpenGLView(std::unique_ptr<WindowView> view) {
    view_ = std::move(view);
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size(800, 480);
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

// ---- Scene stack ----------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    changes_.push_back({Change::Run, std::move(scene)});
    // The first scene of the program enters at once; later changes wait for the frame's end.
    if (stack_.empty() && !inFrame_) applySceneChanges();
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (scene) changes_.push_back({Change::Push, std::move(scene)});
}

void Director::popScene() {
    changes_.push_back({Change::Pop, nullptr});
}

void Director::popToSceneStackLevel(int level) {
    changes_.push_back({Change::PopTo, nullptr, level});
}

void Director::end() {
    changes_.push_back({Change::End, nullptr});
}

void Director::applySceneChanges() {
    // Changes requested while these apply (by exit or entry calls) wait for the next frame.
    if (changes_.empty()) return;
    std::vector<SceneChange> batch;
    // Exit and entry calls may add to changes_ while the loop runs, which would invalidate its
    // iterators; the swap gives the loop a list of its own.
    batch.swap(changes_);
    for (auto& c : batch) {
        // Once the application has ended, the rest of the batch is dropped.
        if (ended_) break;
        applyChange(c);
    }
}

void Director::applyChange(SceneChange& c) {
    switch (c.change) {
    case Change::Run:
        if (!stack_.empty()) {
            // Replaces the top scene alone; those beneath stay. With A below B, running C leaves A
            // below C.
            exitTop(true);
            stack_.pop_back();
        }
        stack_.push_back(std::move(c.scene));
        enterTop();
        return;
    case Change::Push:
        // The covered scene gets no cleanup, since it stays on the stack and enters again when
        // uncovered.
        if (!stack_.empty()) stack_.back()->onExit();
        stack_.push_back(std::move(c.scene));
        enterTop();
        return;
    case Change::Pop:
        if (stack_.size() <= 1) return endNow();
        exitTop(true);
        stack_.pop_back();
        enterTop();
        return;
    case Change::PopTo:
        if (c.level <= 0) return endNow();
        // Already at or below that level: nothing exits or enters. With 4 scenes and level 2, the
        // fourth exits and goes, the third goes with cleanup alone, and the second enters.
        if (static_cast<std::size_t>(c.level) >= stack_.size()) return;
        exitTop(true);
        stack_.pop_back();
        // The covered scenes have had their exit calls already.
        while (stack_.size() > static_cast<std::size_t>(c.level)) {
            stack_.back()->cleanup();
            stack_.pop_back();
        }
        enterTop();
        return;
    case Change::End:
        return endNow();
    }
}

void Director::enterTop() {
    // This reference keeps the scene alive through both calls, even if the stack lets go of it
    // meanwhile.
    RefPtr<Scene> top = stack_.back();
    top->onEnter();
    top->onEnterTransitionDidFinish();
}

void Director::exitTop(bool cleanup) {
    RefPtr<Scene> top = stack_.back();
    top->onExit();
    if (cleanup) top->cleanup();
}

void Director::endNow() {
    // Only the top scene gets an exit call; the covered ones had theirs when they were covered.
    if (!stack_.empty()) exitTop(true);
    for (auto& scene : stack_) scene->cleanup();
    stack_.clear();
    // Also drops changes requested by the exit and cleanup calls above. ended_ then keeps
    // stepTicks() from running until reset().
    changes_.clear();
    ended_ = true;
}

// ---- Tests ----------------------------------------------------------------------------------

void Director::reset() {
    changes_.clear();
    if (!stack_.empty()) stack_.back()->onExit();
    for (auto& scene : stack_) scene->cleanup();
    stack_.clear();
    // Cleared after the scenes, so that actions and timers started by their exit calls go too.
    actions_->clear();
    scheduler_->clear();
    {
        // Other threads may still be queueing functions during a reset.
        std::lock_guard<std::mutex> lock(queueLock_);
        queued_.clear();
    }
    now_ = 0;
    frameTicks_ = kDefaultFrameTicks;
    animating_ = true;
    displayStats_ = false;
    ended_ = false;
    inFrame_ = false;
    view_.reset();
    // The caches are emptied after the scenes are released, because sprites point into them.
    TextureCache::getInstance()->clear();
    SpriteFrameCache::getInstance()->clear();
    AnimationCache::getInstance()->clear();
    clearBitmapFonts();
}

} // namespace engine
