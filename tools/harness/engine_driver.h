// The engine driver: boots the library's engine on the asset pack with a temporary settings
// folder, moves engine time, and plays the running scene by touch as a player would, through
// the real touch routing. The tests, the demo and the fuzz targets use it.
//
// Engine thread only: the thread of the test or the demo. One driver at a time; it resets the
// engine when made and when destroyed. Touches arrive between frames at the current engine time;
// nothing here moves time but runFor and step, so a scene change a handler asks for takes effect
// at the end of the next frame.
#pragma once

#include "tools/harness/node_path.h"
#include "tools/harness/temp_folder.h"

#include "engine/ads_agent.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

#include <string>
#include <vector>

namespace engine {
class Application;
class Scene;
class Widget;
} // namespace engine

namespace harness {

class EngineDriver {
public:
    // Boots: a fresh engine (no scenes, listeners, records or dictionary texts), the asset pack
    // as the asset root, and a new empty settings folder as the writable folder, from which the
    // settings store starts empty.
    EngineDriver();
    ~EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    const std::string& settingsFolder() const { return settingsFolder_.path(); }

    // ---- Scenes and time ----------------------------------------------------------------
    // The first scene runs at once; a later one replaces the running scene at the frame's end.
    void runScene(engine::RefPtr<engine::Scene> scene);
    engine::Scene* runningScene() const;
    // Frames of 1/60 s (the last one shorter) until exactly `seconds` have passed.
    void runFor(double seconds);
    // One frame of 1/60 s.
    void step();

    // ---- Application --------------------------------------------------------------------
    // Launches the application as the platform does (attributes, then launch); false when
    // the launch failed.
    bool launch(engine::Application& app);
    // The platform sends the application made last to the background, or brings it back;
    // both throw DriverError when there is none.
    void sendToBackground();
    void bringToForeground();

    // ---- Touch (design units, y up) -----------------------------------------------------
    // One touch at a time: tap, drag, press and touchDown throw DriverError while a touch is
    // already down.
    // Down and up at one point.
    void tap(engine::Vec2 at);
    void tap(float x, float y) { tap({x, y}); }
    // Down at `from`, `steps` moves evenly on to `to` (at least one), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    // Taps the centre of the widget at the path (see node_path.h). Throws DriverError, saying
    // why, when the path finds nothing or the widget could not be pressed by a player: it or an
    // ancestor is hidden, it is disabled or takes no touches, it has no size, its centre lies
    // off the screen or is clipped away by an enclosing scroll or page view, or another widget
    // covers its centre.
    void press(const std::string& path);
    // "" when press(path) would tap the widget, else the reason it would refuse.
    std::string whyNotPressable(const std::string& path) const;
    // The same for a widget at hand, refusing as press(path) does.
    void press(engine::Widget& widget);
    // Every widget of the running scene that press would tap now, breadth first from the scene
    // (children in insertion order); none while a touch is down.
    std::vector<engine::Widget*> pressableWidgets() const;

    // A touch held down over several steps, for what happens between down and up.
    void touchDown(engine::Vec2 at);
    void touchDown(float x, float y) { touchDown(engine::Vec2(x, y)); }
    // Down on the centre of the widget at the path, refusing as press does.
    void touchDown(const std::string& path);
    // The touch down moves on; lifts it where it is. Both throw DriverError when none is down.
    void touchMove(engine::Vec2 to);
    void touchMove(float x, float y) { touchMove({x, y}); }
    void touchUp();

    // ---- Nodes --------------------------------------------------------------------------
    // The node at the path in the running scene, or null.
    engine::Node* find(const std::string& path) const;
    // The same; throws DriverError, saying which step failed, when there is none.
    engine::Node& get(const std::string& path) const;
    // The node at the path as a T; throws when there is none or it is no T.
    template <class T> T& getAs(const std::string& path) const {
        engine::Node& node = get(path);
        if (auto t = dynamic_cast<T*>(&node)) return *t;
        throw DriverError("\"" + path + "\" is a " + node.kind() + ", not the kind asked for");
    }
    // engine::dump of the running scene, or of the node at the path.
    std::string dump() const;
    std::string dump(const std::string& path) const;

    // ---- Records ------------------------------------------------------------------------
    // The latest calls of each record (see engine::RecordLog); the driver clears them when made.
    const engine::RecordLog<engine::AudioCall>& audioCalls() const;
    std::vector<std::string> playedEffects() const;
    // How many audio calls were made since the record was cleared, dropped ones included: a
    // mark that the calls since it are counted from.
    std::size_t audioMark() const;
    // The audio calls, or the paths of the effects played, since the mark; throws DriverError
    // when the record has dropped some of them.
    std::vector<engine::AudioCall> audioCallsSince(std::size_t mark) const;
    std::vector<std::string> playedEffectsSince(std::size_t mark) const;
    const engine::RecordLog<engine::Vibration>& vibrations() const;
    std::vector<engine::AdsCall> adsCalls() const;

private:
    static void resetEngine();
    // Throws DriverError, naming the step, while a touch is down.
    static void requireNoTouch(const char* step);
    static void requireTouch(const char* step);
    // The widget press(path) would tap and the point it would tap, or null with the reason
    // (which names the step).
    engine::Node* pressTarget(const std::string& path, engine::Vec2* centre, std::string* why,
                              const char* step = "press") const;
    // Why the node could not be pressed by a player, "" when it could (then its centre, the
    // point press taps, is in `centre`).
    std::string refusal(const engine::Node& node, engine::Vec2* centre) const;

    harness::TempFolder settingsFolder_;
};

} // namespace harness
