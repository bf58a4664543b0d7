// The engine driver: boot, time, touches through the real routing, node paths and records.
#include "tools/harness/engine_driver.h"

#include "engine/application.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/text_dictionary.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_widget.h"

#include <algorithm>
#include <deque>
#include <sstream>

namespace harness {

using engine::Director;
using engine::Node;
using engine::TouchDispatcher;
using engine::Vec2;
using engine::Widget;

namespace {

std::string point(Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// The node itself or the nearest ancestor that is hidden, or null.
const Node* hiddenOnTheWay(const Node* node) {
    // Starting at the node itself lets the caller compare the result with its own node, and so
    // tell a node that is hidden from one that a hidden ancestor takes off the screen.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return n;
    return nullptr;
}

// The nearest enclosing scroll or page view that clips the point away, or null.
const Widget* clippingView(const Node* node, Vec2 p) {
    // The walk starts at the parent, so a view is not tested against its own clipping. It goes on
    // past a view that contains the point, because a view further out may still clip it.
    for (const Node* n = node->getParent(); n; n = n->getParent()) {
        auto view = dynamic_cast<const Widget*>(n);
        if (view && view->clipsContent() && !view->hitTest(p)) return view;
    }
    return nullptr;
}

// The visible area may start away from (0, 0), so its origin counts as well as its size.
bool onTheScreen(Vec2 p) {
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    engine::Size size = director->getVisibleSize();
    return engine::Rect(origin.x, origin.y, size.width, size.height).containsPoint(p);
}

} // namespace

EngineDriver::EngineDriver() {
    // The old state goes first. The settings store reloads last, once the writable path names this
    // driver's folder, or it would read the folder set before.
    resetEngine();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(VARNHOLD_ASSET_DIR);
    files->setWritablePath(settingsFolder_.path() + "/");
    engine::SettingsStore::getInstance()->reload();
}

// settingsFolder_ is a member and is destroyed after this body, so the writable path has stopped
// naming the folder and the store has let go of its values before the folder object goes.
EngineDriver::~EngineDriver() {
    resetEngine();
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::SettingsStore::getInstance()->reload();
}

bool EngineDriver::launch(engine::Application& app) {
    return app.run() == 0;
}

void EngineDriver::sendToBackground() {
    engine::Application* app = engine::Application::getInstance();
    if (!app) throw DriverError("sendToBackground: no application");
    app->applicationDidEnterBackground();
}

void EngineDriver::bringToForeground() {
    engine::Application* app = engine::Application::getInstance();
    if (!app) throw DriverError("bringToForeground: no application");
    app->applicationWillEnterForeground();
}

void EngineDriver::resetEngine() {
    // These objects are shared by the whole process, so whatever one driver leaves in them would
    // show up in the next one's scenes and records.
    TouchDispatcher::getInstance()->reset();
    Director::getInstance()->reset();
    engine::AudioEngine::getInstance()->reset();
    engine::Device::clearVibrations();
    engine::AdsAgent::getInstance()->reset();
    engine::TextDictionary::getInstance()->clear();
}

// ---- Scenes and time ------------------------------------------------------------------------

void EngineDriver::runScene(engine::RefPtr<engine::Scene> scene) {
    Director::getInstance()->runWithScene(std::move(scene));
}

engine::Scene* EngineDriver::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

void EngineDriver::runFor(double seconds) {
    Director::getInstance()->runFor(seconds);
}

void EngineDriver::step() {
    Director::getInstance()->step();
}

// ---- Touch ----------------------------------------------------------------------------------

void EngineDriver::requireNoTouch(const char* step) {
    if (TouchDispatcher::getInstance()->isTouchDown())
        throw DriverError(std::string(step) + ": a touch is already down");
}

void EngineDriver::requireTouch(const char* step) {
    if (!TouchDispatcher::getInstance()->isTouchDown())
        throw DriverError(std::string(step) + ": no touch is down");
}

void EngineDriver::tap(Vec2 at) {
    requireNoTouch("tap");
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    // Both calls come with no frame between them, so the handlers for down and up run at the same
    // engine time.
    touches->touchBegan(at);
    touches->touchEnded(at);
}

void EngineDriver::drag(Vec2 from, Vec2 to, int steps) {
    requireNoTouch("drag");
    // This also keeps the division in the loop away from zero.
    if (steps < 1) steps = 1;
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    touches->touchBegan(from);
    // The count starts at 1 because the touch is already at `from`. From (0, 0) to (100, 0) in 4
    // steps the moves go to x = 25, 50, 75 and 100, so the last move reaches `to` before the touch
    // is lifted there.
    for (int i = 1; i <= steps; ++i)
        touches->touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    touches->touchEnded(to);
}

void EngineDriver::touchDown(Vec2 at) {
    requireNoTouch("touchDown");
    TouchDispatcher::getInstance()->touchBegan(at);
}

void EngineDriver::touchDown(const std::string& path) {
    Vec2 centre;
    std::string why;
    // pressTarget itself refuses while a touch is down, so requireNoTouch is not called here.
    if (!pressTarget(path, &centre, &why, "touchDown")) throw DriverError(why);
    TouchDispatcher::getInstance()->touchBegan(centre);
}

void EngineDriver::touchMove(Vec2 to) {
    requireTouch("touchMove");
    TouchDispatcher::getInstance()->touchMoved(to);
}

void EngineDriver::touchUp() {
    requireTouch("touchUp");
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    // Lifting at the dispatcher's own last location means the release adds no movement of its own.
    touches->touchEnded(touches->getTouch().getLocation());
}

Node* EngineDriver::pressTarget(const std::string& path, Vec2* centre, std::string* why,
                                const char* step) const {
    // `why` is written only on a refusal and must not be null. whyNotPressable relies on it
    // staying empty on success.
    auto refuse = [&](const std::string& r) -> Node* {
        *why = std::string(step) + "(\"" + path + "\"): " + r;
        return nullptr;
    };
    // This comes before the path is resolved, so a held touch is reported even when the path is
    // wrong too.
    if (TouchDispatcher::getInstance()->isTouchDown()) return refuse("a touch is already down");
    std::string reason;
    Node* node = resolvePath(runningScene(), path, &reason);
    if (!node) return refuse(reason);
    reason = refusal(*node, centre);
    return reason.empty() ? node : refuse(reason);
}

// The checks run from the node's own state out to what surrounds it, and the first that fails
// gives the reason. `centre` is written only once the size is known to be positive, so after an
// earlier refusal it holds nothing useful.
std::string EngineDriver::refusal(const Node& node, Vec2* centre) const {
    std::string title = nodeTitle(&node);
    if (!node.isRunning()) return title + " is not in the running scene";
    if (const Node* hidden = hiddenOnTheWay(&node))
        return title + " is hidden" +
               (hidden == &node ? "" : " (its ancestor " + nodeTitle(hidden) + " is)");
    auto widget = dynamic_cast<const Widget*>(&node);
    if (!widget) return title + " is no widget: it takes no touch";
    if (!widget->isEnabled()) return title + " is disabled";
    if (!widget->isTouchEnabled()) return title + " does not take touches";
    engine::Size size = widget->getContentSize();
    // Written as a negated test so that a NaN size is refused as well.
    if (!(size.width > 0 && size.height > 0)) return title + " has no size";
    *centre = widget->convertToWorldSpace({size.width / 2, size.height / 2});
    if (!onTheScreen(*centre))
        return title + " is off the screen: its centre " + point(*centre) +
               " lies outside the visible area";
    if (const Widget* view = clippingView(widget, *centre))
        return title + " is clipped: its centre " + point(*centre) + " lies outside " +
               nodeTitle(view);
    // The last word is the dispatcher's: the widget it would give this point to must be this very
    // one. A child widget that it picks at the centre therefore counts as a cover too.
    Widget* hit = TouchDispatcher::getInstance()->widgetAt(*centre);
    if (!hit) return title + " takes no touch at its centre " + point(*centre);
    if (hit != widget)
        return title + " is covered by " + nodeTitle(hit) + " at its centre " + point(*centre);
    return {};
}

void EngineDriver::press(const std::string& path) {
    Vec2 centre;
    std::string why;
    if (!pressTarget(path, &centre, &why)) throw DriverError(why);
    tap(centre);
}

std::string EngineDriver::whyNotPressable(const std::string& path) const {
    Vec2 centre;
    std::string why;
    pressTarget(path, &centre, &why);
    return why;
}

void EngineDriver::press(Widget& widget) {
    // refusal() does not look at the touch state, so it is checked here; press by path gets that
    // check from pressTarget.
    requireNoTouch("press");
    Vec2 centre;
    const std::string why = refusal(widget, &centre);
    if (!why.empty()) throw DriverError("press(" + nodeTitle(&widget) + "): " + why);
    tap(centre);
}

std::vector<Widget*> EngineDriver::pressableWidgets() const {
    std::vector<Widget*> found;
    engine::Scene* scene = runningScene();
    if (!scene || TouchDispatcher::getInstance()->isTouchDown()) return found;
    // Taking from the front and adding at the back gives the breadth-first order.
    std::deque<Node*> next{scene};
    while (!next.empty()) {
        Node* node = next.front();
        next.pop_front();
        Vec2 centre;
        if (auto widget = dynamic_cast<Widget*>(node); widget && refusal(*widget, &centre).empty())
            found.push_back(widget);
        // Children are queued even under a hidden or refused node. refusal() looks at the
        // ancestors itself, so widgets below a hidden node are still left out.
        for (const auto& child : node->getChildren()) next.push_back(child.get());
    }
    return found;
}

// ---- Nodes ----------------------------------------------------------------------------------

Node* EngineDriver::find(const std::string& path) const {
    return resolvePath(runningScene(), path, nullptr);
}

Node& EngineDriver::get(const std::string& path) const {
    std::string why;
    Node* node = resolvePath(runningScene(), path, &why);
    if (!node) throw DriverError("\"" + path + "\": " + why);
    return *node;
}

std::string EngineDriver::dump() const {
    return engine::dump(runningScene());
}

std::string EngineDriver::dump(const std::string& path) const {
    return engine::dump(&get(path));
}

// ---- Records --------------------------------------------------------------------------------

const engine::RecordLog<engine::AudioCall>& EngineDriver::audioCalls() const {
    return engine::AudioEngine::getInstance()->calls();
}

std::vector<std::string> EngineDriver::playedEffects() const {
    return engine::AudioEngine::getInstance()->playedEffects();
}

std::size_t EngineDriver::audioMark() const {
    const auto& calls = audioCalls();
    // Counting dropped calls keeps a mark valid when old entries fall out: 3 dropped and 5 held
    // give 8, and so do 4 dropped and 4 held.
    return calls.dropped() + calls.size();
}

std::vector<engine::AudioCall> EngineDriver::audioCallsSince(std::size_t mark) const {
    const auto& calls = audioCalls();
    // With a mark of 8 and 10 dropped, the 2 calls after the mark are gone, so it throws rather
    // than return a list with a gap.
    if (mark < calls.dropped()) {
        throw DriverError("the audio record has dropped " + std::to_string(calls.dropped() - mark) +
                          " of the calls since the mark");
    }
    // With a mark of 8, 3 dropped and 7 held, the copy starts at index 5 and returns the last 2
    // calls. The min turns a mark beyond the total, such as one kept from before the record was
    // cleared, into an empty result.
    const auto first =
        calls.begin() + static_cast<std::ptrdiff_t>(std::min(mark - calls.dropped(), calls.size()));
    return std::vector<engine::AudioCall>(first, calls.end());
}

std::vector<std::string> EngineDriver::playedEffectsSince(std::size_t mark) const {
    std::vector<std::string> paths;
    // The loop keeps the returned vector alive until it ends. A dropped call throws here too, even
    // if it was no effect.
    for (const engine::AudioCall& call : audioCallsSince(mark)) {
        if (call.op == engine::AudioOp::PlayEffect) paths.push_back(call.path);
    }
    return paths;
}

const engine::RecordLog<engine::Vibration>& EngineDriver::vibrations() const {
    return engine::Device::vibrations();
}

std::vector<engine::AdsCall> EngineDriver::adsCalls() const {
    return engine::AdsAgent::getInstance()->calls();
}

} // namespace harness
