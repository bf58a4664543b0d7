// The request catalogue and the check of a sent text against it.
#include "tools/harness/request_catalogue.h"

#include "rules/game_logic.h"

#include <json/value.h>
#include <json/writer.h>

#include <map>

namespace harness {

namespace {

// Holds a table of request codes with the members and types each one carries, and tests texts
// against it. requestFault parses a text, compares it with its own compact rewriting, looks its
// code up in the table and then checks the members, stopping at the first fault. requestFaults
// runs that over a list and keeps the failures. The table is built on first use and is not changed
// afterwards.
enum class Kind { Int, Text, Array };

using Members = std::map<std::string, Kind>;

// Every request the client sends, with the members it carries besides "code".
const std::map<std::string, Members>& catalogue() {
    // A request listed with {} carries nothing but its code. Members stand here without "code",
    // which the size check adds back.
    static const std::map<std::string, Members> requests = {
        {"login", {{"lose_num", Kind::Int}, {"user_name", Kind::Text}, {"win_num", Kind::Int}}},
        {"logout", {}},
        {"get_game_list", {{"factions", Kind::Array}}},
        {"create_game",
         {{"data", Kind::Array},
          {"faction", Kind::Int},
          {"lose_num", Kind::Int},
          {"map_name", Kind::Text},
          {"win_num", Kind::Int}}},
        {"close_game", {}},
        {"join_game", {{"data", Kind::Array}, {"faction", Kind::Int}, {"room_id", Kind::Text}}},
        {"leave_game", {}},
        {"get_treasure", {}},
        {"taking_turn", {}},
        {"get_mv_rng", {{"tag", Kind::Int}}},
        {"get_info", {{"tag", Kind::Int}}},
        {"get_at_rng", {{"move_to", Kind::Int}, {"tag", Kind::Int}}},
        {"get_mac_list", {{"move_to", Kind::Int}, {"tag", Kind::Int}}},
        {"get_mac_rng", {{"magic_num", Kind::Int}, {"move_to", Kind::Int}, {"tag", Kind::Int}}},
        {"move", {{"move_to", Kind::Int}, {"tag", Kind::Int}}},
        {"fighting_enemy", {{"move_to", Kind::Int}, {"tag", Kind::Int}, {"target", Kind::Int}}},
        {"casting_mac",
         {{"magic_num", Kind::Int},
          {"move_to", Kind::Int},
          {"tag", Kind::Int},
          {"target", Kind::Int}}},
        {"get_tel_rng", {{"move_to", Kind::Int}, {"tag", Kind::Int}, {"target", Kind::Int}}},
        {"changing_pro", {{"move_to", Kind::Int}, {"num", Kind::Int}, {"tag", Kind::Int}}},
        {"switching_order", {{"tag", Kind::Int}}},
    };
    return requests;
}

bool ofKind(const Json::Value& value, Kind kind) {
    switch (kind) {
    case Kind::Int:
        // A number beyond the range of int is refused, not just a value of another type.
        return value.isInt();
    case Kind::Text:
        return value.isString();
    case Kind::Array:
        return value.isArray();
    }
    return false;
}

} // namespace

std::string requestFault(const std::string& text) {
    Json::Value parsed;
    if (!GameLogic::toJsonValue(text, parsed) || !parsed.isObject()) return "not a JSON object";
    // Read only: a member looked for is not added.
    const Json::Value& request = parsed;
    // FastWriter puts no spaces, sorts members by name and ends with a newline, so one comparison
    // covers all three: {"code":"logout"} with its newline passes, and the same text with a space
    // after the colon does not.
    if (Json::FastWriter().write(request) != text) return "not compact with sorted members";
    const Json::Value& code = request["code"];
    if (!code.isString()) return "no code";
    const auto found = catalogue().find(code.asString());
    if (found == catalogue().end()) return "no such request";
    // A copy, because the teleport case below adds a member that must not reach the shared table.
    Members members = found->second;
    // Only a teleport carries the caster of the teleport range.
    if (code.asString() == "casting_mac" && request["magic_num"] == 9)
        members["tel_tag"] = Kind::Int;
    // The one extra is "code". Equal counts plus the presence of each listed name below rule out
    // strangers. A casting_mac with magic_num 9 needs 4 + 1 + 1 = 6 members, and with another
    // number 5.
    if (request.size() != members.size() + 1) return "other members than its own";
    for (const auto& [name, kind] : members) {
        if (!request.isMember(name)) return "no \"" + name + "\"";
        if (!ofKind(request[name], kind)) return "\"" + name + "\" of the wrong type";
    }
    return {};
}

std::vector<std::string> requestFaults(const std::vector<std::string>& texts) {
    std::vector<std::string> faults;
    for (const std::string& text : texts) {
        const std::string fault = requestFault(text);
        if (!fault.empty()) faults.push_back(fault + ": " + text);
    }
    return faults;
}

} // namespace harness
