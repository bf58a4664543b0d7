// The demo's battle: the real main scene goes on from its lobby into a short battle against the
// scripted game server, played by the player of whole battles, and a transcript of what the
// player sees, at engine time: states and phases by name, banners, walks tile by tile, HP lost,
// spells by name, the countdown, and the scene the battle ends on.
#include "tools/demo/demo.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/tile_map.h"
#include "net/chat_client.h"
#include "present/game_effect.h"
#include "rules/safe_json.h"
#include "scenes/lobby/hello_world.h"
#include "tools/harness/battle_player.h"

#include <json/value.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Plays a recorded battle through a player object and prints a line whenever something on screen
// or on the wire differs from what was last told. The player calls an observer as it goes, and
// each call makes the transcript poll the connection, the client, the scene's nodes and the unit
// sprites afresh. The transcript remembers the last value told of each, so unchanged frames print
// nothing. Units get their names from the battle's start message and are matched to sprites by
// tag. Once the play has succeeded, the lobby it ends on is described.
struct Named {
    int value;
    const char* name;
};

constexpr Named kStates[] = {
    {StateUnconnected, "unconnected"},
    {StateConnected, "connected"},
    {StateLobby, "lobby"},
    {StateHosting, "hosting a room"},
    {StateJoining, "joining a room"},
    {StateBattleHost, "in battle as host"},
    {StateBattleGuest, "in battle as guest"},
};

constexpr Named kPhases[] = {
    {PhaseEnemyTurn, "enemy's turn"},
    {PhaseIdle, "own turn, idle"},
    {PhaseMoveAim, "move aim"},
    {PhaseAttackAim, "attack aim"},
    {PhaseMagicList, "spell list"},
    {PhaseMagicAim, "spell aim"},
    {PhaseClassList, "class-change list"},
    {PhaseTeleportAim, "teleport aim"},
    {PhaseAwaitUnitInfo, "awaiting unit information"},
    {PhaseAwaitAttackRange, "awaiting the attack range"},
    {PhaseAwaitMagicList, "awaiting the spell list"},
    {PhaseAwaitMagicRange, "awaiting the spell range"},
    {PhaseAwaitCast, "awaiting the cast"},
    {PhaseAwaitTeleportRange, "awaiting the teleport range"},
    {PhaseAwaitFight, "awaiting the fight"},
    {PhaseAwaitMove, "awaiting the move"},
};

// The table's length is deduced from the array, so a row can be added without touching a count. A
// value with no row gives "unknown" rather than a failure.
template <std::size_t N> const char* nameIn(const Named (&names)[N], int value) {
    for (const Named& named : names)
        if (named.value == value) return named.name;
    return "unknown";
}

// A request's text on one line, cut short where armies make it long.
std::string shortLine(std::string text) {
    constexpr std::size_t kLongest = 100;
    // The trailing newline goes before the length is measured, so it neither counts toward the
    // limit nor breaks the transcript line. A text of 250 characters comes out as its first 100
    // plus the dots, 103 in all.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// What the player sees of one unit.
struct UnitView {
    std::string name;
    // False until the unit's sprite is first seen, so that the first sight is told as standing on
    // a tile and not as a walk from tile 0.
    bool onMap = false;
    int tile = 0;
    int hp = 0;         // the figure shown
    int hpTarget = 0;   // the figure it counts toward
    int hpReported = 0; // the figure the transcript last told of
};

// Holds the last told value of everything it watches and compares on each call. It samples rather
// than listens: a change that comes and goes between two calls is not told. The player and the
// layer are borrowed and must outlive it.
class Transcript {
public:
    // What the connection carried before the battle is not told again.
    Transcript(harness::BattlePlayer& player, HelloWorld* layer)
        : player_(player), layer_(layer),
          requests_(player.connection() ? player.connection()->texts().size() : 0) {}

    // Messages are reported before units because a start message fills the unit table that
    // reportUnits walks; the other way round, the units would be met one call late. A plain
    // "frame" event prints no line of its own but still runs all the checks.
    void observe(const std::string& event) {
        if (event != "frame") say("player: " + event);
        reportRequests();
        reportMessages();
        reportState();
        reportBanners();
        reportUnits();
        reportCountdown();
    }

    // The lobby as the battle leaves it.
    void reportLobby() {
        engine::Node* panel = layer_->getChildByName("panelControl");
        // Each lookup allows for the one before it finding nothing, so a missing panel reads as
        // hidden with an empty status line.
        engine::Node* status = panel ? panel->getChildByName("labelStatus") : nullptr;
        auto* label = dynamic_cast<engine::Label*>(status);
        say(std::string("the final scene: the lobby panel is ") +
            (panel && panel->isVisible() ? "shown" : "hidden") + ", the status line reads \"" +
            (label ? label->getString() : std::string()) + "\", the battle map is " +
            (GameEffect::getMap(layer_) ? "still there" : "gone") + ", battles won: " +
            std::to_string(engine::SettingsStore::getInstance()->getInt(setting_key::kWin, 0)));
        std::string visible;
        for (const auto& child : layer_->getChildren()) {
            // Only the layer's direct children are listed, and those without a name are passed
            // over since there is nothing to print for them.
            if (!child->isVisible() || child->getName().empty()) continue;
            visible += (visible.empty() ? "" : ", ") + child->getName();
        }
        say("on screen: " + visible);
    }

private:
    void say(const std::string& text) const {
        const double now = engine::toSeconds(engine::Director::getInstance()->getTicks());
        std::printf("  [%7.2f s] %s\n", now, text.c_str());
    }

    void reportRequests() {
        auto connection = player_.connection();
        if (!connection) return;
        const std::vector<std::string> texts = connection->texts();
        // The index is that of the next text to tell, and it only moves forward. With 7 texts on
        // the connection at construction, the first one told is texts[7].
        for (; requests_ < texts.size(); ++requests_) {
            say("client -> server: " + shortLine(texts[requests_]));
        }
    }

    void reportMessages() {
        const auto& takes = player_.takes();
        // Unlike the requests, this count starts at 0, so messages the player had already taken
        // when the transcript was made are told too.
        for (; messages_ < takes.size(); ++messages_) {
            const auto& take = takes[messages_];
            std::string text = "server -> client: \"" + take.code + "\"";
            if (take.code == "cast_magic") {
                const int spell = safe_json::intMember(take.message, "magic_num");
                text += ", the spell " + GameEffect::getMagicName(spell) + " on tile " +
                        std::to_string(safe_json::intMember(take.message, "target"));
            } else if (take.code == "fight_enemy") {
                text += ", " +
                        nameOf(safe_json::intMember(safe_json::objectMember(take.message, "self"),
                                                    "tag")) +
                        " strikes " +
                        nameOf(safe_json::intMember(safe_json::objectMember(take.message, "opnt"),
                                                    "tag"));
            } else if (take.code == "start_as_host" || take.code == "start_as_guest") {
                // The names are filled in here, in message order, so a fight later in the same
                // pass already finds its two units by name.
                meetUnits(take.message);
                text += " on the map \"" + safe_json::textMember(take.message, "map_name") + "\"";
            }
            say(text);
        }
    }

    void meetUnits(const Json::Value& start) {
        // A new start replaces the whole table, so units of an earlier battle are neither looked
        // for nor reported as dead.
        units_.clear();
        // "Your" and "the enemy's" are settled once, from the client's faction at this moment, and
        // stay in the name for the battle. With own faction 0, an entry of faction 1, rank 3 and
        // tag 102 becomes "the enemy's troop", its type name and "(102)".
        const int own = ClientLogic::getInstance()->ownFaction;
        for (const Json::Value& unit : safe_json::arrayMember(start, "data")) {
            const int num = safe_json::intMember(unit, "num");
            const bool commander = safe_json::intMember(unit, "rank") == 0;
            UnitView view;
            view.name =
                std::string(safe_json::intMember(unit, "fac") == own ? "your " : "the enemy's ") +
                (commander ? "commander " + GameEffect::getCommanderName(num)
                           : "troop " + GameEffect::getTroopName(num)) +
                " (" + std::to_string(safe_json::intMember(unit, "tag")) + ")";
            units_[safe_json::intMember(unit, "tag")] = view;
        }
    }

    std::string nameOf(int tag) const {
        const auto found = units_.find(tag);
        // A tag the start message did not list still gets a readable name, such as "unit 105".
        return found != units_.end() ? found->second.name : "unit " + std::to_string(tag);
    }

    void reportState() {
        chat_client* client = player_.client();
        // Without a client the state counts as unconnected, so the transcript can go on.
        const int state = client ? static_cast<int>(client->clientState) : StateUnconnected;
        if (state != state_) {
            state_ = state;
            say(std::string("state: ") + nameIn(kStates, state));
        }
        const int phase = ClientLogic::getInstance()->battlePhase;
        const bool inBattle = state == StateBattleHost || state == StateBattleGuest;
        // Outside a battle and with no map up, a phase change is neither told nor remembered, so
        // it is still compared, and told if different, once a battle begins. The map test keeps
        // phases coming while the battle scene outlasts the battle state.
        if (phase != phase_ && (inBattle || GameEffect::getMap(layer_))) {
            phase_ = phase;
            say(std::string("phase: ") + nameIn(kPhases, phase));
        }
    }

    void reportBanners() {
        engine::Node* banner = layer_->getChildByName("hint");
        auto* label =
            banner ? dynamic_cast<engine::Label*>(banner->getChildByName("hint")) : nullptr;
        // A banner that is absent, hidden or without a label counts as empty text. Storing that
        // empty text lets the same banner be told again when it returns.
        const std::string text =
            banner && banner->isVisible() && label ? label->getString() : std::string();
        if (text != banner_) {
            banner_ = text;
            if (!text.empty()) say("banner: \"" + text + "\"");
        }
        std::string over;
        if (layer_->getChildByName("clear")) over = "victory";
        // Checked second, so defeat is what gets told should both nodes be present.
        if (layer_->getChildByName("fail")) over = "defeat";
        if (over != gameOver_) {
            gameOver_ = over;
            if (!over.empty()) say("banner: " + over + ", sliding across the battle");
        }
    }

    void reportUnits() {
        engine::TileMap* map = GameEffect::getMap(layer_);
        for (auto& [tag, view] : units_) {
            engine::Node* sprite = map ? GameEffect::getSPbyTag(layer_, tag) : nullptr;
            if (!sprite) {
                // A sprite gone while the map still stands means the unit died; when the map
                // itself is gone, the battle scene was taken down and nothing is said. Either way
                // the unit is marked off the map, so the death is told once and a sprite that
                // returns is announced anew.
                if (view.onMap && map) {
                    say(view.name + " loses its last " + std::to_string(view.hpReported) +
                        " HP and dies");
                }
                view.onMap = false;
                continue;
            }
            auto* hp = dynamic_cast<engine::Label*>(sprite->getChildByName("hp"));
            const int tile = GameEffect::convertPostionToTile(map, sprite->getPosition());
            const int shown = hp ? std::atoi(hp->getString().c_str()) : 0;
            // The label's text is the figure now shown, while its node tag carries the figure
            // being counted toward. Comparing the two tells whether the count is still running.
            const int target = hp ? hp->getTag() : 0;
            if (!view.onMap) {
                // The HP on first sight becomes the reported figure, the base that later losses
                // and gains are measured from.
                view = UnitView{view.name, true, tile, shown, target, shown};
                say(view.name + " stands on tile " + std::to_string(tile) + " with " +
                    std::to_string(shown) + " HP");
                continue;
            }
            if (tile != view.tile) {
                say(view.name + " walks from tile " + std::to_string(view.tile) + " to " +
                    std::to_string(tile));
                view.tile = tile;
            }
            view.hp = shown;
            view.hpTarget = target;
            // Told once the figure has counted to where it was heading.
            if (shown == target && shown != view.hpReported) {
                // With 50 last reported and a count toward 20, the figures in between differ from
                // the target and stay silent; at 20 this gives 30 and the line reads "loses 30 HP:
                // 50 -> 20". A rise from 20 to 35 gives -15, told as a gain of 15.
                const int lost = view.hpReported - shown;
                say(view.name +
                    (lost > 0 ? " loses " + std::to_string(lost)
                              : " gains " + std::to_string(-lost)) +
                    " HP: " + std::to_string(view.hpReported) + " -> " + std::to_string(shown));
                view.hpReported = shown;
            }
        }
    }

    void reportCountdown() {
        engine::Node* countDown = layer_->getChildByName("textCountDown");
        // A missing countdown node reads as empty text, so its removal is remembered silently and
        // the next figure is told even if it equals the last one.
        const std::string text = countDown ? harness::labelOf(countDown) : std::string();
        if (text == countdown_) return;
        countdown_ = text;
        if (!text.empty()) say("countdown: " + text + " s left in the turn");
    }

    harness::BattlePlayer& player_;
    HelloWorld* layer_;
    std::size_t requests_;
    std::size_t messages_ = 0;
    // Matches no connection state, so the first call always tells the current one.
    int state_ = -1;
    int phase_ = 99;
    std::string banner_;
    std::string gameOver_;
    std::string countdown_;
    std::map<int, UnitView> units_;
};

} // namespace

bool playDemoBattle(harness::EngineDriver& driver, scripted::ScriptedServer& server,
                    std::shared_ptr<scripted::Connection> connection) {
    std::printf("  The battle, at engine time:\n");
    harness::BattlePlayer player(driver, server);
    // The connection is handed over before the transcript is built, because the transcript's
    // constructor counts the texts already on it.
    player.useConnection(std::move(connection));
    HelloWorld* layer = player.layer();
    // The missing layer is tested first, so the script is not loaded without a scene, and the
    // message below can tell the two failures apart.
    if (!layer || !player.load(VARNHOLD_DEMO_DIR "/demo_battle.jsonl")) {
        std::printf("  stopped: %s\n", layer ? player.why().c_str() : "there is no main scene");
        return false;
    }
    Transcript transcript(player, layer);
    // Tells the starting state before any play, so that later lines are changes from a known
    // point.
    transcript.observe("frame");
    player.observer = [&transcript](const std::string& event) { transcript.observe(event); };
    const bool played = player.playTo();
    // The observer refers to the local transcript, which is destroyed before the player; it is
    // cleared ahead of both ways out so that no call can reach it afterwards.
    player.observer = nullptr;
    if (!played) {
        std::printf("  stopped: %s\n", player.why().c_str());
        return false;
    }
    transcript.reportLobby();
    return true;
}
