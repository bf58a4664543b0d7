// The unit records the battle messages build, member by member: each record-building message
// (summon, fight, spell result, status update) arrives from the scripted server, after the
// player's cast, attack or end of turn it answers, whole and then with each of its members
// missing in turn, and what the scene shows differs from the whole message's outcome only in
// what that member drives.
#include "support/played_test.h"

#include "engine/audio_engine.h"
#include "engine/tile_map.h"
#include "support/spell_waits.h"
#include "support/unit_setup.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace support;

namespace {

// What the scene showed, by name. A value "" in a row's changes means the fact is absent; "*"
// means it differs from the whole message's.
using Facts = std::map<std::string, std::string>;

constexpr int kOwnFaction = 1;
constexpr int kCommander = 100; // own, class 112, tile 100, HP 30
constexpr int kTroop = 101;     // own, troop type 12, tile 101, HP 30
constexpr int kEnemy = 102;     // faction 0, troop type 13, tile 105, HP 20
constexpr int kSummoned = 110;
constexpr const char* kDifferent = "*";
// A value taken from the master tables when the test runs.
constexpr const char* kMasterHp = "(the HP of the summoned type)";

// Each observation runs this long in steps of 0.01 s from the tick that took the message.
constexpr int kSteps = 700;
const Ticks kStep = engine::toTicks(0.01);

struct Row {
    const char* kind;   // "summon", "fight", "cast" or "status"
    int spell;          // casts only
    const char* member; // "" for the whole message; "unit.x" is the first element's "x"
    Facts changes;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.kind << " " << row.spell << " without " << row.member;
}

std::string sound(int id) {
    return GameEffect::getSound(id);
}

// The screams of units (sounds 19 to 31) and the explosion of a dying one.
const std::set<std::string>& unitSounds() {
    static const std::set<std::string> sounds = [] {
        std::set<std::string> all = {sound(GameEffect::kUnitDeathSound)};
        for (int id = 19; id <= 31; ++id) all.insert(sound(id));
        return all;
    }();
    return sounds;
}

std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

std::string sounds(std::initializer_list<int> ids) {
    std::set<std::string> names;
    for (int id : ids) names.insert(sound(id));
    return joined(names);
}

// What the fight of these rows sounds: its hits and its super blow, with the screams and any
// explosion given.
std::string fightSounds(std::initializer_list<int> others) {
    std::set<std::string> names = {sound(GameEffect::kHitSound),
                                   sound(GameEffect::kSuperBlowSound)};
    for (int id : others) names.insert(sound(id));
    return joined(names);
}

// The name of a frame animation's picture: "spiral3.png" shows "spiral".
std::string animationOf(const std::string& picture) {
    std::string name = picture.substr(0, picture.rfind(".png"));
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    return name;
}

Json::Value element(std::initializer_list<std::pair<const char*, int>> members) {
    Json::Value e(Json::objectValue);
    for (const auto& [key, value] : members) e[key] = value;
    return e;
}

bool isHeal(int spell) {
    return spell >= 0 && spell <= 2;
}

Json::Value wholeMessage(const Row& row) {
    Json::Value m;
    const std::string kind = row.kind;
    if (kind == "summon") {
        m = message("cast_summon");
        m["data"].append(element({{"num", 14},
                                  {"tag", kSummoned},
                                  {"gid", 150},
                                  {"hp_c", 12},
                                  {"rank", 1},
                                  {"fac", kOwnFaction},
                                  {"order", 2}}));
    } else if (kind == "fight") {
        m = message("fight_enemy");
        m["self"] = element({{"num", 12},
                             {"rank", 1},
                             {"tag", kTroop},
                             {"gid", 101},
                             {"hp_c", 25},
                             {"hp", 30},
                             {"wp", 8}});
        m["opnt"] = element(
            {{"num", 13}, {"rank", 1}, {"tag", kEnemy}, {"gid", 105}, {"hp_c", 8}, {"hp", 20}});
        m["odam"] = 12;
        m["dam"] = 5;
        m["superA"] = true;
        m["superC"] = true;
    } else if (kind == "cast") {
        m = message("cast_magic");
        m["magic_num"] = row.spell;
        m["move_to"] = 100;
        m["target"] = 101;
        m["targets"] = listOf("gid", {101});
        m["data"].append(element({{"tag", kTroop},
                                  {"hp_c", isHeal(row.spell) ? 36 : 18},
                                  {"num", 12},
                                  {"rank", 1},
                                  {"fac", kOwnFaction},
                                  {"Sleep", 2},
                                  {"Seduce", 3},
                                  {"Bless", 1}}));
    } else {
        m = message("update_status");
        m["faction"] = kOwnFaction;
        m["data"].append(element({{"tag", kTroop},
                                  {"fac", kOwnFaction},
                                  {"act", 0},
                                  {"hp_c", 22},
                                  {"mp_c", 4},
                                  {"Sleep", 2},
                                  {"Blind", 1},
                                  {"Bless", 1}}));
    }
    return m;
}

Json::Value withoutMember(Json::Value m, const std::string& member) {
    if (member.empty()) return m;
    const std::size_t dot = member.find('.');
    if (dot == std::string::npos) {
        m.removeMember(member);
        return m;
    }
    const std::string owner = member.substr(0, dot);
    Json::Value& holder = owner == "unit" ? m["data"][0] : m[owner];
    holder.removeMember(member.substr(dot + 1));
    return m;
}

// The troop type whose walk frames include the picture.
std::string troopTypeShown(const std::string& picture) {
    for (int type = 0; type < 60; ++type) {
        const auto walk = ClientLogic::getMapUnitImg(GameLogic::trpBasePty(type, "xseq"),
                                                     GameLogic::trpBasePty(type, "yseq"));
        if (walk.first == picture || walk.second == picture) return "type " + std::to_string(type);
    }
    return picture;
}

// How the player aims the spells of the table: cast at once when picked, at a unit, or at an
// area that "confirm" casts on.
enum class Aim { Instant, Unit, Area };

Aim aimOf(int spell) {
    if (spell == 1 || spell == 6 || spell == 33) return Aim::Instant;
    if (spell == 14 || spell == 16) return Aim::Unit;
    return Aim::Area;
}

class RecordMembers : public PlayedTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        PlayedTest::SetUp();
        Json::Value units(Json::arrayValue);
        units.append(unitEntry(0, 112, kCommander, 100, 30, kOwnFaction));
        units.append(unitEntry(1, 12, kTroop, 101, 30, kOwnFaction));
        units.append(unitEntry(1, 13, kEnemy, 105, 20, 0));
        // The player picks faction 1 for the room.
        startBattleAsHost(kOwnFaction, units);
        map = GameEffect::getMap(layer());
        ASSERT_NE(map, nullptr);
    }

    // The own unit tapped, and the server's answer with its information and range.
    void select(int tag, int rank, int num) {
        tapUnit(tag);
        Json::Value info = message("show_mv_rng");
        info["tag"] = tag;
        info["fac"] = kOwnFaction;
        info["rank"] = rank;
        info["num"] = num;
        info["hp"] = 30;
        info["hp_c"] = 30;
        info["data"] = listOf("gid", {tag == kCommander ? 100 : 101});
        answer("get_mv_rng", info);
    }

    // The commander casts the spell on the troop as the player casts it: the spell list, the
    // spell picked, then by its aim the troop tapped, or its tile and "confirm".
    void castOnTroop(int spell) {
        select(kCommander, 0, 112);
        driver.press("menu/magic/magic");
        Json::Value list = message("show_mac_list");
        list["data"] = listOf("magic_num", {spell});
        answer("get_mac_list", list);
        driver.press("magicInfo/castMagic#" + std::to_string(spell));
        const Aim aim = aimOf(spell);
        if (aim != Aim::Instant) {
            Json::Value range = message("show_mac_rng");
            range["magic_num"] = spell;
            range["magic_rng"] = aim == Aim::Area ? 1 : 0;
            range["data"] = listOf("gid", {101});
            answer("get_mac_rng", range);
            if (aim == Aim::Unit) tapUnit(kTroop);
            if (aim == Aim::Area) {
                tapTile(101);
                driver.press("menu/confirm/confirm");
            }
        }
        EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "casting_mac");
    }

    // The troop attacks the enemy: "fight", the attack range, the enemy tapped.
    void troopAttacks() {
        select(kTroop, 1, 12);
        driver.press("menu/fight/fight");
        Json::Value range = message("show_at_rng");
        range["data"] = listOf("gid", {105});
        answer("get_at_rng", range);
        tapUnit(kEnemy);
        EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "fighting_enemy");
    }

    // What the player does before the row's message: the cast or attack it answers, or, for a
    // status update, the troop's walk and the end of the own turn.
    void leadUpTo(const Row& row) {
        const std::string kind = row.kind;
        if (kind == "summon") castOnTroop(33);
        if (kind == "cast") castOnTroop(row.spell);
        if (kind == "fight") troopAttacks();
        if (kind == "status") {
            restTroop();
            driver.press("sysMenu/turn/turn");
            EXPECT_EQ(nextRequest(*connection).get("code", "").asString(), "taking_turn");
        }
        // The last tap's sound plays on the next frame, before the message comes.
        driver.step();
    }

    int tileAt(engine::Vec2 p) const { return GameEffect::convertPostionToTile(map, p); }

    // The unit sprites on the map: the children with an HP label.
    std::set<engine::Node*> unitSprites() const {
        std::set<engine::Node*> found;
        for (const auto& child : map->getChildren())
            if (child->getChildByName("hp")) found.insert(child.get());
        return found;
    }

    // The one-shot animations running on the map now, by name and tile.
    void collectEffects(std::set<std::string>& into) const {
        for (const auto& child : map->getChildren()) {
            if (child->getTag() < GameEffect::kTopTag - 100000) continue;
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            const std::string name = sprite ? animationOf(sprite->getPictureName()) : "";
            if (name.empty() || name == "bg") continue;
            into.insert(name + "@" + std::to_string(tileAt(child->getPosition())));
        }
    }

    void describeUnit(const std::string& key, int tag, Facts& facts) const {
        engine::Node* sprite = unit(tag);
        if (!sprite) {
            facts[key] = "gone";
            return;
        }
        engine::Label* hp = sprite->getChildByName<engine::Label>("hp");
        facts[key + ".hp"] = hp ? hp->getString() : "-";
        std::vector<std::pair<float, std::string>> badges;
        const float middle = sprite->getContentSize().width / 2;
        for (const char* name : {"Restraint", "Sleep", "Mute", "Blind", "Seduce", "Confuse"}) {
            if (engine::Node* badge = sprite->getChildByName(name)) {
                badges.emplace_back(-badge->getPositionY(),
                                    std::string(name) +
                                        (badge->getPositionX() < middle ? "@left" : "@right"));
            }
        }
        std::sort(badges.begin(), badges.end());
        std::string shown;
        for (const auto& badge : badges) shown += (shown.empty() ? "" : ",") + badge.second;
        facts[key + ".badges"] = shown;
        facts[key + ".tint"] = sprite->getActionByTag(GameEffect::kPulseActionTag) ? "cycling" : "";
        facts[key + ".idle"] = sprite->getActionByTag(GameEffect::kIdleActionTag) ? "yes" : "no";
    }

    // What the summoned unit shows: its identity, picture, look and HP.
    void describeSummoned(engine::Node* sprite, Facts& facts) const {
        auto* picture = dynamic_cast<engine::Sprite*>(sprite);
        engine::Label* hp = sprite->getChildByName<engine::Label>("hp");
        const engine::Color3B colour = hp->getColor();
        facts["new.tag"] = std::to_string(sprite->getTag());
        facts["new.tile"] = std::to_string(tileAt(sprite->getPosition()));
        facts["new.picture"] = picture ? troopTypeShown(picture->getPictureName()) : "";
        facts["new.num"] = std::to_string(support::numShown(sprite));
        facts["new.rank"] = std::to_string(sprite->getUserInt());
        facts["new.flipped"] = sprite->isFlippedX() ? "yes" : "no";
        facts["new.font"] = hp->getFontName();
        facts["new.colour"] = std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                              std::to_string(colour.b);
        facts["new.hp"] = hp->getString();
        facts["new.opacity"] = std::to_string(sprite->getOpacity());
    }

    // The message arrives and is played out for seven seconds; what it showed. A cast's own
    // visual is left out: of its sounds and animations only the units' screams and deaths count.
    Facts play(const Json::Value& m, bool unitsOnly) {
        Facts facts;
        const std::set<engine::Node*> before = unitSprites();
        const std::size_t calls = driver.audioMark();
        arrive(m);
        const Ticks at = taken();
        std::set<std::string> effects;
        int hold = -1, idleAt = -1;
        std::string cursor;
        for (int k = 0; k <= kSteps; ++k) {
            if (k > 0) runTo(at + k * kStep);
            collectEffects(effects);
            if (hold < 0 && !logic()->messageBusy) hold = k;
            if (idleAt < 0 && logic()->battlePhase == PhaseIdle) idleAt = k;
            engine::Node* fightCursor = map->getChildByName("cursorFight");
            if (cursor.empty() && fightCursor) {
                cursor = dynamic_cast<engine::Sprite*>(fightCursor)->getPictureName() + "@" +
                         std::to_string(tileAt(fightCursor->getPosition()));
            }
        }
        facts["hold"] = std::to_string(hold);
        facts["idleAt"] = std::to_string(idleAt);
        facts["phase"] = std::to_string(logic()->battlePhase);
        if (unitsOnly) {
            for (auto it = effects.begin(); it != effects.end();)
                it = it->rfind("Explosion@", 0) == 0 ? std::next(it) : effects.erase(it);
        }
        facts["effects"] = joined(effects);
        facts["cursor"] = cursor;
        std::set<std::string> sounds;
        int music = 0;
        for (const engine::AudioCall& call : driver.audioCallsSince(calls)) {
            if (call.op == engine::AudioOp::PlayEffect &&
                (!unitsOnly || unitSounds().count(call.path))) {
                sounds.insert(call.path);
            }
            if (call.op == engine::AudioOp::PlayMusic) ++music;
        }
        facts["sounds"] = joined(sounds);
        facts["music"] = std::to_string(music);
        describeUnit("commander", kCommander, facts);
        describeUnit("troop", kTroop, facts);
        describeUnit("enemy", kEnemy, facts);
        std::set<engine::Node*> made;
        for (engine::Node* sprite : unitSprites())
            if (!before.count(sprite)) made.insert(sprite);
        if (made.size() == 1) describeSummoned(*made.begin(), facts);
        facts["new"] = std::to_string(made.size());
        for (auto it = facts.begin(); it != facts.end();) {
            it = it->second.empty() ? facts.erase(it) : std::next(it);
        }
        return facts;
    }

    // The troop walks nowhere, so that it has acted and rests.
    void restTroop() {
        Json::Value walk = message("move_sprite");
        walk["tag"] = kTroop;
        walk["gid"] = 101;
        walk["move_to"] = 101;
        const Ticks at = deliver(walk);
        runTo(at + ticks(0.5));
    }

    engine::TileMap* map = nullptr;
};

void set(Facts& facts, const Facts& values) {
    for (const auto& [key, value] : values) facts[key] = value;
}

// What the whole message shows.
Facts wholeOutcome(const Row& row) {
    const std::string kind = row.kind;
    // Every unit stands as the battle start made it, at rest in its idle animation, but for the
    // one the player has just commanded: the caster, or the attacker, has acted.
    Facts facts = {
        {"commander.hp", "30"},
        {"commander.idle", "yes"},
        {"troop.hp", "30"},
        {"troop.idle", "yes"},
        {"enemy.hp", "20"},
        {"enemy.idle", "yes"},
        {"music", "0"},
        {"new", "0"},
        {"phase", std::to_string(PhaseIdle)},
    };
    if (kind == "summon" || kind == "cast") facts["commander.idle"] = "no";
    if (kind == "fight") facts["troop.idle"] = "no";
    if (kind == "summon") {
        set(facts, {{"hold", "60"},
                    {"idleAt", "0"},
                    {"effects", "spiral@150"},
                    {"sounds", sound(GameEffect::kSummonSound)},
                    {"new", "1"},
                    {"new.tag", "110"},
                    {"new.tile", "150"},
                    {"new.picture", "type 14"},
                    {"new.num", "14"},
                    {"new.rank", "1"},
                    {"new.flipped", "no"},
                    {"new.font", "fonts/konqa32.fnt"},
                    {"new.colour", "255,127,0"},
                    {"new.hp", "12"},
                    {"new.opacity", "255"}});
    } else if (kind == "fight") {
        // 0.48 s, four tiles at 0.04 s, 0.95 s; the phase 0.16 s after.
        set(facts, {{"hold", "159"},
                    {"idleAt", "175"},
                    {"effects", "flash@101,flash@105"},
                    {"cursor", "cursor_fight.png@101"},
                    {"sounds", fightSounds({27, 31})}});
        facts["troop.hp"] = "25";
        facts["enemy.hp"] = "8";
    } else if (kind == "cast") {
        const auto [landing, settle] = support::spellWaits(row.spell);
        const int hold =
            static_cast<int>(std::lround((0.48 + 0.04 + landing + settle + 0.16) * 100));
        facts["hold"] = std::to_string(hold);
        facts["idleAt"] = std::to_string(hold);
        if (row.spell == 20) {
            facts["troop.hp"] = "18";
            facts["sounds"] = sound(GameEffect::getScream(12, 1));
        }
        if (isHeal(row.spell)) facts["troop.hp"] = "36";
        if (!isHeal(row.spell) && row.spell != 20) {
            facts["troop.badges"] = "Sleep@right,Seduce@right";
            facts["troop.tint"] = "cycling";
        }
    } else {
        set(facts, {{"hold", "0"},
                    {"idleAt", "-1"},
                    {"phase", std::to_string(PhaseEnemyTurn)},
                    {"effects", "HealMP@101"},
                    {"sounds", sound(GameEffect::kHealSound)},
                    {"music", "1"},
                    {"troop.hp", "22"},
                    {"troop.idle", "yes"},
                    {"troop.badges", "Sleep@right,Blind@right"},
                    {"troop.tint", "cycling"}});
    }
    return facts;
}

// Differences between what was seen and what was expected, one a line; "*" in the expected
// facts stands for any value but the one in `whole`.
std::string differences(const Facts& seen, const Facts& expected, const Facts& whole) {
    std::ostringstream out;
    std::set<std::string> keys;
    for (const auto& [key, value] : seen) keys.insert(key);
    for (const auto& [key, value] : expected) keys.insert(key);
    for (const std::string& key : keys) {
        const auto s = seen.find(key);
        const auto e = expected.find(key);
        const std::string got = s == seen.end() ? "(none)" : s->second;
        const std::string want = e == expected.end() ? "(none)" : e->second;
        if (want == kDifferent) {
            const auto w = whole.find(key);
            const std::string was = w == whole.end() ? "(none)" : w->second;
            if (got == was) out << key << ": the same as the whole message's, " << got << "\n";
            continue;
        }
        if (got != want) out << key << ": " << got << ", expected " << want << "\n";
    }
    return out.str();
}

TEST_P(RecordMembers, OnlyTheMissingMembersEffectIsAbsent) {
    const Row& row = GetParam();
    const std::string kind = row.kind;
    leadUpTo(row);
    const Facts seen = play(withoutMember(wholeMessage(row), row.member), kind == "cast");

    const Facts whole = wholeOutcome(row);
    Facts expected = whole;
    for (const auto& [key, value] : row.changes) {
        if (value.empty()) {
            expected.erase(key);
        } else if (value == kMasterHp) {
            expected[key] = std::to_string(GameLogic::trpBasePty(14, "hp"));
        } else {
            expected[key] = value;
        }
    }
    EXPECT_EQ(differences(seen, expected, whole), "") << row;
}

// A fighter that falls: it is gone, its explosion is seen and heard, and the phase waits the
// death's pause too.
Facts dies(const std::string& who, int tile) {
    return {{who, "gone"},
            {who + ".hp", ""},
            {who + ".idle", ""},
            {"sounds", fightSounds({GameEffect::kUnitDeathSound, 27, 31})},
            {"effects", "Explosion@" + std::to_string(tile) + ",flash@101,flash@105"},
            {"idleAt", "271"}};
}

Facts noSummonedUnit() {
    Facts changes = {{"effects", ""}, {"new", "0"}};
    for (const char* key :
         {"tag", "tile", "picture", "num", "rank", "flipped", "font", "colour", "hp", "opacity"}) {
        changes[std::string("new.") + key] = "";
    }
    return changes;
}

std::vector<Row> rows() {
    std::vector<Row> all = {
        // A summoned unit: each member has its own part of the sprite; without "gid" there is
        // no tile to stand on, and without "hp_c" it keeps its master record's HP.
        {"summon", 0, "", {}},
        {"summon", 0, "unit.num", {{"new.picture", "type 0"}, {"new.num", "0"}}},
        {"summon", 0, "unit.tag", {{"new.tag", "0"}}},
        {"summon", 0, "unit.gid", noSummonedUnit()},
        {"summon", 0, "unit.hp_c", {{"new.hp", kMasterHp}}},
        {"summon", 0, "unit.rank", {{"new.rank", "0"}}},
        {"summon",
         0,
         "unit.fac",
         {{"new.flipped", "yes"},
          {"new.font", "fonts/futura-48.fnt"},
          {"new.colour", "255,255,255"}}},
        {"summon", 0, "unit.order", {{"new.colour", "255,255,255"}}},

        // A fight: its records read an absent number as 0, so a fighter without "hp_c" falls.
        {"fight", 0, "", {}},
        {"fight", 0, "self.num", {{"sounds", fightSounds({24, 27})}}},
        {"fight", 0, "self.rank", {{"sounds", fightSounds({27, 29})}}},
        {"fight", 0, "self.tag", {{"troop.hp", "30"}}},
        {"fight",
         0,
         "self.gid",
         {{"cursor", kDifferent},
          {"hold", kDifferent},
          {"idleAt", kDifferent},
          {"effects", kDifferent}}},
        {"fight", 0, "self.hp_c", dies("troop", 101)},
        {"fight", 0, "self.hp", {{"troop.hp", "30"}, {"sounds", fightSounds({27})}}},
        {"fight", 0, "self.wp", {}},
        {"fight", 0, "opnt.num", {{"sounds", fightSounds({24, 31})}}},
        {"fight", 0, "opnt.rank", {{"sounds", fightSounds({29, 31})}}},
        {"fight", 0, "opnt.tag", {{"enemy.hp", "20"}}},
        {"fight",
         0,
         "opnt.gid",
         {{"hold", kDifferent}, {"idleAt", kDifferent}, {"effects", kDifferent}}},
        {"fight", 0, "opnt.hp_c", dies("enemy", 105)},
        {"fight", 0, "opnt.hp", {{"enemy.hp", "20"}, {"sounds", fightSounds({31})}}},
        {"fight", 0, "odam", {{"enemy.hp", "20"}, {"sounds", fightSounds({31})}}},
        {"fight", 0, "dam", {{"troop.hp", "30"}, {"sounds", fightSounds({27})}}},
        {"fight", 0, "superA", {{"effects", "flash@105"}}},
        {"fight", 0, "superC", {{"effects", "flash@101"}}},

        // A damage spell: without "hp_c" the HP stays, and nobody is mourned.
        {"cast", 20, "", {}},
        {"cast", 20, "unit.tag", {{"troop.hp", "30"}, {"sounds", ""}}},
        {"cast", 20, "unit.hp_c", {{"troop.hp", "30"}}},
        {"cast", 20, "unit.num", {{"sounds", sounds({GameEffect::getScream(0, 1)})}}},
        {"cast", 20, "unit.rank", {{"sounds", sounds({GameEffect::getScream(12, 0)})}}},
        {"cast", 20, "unit.fac", {}},
        {"cast", 20, "unit.Sleep", {}},
        // A heal.
        {"cast", 1, "", {}},
        {"cast", 1, "unit.tag", {{"troop.hp", "30"}}},
        {"cast", 1, "unit.hp_c", {{"troop.hp", "30"}}},
        {"cast", 1, "unit.Sleep", {}},
    };
    // The status spells, Terror and Seduce among them, redraw the badges the result carries.
    for (int spell : {6, 14, 16}) {
        all.push_back({"cast", spell, "", {}});
        all.push_back({"cast", spell, "unit.fac", {{"troop.badges", "Sleep@left,Seduce@left"}}});
        all.push_back({"cast", spell, "unit.Sleep", {{"troop.badges", "Seduce@right"}}});
        all.push_back({"cast", spell, "unit.Seduce", {{"troop.badges", "Sleep@right"}}});
        all.push_back({"cast", spell, "unit.Bless", {{"troop.tint", ""}}});
    }
    for (const char* member : {"unit.tag", "unit.hp_c", "unit.num", "unit.rank"}) {
        Facts changes;
        if (std::string(member) == "unit.tag") changes = {{"troop.badges", ""}, {"troop.tint", ""}};
        all.push_back({"cast", 6, member, changes});
    }

    // A status update.
    const std::vector<Row> status = {
        {"status", 0, "", {}},
        {"status",
         0,
         "unit.tag",
         {{"effects", ""},
          {"sounds", ""},
          {"troop.idle", "no"},
          {"troop.hp", "30"},
          {"troop.badges", ""},
          {"troop.tint", ""}}},
        {"status", 0, "unit.fac", {{"troop.badges", "Sleep@left,Blind@left"}}},
        {"status", 0, "unit.act", {{"troop.idle", "no"}}},
        {"status", 0, "unit.hp_c", {{"troop.hp", "30"}}},
        {"status", 0, "unit.mp_c", {}},
        {"status", 0, "unit.Sleep", {{"troop.badges", "Blind@right"}}},
        {"status", 0, "unit.Blind", {{"troop.badges", "Sleep@right"}}},
        {"status", 0, "unit.Bless", {{"troop.tint", ""}}},
        {"status", 0, "faction", {{"music", "0"}}},
    };
    all.insert(all.end(), status.begin(), status.end());
    return all;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name =
        std::string(info.param.kind) +
        (std::string(info.param.kind) == "cast" ? std::to_string(info.param.spell) : "") + "_" +
        (*info.param.member ? info.param.member : "whole");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachMember, RecordMembers, ::testing::ValuesIn(rows()), rowName);

} // namespace
