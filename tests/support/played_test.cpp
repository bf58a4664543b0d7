// The lobby and battle tests' one way into the main scene.
#include "support/played_test.h"

#include "client/setting_keys.h"
#include "engine/ads_agent.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/tile_map.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_widget.h"
#include "rules/help.h"
#include "scenes/lobby/ads.h"
#include "tools/harness/client_state.h"
#include "tools/harness/network_sync.h"

#include <algorithm>
#include <cctype>

namespace support {

namespace {
// The battle map takes touches up to this x; the menu column lies to its right.
constexpr float kMapRight = 720;
} // namespace

// The faction is the index into the array and must be 0 to 3. Faction 2, for example, gives (104 +
// 380, 104 + 64) = (484, 168) on the screen.
engine::Vec2 factionCentre(int faction) {
    // The picker stands at (380, 64), its four pictures in two rows.
    const engine::Vec2 centres[] = {{104, 312}, {312, 312}, {104, 104}, {312, 104}};
    return centres[faction] + engine::Vec2(380, 64);
}

Json::Value unitEntry(int rank, int num, int tag, int tile, int hp, int faction, int order) {
    Json::Value unit(Json::objectValue);
    unit["rank"] = rank;
    unit["num"] = num;
    unit["tag"] = tag;
    unit["gid"] = tile;
    unit["hp_c"] = hp;
    unit["fac"] = faction;
    unit["order"] = order;
    return unit;
}

// Wraps each value in an object of its own: listOf("gid", {104, 105}) gives
// [{"gid":104},{"gid":105}]. No values give an empty array, not null, because the list is created
// as an array.
Json::Value listOf(const char* key, const std::vector<int>& values) {
    Json::Value list(Json::arrayValue);
    for (int v : values) {
        Json::Value element(Json::objectValue);
        element[key] = v;
        list.append(element);
    }
    return list;
}

// Two units of faction 0, on tiles 100 and 101, face one of faction 1 on tile 105. The tags and
// tiles have to agree with the constants the tap helpers and reachPhase use.
Json::Value threeUnits() {
    Json::Value units(Json::arrayValue);
    units.append(unitEntry(0, 112, 100, 100, 30, 0));
    units.append(unitEntry(1, 3, 101, 101, 20, 0));
    units.append(unitEntry(1, 3, 102, 105, 20, 1));
    return units;
}

Json::Value loginOkFor(const std::string& map) {
    Json::Value ok = json(R"({"code":"login_ok",
                              "map_names":[{"map_display":"Battle","max_player_num":2}]})");
    // The name is set after parsing, not pasted into the literal, so a map name with quotes or
    // backslashes needs no escaping.
    ok["map_names"][0]["map_name"] = map;
    return ok;
}

// GoogleTest takes only letters, digits and underscores in the names of parameterised cases, so
// "show-list 2" becomes "show_list_2". Texts that differ only in punctuation end up equal, and
// GoogleTest refuses duplicate names.
std::string caseName(const std::string& what) {
    std::string name = what;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

PlayedTest::PlayedTest() {
    // A fatal ASSERT cannot be used in a constructor, so a network that did not become quiet is
    // recorded here and construction goes on.
    EXPECT_TRUE(harness::startFromQuietNetwork(bound));
    harness::rebuildClientState();
    Ads::purge();
    engine::AdsAgent::getInstance()->init({});
    engine::AdsAgent::getInstance()->loadAllPlugins();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString(setting_key::kServerAddress, "127.0.0.1");
    // The address and port are stored before any scene is built, so "Log On" reaches this test's
    // own scripted server, whose port is known only at run time.
    store->setString(setting_key::kPort, std::to_string(server.port()));
}

PlayedTest::~PlayedTest() {
    // The scene is dropped as when the army editor covers it: the process-wide network loop
    // must outlive every test of the binary. The layer destroys its client.
    ClientLogic::getInstance()->editingArmy = true;
    Ads::purge();
}

// The seed is set after boot, so random numbers drawn while the scene starts do not shift the
// sequence a test sees. A fixture that needs the seed earlier overrides this, as the whole battles
// do.
void PlayedTest::SetUp() {
    boot();
    Help::seedRand(7);
}

void PlayedTest::boot(bool loadSheets) {
    driver.runScene(HelloWorld::createScene());
    if (loadSheets) driver.runFor(0.2);
}

// The layer is taken to be the scene's first child. The result is null with no scene, an empty
// scene or a first child of another type, so the lookups below test it before use.
HelloWorld* PlayedTest::layer() const {
    engine::Scene* scene = driver.runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<HelloWorld*>(scene->getChildren().front().get());
}

std::string PlayedTest::status() const {
    return harness::labelOf(&driver.get("panelControl/labelStatus"));
}

// ---- The player's way in ----------------------------------------------------------------

bool PlayedTest::pressLogOn(std::string* loginText) {
    driver.press("panelControl/btnConnect");
    // The accepted connection is kept in the fixture: arrive, nextRequest and serverEnds all work
    // on it, so none of them can be used before this has succeeded.
    connection = server.accept(bound);
    if (!connection) {
        ADD_FAILURE() << "\"Log On\" made no connection";
        return false;
    }
    // The client sends its login in reply to "identify", so the server has to speak first.
    deliver(message("identify"));
    const Json::Value login = nextRequest(loginText);
    EXPECT_EQ(login.get("code", "").asString(), "login");
    return true;
}

// Null means that no connection was made. A "login_ok" that fails to reach the lobby is recorded
// as a failure, but the connection is still returned.
std::shared_ptr<scripted::Connection> PlayedTest::logOnWith(const Json::Value& loginOk) {
    if (!pressLogOn()) return nullptr;
    deliver(loginOk);
    EXPECT_EQ(client().clientState, StateLobby) << "\"login_ok\" did not reach the lobby";
    return connection;
}

void PlayedTest::logOff() {
    driver.press("panelControl/btnList[Log Off]");
    EXPECT_EQ(nextRequest().get("code", "").asString(), "logout");
    ASSERT_TRUE(
        client().waitUntil([&] { return client().clientState == StateUnconnected; }, bound));
    // The state can change before the network side has finished closing, so the network is synced
    // first and one frame then lets the scene catch up.
    ASSERT_TRUE(harness::syncNetwork(bound));
    driver.step();
}

void PlayedTest::serverEnds(bool reset) {
    if (reset) {
        connection->reset();
    } else {
        connection->close();
    }
    ASSERT_TRUE(client().waitUntil(
        [&] {
            // The condition runs the director's queue itself on each check, so a change of the
            // status label that is queued for the engine's thread can show without a frame being
            // stepped.
            engine::Director::getInstance()->runQueuedFunctions();
            return status() == "off line";
        },
        bound))
        << "the client kept the connection";
}

// The first button opens the faction picker and the second, at the root, confirms the choice. The
// reply goes out only after "create_game" has been looked for, as a real server would answer.
void PlayedTest::createRoom(int faction) {
    driver.press("panelControl/btnCreate");
    driver.tap(factionCentre(faction));
    driver.press("btnCreate");
    answer("create_game", message("create_game_succeed"));
    EXPECT_EQ(client().clientState, StateHosting) << "no room was made";
}

void PlayedTest::joinRoom(int faction, const std::string& map) {
    Json::Value list = json(R"({"code":"show_game_list","data":[
        {"user_id":"42","user_name":"host"}]})");
    list["data"][0]["map_name"] = map;
    list["data"][0]["factions"] = listOf("faction", {faction});
    // The list has to be taken by the pump before the press, because the button "42" is named
    // after the user_id in it. The room carries the faction that is then tapped.
    deliver(list);
    driver.press("panelControl/svGameList/42");
    driver.tap(factionCentre(faction));
    driver.press("btnJoinConfirm");
    answer("join_game", message("join_game_succeed"));
    EXPECT_EQ(client().clientState, StateJoining) << "the room was not joined";
}

engine::Ticks PlayedTest::beginBattle(const char* code, int faction, const Json::Value& units,
                                      const std::string& map) {
    Json::Value start = message(code);
    start["faction"] = faction;
    start["map_name"] = map;
    start["data"] = units;
    // The returned time is the pump tick that took the start message, though the clock has moved
    // on: a start taken at 3.20 s returns 3.20 s with the clock at 4.20 s or just past it.
    const engine::Ticks at = deliver(start);
    runTo(at + ticks(1.0));
    return at;
}

// Expects the booted scene with nobody logged on, as every way in begins with "Log On". A state
// without a case does nothing and is caught by the final check unless the client is already in it.
void PlayedTest::reachState(int state) {
    switch (state) {
    case StateUnconnected:
        // This state is reached by logging on and off again, so it is the one left after a
        // connection has ended, not the one a fresh scene starts in.
        logOn();
        logOff();
        break;
    case StateConnected:
        // Stopping before "login_ok" leaves the client connected but not yet in the lobby.
        ASSERT_TRUE(pressLogOn());
        break;
    case StateLobby:
        logOn();
        break;
    case StateHosting:
        logOn();
        createRoom(0);
        break;
    case StateJoining:
        logOn();
        joinRoom(0);
        break;
    case StateBattleHost:
        startBattleAsHost(0, threeUnits());
        break;
    case StateBattleGuest:
        startBattleAsGuest(0, threeUnits());
        break;
    }
    ASSERT_EQ(client().clientState, state) << "the state was not reached";
}

void PlayedTest::kickedToLobby() {
    deliver(message("kick"));
    EXPECT_EQ(client().clientState, StateLobby) << "the battle was not left";
    expectRequest("get_game_list");
}

engine::Ticks PlayedTest::startBattleAsHost(int faction, const Json::Value& units,
                                            const std::string& map) {
    // The same map name goes into the login reply and the start message. With no connection there
    // is nothing to play on, and -1 is returned in place of a time.
    if (!logOnWith(loginOkFor(map))) return -1;
    createRoom(faction);
    return beginBattle("start_as_host", faction, units, map);
}

engine::Ticks PlayedTest::startBattleAsGuest(int faction, const Json::Value& units,
                                             const std::string& map) {
    if (!logOnWith(loginOkFor(map))) return -1;
    joinRoom(faction, map);
    return beginBattle("start_as_guest", faction, units, map);
}

// Goes from a running battle to the next over the same connection, without logging on again. The
// new map comes from the start message, as createRoom picks only a faction.
engine::Ticks PlayedTest::nextBattleAsHost(int faction, const Json::Value& units,
                                           const std::string& map) {
    kickedToLobby();
    createRoom(faction);
    return beginBattle("start_as_host", faction, units, map);
}

// ---- Commands -----------------------------------------------------------------------------

Json::Value PlayedTest::unitInfo(int tag, int faction, int rank, int num,
                                 const std::vector<int>& range) {
    Json::Value info = message("show_mv_rng");
    info["tag"] = tag;
    info["fac"] = faction;
    info["rank"] = rank;
    info["num"] = num;
    info["data"] = listOf("gid", range);
    // Only the commander's answer names a team and an order; for other units both members are left
    // out altogether.
    if (tag == kCommander) {
        info["team_members"] = listOf("tag", {kTroop});
        info["order"] = 1;
    }
    return info;
}

namespace {

// The members a request is expected to carry: this one alone.
Json::Value withMember(const char* name, const Json::Value& value) {
    Json::Value members(Json::objectValue);
    members[name] = value;
    return members;
}

} // namespace

// The tap sends "get_mv_rng", which must name the same tag as the answer about to be sent, so a
// tap that hit another unit fails here and not in some later step.
void PlayedTest::selectUnit(const Json::Value& info) {
    ASSERT_EQ(logic()->battlePhase, PhaseIdle) << "a unit is selected in the idle turn";
    tapUnit(info["tag"].asInt());
    answer("get_mv_rng", info, withMember("tag", info["tag"]));
}

void PlayedTest::selectCommander(const std::vector<int>& range) {
    selectUnit(unitInfo(kCommander, 0, 0, 112, range));
    ASSERT_EQ(logic()->battlePhase, PhaseMoveAim);
}

// Needs a selected unit with its command menu up. The press alone leaves the client waiting for
// the range; the aiming phase comes with the answer, which is why it is checked last.
void PlayedTest::aimAttack(const std::vector<int>& range) {
    driver.press("menu/fight/fight");
    Json::Value answered = message("show_at_rng");
    answered["data"] = listOf("gid", range);
    answer("get_at_rng", answered, withMember("tag", logic()->selectedUnitTag));
    ASSERT_EQ(logic()->battlePhase, PhaseAttackAim);
}

void PlayedTest::listSpells(const std::vector<int>& spells) {
    driver.press("menu/magic/magic");
    Json::Value list = message("show_mac_list");
    list["data"] = listOf("magic_num", spells);
    answer("get_mac_list", list, withMember("tag", logic()->selectedUnitTag));
}

void PlayedTest::aimSpell(int spell, int radius, const std::vector<int>& range) {
    // The button is named by the spell's number, so the spell must be among those given to
    // listSpells: spell 12 is pressed as "magicInfo/castMagic#12".
    driver.press("magicInfo/castMagic#" + std::to_string(spell));
    Json::Value answered = message("show_mac_rng");
    answered["magic_num"] = spell;
    answered["magic_rng"] = radius;
    answered["data"] = listOf("gid", range);
    Json::Value asked = withMember("tag", logic()->selectedUnitTag);
    // The request must carry both the caster's tag and the spell; the radius is left out because
    // it is the server's to tell.
    asked["magic_num"] = spell;
    answer("get_mac_rng", answered, asked);
    ASSERT_EQ(logic()->battlePhase, PhaseMagicAim);
}

// Teleporting aims twice: first at the unit to be moved, as spell 9 with radius 0 on its one tile,
// then, after the confirmation, at the destinations the server sends. The caller is left at the
// second aim with no destination tapped.
void PlayedTest::aimTeleport(int target, int caster, const std::vector<int>& destinations) {
    aimSpell(9, 0, {target});
    tapTile(target);
    driver.press("menu/confirm/confirm");
    Json::Value answered = message("show_tel_rng");
    answered["tag"] = caster;
    answered["data"] = listOf("gid", destinations);
    answer("get_tel_rng", answered, withMember("tag", logic()->selectedUnitTag));
    ASSERT_EQ(logic()->battlePhase, PhaseTeleportAim);
}

void PlayedTest::endTurn() {
    driver.press("sysMenu/turn/turn");
    expectRequest("taking_turn");
    ASSERT_EQ(logic()->battlePhase, PhaseEnemyTurn);
}

void PlayedTest::ownTurnBegins(int tile) {
    Json::Value start = message("start_turn");
    start["gid"] = tile;
    // The 1.6 s count from the tick that took the message, and cover the turn's opening animation,
    // after which the player can act.
    runTo(deliver(start) + ticks(1.6));
    ASSERT_EQ(logic()->battlePhase, PhaseIdle);
}

void PlayedTest::playTurns(int turns) {
    for (int turn = 0; turn < turns; ++turn) {
        endTurn();
        ownTurnBegins();
    }
}

// Starts from the idle own turn of a battle with threeUnits. For the phases that await an answer
// the request is checked but left unanswered, which keeps the client there; the aiming phases send
// the answers too. A fatal failure inside a helper ends only that helper, so the check at the end
// also covers steps that broke off.
void PlayedTest::reachPhase(int phase, const Way& way) {
    auto magicList = [&] {
        selectCommander(way.moveRange);
        // Spells 1, 9 and 12 are offered whatever the caller asks, because the waiting phases
        // below press them. Another spell is added once: 5 gives {1, 9, 12, 5}, while 9 adds
        // nothing, so no two buttons share a name.
        std::vector<int> spells{1, 9, 12};
        if (std::find(spells.begin(), spells.end(), way.spell) == spells.end())
            spells.push_back(way.spell);
        listSpells(spells);
    };
    switch (phase) {
    case PhaseIdle:
        break;
    case PhaseEnemyTurn:
        endTurn();
        break;
    case PhaseMoveAim:
        selectCommander(way.moveRange);
        break;
    case PhaseAttackAim:
        selectCommander(way.moveRange);
        aimAttack(way.attackRange);
        break;
    case PhaseMagicList:
        magicList();
        break;
    case PhaseMagicAim:
        magicList();
        // The spell must be one that asks for a range. Spell 1 sends "casting_mac" at once, as
        // under PhaseAwaitCast, so the "get_mac_rng" expected here would not come.
        aimSpell(way.spell, 1, way.magicRange);
        // A tile of 0 means that nothing is aimed at yet.
        if (way.aimed) tapTile(way.aimed);
        break;
    case PhaseTeleportAim:
        magicList();
        aimTeleport(kTroopTile, kTroop, way.magicRange);
        if (way.aimed) tapTile(way.aimed);
        break;
    case PhaseClassList:
        selectCommander(way.moveRange);
        // The server sends the class list unasked, so no request is expected before it.
        deliver(json(R"({"code":"select_pro","data":[{"num":114}]})"));
        break;
    case PhaseAwaitUnitInfo:
        // The command menu stays after "undo": a later tap waits with it shown.
        selectCommander(way.moveRange);
        driver.press("menu/undo/undo");
        tapUnit(kEnemy);
        expectRequest("get_mv_rng");
        break;
    case PhaseAwaitAttackRange:
        selectCommander(way.moveRange);
        driver.press("menu/fight/fight");
        expectRequest("get_at_rng");
        break;
    case PhaseAwaitMagicList:
        selectCommander(way.moveRange);
        driver.press("menu/magic/magic");
        expectRequest("get_mac_list");
        break;
    case PhaseAwaitMagicRange:
        magicList();
        driver.press("magicInfo/castMagic#12");
        expectRequest("get_mac_rng");
        break;
    case PhaseAwaitCast:
        magicList();
        driver.press("magicInfo/castMagic#1");
        expectRequest("casting_mac");
        break;
    case PhaseAwaitTeleportRange:
        magicList();
        aimSpell(9, 0, {kTroopTile});
        tapTile(kTroopTile);
        driver.press("menu/confirm/confirm");
        expectRequest("get_tel_rng");
        break;
    case PhaseAwaitFight:
        selectCommander(way.moveRange);
        aimAttack(way.attackRange);
        tapUnit(kEnemy);
        expectRequest("fighting_enemy");
        break;
    case PhaseAwaitMove:
        // No request of the player awaits a walk (a confirmed move is idle at once): the phase
        // is set by hand, the commander selected as before a move.
        selectCommander(way.moveRange);
        logic()->battlePhase = PhaseAwaitMove;
        break;
    }
    ASSERT_EQ(logic()->battlePhase, phase) << "the phase was not reached";
}

void PlayedTest::tapUnit(int tag) {
    engine::Node* sprite = unit(tag);
    // The point comes from where the sprite stands now, so a unit that has walked, or a map that
    // has been dragged, is still hit.
    ASSERT_NE(sprite, nullptr) << "no unit " << tag;
    tapOnMap(map()->convertToWorldSpace(sprite->getPosition()), "unit " + std::to_string(tag));
}

void PlayedTest::tapTile(int tile) {
    ASSERT_NE(map(), nullptr) << "no battle map";
    tapOnMap(screenPoint(tile), "tile " + std::to_string(tile));
}

void PlayedTest::tapOnMap(engine::Vec2 at, const std::string& what) {
    // A player cannot tap the map off its part of the screen, nor where a widget covers it.
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The edges count as inside: x = 720 is tapped, x = 721 is refused. A refused tap is a
    // recorded failure and sends no touch, so the caller's next expectation usually fails as well.
    if (at.x < 0 || at.x > kMapRight || at.y < 0 || at.y > screen.height) {
        ADD_FAILURE() << what << " lies off the map's part of the screen, at (" << at.x << ", "
                      << at.y << ")";
        return;
    }
    if (engine::Widget* over = engine::TouchDispatcher::getInstance()->widgetAt(at)) {
        ADD_FAILURE() << what << " lies under the widget \"" << over->getName() << "\"";
        return;
    }
    driver.tap(at);
}

engine::Vec2 PlayedTest::screenPoint(int tile) const {
    engine::TileMap* on = map();
    return on ? on->convertToWorldSpace(GameEffect::convertTileToPostion(on, tile))
              : engine::Vec2();
}

// Tells whether a touch at the point moves the map, by shifting the finger (3, 2) and comparing
// positions while it is still down. The finger then returns to its start before it lifts.
bool PlayedTest::touchDrags(engine::Vec2 at) {
    engine::TileMap* on = map();
    const engine::Vec2 before = on ? on->getPosition() : engine::Vec2();
    driver.touchDown(at);
    driver.touchMove(at + engine::Vec2(3, 2));
    // The map is looked up again because the touch itself may have changed the scene; a map that
    // is gone counts as not dragged.
    on = map();
    const bool dragged = on && on->getPosition() != before;
    driver.touchMove(at);
    driver.touchUp();
    return dragged;
}

// ---- The server's side --------------------------------------------------------------------

void PlayedTest::arrive(const Json::Value& m) {
    // The size is read before sending, as the text could land before a later reading and the wait
    // would then be for one message too many. No frame is stepped here, so on return the text is
    // still waiting for the pump.
    const std::size_t queued = client().inbox.size() + 1;
    connection->send(m);
    ASSERT_TRUE(client().inbox.waitForSize(queued, bound)) << "not received";
}

engine::Ticks PlayedTest::taken(double within) {
    // Counted by takes: a text landing in the frame of a take leaves the inbox's size alone.
    const std::size_t before = client().inbox.takenCount();
    const engine::Ticks until = now() + ticks(within);
    while (now() < until) {
        driver.step();
        // The take is seen at the end of a frame but dated to the pump tick within it, by integer
        // division: with a tick of 0.16 s, a frame ending at 0.1667 s gives 0.16 s.
        if (client().inbox.takenCount() > before) return now() / pumpTick() * pumpTick();
    }
    ADD_FAILURE() << "the pump took no message within " << within << " s";
    return -1;
}

// Returns the pump tick of the take, or -1 if none came in time. A pump still held by an earlier
// message delays the take, so the result can be well after the sending.
engine::Ticks PlayedTest::deliver(const Json::Value& m) {
    arrive(m);
    return taken();
}

void PlayedTest::answer(const char* request, const Json::Value& reply, const Json::Value& members) {
    expectRequest(request, members);
    deliver(reply);
}

// Waits up to the bound for each request. A null value means that none came, so callers test
// isObject() or read the code with a default.
Json::Value PlayedTest::nextRequest(scripted::Connection& connection, std::string* text) {
    for (;;) {
        scripted::Expectation next = connection.expect("", Json::Value(), bound);
        if (next.text.empty()) return Json::Value();
        const Json::Value& got = next.message;
        // This request is passed over wherever it turns up, so tests neither expect it nor trip
        // over it, and sentCodes does not list it.
        if (got.isObject() && got.get("code", "").asString() == "get_treasure") continue;
        if (text) *text = next.text;
        return got;
    }
}

void PlayedTest::expectRequest(const std::string& code, const Json::Value& members) {
    const Json::Value got = nextRequest();
    ASSERT_TRUE(got.isObject()) << "no request arrived, expected \"" << code << "\"";
    EXPECT_EQ(got["code"].asString(), code) << got.toStyledString();
    // Without members only the code is compared. With them, just the named ones are: a request may
    // carry more, but a named member that is absent reads as null and fails against any other
    // value.
    if (!members.isObject()) return;
    for (const std::string& name : members.getMemberNames()) {
        EXPECT_EQ(got[name], members[name]) << "member " << name << " of " << code;
    }
}

void PlayedTest::expectNothingBefore(scripted::Connection& on, const char* what) {
    // The marker goes out through the client's own connection after anything already sent. If it
    // is the next request to arrive, nothing came before it, and the test need not wait out a time
    // limit to know.
    HelloWorld::sendRequest(layer(), message("marker"));
    const Json::Value got = nextRequest(on);
    EXPECT_TRUE(got.isObject() && got.get("code", "").asString() == "marker")
        << what << ": " << got.toStyledString();
}

std::vector<std::string> PlayedTest::sentCodes() {
    HelloWorld::sendRequest(layer(), message("marker"));
    std::vector<std::string> codes;
    for (;;) {
        const std::string code = nextRequest().get("code", "").asString();
        // An empty code ends the loop too, so a marker that does not arrive gives the codes read
        // so far and not an endless wait. The codes returned are used up and cannot be expected
        // afterwards.
        if (code == "marker" || code.empty()) return codes;
        codes.push_back(code);
    }
}

// ---- Time ---------------------------------------------------------------------------------

void PlayedTest::runTo(engine::Ticks t) {
    while (now() < t) {
        const engine::Ticks left = t - now();
        // The last step is cut short to land on t exactly: 0.16 s is nine frames of 1/60 s and a
        // step of about 0.01 s. A time already past steps nothing.
        engine::Director::getInstance()->stepTicks(left < ticks(1.0 / 60) ? left : ticks(1.0 / 60));
    }
}

void PlayedTest::expectReleasedAt(engine::Ticks t) {
    // The pump must still be held one engine tick before t and be free at t, which pins the
    // release to a single tick. The clock has to stand before t when this is called, or the first
    // check looks too late.
    runTo(t - 1);
    EXPECT_TRUE(logic()->messageBusy) << "released before " << engine::toSeconds(t) << " s";
    runTo(t);
    EXPECT_FALSE(logic()->messageBusy) << "not released at " << engine::toSeconds(t) << " s";
}

// ---- What the player sees -----------------------------------------------------------------

engine::TileMap* PlayedTest::map() const {
    return layer() ? GameEffect::getMap(layer()) : nullptr;
}

engine::Node* PlayedTest::unit(int tag) const {
    return layer() ? GameEffect::getSPbyTag(layer(), tag) : nullptr;
}

engine::Label* PlayedTest::hpLabel(int tag) const {
    engine::Node* sprite = unit(tag);
    return sprite ? sprite->getChildByName<engine::Label>("hp") : nullptr;
}

// The tile is worked out from where the sprite is drawn, so it tells what the player sees, even
// halfway through a walk. Without a map or such a unit the answer is 0.
int PlayedTest::unitTile(int tag) const {
    engine::TileMap* on = map();
    engine::Node* sprite = unit(tag);
    return on && sprite ? GameEffect::convertPostionToTile(on, sprite->getPosition()) : 0;
}

// Reads the label on the sprite and not the client's record. A missing unit or label gives -1,
// which no living unit shows, so a comparison with an expected HP fails.
int PlayedTest::shownHp(int tag) const {
    engine::Label* label = hpLabel(tag);
    return label ? std::stoi(label->getString()) : -1;
}

bool PlayedTest::idling(int tag) const {
    engine::Node* sprite = unit(tag);
    return sprite && sprite->getActionByTag(GameEffect::kIdleActionTag) != nullptr;
}

int PlayedTest::shownMarkers(const std::string& batch) const {
    engine::TileMap* on = map();
    engine::Node* pool = on ? on->getChildByName(batch) : nullptr;
    // Markers stay in the batch while hidden, so the number of children says nothing; only visible
    // ones are counted. No map or no such batch counts as 0.
    if (!pool) return 0;
    int count = 0;
    for (const auto& marker : pool->getChildren()) count += marker->isVisible() ? 1 : 0;
    return count;
}

namespace {

// A node keeps its own visible flag when a parent is hidden, so the whole chain up to the root is
// asked. A null node would give true, which is why callers test for it first.
bool visibleWithItsAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace

// A path that leads nowhere is a failure and not just "not shown", so a misspelt path cannot pass
// an EXPECT_FALSE. For nodes that are meant to be gone, look them up and compare with null.
bool PlayedTest::shown(const std::string& path) const {
    engine::Node* node = driver.find(path);
    if (!node) ADD_FAILURE() << "no node at " << path;
    return node && visibleWithItsAncestors(node);
}

// The layer's own "hint": the system menu has a button of that name too.
bool PlayedTest::bannerShown() const {
    engine::Node* banner = layer() ? layer()->getChildByName("hint") : nullptr;
    return banner && visibleWithItsAncestors(banner);
}

// The banner and the label inside it are both named "hint", hence the two lookups. With no banner
// the text is empty and no failure is recorded.
std::string PlayedTest::bannerText() const {
    engine::Node* banner = layer() ? layer()->getChildByName("hint") : nullptr;
    engine::Node* label = banner ? banner->getChildByName("hint") : nullptr;
    return label ? harness::labelOf(label) : std::string();
}

int PlayedTest::soundCount(int id) const {
    const std::vector<std::string> played = driver.playedEffects();
    // Counts the plays the driver has recorded up to now, so to check one step, compare the counts
    // before and after it.
    return static_cast<int>(std::count(played.begin(), played.end(), GameEffect::getSound(id)));
}

} // namespace support
