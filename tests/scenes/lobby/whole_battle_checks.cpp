// The checks after every whole battle: phase changes and holds of the pump.
#include "whole_battle_checks.h"

#include "client/battle_phase.h"
#include "engine/director.h"
#include "net/connection_state.h"
#include "rules/safe_json.h"
#include "support/spell_waits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace wholebattle {

namespace {

using Ticks = engine::Ticks;

constexpr double kFrame = 1.0 / 60;
constexpr double kPumpTick = 0.16;

// ---- The phases -----------------------------------------------------------------------------

const int kPhases[] = {7, 0, -1, -2, -3, -4, -5, -6, -11, -12, -13, -14, -15, -16, -17, -18};

// What the player's taps, buttons and spell list may do.
bool playerRow(const std::string& step, int from, int to) {
    // Leaving the battle from the system menu ends the player's part in it.
    if (step.size() >= 9 && step.compare(step.size() - 9, 9, "exit/exit") == 0 && to == 7)
        return true;
    static const std::set<std::pair<int, int>> rows = {
        {0, -11},  {-2, -17}, {-4, -15}, {-1, -12}, {-1, -13}, {-1, 0},
        {-4, -16}, {-6, -15}, {-5, -5},  {-2, 0},   {-3, 0},   {-4, 0},
        {-6, 0},   {-5, -1},  {0, 7},    {-3, -15}, {-3, -14},
    };
    return rows.count({from, to}) != 0;
}

// What the message the pump took may do.
bool messageRow(const std::string& code, int from, int to) {
    if (code == "start_as_host" || code == "start_as_guest" || code == "end_turn" ||
        code == "victory")
        return to == 7;
    if (code == "show_mv_rng") return (from != 7 && to == -1) || (from == -11 && to == 0);
    if (code == "show_at_rng") return to == -2;
    if (code == "show_mac_list") return to == -3 || to == -1;
    if (code == "show_mac_rng") return to == -4;
    if (code == "show_tel_rng") return to == -6;
    if (code == "cast_summon") return from == -15 && to == 0;
    if (code == "select_pro") return to == -5 || to == -1;
    if (code == "change_pro") return from == -5 && to == 0;
    return false;
}

// What the steps at the end of animations and the one-second ticker may do. `ends` holds the
// codes whose hold of the pump ended in that frame.
bool stepRow(const std::set<std::string>& ends, bool tickerTick, int from, int to) {
    if (to == 0 && (from == -15 || from == -17 || from == -18)) return true;
    // The host's first second, and the end of a turn's banner.
    if (to == 0 && (ends.count("start_as_host") || ends.count("start_turn"))) return true;
    return tickerTick && from == 0 && to == 7;
}

bool frameRow(const std::string& code, const std::set<std::string>& ends, bool tickerTick, int from,
              int to) {
    auto one = [&](int a, int b) {
        return (!code.empty() && messageRow(code, a, b)) || stepRow(ends, tickerTick, a, b);
    };
    if (one(from, to)) return true;
    // A message and a step, or two steps, may fall in one frame.
    for (int mid : kPhases) {
        if (one(from, mid) && one(mid, to)) return true;
    }
    return false;
}

bool tickerTickIn(Ticks at) {
    const Ticks second = engine::toTicks(1.0);
    const Ticks frame = engine::toTicks(kFrame);
    return at / second != (at - frame) / second;
}

// ---- The holds ------------------------------------------------------------------------------

unsigned bit(int state) {
    return state >= 0 && state < 32 ? 1u << state : 0u;
}

// The connection states in which the pump hands the message to a handler.
unsigned gate(const std::string& code) {
    const unsigned battle = bit(StateBattleHost) | bit(StateBattleGuest);
    static const std::map<std::string, unsigned> gates = {
        {"identify", ~0u},
        {"login_ok", bit(StateConnected)},
        {"show_game_list", bit(StateLobby)},
        {"show_tip", ~0u},
        {"kick", bit(StateHosting) | bit(StateJoining) | battle},
        {"create_game_succeed", bit(StateHosting)},
        {"create_game_failed", bit(StateHosting)},
        {"join_game_succeed", bit(StateJoining)},
        {"join_game_failed", bit(StateJoining)},
        {"start_as_host", bit(StateHosting)},
        {"start_as_guest", bit(StateJoining)},
    };
    const auto found = gates.find(code);
    return found != gates.end() ? found->second : battle;
}

// Members are read as the game reads a server's: a member of another type is absent, and a
// real such as 3.0 is no integer.
using safe_json::intMember;

Hold exactly(double seconds) {
    return {seconds, seconds};
}

// A walk: through its waypoint by its two legs, each at most one tile's worth a tile of the
// map; else straight.
Hold walkHold(const Json::Value& message, MapTiles map) {
    const long long tiles = static_cast<long long>(map.width) * map.height;
    if (intMember(message, "mid") != 0) {
        const long long first = std::clamp<long long>(intMember(message, "len1"), 0, tiles);
        const long long second = std::clamp<long long>(intMember(message, "len2"), 0, tiles);
        return exactly(static_cast<double>(first + second) * 0.02);
    }
    return exactly(0.02 *
                   tilesApart(map, intMember(message, "gid"), intMember(message, "move_to")));
}

Hold fightHold(const Json::Value& message, MapTiles map) {
    const int from = intMember(safe_json::objectMember(message, "self"), "gid");
    const int to = intMember(safe_json::objectMember(message, "opnt"), "gid");
    return exactly(0.48 + 0.04 * tilesApart(map, from, to) + 0.95);
}

Hold castHold(const Json::Value& message, MapTiles map) {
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
    return exactly(0.48 + travel + landing + settle + (died ? 1.12 : 0.16));
}

// A teleport or a dive waits first for the scroll to its caster, which glides at most 0.3 s.
Hold jumpHold(const Json::Value& message, double seconds) {
    bool caster = false;
    for (const Json::Value& unit : safe_json::arrayMember(message, "data"))
        caster = caster || intMember(unit, "rank") == 0;
    return {seconds, seconds + (caster ? 0.3 : 0)};
}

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

Hold expectedHold(const Json::Value& message, int state, bool onMap, MapTiles map) {
    const std::string code = safe_json::textMember(message, "code");
    if ((gate(code) & bit(state)) == 0) return {};
    if (needsMap(code) && !onMap) return {};
    if (code == "start_as_host" || code == "start_as_guest") return exactly(1.0);
    if (code == "show_tip") return exactly(1.12);
    if (code == "cast_summon") return exactly(0.6);
    if (code == "move_sprite") return walkHold(message, map);
    if (code == "fight_enemy") return fightHold(message, map);
    if (code == "cast_magic") return castHold(message, map);
    if (code == "cast_tel") return jumpHold(message, 0.96);
    if (code == "cast_dive") {
        return safe_json::hasArrayMember(message, "data") ? jumpHold(message, 0.72) : Hold{};
    }
    if (code == "start_turn") return exactly(1.6);
    if (code == "victory" || code == "fail") return exactly(4.8);
    return {};
}

std::vector<std::string> phaseFaults(const support::BattlePlayer& player) {
    std::vector<std::string> faults;
    const auto& takes = player.takes();
    for (const auto& change : player.phaseChanges()) {
        bool fits = false;
        if (!change.byPlayer.empty()) {
            fits = playerRow(change.byPlayer, change.from, change.to);
        } else {
            std::set<std::string> ends;
            for (const auto& take : takes)
                if (take.released == change.at) ends.insert(take.code);
            const std::string code = change.take >= 0 ? takes[change.take].code : "";
            fits = frameRow(code, ends, tickerTickIn(change.at), change.from, change.to);
        }
        if (fits) continue;
        faults.push_back("phase " + std::to_string(change.from) + " to " +
                         std::to_string(change.to) + " at " +
                         std::to_string(engine::toSeconds(change.at)) + " s by " +
                         (change.byPlayer.empty() ? "a frame" : change.byPlayer) +
                         (change.take >= 0 ? " taking " + takes[change.take].code : "") +
                         " (script line " + std::to_string(change.line) + ")");
    }
    return faults;
}

std::vector<std::string> holdFaults(const support::BattlePlayer& player) {
    std::vector<std::string> faults;
    MapTiles map;
    const Ticks now = engine::Director::getInstance()->getTicks();
    for (const auto& take : player.takes()) {
        if (take.code == "start_as_host" || take.code == "start_as_guest")
            map = mapTiles(safe_json::textMember(take.message, "map_name"));
        const Hold hold = expectedHold(take.message, take.state, take.onMap, map);
        // A hold still running when the battle ended is held to its longest only.
        const bool over = take.released >= 0;
        const double held = engine::toSeconds((over ? take.released : now) - take.at);
        const bool tooLong = held > hold.most + 2 * kPumpTick;
        const bool tooShort = over && !take.releasedByPlayer && held < hold.least - kFrame - 1e-9;
        if (!tooLong && !tooShort) continue;
        faults.push_back(take.code + " held the pump " + std::to_string(held) + " s, not " +
                         std::to_string(hold.least) + " to " + std::to_string(hold.most) +
                         " s (script line " + std::to_string(take.line) + "): " + take.text);
    }
    return faults;
}

} // namespace wholebattle
