// A player of whole battles: one script of JSON lines in which the scripted game server's steps
// and a player's steps take turns, played on the calling thread against the real main scene
// through the engine driver. Engine time moves only in the player's time steps, frame by frame;
// every network wait is bounded in wall-clock time. While it plays it records every message the
// pump takes, how long each held the pump, and every change of the battle phase.
//
// Besides the server's steps (tools/scripted_server/script.h), a script has these:
//   {"step":"press","path":"menu/confirm/confirm"}  press a widget as the driver does
//   {"step":"tap_tile","tile":125}                 tap the screen over a tile's centre
//   {"step":"tap_tile","tile":17,"dx":-90}         ... or that far beside it (design units)
//   {"step":"tap_unit","tag":102}                  tap the screen over a unit's sprite
//   {"step":"tap","x":100,"y":240}                 tap a point of the screen
//   {"step":"drag","from":[x,y],"to":[x,y]}        a drag in ten moves
//   {"step":"run","seconds":1.5}                   engine time moves on
//   {"step":"settle"}                              frames until the pump is free, its inbox empty
//   {"step":"mark","name":"moved"}                 a place to stop at (playTo)
//   {"step":"quiet"}                               the client has sent nothing since the last
//                                                  "expect" (a marker it writes comes next)
//   {"step":"let","name":"armies","value":[...]}   a value that the members of an "expect"
//                                                  name as "$armies", in this script and later
// A "send" waits until its message is in the client's inbox, so that the text a frame's pump
// takes is the one first in the inbox before it. An "expect" here is exact: the request has
// the code and exactly the members given, each of the value given (none given: none but
// "code"). A "close" or "reset" waits until the client has ended the connection and its
// "off line" waits in the engine's queue: the state is 0 when the step returns, and the next
// frame shows the status. A tap on a tile or unit refuses a point off the map area of the screen
// or under a widget.
//
// Engine thread only: the thread of the test or the demo.
#pragma once

#include "tools/harness/engine_driver.h"

#include "engine/ticks.h"
#include "tools/scripted_server/script.h"

#include <json/value.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HelloWorld;
class chat_client;

namespace harness {

class BattlePlayer {
public:
    // A message the pump took, and how long it held the pump.
    struct Take {
        std::string text;
        Json::Value message;
        std::string code;
        engine::Ticks at = 0;        // the frame that took it
        engine::Ticks waiting = 0;   // since when the text was first in the inbox
        int state = 0;               // the connection state before that frame
        bool onMap = false;          // a battle map stood on the layer before that frame
        engine::Ticks released = -1; // the frame after which the pump was free; -1 while held
        std::string releasedBy; // the player's step in which the pump was seen free; "" for a frame
        int line = 0;           // of the last script line played before it was taken
        // Before that frame: the map's position and scale, the own faction, the tiles of the
        // unit sprites the message names by "tag", itself or in its "data", and whether the
        // selected unit is one of the map's.
        engine::Vec2 mapAt;
        float mapScale = 0;
        int ownFaction = 0;
        std::map<int, int> unitTiles;
        bool selectedOnMap = false; // the selected unit's sprite stands on the map
        int turnLimit = 0;          // the client's turn time limit
    };
    // A frame or a player's step, and what it changed.
    struct Moment {
        engine::Ticks at = 0;
        std::string byPlayer; // "" for a frame, else as in PhaseChange
        int take = -1;        // the message taken in that frame, as an index of takes()
        int phaseBefore = 0;
        int phaseAfter = 0;
        int stateBefore = 0;
        int stateAfter = 0;
        bool mapAfter = false; // a battle map stands on the layer after it
        int line = 0;          // of the last script line played before it
    };
    // A change of the battle phase seen after a frame or a player's step.
    struct PhaseChange {
        int from = 0;
        int to = 0;
        engine::Ticks at = 0;
        // "" when a frame made it, else the player's step: its kind and path ("press exit/exit").
        std::string byPlayer;
        // The message taken in that frame, as an index of takes(); -1 for none.
        int take = -1;
        int line = 0;
    };

    BattlePlayer(harness::EngineDriver& driver, scripted::ScriptedServer& server);

    // Reads the script file; false, with why(), when it cannot be read.
    bool load(const std::string& path);
    // Plays on from where it stopped up to the mark of that name, or to the end for "". False,
    // with why() naming the line, at the first step that fails, or when there is no such mark.
    bool playTo(const std::string& mark = "");
    const std::string& why() const { return why_; }
    // Plays one step given as a script line would give it; false, with why(), when it fails.
    bool playStep(const Json::Value& step);

    // Frames of 1/60 s, observed, until the seconds have passed.
    void runFor(double seconds);
    // Frames until the pump is free and its inbox empty; false past `bound` seconds.
    bool settle(double bound = 60);

    const std::vector<Take>& takes() const { return takes_; }
    const std::vector<PhaseChange>& phaseChanges() const { return changes_; }
    // Every frame and every step of the player, in the order played.
    const std::vector<Moment>& moments() const { return moments_; }
    // The texts the client sent on every connection that no "expect" took, passed-over codes
    // and the markers of "quiet" left out; first makes sure that what the client has written
    // on the current connection has arrived.
    std::vector<std::string> unexpectedRequests();
    // Every text the client sent on every connection, the markers of "quiet" left out.
    std::vector<std::string> requests() const;
    // Every connection the script accepted, the current one last.
    const std::vector<std::shared_ptr<scripted::Connection>>& connections() const {
        return connections_;
    }
    std::shared_ptr<scripted::Connection> connection() const { return connection_; }
    // Plays on with a connection accepted before the player came in.
    void useConnection(std::shared_ptr<scripted::Connection> connection);

    // The running main scene's layer and its client, or null.
    HelloWorld* layer() const;
    chat_client* client() const;
    // The screen point over the tile's centre, as the map stands now; false without a map.
    bool screenPointOf(int tile, engine::Vec2& point) const;

    // Called after every frame with "frame", and after every tap, press or drag of the player
    // with what it did ("press menu/confirm/confirm", "tap tile 37", "tap unit 101").
    std::function<void(const std::string& event)> observer;

private:
    std::string runStep(const scripted::Step& step);
    std::string runPlayerStep(const scripted::Step& step);
    std::string tapOnMap(engine::Vec2 point, const std::string& what);
    std::string send(const scripted::Step& step);
    std::string expect(const scripted::Step& step);
    std::string quiet();
    // The value with every text "$name" of a "let" replaced by its value.
    Json::Value withValues(const Json::Value& value) const;
    std::string end(const scripted::Step& step);
    void frame();
    // After a frame or a player's step: the phase, the pump's holds and the inbox.
    void observe(const std::string& byPlayer, int take);
    void record(Take& take) const;
    void seeInbox();
    void notify(const std::string& event);

    harness::EngineDriver& driver_;
    scripted::ScriptedServer& server_;
    std::vector<scripted::Step> steps_;
    std::size_t next_ = 0;
    int line_ = 0;
    std::string why_;
    std::shared_ptr<scripted::Connection> connection_;
    std::vector<std::shared_ptr<scripted::Connection>> connections_;
    std::vector<Take> takes_;
    std::vector<PhaseChange> changes_;
    std::vector<Moment> moments_;
    std::map<std::string, Json::Value> values_;
    int phase_ = 0;
    // Moment::stateBefore and Moment::mapAfter of the next moment.
    int state_ = 0;
    // The inbox as last seen: how many texts the client had taken, the first, and since when.
    std::size_t seenTaken_ = 0;
    std::string seenHead_;
    engine::Ticks headSince_ = 0;
};

} // namespace harness
