// The kinds of action the game runs: instant steps, timed changes, sequences, endless repeats,
// frame animations, a spline move and a grid shake.
//
// Engine thread only. Durations are float seconds, rounded to the nearest tick. Each create()
// answers an action ready to tag and run (Node::runAction); an action runs once.
#pragma once

#include "engine/action.h"
#include "engine/color.h"
#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

struct Animation;
class Sprite;

// ---- Instant steps ----------------------------------------------------------------------

// Calls fn at the engine time the step falls due. fn may remove the node or its parent.
class CallFunc : public Action {
public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    Ticks advance(Ticks dt, Ticks end) override;

private:
    explicit CallFunc(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Show : public Action {
public:
    static std::unique_ptr<Show> create();
    Ticks advance(Ticks dt, Ticks end) override;

private:
    Show() : Action(0) {}
};

class Hide : public Action {
public:
    static std::unique_ptr<Hide> create();
    Ticks advance(Ticks dt, Ticks end) override;

private:
    Hide() : Action(0) {}
};

// ---- Timed changes ----------------------------------------------------------------------

// A change spread over its duration: update(progress) with progress 0 to 1, 1 at the end.
class IntervalAction : public Action {
public:
    void start(Node* target) override;
    Ticks advance(Ticks dt, Ticks end) override;

protected:
    explicit IntervalAction(float seconds);
    virtual void update(float progress) = 0;
    Ticks elapsed_ = 0;
    double perTick_ = 0; // 1 / duration
};

class DelayTime : public IntervalAction {
public:
    static std::unique_ptr<DelayTime> create(float seconds);
    Ticks quietFor() const override { return duration_ - elapsed_; }

protected:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

class MoveTo : public IntervalAction {
public:
    static std::unique_ptr<MoveTo> create(float seconds, Vec2 position);
    void start(Node* target) override;

protected:
    MoveTo(float seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
    void update(float progress) override;
    Vec2 from_, to_;
};

// Relative: ends at the node's own position plus the delta. Moves of the node made meanwhile
// (other move-bys, setPosition) are kept, so overlapping move-bys add up.
class MoveBy : public IntervalAction {
public:
    static std::unique_ptr<MoveBy> create(float seconds, Vec2 delta);
    void start(Node* target) override;

protected:
    MoveBy(float seconds, Vec2 delta) : IntervalAction(seconds), delta_(delta) {}
    void update(float progress) override;
    Vec2 delta_, start_, previous_;
};

class FadeTo : public IntervalAction {
public:
    static std::unique_ptr<FadeTo> create(float seconds, std::uint8_t opacity);
    void start(Node* target) override;

protected:
    FadeTo(float seconds, std::uint8_t to) : IntervalAction(seconds), to_(to) {}
    void update(float progress) override;
    std::uint8_t from_ = 255, to_;
};

class TintTo : public IntervalAction {
public:
    static std::unique_ptr<TintTo> create(float seconds, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b);
    void start(Node* target) override;

protected:
    TintTo(float seconds, Color3B to) : IntervalAction(seconds), to_(to) {}
    void update(float progress) override;
    Color3B from_, to_;
};

class ScaleTo : public IntervalAction {
public:
    static std::unique_ptr<ScaleTo> create(float seconds, float scale);
    void start(Node* target) override;

protected:
    ScaleTo(float seconds, float to) : IntervalAction(seconds), to_(to) {}
    void update(float progress) override;
    float from_ = 1, to_;
};

// Degrees, clockwise, added to the rotation the node has when the step starts.
class RotateBy : public IntervalAction {
public:
    static std::unique_ptr<RotateBy> create(float seconds, float degrees);
    void start(Node* target) override;

protected:
    RotateBy(float seconds, float by) : IntervalAction(seconds), by_(by) {}
    void update(float progress) override;
    float from_ = 0, by_;
};

// Moves through the points on a Catmull-Rom spline (tension 0.5), ending on the last point.
class CatmullRomTo : public IntervalAction {
public:
    static std::unique_ptr<CatmullRomTo> create(float seconds, PointArray points);

protected:
    CatmullRomTo(float seconds, PointArray points)
        : IntervalAction(seconds), points_(std::move(points)) {}
    void update(float progress) override;
    PointArray points_;
};

// A shaking grid effect over a GridNode's children (cells across x down, shake range). Sets
// the node's grid when it starts; the grid stays until GridNode::removeGrid. On other nodes
// it only takes its time.
class GridShake : public IntervalAction {
public:
    static std::unique_ptr<GridShake> create(float seconds, Size cells, int range, bool shakeZ);
    void start(Node* target) override;
    Ticks quietFor() const override { return duration_ - elapsed_; }
    int getRange() const { return range_; }
    bool shakesZ() const { return shakeZ_; }

protected:
    GridShake(float seconds, Size cells, int range, bool shakeZ)
        : IntervalAction(seconds), cells_(cells), range_(range), shakeZ_(shakeZ) {}
    void update(float) override {}
    Size cells_;
    int range_;
    bool shakeZ_;
};

// Shows a frame animation's frames on a sprite: each frame for the delay, all frames repeated
// for the loops. The last frame stays. On other nodes it only takes its time.
class Animate : public Action {
public:
    static std::unique_ptr<Animate> create(std::shared_ptr<const Animation> animation);
    void start(Node* target) override;
    Ticks advance(Ticks dt, Ticks end) override;
    Ticks quietFor() const override { return nextChange_ - elapsed_; }
    const Animation& getAnimation() const { return *animation_; }

private:
    explicit Animate(std::shared_ptr<const Animation> animation);
    void showFrame(std::size_t index);

    std::shared_ptr<const Animation> animation_;
    Sprite* sprite_ = nullptr; // the target, when it is a sprite
    Ticks elapsed_ = 0;
    Ticks nextChange_ = 0; // elapsed time of the next frame change
    Ticks slot_ = -1;      // frames shown so far, less one
    std::size_t shown_ = 0;
};

// ---- Composition ------------------------------------------------------------------------

// Runs its steps one after another; time left over when a step finishes goes to the next, so
// one large frame runs every due step in order.
class Sequence : public Action {
public:
    static std::unique_ptr<Sequence> createWithList(std::vector<ActionPtr> steps);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, ActionPtr> && ...)>>
    static std::unique_ptr<Sequence> create(A&&... steps) {
        std::vector<ActionPtr> list;
        (list.push_back(ActionPtr(std::forward<A>(steps))), ...);
        return createWithList(std::move(list));
    }
    void start(Node* target) override;
    Ticks advance(Ticks dt, Ticks end) override;
    Ticks quietFor() const override { return step_ ? step_->quietFor() : 0; }

private:
    explicit Sequence(std::vector<ActionPtr> steps);
    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
    Action* step_ = nullptr; // the current step; null when all have run
};

// Runs its action again each time it finishes, with the time left over. An action of no
// length runs once a frame.
class RepeatForever : public Action {
public:
    static std::unique_ptr<RepeatForever> create(ActionPtr action);
    void start(Node* target) override;
    Ticks advance(Ticks dt, Ticks end) override;
    Ticks quietFor() const override { return inner_->quietFor(); }

private:
    explicit RepeatForever(ActionPtr action) : Action(kForever), inner_(std::move(action)) {}
    ActionPtr inner_;
};

} // namespace engine
