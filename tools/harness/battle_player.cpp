// The player of whole battles: the script's steps in turn, frames observed one by one.
#include "tools/harness/battle_player.h"

#include "client/client_logic.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/tile_map.h"
#include "engine/touch_dispatcher.h"
#include "net/chat_client.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"
#include "scenes/lobby/hello_world.h"
#include "tools/harness/network_sync.h"

#include <json/writer.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace harness {

namespace {

// Wall-clock limit for waits on the network, unlike the limits of run and settle, which count
// engine time.
constexpr std::chrono::milliseconds kArrivalBound{10000};
// The map takes touches up to this x; the menu column lies to its right.
constexpr float kMapRight = 720;
constexpr int kDragMoves = 10;

// The step kinds added to the server's own, used both to parse a script and to check a single
// step. A kind added here also needs a branch in runStep or runPlayerStep; without one it would
// pass as a success that did nothing.
const std::vector<std::string>& playerSteps() {
    static const std::vector<std::string> kinds = {"press", "tap_tile", "tap_unit", "tap",   "drag",
                                                   "run",   "settle",   "mark",     "quiet", "let"};
    return kinds;
}

engine::Ticks now() {
    return engine::Director::getInstance()->getTicks();
}

std::string pointText(engine::Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// A request of only the code "marker", as the client writes it.
const std::string& markerText() {
    // isMarker compares whole texts, so this must match the bytes that reach the server, newline
    // included.
    static const std::string text = "{\"code\":\"marker\"}\n";
    return text;
}

bool isMarker(const std::string& text) {
    return text == markerText();
}

// Anything but a pair gives the default point instead of an error, so a drag with a missing end
// still runs.
engine::Vec2 pointOf(const Json::Value& pair) {
    if (!pair.isArray() || pair.size() != 2) return {};
    return {pair[0].asFloat(), pair[1].asFloat()};
}

} // namespace

// The phase is read here so that the first recorded change starts from the phase in force when the
// player was made.
BattlePlayer::BattlePlayer(harness::EngineDriver& driver, scripted::ScriptedServer& server)
    : driver_(driver), server_(server), phase_(ClientLogic::getInstance()->battlePhase) {}

// Replaces the script and starts again at its first step. The values set by "let", the connections
// and the records gathered so far are kept. A file that cannot be opened leaves the previous
// script in place.
bool BattlePlayer::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        why_ = "cannot read " + path;
        return false;
    }
    steps_.clear();
    next_ = 0;
    if (!scripted::parseScript(in, steps_, why_, playerSteps())) {
        why_ = path + ": " + why_;
        return false;
    }
    return true;
}

// Plays on from where the last call stopped, up to the named mark, or to the end of the script
// when the name is empty. Marks with other names are passed over. On false, why_ holds the reason.
bool BattlePlayer::playTo(const std::string& mark) {
    while (next_ < steps_.size()) {
        // The position moves on before the step runs, so a call after a failure continues with the
        // following step and does not repeat the failed one.
        const scripted::Step& step = steps_[next_++];
        line_ = step.line;
        if (step.kind == "mark") {
            if (!mark.empty() && step.args.get("name", "").asString() == mark) return true;
            continue;
        }
        const std::string failure = runStep(step);
        if (!failure.empty()) {
            why_ = "line " + std::to_string(step.line) + " " + step.kind + ": " + failure;
            return false;
        }
    }
    if (mark.empty()) return true;
    why_ = "the script has no mark \"" + mark + "\" after line " + std::to_string(line_);
    return false;
}

// Runs one step given as JSON without moving the position in the script. Its records carry the
// line of the last script step played, since it has no line of its own.
bool BattlePlayer::playStep(const Json::Value& args) {
    scripted::Step step;
    step.kind = args.get("step", "").asString();
    step.args = args;
    step.line = line_;
    const bool known =
        scripted::isServerStep(step.kind) ||
        std::find(playerSteps().begin(), playerSteps().end(), step.kind) != playerSteps().end();
    why_ = known ? runStep(step) : "unknown step \"" + step.kind + "\"";
    if (!why_.empty()) why_ = step.kind + ": " + why_;
    return why_.empty();
}

// Sends each step to its handler. An empty result means success and any other text is the reason
// for failure, a convention shared by all the step handlers below.
std::string BattlePlayer::runStep(const scripted::Step& step) {
    if (step.kind == "mark") return "";
    if (step.kind == "send") return send(step);
    if (step.kind == "expect") return expect(step);
    if (step.kind == "quiet") return quiet();
    if (step.kind == "let") {
        // Stored as JSON, so a number or an object keeps its type when "$name" is replaced in a
        // later expect.
        values_[step.args.get("name", "").asString()] = step.args["value"];
        return "";
    }
    if (!scripted::isServerStep(step.kind)) return runPlayerStep(step);
    if (step.kind == "close" || step.kind == "reset") return end(step);
    std::string failure = scripted::runStep(server_, connection_, step);
    // Earlier connections stay in the list after a reconnect, so the request reports cover the
    // whole battle and not just the latest connection.
    if (failure.empty() && step.kind == "accept") connections_.push_back(connection_);
    return failure;
}

// Engine time passes in microseconds of wall time: a frame right after the server's end may
// come before the network thread has read it. So the step lasts until the client has ended
// its connection and its status text waits in the engine's queue.
std::string BattlePlayer::end(const scripted::Step& step) {
    // The client is fetched before the server ends the connection, since there must be something
    // to wait on afterwards.
    chat_client* held = client();
    if (!held) return "there is no client to end the connection of";
    std::string failure = scripted::runStep(server_, connection_, step);
    if (!failure.empty()) return failure;
    if (!held->waitUntil([held] { return held->currentConnection() == 0; }, kArrivalBound))
        return "the client kept the connection";
    // The close that ended it hands its status text over next, in the same handler.
    if (!syncNetwork(kArrivalBound)) return "the network thread did not finish the close";
    return "";
}

// Adopts a connection accepted elsewhere, so that a script can start without an "accept" step. It
// joins the list of those searched for requests; a null pointer only clears the current one.
void BattlePlayer::useConnection(std::shared_ptr<scripted::Connection> connection) {
    connection_ = std::move(connection);
    if (connection_) connections_.push_back(connection_);
}

std::string BattlePlayer::send(const scripted::Step& step) {
    chat_client* held = client();
    if (!held) return "there is no client to send to";
    // Counted before sending, as the message may arrive at once. With two texts already waiting,
    // the step lasts until there are three. No frame runs in between, so the pump cannot take one
    // and spoil the count.
    const std::size_t waiting = held->inbox.size();
    std::string failure = scripted::runStep(server_, connection_, step);
    if (!failure.empty()) return failure;
    if (!held->inbox.waitForSize(waiting + 1, kArrivalBound))
        return "the message never reached the client's inbox";
    // Notes the arrival time now; otherwise a message that becomes the head would be dated at the
    // next observation.
    seeInbox();
    return "";
}

std::string BattlePlayer::expect(const scripted::Step& step) {
    if (!connection_) return "no connection yet (an \"accept\" step comes first)";
    const Json::Value& args = step.args;
    const scripted::Expectation got =
        connection_->expect(args.get("code", "").asString(), withValues(args["members"]),
                            scripted::timeoutOf(args), scripted::Connection::Match::Exact);
    return got ? "" : got.why;
}

// Returns a copy in which strings of the form "$name" are replaced by the value set under that
// name, at any depth of objects and arrays. With room set to 17, {"id": "$room"} becomes {"id":
// 17}. An unknown name and a lone "$" stay as plain text, and member names are not replaced.
Json::Value BattlePlayer::withValues(const Json::Value& value) const {
    if (value.isString()) {
        const std::string text = value.asString();
        const auto named =
            text.size() > 1 && text[0] == '$' ? values_.find(text.substr(1)) : values_.end();
        return named != values_.end() ? named->second : value;
    }
    Json::Value copy = value;
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) copy[name] = withValues(value[name]);
    } else if (value.isArray()) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) copy[i] = withValues(value[i]);
    }
    return copy;
}

// Has the client itself write a marker, then expects that marker at the server. A request written
// earlier on the same connection arrives ahead of it and shows that the client was not quiet.
std::string BattlePlayer::quiet() {
    chat_client* held = client();
    if (!held || !connection_) return "there is no connection to be quiet on";
    held->write(markerText());
    const scripted::Expectation got = connection_->expect("marker", Json::Value(), kArrivalBound,
                                                          scripted::Connection::Match::Exact);
    return got ? "" : "the client was not quiet: " + got.why;
}

std::vector<std::string> BattlePlayer::unexpectedRequests() {
    // A marker written now arrives after everything the client has written before it. A
    // client without a connection would drop it, and dropping one ends the connection.
    chat_client* held = client();
    if (held && connection_ && !connection_->peerClosed() &&
        held->clientState != StateUnconnected) {
        // Taken before the marker is written, so that a marker arriving at once still counts as
        // new, and markers left from earlier steps do not end the wait.
        const std::size_t before = connection_->texts().size();
        held->write(markerText());
        for (std::size_t seen = before;;) {
            const std::vector<std::string> texts = connection_->texts();
            if (std::any_of(texts.begin() + static_cast<std::ptrdiff_t>(seen), texts.end(),
                            isMarker))
                break;
            // The next pass looks only at texts not yet searched. If six have been seen without a
            // marker, the wait is for a seventh; when none comes in time, the report is made from
            // what has arrived.
            seen = texts.size();
            if (!connection_->waitForTexts(seen + 1, kArrivalBound)) break;
        }
    }
    std::vector<std::string> unexpected;
    for (const auto& connection : connections_) {
        // Markers are this player's own doing and are left out, here and in requests().
        for (std::string& text : connection->unexpectedTexts())
            if (!isMarker(text)) unexpected.push_back(std::move(text));
    }
    return unexpected;
}

std::vector<std::string> BattlePlayer::requests() const {
    std::vector<std::string> texts;
    for (const auto& connection : connections_) {
        for (std::string& text : connection->texts())
            if (!isMarker(text)) texts.push_back(std::move(text));
    }
    return texts;
}

// Performs what a person at the screen would do, plus the passing of time. Input steps are
// observed with take -1, as no frame has run and the pump has taken nothing; run and settle are
// observed frame by frame.
std::string BattlePlayer::runPlayerStep(const scripted::Step& step) {
    const Json::Value& args = step.args;
    const std::string& kind = step.kind;
    std::string failure;
    try {
        if (kind == "press") {
            const std::string path = args.get("path", "").asString();
            driver_.press(path);
            observe("press " + path, -1);
        } else if (kind == "tap_tile") {
            const int tile = args.get("tile", 0).asInt();
            engine::Vec2 point;
            if (!screenPointOf(tile, point)) return "there is no battle map";
            // The offset is in screen units and is added after conversion, so the map's scale does
            // not affect it.
            point += engine::Vec2(args.get("dx", 0).asFloat(), args.get("dy", 0).asFloat());
            failure = tapOnMap(point, "tile " + std::to_string(tile));
        } else if (kind == "tap_unit") {
            const int tag = args.get("tag", 0).asInt();
            engine::TileMap* map = GameEffect::getMap(layer());
            engine::Node* unit = GameEffect::getSPbyTag(layer(), tag);
            if (!map || !unit) return "there is no unit " + std::to_string(tag) + " on the map";
            failure = tapOnMap(map->convertToWorldSpace(unit->getPosition()),
                               "unit " + std::to_string(tag));
        } else if (kind == "tap") {
            const engine::Vec2 point(args.get("x", 0).asFloat(), args.get("y", 0).asFloat());
            driver_.tap(point);
            observe("tap at " + pointText(point), -1);
        } else if (kind == "drag") {
            driver_.drag(pointOf(args["from"]), pointOf(args["to"]), kDragMoves);
            observe("drag", -1);
        } else if (kind == "run") {
            runFor(args.get("seconds", 0).asDouble());
        } else if (kind == "settle") {
            const double bound = args.get("seconds", 60).asDouble();
            if (!settle(bound))
                return "the pump was still busy after " + std::to_string(bound) + " s";
        }
    } catch (const harness::DriverError& e) {
        // A driver error, such as one thrown by a press, becomes a failed step with a line number
        // and does not end the whole program.
        return e.what();
    }
    return failure;
}

// Refuses a tap that would not reach the map, so that a script fails at the cause and not at some
// later expectation. The limits themselves are allowed: x = 720 passes, 721 does not.
std::string BattlePlayer::tapOnMap(engine::Vec2 point, const std::string& what) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    if (point.x < 0 || point.x > kMapRight || point.y < 0 || point.y > screen.height)
        return what + " lies off the map area of the screen, at " + pointText(point);
    // A widget over the point would get the touch instead of the map.
    if (engine::Widget* widget = engine::TouchDispatcher::getInstance()->widgetAt(point))
        return what + " is covered by " + harness::nodeTitle(widget) + " at " + pointText(point);
    driver_.tap(point);
    observe("tap " + what, -1);
    return "";
}

// The time is checked before each frame, so zero seconds runs none and the last frame may end past
// the limit.
void BattlePlayer::runFor(double seconds) {
    const engine::Ticks until = now() + engine::toTicks(seconds);
    while (now() < until) frame();
}

// Runs frames until the inbox is empty and the message pump is free. Both are needed: an empty
// inbox can go with a message still being played out. Idleness is checked before the limit, so an
// idle pump succeeds even with a bound of 0.
bool BattlePlayer::settle(double bound) {
    const engine::Ticks until = now() + engine::toTicks(bound);
    for (;;) {
        chat_client* held = client();
        const bool waiting = held && !held->inbox.empty();
        if (!waiting && !ClientLogic::getInstance()->messageBusy) return true;
        if (now() >= until) return false;
        frame();
    }
}

// Runs one frame and works out whether the pump took a message in it, by comparing the inbox's
// taken count before and after. What the take needs from before the frame is gathered first,
// because the step can change the state, the map and the units.
void BattlePlayer::frame() {
    chat_client* held = client();
    const std::size_t before = held ? held->inbox.takenCount() : 0;
    Take take;
    take.text = held ? held->inbox.front() : std::string();
    // The pump takes a text only in a frame that it starts free.
    const bool mayTake = !take.text.empty() && !ClientLogic::getInstance()->messageBusy;
    if (mayTake) {
        // Text that does not parse leaves an empty message, so the member lookups below start from
        // a plain null value.
        if (!GameLogic::toJsonValue(take.text, take.message)) take.message = Json::Value();
        record(take);
    }
    take.state = held ? static_cast<int>(held->clientState) : StateUnconnected;
    take.onMap = GameEffect::getMap(layer()) != nullptr;
    // The time the head was first seen, saved now because the observation after the step will move
    // on to the next head.
    take.waiting = headSince_;
    state_ = take.state;
    driver_.step();
    // The same client, or the scene is gone and took nothing more.
    const bool same = held && client() == held;
    int taken = -1;
    if (same && held->inbox.takenCount() > before) {
        // The pump became free and took the text within this same frame. The message is parsed
        // late for its code, but the take goes without the details record() gathers, as the state
        // from before the frame is gone.
        if (!mayTake && !GameLogic::toJsonValue(take.text, take.message))
            take.message = Json::Value();
        take.code = safe_json::textMember(take.message, "code");
        take.at = now();
        take.line = line_;
        takes_.push_back(std::move(take));
        // Moments and phase changes refer to a take by this index, so entries must not be removed
        // from or reordered in takes_.
        taken = static_cast<int>(takes_.size()) - 1;
    }
    observe("", taken);
    notify("frame");
}

// Notes the state the message is about to act on. It must run before the frame: afterwards a moved
// unit would report its new tile.
void BattlePlayer::record(Take& take) const {
    take.ownFaction = ClientLogic::getInstance()->ownFaction;
    take.turnLimit = ClientLogic::getInstance()->turnTimeLimit;
    engine::TileMap* map = GameEffect::getMap(layer());
    if (!map) return;
    take.mapAt = map->getPosition();
    take.mapScale = map->getScale();
    take.selectedOnMap =
        GameEffect::getSPbyTag(layer(), ClientLogic::getInstance()->selectedUnitTag) != nullptr;
    // A message can name a unit itself or list several under "data", so both places are searched.
    // Tags with no unit on the map are skipped below.
    std::vector<int> tags = {safe_json::intMember(take.message, "tag")};
    for (const Json::Value& unit : safe_json::arrayMember(take.message, "data"))
        tags.push_back(safe_json::intMember(unit, "tag"));
    for (int tag : tags) {
        if (engine::Node* unit = GameEffect::getSPbyTag(layer(), tag))
            take.unitTiles[tag] = GameEffect::convertPostionToTile(map, unit->getPosition());
    }
}

void BattlePlayer::seeInbox() {
    chat_client* held = client();
    const std::size_t taken = held ? held->inbox.takenCount() : 0;
    std::string head = held ? held->inbox.front() : std::string();
    // The taken count is compared as well as the text, so two equal messages in a row count as two
    // heads, the second with its own start time.
    if (taken == seenTaken_ && head == seenHead_) return;
    seenTaken_ = taken;
    seenHead_ = std::move(head);
    headSince_ = now();
}

// Records the state after a player's action or a frame. A non-empty byPlayer names the action and
// take is an index into takes_ or -1. Each call adds a moment; a phase change is added only if the
// phase differs from the last one seen.
void BattlePlayer::observe(const std::string& byPlayer, int take) {
    if (!byPlayer.empty()) notify(byPlayer);
    ClientLogic* logic = ClientLogic::getInstance();
    if (!logic->messageBusy) {
        // Once the pump is free, the takes still open are released together at this time. frame()
        // adds its take before calling here, so a message handled within one frame is released in
        // that frame.
        for (Take& held : takes_) {
            if (held.released >= 0) continue;
            held.released = now();
            held.releasedBy = byPlayer;
        }
    }
    seeInbox();
    const int phase = logic->battlePhase;
    chat_client* held = client();
    Moment moment;
    moment.at = now();
    moment.byPlayer = byPlayer;
    moment.take = take;
    moment.phaseBefore = phase_;
    moment.phaseAfter = phase;
    moment.stateBefore = state_;
    moment.stateAfter = held ? static_cast<int>(held->clientState) : StateUnconnected;
    moment.mapAfter = GameEffect::getMap(layer()) != nullptr;
    moment.line = line_;
    // Becomes the "before" state of the next action; frame() reads the state afresh before its
    // step.
    state_ = moment.stateAfter;
    moments_.push_back(std::move(moment));
    if (phase == phase_) return;
    PhaseChange change;
    change.from = phase_;
    change.to = phase;
    change.at = now();
    change.byPlayer = byPlayer;
    change.take = take;
    change.line = line_;
    changes_.push_back(change);
    phase_ = phase;
}

void BattlePlayer::notify(const std::string& event) {
    // The observer is optional, and is called on the playing thread before the step continues.
    if (observer) observer(event);
}

// Null when no scene runs, when the scene has no children or when the first child is of another
// type. The layer is looked up on each use, since a scene change would leave a stored pointer
// dangling.
HelloWorld* BattlePlayer::layer() const {
    engine::Scene* scene = driver_.runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<HelloWorld*>(scene->getChildren().front().get());
}

chat_client* BattlePlayer::client() const {
    HelloWorld* main = layer();
    return main ? main->client() : nullptr;
}

bool BattlePlayer::screenPointOf(int tile, engine::Vec2& point) const {
    // The tile is converted to a position in the map and then to the screen, so the point follows
    // the map's present scroll and scale and holds only until the map moves.
    engine::TileMap* map = GameEffect::getMap(layer());
    if (!map) return false;
    point = map->convertToWorldSpace(GameEffect::convertTileToPostion(map, tile));
    return true;
}

} // namespace harness
