// The checks after every whole battle: phase changes and holds of the pump.
#include "whole_battle_checks.h"

#include "client/battle_phase.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "net/connection_state.h"
#include "rules/game_logic.h"
#include "rules/safe_json.h"
#include "support/spell_waits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace wholebattle {

namespace {

using Ticks = engine::Ticks;
using Take = harness::BattlePlayer::Take;
using Moment = harness::BattlePlayer::Moment;
using battle_phase::Cause;

// ---- The clock ------------------------------------------------------------------------------

// The player's frames, and the scene's two timers, scheduled as the scene is made.
const Ticks kFrame = engine::toTicks(1.0 / 60);
const Ticks kPumpTick = engine::toTicks(0.16f);
const Ticks kTickerTick = engine::toTicks(1.0f);
// The game's durations are floats summed in whole ticks: a few ticks of rounding.
constexpr double kRounding = 6;

// The tick of a timer of that period in the frame that ended at `at`, or -1 for none.
Ticks tickIn(Ticks at, Ticks period, Ticks entered) {
    if (at <= entered) return -1;
    const Ticks tick = entered + (at - entered) / period * period;
    return tick > at - kFrame && tick > entered ? tick : -1;
}

// The end of the first frame with a tick of the pump after engine time `after`.
Ticks firstTakeAfter(Ticks after, Ticks entered) {
    const Ticks since = std::max<Ticks>(0, after - entered);
    const Ticks tick = entered + (since / kPumpTick + 1) * kPumpTick;
    return (tick + kFrame - 1) / kFrame * kFrame;
}

// A step due at `due` runs in the frame that ends at `frameEnd`, give or take the rounding.
bool runsIn(double due, Ticks frameEnd) {
    return due <= static_cast<double>(frameEnd) + kRounding &&
           due > static_cast<double>(frameEnd - kFrame) - kRounding;
}

double ticksOf(double seconds) {
    return seconds * static_cast<double>(engine::kTicksPerSecond);
}

std::string at(Ticks ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f s", engine::toSeconds(ticks));
    return text;
}

// ---- The holds ------------------------------------------------------------------------------

unsigned bit(int state) {
    return state >= 0 && state < 32 ? 1u << state : 0u;
}

const unsigned kBattle = bit(StateBattleHost) | bit(StateBattleGuest);

// The connection states in which the pump hands the message to a handler.
unsigned gate(const std::string& code) {
    static const std::map<std::string, unsigned> gates = {
        {"identify", ~0u},
        {"login_ok", bit(StateConnected)},
        {"show_game_list", bit(StateLobby)},
        {"show_tip", ~0u},
        {"kick", bit(StateHosting) | bit(StateJoining) | kBattle},
        {"create_game_succeed", bit(StateHosting)},
        {"create_game_failed", bit(StateHosting)},
        {"join_game_succeed", bit(StateJoining)},
        {"join_game_failed", bit(StateJoining)},
        {"start_as_host", bit(StateHosting)},
        {"start_as_guest", bit(StateJoining)},
    };
    const auto found = gates.find(code);
    return found != gates.end() ? found->second : kBattle;
}

// The pump hands the take's message to its handler.
bool handled(const Take& take) {
    return (gate(take.code) & bit(take.state)) != 0 && (take.onMap || !needsMap(take.code));
}

// Members are read as the game reads a server's: a member of another type is absent, and a
// real such as 3.0 is no integer.
using safe_json::intMember;

// A walk: through its waypoint by its two legs, each at most one tile's worth a tile of the
// map; else straight.
double walkHold(const Json::Value& message, MapTiles map) {
    const long long tiles = static_cast<long long>(map.width) * map.height;
    if (intMember(message, "mid") != 0) {
        const long long first = std::clamp<long long>(intMember(message, "len1"), 0, tiles);
        const long long second = std::clamp<long long>(intMember(message, "len2"), 0, tiles);
        return static_cast<double>(first + second) * 0.02;
    }
    return 0.02 * tilesApart(map, intMember(message, "gid"), intMember(message, "move_to"));
}

double fightHold(const Json::Value& message, MapTiles map) {
    const int from = intMember(safe_json::objectMember(message, "self"), "gid");
    const int to = intMember(safe_json::objectMember(message, "opnt"), "gid");
    return 0.48 + 0.04 * tilesApart(map, from, to) + 0.95;
}

// A fight in which either side is left without HP waits longer before its end step.
bool fightKills(const Json::Value& message) {
    return intMember(safe_json::objectMember(message, "self"), "hp_c") <= 0 ||
           intMember(safe_json::objectMember(message, "opnt"), "hp_c") <= 0;
}

double castHold(const Json::Value& message, MapTiles map) {
    bool died = false;
    // Only a result that carries its HP as an integer can kill.
    for (const Json::Value& result : safe_json::arrayMember(message, "data")) {
        int hp = 0;
        died =
            died || (safe_json::readInt(result, "hp_c", safe_json::Integers::Exact, hp) && hp < 1);
    }
    const auto [landing, settle] = support::spellWaits(intMember(message, "magic_num"));
    const double travel =
        0.04 * tilesApart(map, intMember(message, "move_to"), intMember(message, "target"));
    return 0.48 + travel + landing + settle + (died ? 1.12 : 0.16);
}

// The seconds the map glides to bring the tile to the middle of the play area, from where it
// stands at `map` (its position in the stage, moved when it jumps there at once), at that scale;
// 0 for no glide.
double scrollTo(MapTiles tiles, int tile, engine::Vec2& map, double scale) {
    if (tiles.width <= 0 || tiles.height <= 0 || !(scale > 0)) return 0;
    constexpr double kTile = 32, kWidth = 800, kHeight = 480, kPanels = 168, kColumn = 80;
    const double vw = kWidth / scale, vh = kHeight / scale;
    const long long i = static_cast<long long>(tile) - 1;
    const double x = std::trunc(static_cast<double>(i % tiles.width) * kTile + kTile / 2);
    const double row = std::floor(static_cast<double>(i) / tiles.width);
    const double y = std::trunc((tiles.height - row) * kTile - kTile / 2);
    double gx = std::min(vw / 2 - x, kPanels / scale);
    gx = std::max(gx, vw - tiles.width * kTile - kColumn / scale);
    double gy = std::min(vh / 2 - y, 0.0);
    gy = std::max(gy, vh - tiles.height * kTile);
    const double half = (vw - (kPanels + kColumn) / scale) / 2;
    const double reach = std::sqrt(half * half + vh / 2 * (vh / 2));
    const double dx = map.x / scale - gx, dy = map.y / scale - gy;
    if (!(std::fabs(dx) + std::fabs(dy) > 0)) return 0;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance >= reach) {
        map = engine::Vec2(static_cast<float>(gx * scale), static_cast<float>(gy * scale));
        return 0;
    }
    return distance / reach * 0.3;
}

// A teleport or a dive waits first for the scroll to its caster: the last unit of rank 0 in
// "data" with a sprite.
double jumpHold(const Take& take, MapTiles map, double seconds) {
    double scroll = 0;
    engine::Vec2 position = take.mapAt;
    for (const Json::Value& unit : safe_json::arrayMember(take.message, "data")) {
        const auto found = take.unitTiles.find(intMember(unit, "tag"));
        if (found == take.unitTiles.end() || intMember(unit, "rank") != 0) continue;
        scroll = scrollTo(map, found->second, position, take.mapScale);
    }
    return scroll + seconds;
}

// ---- The phases -----------------------------------------------------------------------------

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool endsTurn(const std::string& step) {
    return endsWith(step, "sysMenu/turn/turn");
}

// What a player's step (as the player names its steps) may bring about: exactly one of the
// causes, as the phase admits it; none when the phase admits none of them.
std::vector<Cause> stepCauses(const std::string& step) {
    const bool press = step.compare(0, 6, "press ") == 0;
    if (press && endsWith(step, "menu/undo/undo")) return {Cause::Undo};
    if (press && endsWith(step, "menu/fight/fight")) return {Cause::Fight};
    if (press && endsWith(step, "menu/magic/magic")) return {Cause::Magic};
    if (press && endsTurn(step)) return {Cause::EndTurn};
    if (press && endsWith(step, "menu/confirm/confirm"))
        return {Cause::ConfirmMove, Cause::ConfirmTeleport, Cause::ConfirmSpell,
                Cause::ConfirmJump};
    if (press && endsWith(step, "sysMenu/exit/exit")) return {Cause::LeaveBattle};
    if (press && step.find("magicInfo/castMagic") != std::string::npos)
        return {Cause::PickInstantSpell, Cause::AskSpellRange};
    if (step.compare(0, 4, "tap ") == 0)
        return {Cause::TapUnit, Cause::TapAttackTarget, Cause::TapSpellTarget};
    return {};
}

// Causes that act by more than the phase: by what lies under the finger, by what was aimed
// at, or (leaving the battle) by the connection's state. In a phase they act in they may
// still do nothing.
bool mayDoNothing(Cause cause) {
    switch (cause) {
    case Cause::TapUnit:
    case Cause::TapAttackTarget:
    case Cause::TapSpellTarget:
    case Cause::ConfirmTeleport:
    case Cause::ConfirmSpell:
    case Cause::ConfirmJump:
    case Cause::LeaveBattle:
        return true;
    default:
        return false;
    }
}

// The phases that the player's step may leave, taken in phase `from`, by the game's table.
std::set<int> playerPhases(const std::string& step, int from) {
    std::set<int> phases;
    for (Cause cause : stepCauses(step)) {
        if (!battle_phase::acts(cause, from)) continue;
        phases.insert(battle_phase::after(cause, from));
        if (mayDoNothing(cause)) phases.insert(from);
    }
    if (phases.empty()) phases.insert(from);
    return phases;
}

// What the message of the take brings about; none for a message that moves nothing.
std::optional<Cause> messageCause(const Take& take) {
    const std::string& code = take.code;
    const Json::Value& message = take.message;
    if (code == "start_as_host" || code == "start_as_guest") return Cause::BattleStart;
    if (code == "end_turn") return Cause::TurnEnded;
    if (code == "victory") return Cause::Victory;
    if (code == "show_mv_rng") {
        const bool sprite = take.unitTiles.count(intMember(message, "tag")) != 0;
        const bool own = sprite && intMember(message, "fac") == take.ownFaction;
        return own ? Cause::OwnMoveRange : Cause::UnitInfoShown;
    }
    if (code == "show_at_rng") return Cause::AttackRange;
    if (code == "show_mac_list")
        return safe_json::arrayMember(message, "data").empty() ? Cause::NoSpells : Cause::SpellList;
    if (code == "show_mac_rng") return Cause::SpellRange;
    if (code == "show_tel_rng") return Cause::TeleportRange;
    if (code == "select_pro") {
        // With no unit selected there is nothing to offer a class to.
        if (!take.selectedOnMap) return std::nullopt;
        return safe_json::arrayMember(message, "data").empty() ? Cause::NoClassChoices
                                                               : Cause::ClassChoices;
    }
    if (code == "cast_summon") return Cause::Summoned;
    if (code == "change_pro") return Cause::ClassChanged;
    return std::nullopt;
}

// The phase the message of the take leaves, taken in phase `from`.
int messagePhase(const Take& take, int from) {
    if (!handled(take)) return from;
    const std::optional<Cause> cause = messageCause(take);
    return cause ? battle_phase::after(*cause, from) : from;
}

// A step that a message leaves to run later: the end of an animation or of a banner.
struct Later {
    double due = 0; // engine time, in ticks
    // What the step brings about; none for the way back to the lobby, after which nothing of
    // the battle runs on.
    std::optional<Cause> cause;
    std::string what; // for the report
};

// What the message of the take, taken on the pump's tick `tick`, leaves to run later.
std::vector<Later> laterSteps(const Take& take, double tick, MapTiles map) {
    if (!handled(take)) return {};
    const std::string& code = take.code;
    const double release = tick + ticksOf(expectedHold(take, map));
    const std::string what = "the end step of \"" + code + "\" taken at " + at(take.at);
    if (code == "start_as_host") return {{release, Cause::HostFirstSecond, what}};
    if (code == "start_turn") return {{release, Cause::TurnBegun, what}};
    if (code == "cast_magic" || code == "cast_tel" || code == "cast_dive")
        return {{release, Cause::CastPlayed, what}};
    if (code == "fight_enemy") {
        const double wait = 0.16 + (fightKills(take.message) ? 0.96 : 0);
        return {{release + ticksOf(wait), Cause::FightPlayed, what}};
    }
    if (code == "move_sprite") return {{release + ticksOf(0.16), Cause::WalkPlayed, what}};
    if (code == "victory" || code == "fail") return {{release, std::nullopt, what}};
    return {};
}

// Messages after which nothing of the battle runs on.
bool takesBattleDown(const Take& take) {
    return (take.code == "kick" || take.code == "identify") && (bit(take.state) & kBattle) != 0;
}

// The phase machine run along the moments the player recorded.
class PhaseModel {
public:
    PhaseModel(const harness::BattlePlayer& player, Ticks entered)
        : player_(player), entered_(entered) {}

    std::vector<std::string> run() {
        const auto& moments = player_.moments();
        bool map = false;
        for (const Moment& moment : moments) {
            if (moment.byPlayer.empty()) {
                frame(moment);
            } else {
                step(moment, map);
            }
            map = moment.mapAfter;
        }
        return faults_;
    }
    const std::vector<Ticks>& countdownEnds() const { return countdownEnds_; }

private:
    void step(const Moment& moment, bool mapBefore) {
        const int from = moment.phaseBefore, to = moment.phaseAfter;
        const std::set<int> phases = playerPhases(moment.byPlayer, from);
        if (phases.count(to) == 0) {
            std::string expected;
            for (int phase : phases)
                expected += (expected.empty() ? "" : " or ") + std::to_string(phase);
            fault(moment, "phase " + std::to_string(from) + " to " + std::to_string(to) +
                              ", not to " + expected + ", by " + moment.byPlayer);
        }
        if (endsTurn(moment.byPlayer) && battle_phase::acts(Cause::EndTurn, from) &&
            to == battle_phase::after(Cause::EndTurn, from))
            secondsLeft_ = limit_;
        // Leaving the battle stops everything it had still to run.
        if (mapBefore && !moment.mapAfter) later_.clear();
    }

    void frame(const Moment& moment) {
        int phase = moment.phaseBefore;
        std::string why;
        // The timers first, the ticker before the pump; then the steps of running actions.
        if (tickIn(moment.at, kTickerTick, entered_) >= 0) ticker(moment, phase, why);
        if (moment.take >= 0) take(player_.takes()[moment.take], phase, why);
        const double end = static_cast<double>(moment.at);
        const std::vector<Later> waiting = later_;
        const std::string taken = why;
        int after = runSteps(phase, end + kRounding, why);
        // A step due within the rounding of the frame's end may run in the next frame.
        if (after != moment.phaseAfter) {
            std::vector<Later> left = std::move(later_);
            later_ = waiting;
            std::string earlier = taken;
            if (runSteps(phase, end - kRounding, earlier) == moment.phaseAfter) {
                after = moment.phaseAfter;
                why = earlier;
            } else {
                later_ = std::move(left);
            }
        }
        if (after != moment.phaseAfter)
            fault(moment, "phase " + std::to_string(moment.phaseBefore) + " to " +
                              std::to_string(moment.phaseAfter) + ", not to " +
                              std::to_string(after) +
                              (why.empty() ? "" : " (" + why.substr(2) + ")"));
    }

    // Runs the later steps due by `until` on the phase, and keeps the others; the phase after.
    int runSteps(int phase, double until, std::string& why) {
        std::vector<Later> left;
        for (const Later& step : later_) {
            if (step.due > until) {
                left.push_back(step);
                continue;
            }
            // Back in the lobby: nothing of the battle runs on.
            if (!step.cause) {
                left.clear();
                break;
            }
            const int next = battle_phase::after(*step.cause, phase);
            if (next != phase) why += ", " + step.what + " to " + std::to_string(next);
            phase = next;
        }
        later_ = std::move(left);
        return phase;
    }

    void ticker(const Moment& moment, int& phase, std::string& why) {
        // The network thread may have ended the connection during the frame: the ticker may
        // have seen either state.
        const bool before = (bit(moment.stateBefore) & kBattle) != 0;
        const bool after = (bit(moment.stateAfter) & kBattle) != 0;
        const int ended = battle_phase::after(Cause::EndTurn, phase);
        if (before != after && moment.take < 0) {
            if (ended == moment.phaseAfter) phase = ended;
            return;
        }
        if (!before) return;
        if (phase != PhaseEnemyTurn && secondsLeft_ > 0) --secondsLeft_;
        if (secondsLeft_ == 0 && battle_phase::acts(Cause::EndTurn, phase)) {
            phase = ended;
            secondsLeft_ = limit_;
            why += ", the turn's time up to " + std::to_string(ended);
            countdownEnds_.push_back(moment.at);
        }
    }

    void take(const Take& take, int& phase, std::string& why) {
        const Ticks tick = tickIn(take.at, kPumpTick, entered_);
        const int from = phase;
        if (limit_ < 0) limit_ = take.turnLimit;
        phase = messagePhase(take, phase);
        if (phase != from) why += ", \"" + take.code + "\" to " + std::to_string(phase);
        // Only a limit above 0 is taken.
        if (take.code == "login_ok" && handled(take) && intMember(take.message, "data") > 0)
            limit_ = intMember(take.message, "data");
        if ((take.code == "start_as_host" || take.code == "start_as_guest") && handled(take))
            secondsLeft_ = limit_;
        // An own turn whose count ran out starts with the whole time.
        if (take.code == "start_turn" && handled(take) && secondsLeft_ <= 0) secondsLeft_ = limit_;
        if (takesBattleDown(take)) later_.clear();
        for (Later& step : laterSteps(take, static_cast<double>(tick < 0 ? take.at : tick), map_))
            later_.push_back(std::move(step));
        if ((take.code == "start_as_host" || take.code == "start_as_guest") && handled(take))
            map_ = mapTiles(safe_json::textMember(take.message, "map_name"));
    }

    void fault(const Moment& moment, const std::string& what) {
        const std::string took =
            moment.take >= 0 ? " that took \"" + player_.takes()[moment.take].code + "\"" : "";
        faults_.push_back(what + " after the " + (moment.byPlayer.empty() ? "frame" : "step") +
                          " at " + at(moment.at) + took + " (script line " +
                          std::to_string(moment.line) + ")");
    }

    const harness::BattlePlayer& player_;
    Ticks entered_;
    MapTiles map_;
    std::vector<Later> later_;
    int limit_ = -1; // until a log-on gives one: the client's own, as it stood at the first take
    int secondsLeft_ = 0;
    std::vector<std::string> faults_;
    std::vector<Ticks> countdownEnds_;
};

} // namespace

bool needsMap(const std::string& code) {
    static const std::set<std::string> codes = {
        "show_treasure", "show_mv_rng",  "show_at_rng", "show_mac_list", "show_mac_rng",
        "show_tel_rng",  "switch_order", "cast_summon", "move_sprite",   "fight_enemy",
        "cast_tel",      "cast_dive",    "cast_magic",  "select_pro",    "change_pro",
        "update_status", "end_turn",     "start_turn"};
    return codes.count(code) != 0;
}

MapTiles mapTiles(const std::string& name) {
    if (name == "fortress") return {24, 30};
    if (name == "plains") return {40, 14};
    if (name == "duel") return {8, 12};
    return {};
}

double tilesApart(MapTiles map, int a, int b) {
    const int w = map.width;
    if (w <= 0) return 0;
    const long long last = static_cast<long long>(w) * map.height;
    auto place = [&](long long t) {
        t = std::clamp<long long>(t, 0, last);
        const long long row = t > 0 ? (t - 1) / w + 1 : 0;
        return std::make_pair(row, (t - 1) % w);
    };
    const auto [rowA, columnA] = place(a);
    const auto [rowB, columnB] = place(b);
    const double dr = static_cast<double>(rowA - rowB);
    const double dc = static_cast<double>(columnA - columnB);
    return std::sqrt(dr * dr + dc * dc);
}

double expectedHold(const Take& take, MapTiles map) {
    if (!handled(take)) return 0;
    const std::string& code = take.code;
    const Json::Value& message = take.message;
    if (code == "start_as_host" || code == "start_as_guest") return 1.0;
    if (code == "show_tip") return 1.12;
    if (code == "cast_summon") return 0.6;
    if (code == "move_sprite") return walkHold(message, map);
    if (code == "fight_enemy") return fightHold(message, map);
    if (code == "cast_magic") return castHold(message, map);
    if (code == "cast_tel") return jumpHold(take, map, 0.96);
    if (code == "cast_dive")
        return safe_json::hasArrayMember(message, "data") ? jumpHold(take, map, 0.72) : 0;
    if (code == "start_turn") return 1.6;
    if (code == "victory" || code == "fail") return 4.8;
    return 0;
}

std::vector<std::string> phaseFaults(const harness::BattlePlayer& player, Ticks entered) {
    return PhaseModel(player, entered).run();
}

std::vector<Ticks> countdownEnds(const harness::BattlePlayer& player, Ticks entered) {
    PhaseModel model(player, entered);
    model.run();
    return model.countdownEnds();
}

std::vector<std::string> holdFaults(const harness::BattlePlayer& player, Ticks entered) {
    std::vector<std::string> faults;
    MapTiles map;
    const Ticks now = engine::Director::getInstance()->getTicks();
    Ticks free = -1; // when the pump was free after the take before
    for (const Take& take : player.takes()) {
        const std::string where = " (script line " + std::to_string(take.line) + "): " + take.text;
        // Taken on the pump's first tick at which it was free with the text waiting.
        const Ticks due = firstTakeAfter(std::max(free, take.waiting), entered);
        if (take.at != due)
            faults.push_back(take.code + " taken at " + at(take.at) + ", not at " + at(due) +
                             where);
        const Ticks tick = tickIn(take.at, kPumpTick, entered);
        if (take.code == "start_as_host" || take.code == "start_as_guest")
            map = mapTiles(safe_json::textMember(take.message, "map_name"));
        const double hold = expectedHold(take, map);
        const double release = static_cast<double>(tick < 0 ? take.at : tick) + ticksOf(hold);
        free = take.released >= 0 ? take.released : now;
        // Released in the frame in which its last step runs; by the player's "exit" before.
        bool fits = false;
        if (take.released < 0) {
            fits = static_cast<double>(now) <= release + kRounding;
        } else if (endsWith(take.releasedBy, "sysMenu/exit/exit")) {
            fits = static_cast<double>(take.released - kFrame) < release + kRounding;
        } else {
            fits = runsIn(release, take.released);
        }
        if (fits) continue;
        const double held = engine::toSeconds((take.released >= 0 ? take.released : now) - take.at);
        char text[96];
        std::snprintf(text, sizeof text, " held the pump %.4f s, not %.4f s from the tick at %s",
                      held, hold, at(tick).c_str());
        faults.push_back(take.code + text + where);
    }
    return faults;
}

} // namespace wholebattle
