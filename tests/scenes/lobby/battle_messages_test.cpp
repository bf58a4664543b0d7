// The battle messages, sent by the scripted server into a running battle and taken by the pump:
// the answers to the player's requests with the phases they lead to, and the battle's events
// with the moments at which each lets the next message through. The battle is reached as a
// player reaches it: the room made with faction 0 picked, the battle started there, and each
// message asked for by the player's taps and menus, or sent by the server in the phase the
// player stands in.
#include "support/played_test.h"

#include "engine/tile_map.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "support/unit_setup.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <set>
#include <utility>

using namespace support;
using engine::Vec2;

namespace {

constexpr int kCommander = 100; // faction 0, class 112, tile 100
constexpr int kTroop = 101;     // faction 0, troop type 3, tile 101
constexpr int kEnemy = 102;     // faction 1, troop type 3, tile 105

class BattleMessages : public PlayedTest {
protected:
    void SetUp() override {
        PlayedTest::SetUp();
        startBattleAsHost(0, threeUnits());
        map = GameEffect::getMap(layer());
        ASSERT_NE(map, nullptr);
    }

    Vec2 centre(int tile) const { return GameEffect::convertTileToPostion(map, tile); }

    // The one-shot effect sprites on the map: what each shows, and where.
    std::vector<std::pair<std::string, Vec2>> effects() const {
        std::vector<std::pair<std::string, Vec2>> out;
        for (const auto& child : map->getChildren()) {
            if (child->getTag() < GameEffect::kTopTag - 100000) continue;
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            out.emplace_back(sprite ? sprite->getPictureName() : "", child->getPosition());
        }
        return out;
    }

    // The tiles the cover "black" leaves undarkened (tile t has the cover sprite tagged t - 1).
    std::set<int> undarkened() const {
        std::set<int> tiles;
        engine::Node* cover = map->getChildByName("black");
        for (int tile = 1; tile <= 24 * 30; ++tile) {
            engine::Node* sprite = cover ? cover->getChildByTag(tile - 1) : nullptr;
            if (sprite && !sprite->isVisible()) tiles.insert(tile);
        }
        return tiles;
    }

    static Json::Value unitInfo(int tag, int faction, int rank, int num) {
        Json::Value info = message("show_mv_rng");
        info["tag"] = tag;
        info["fac"] = faction;
        info["rank"] = rank;
        info["num"] = num;
        info["gid"] = tag == kCommander ? 100 : 101;
        info["hp_c"] = 17;
        info["data"] = listOf("gid", {100, 101, 124});
        return info;
    }

    // The spell pictures a card shows.
    static std::vector<std::string> skillIcons(const engine::Node& card) {
        std::vector<std::string> names;
        for (const auto& child : card.getChildren()) {
            auto* image = dynamic_cast<engine::ImageView*>(child.get());
            if (image && image->getPicture().name.rfind("skill", 0) == 0) {
                names.push_back(image->getPicture().name);
            }
        }
        return names;
    }

    // Whether the node or one below it is an image of the picture.
    static bool showsPicture(const engine::Node& node, const std::string& picture) {
        auto* image = dynamic_cast<const engine::ImageView*>(&node);
        if (image && image->getPicture().name == picture) return true;
        for (const auto& child : node.getChildren())
            if (showsPicture(*child, picture)) return true;
        return false;
    }

    std::string orderText() const { return harness::labelOf(&driver.get("menu/order/textOrder")); }

    void expectSent(const char* code) { EXPECT_EQ(nextRequest().get("code", "").asString(), code); }

    // ---- What the player does ----------------------------------------------------------
    // The commander tapped and its information answered: the move aim, the command menu shown.
    void selectCommander(const Json::Value& info = unitInfo(kCommander, 0, 0, 112)) {
        tapUnit(kCommander);
        answer("get_mv_rng", info);
    }
    // The spell picked from the commander's spell list.
    void pickSpell(int spell) {
        selectCommander();
        driver.press("menu/magic/magic");
        Json::Value list = message("show_mac_list");
        list["data"] = listOf("magic_num", {spell});
        answer("get_mac_list", list);
        driver.press("magicInfo/castMagic#" + std::to_string(spell));
    }
    // The spell's range answered, the tile tapped in it, and "confirm".
    void aimAndConfirm(int spell, int radius, int tile) {
        Json::Value range = message("show_mac_rng");
        range["magic_num"] = spell;
        range["magic_rng"] = radius;
        range["data"] = listOf("gid", {tile});
        answer("get_mac_rng", range);
        tapTile(tile);
        driver.press("menu/confirm/confirm");
    }
    // Teleport picked and aimed at the troop: the destinations asked for.
    void askTeleport() {
        pickSpell(9);
        aimAndConfirm(9, 0, 101);
        expectSent("get_tel_rng");
    }
    // The commander casts the instant spell 1, and the server's answer is awaited.
    void castInstant() {
        pickSpell(1);
        expectSent("casting_mac");
        ASSERT_EQ(logic()->battlePhase, PhaseAwaitCast);
    }
    // "undo" until the player's turn is idle again, as far as the aim it stands in allows.
    void undoToIdle() {
        const std::set<int> undoable = {PhaseMoveAim,  PhaseAttackAim, PhaseMagicList,
                                        PhaseMagicAim, PhaseClassList, PhaseTeleportAim};
        for (int press = 0; press < 2 && undoable.count(logic()->battlePhase); ++press)
            driver.press("menu/undo/undo");
    }
    // The server ends the battle and the player makes a new room and is given a new one.
    void nextBattle() {
        nextBattleAsHost(0, threeUnits());
        map = GameEffect::getMap(layer());
    }

    engine::TileMap* map = nullptr;
};

TEST_F(BattleMessages, AnOwnUnitsInformationShowsItsRangeMenuCardAndOrder) {
    Json::Value info = unitInfo(kCommander, 0, 0, 112);
    info["order"] = 3;
    info["lv"] = 6; // a commander's card reads the commander's members
    info["team_members"] = listOf("tag", {kTroop});
    info["magic_num"] = listOf("magic_num", {1, 9});
    tapUnit(kCommander);
    expectSent("get_mv_rng");
    ASSERT_EQ(logic()->battlePhase, PhaseAwaitUnitInfo);
    deliver(info);
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_EQ(logic()->moveRange, (std::set<int>{100, 101, 124}));
    EXPECT_EQ(undarkened(), (std::set<int>{100, 101, 124}));
    EXPECT_FALSE(shown("sysMenu"));
    EXPECT_TRUE(shown("menu"));
    EXPECT_EQ(orderText(), "Auto");
    EXPECT_EQ(hpLabel(kCommander)->getLocalZOrder(), GameEffect::kOrderSwitchableZ)
        << "its order may be switched";
    EXPECT_TRUE(unit(kTroop)->getChildByName("star")->isVisible());
    engine::Node& card = driver.get("cmdInfo");
    EXPECT_EQ(card.getPosition(), Vec2(0, 0));
    EXPECT_EQ(card.getLocalZOrder(), 2);
    EXPECT_TRUE(
        std::any_of(card.getChildren().begin(), card.getChildren().end(),
                    [](const auto& child) { return harness::labelOf(child.get()) == "LV6"; }));
    EXPECT_EQ(driver.find("mercInfo"), nullptr);

    // A troop's card takes the commander card's place, with its spell's icon; without "order"
    // nothing switches.
    Json::Value troop = unitInfo(kTroop, 0, 1, 3);
    troop["magic_num"] = 9;
    auto selectTroop = [&] {
        undoToIdle();
        tapUnit(kTroop);
        expectSent("get_mv_rng");
        ASSERT_EQ(logic()->battlePhase, PhaseAwaitUnitInfo);
        deliver(troop);
    };
    selectTroop();
    EXPECT_EQ(driver.find("cmdInfo"), nullptr);
    engine::Node& troopCard = driver.get("mercInfo");
    EXPECT_EQ(troopCard.getPosition(), Vec2(168, 1));
    EXPECT_EQ(troopCard.getLocalZOrder(), 10);
    EXPECT_EQ(hpLabel(kTroop)->getLocalZOrder(), GameEffect::kOrderFixedZ);
    EXPECT_EQ(orderText(), "Auto") << "left as the last order shown";
    EXPECT_EQ(skillIcons(troopCard), (std::vector<std::string>{"skill9.png"}));

    // Without a spell, or with one that is no number, the card has no spell icon.
    for (Json::Value spell : {Json::Value(), Json::Value("9")}) {
        troop["magic_num"] = spell;
        selectTroop();
        EXPECT_TRUE(skillIcons(driver.get("mercInfo")).empty()) << spell;
    }
}

// A unit's information arriving in a phase: asked for by a tap (awaited, or in the enemy's
// turn), or sent by the server while the player is idle or aims.
struct InfoCase {
    int phase;
    int tag;
    int faction;
    int after;
    bool menu; // the command menu is shown for the unit
    bool card;
};

std::ostream& operator<<(std::ostream& out, const InfoCase& c) {
    return out << "phase " << c.phase << ", unit " << c.tag;
}

class UnitInformation : public BattleMessages, public ::testing::WithParamInterface<InfoCase> {
protected:
    void reachPhase(int phase) {
        switch (phase) {
        case PhaseIdle:
            break;
        case PhaseAwaitUnitInfo:
            tapUnit(kEnemy);
            expectSent("get_mv_rng");
            break;
        case PhaseEnemyTurn:
            endTurn();
            tapUnit(kEnemy);
            expectSent("get_info");
            break;
        case PhaseAttackAim:
            selectCommander();
            aimAttack({105});
            break;
        case PhaseMagicAim:
            pickSpell(20);
            answer("get_mac_rng", json(R"({"code":"show_mac_rng","magic_num":20,"magic_rng":1,
                            "data":[{"gid":98}]})"));
            break;
        }
        ASSERT_EQ(logic()->battlePhase, phase) << "the phase was not reached";
    }
};

TEST_P(UnitInformation, LeadsByPhaseFactionAndSprite) {
    const InfoCase& c = GetParam();
    reachPhase(c.phase);
    const std::set<int> rangeBefore = logic()->moveRange;
    const bool menuBefore = shown("menu");
    const bool systemBefore = shown("sysMenu");
    deliver(unitInfo(c.tag, c.faction, 1, 3));
    EXPECT_EQ(logic()->battlePhase, c.after);
    if (c.menu) {
        EXPECT_TRUE(shown("menu"));
        EXPECT_FALSE(shown("sysMenu"));
        EXPECT_EQ(logic()->moveRange, (std::set<int>{100, 101, 124}));
    } else {
        EXPECT_EQ(shown("menu"), menuBefore);
        EXPECT_EQ(shown("sysMenu"), systemBefore);
        EXPECT_EQ(logic()->moveRange, rangeBefore);
    }
    EXPECT_EQ(driver.find("mercInfo") != nullptr, c.card);
    EXPECT_FALSE(logic()->messageBusy);
}

INSTANTIATE_TEST_SUITE_P(
    ByPhase, UnitInformation,
    ::testing::Values(InfoCase{PhaseAwaitUnitInfo, kCommander, 0, PhaseMoveAim, true, true},
                      InfoCase{PhaseAwaitUnitInfo, kEnemy, 1, PhaseIdle, false, true},
                      InfoCase{PhaseEnemyTurn, kCommander, 0, PhaseEnemyTurn, false, true},
                      InfoCase{PhaseIdle, kEnemy, 1, PhaseIdle, false, true},
                      InfoCase{PhaseAttackAim, kTroop, 0, PhaseMoveAim, true, true},
                      InfoCase{PhaseMagicAim, kEnemy, 1, PhaseMagicAim, false, true},
                      // A unit that has no sprite.
                      InfoCase{PhaseAwaitUnitInfo, 150, 0, PhaseIdle, false, false},
                      InfoCase{PhaseEnemyTurn, 150, 0, PhaseEnemyTurn, false, false}));

TEST_F(BattleMessages, RangesFillTheirSetsResetTheTargetAndSetTheAimPhase) {
    // A late answer still aims, though nothing was asked: the server's turn passes before the
    // player's idle turn comes back.
    deliver(message("show_at_rng"));
    EXPECT_EQ(logic()->battlePhase, PhaseAttackAim);
    EXPECT_TRUE(logic()->attackRange.empty());
    EXPECT_TRUE(undarkened().empty());
    deliver(message("end_turn"));
    ownTurnBegins();

    // An attack aimed and given: its target is set when a second range comes.
    selectCommander();
    aimAttack({105});
    tapUnit(kEnemy);
    expectSent("fighting_enemy");
    ASSERT_EQ(logic()->attackTargetTile, 105);
    deliver(json(R"({"code":"show_at_rng","data":[{"gid":104},{"gid":105}]})"));
    EXPECT_EQ(logic()->battlePhase, PhaseAttackAim);
    EXPECT_EQ(logic()->attackRange, (std::set<int>{104, 105}));
    EXPECT_EQ(logic()->attackTargetTile, 0);
    EXPECT_EQ(undarkened(), (std::set<int>{104, 105}));
    deliver(message("end_turn"));
    ownTurnBegins(100);

    pickSpell(20);
    answer("get_mac_rng", json(R"({"code":"show_mac_rng","data":[{"gid":98},{"gid":99}],
                                   "magic_rng":2,"magic_num":20})"));
    EXPECT_EQ(logic()->battlePhase, PhaseMagicAim);
    EXPECT_EQ(logic()->magicRange, (std::set<int>{98, 99}));
    EXPECT_EQ(logic()->magicRadius, 2);
    EXPECT_EQ(logic()->selectedMagic, 20);
    EXPECT_EQ(logic()->magicTargetTile, 0);
    EXPECT_EQ(undarkened(), (std::set<int>{98, 99}));

    // Without "data" the range and the spell stay; the phase and target are set all the same.
    tapTile(98);
    ASSERT_EQ(logic()->magicTargetTile, 98);
    deliver(json(R"({"code":"show_mac_rng","magic_rng":5,"magic_num":7,"data":null})"));
    EXPECT_EQ(logic()->magicRange, (std::set<int>{98, 99}));
    EXPECT_EQ(logic()->magicRadius, 2);
    EXPECT_EQ(logic()->selectedMagic, 20);
    EXPECT_EQ(logic()->magicTargetTile, 0);

    tapTile(99);
    ASSERT_EQ(logic()->magicTargetTile, 99);
    deliver(json(R"({"code":"show_tel_rng","data":[{"gid":60}],"tag":101})"));
    EXPECT_EQ(logic()->battlePhase, PhaseTeleportAim);
    EXPECT_EQ(logic()->magicRange, (std::set<int>{60}));
    EXPECT_EQ(logic()->teleportCasterTag, kTroop);
    EXPECT_EQ(logic()->magicTargetTile, 0);
    deliver(json(R"({"code":"show_tel_rng","tag":100})"));
    EXPECT_EQ(logic()->magicRange, (std::set<int>{60}));
    EXPECT_EQ(logic()->teleportCasterTag, kCommander);
    EXPECT_FALSE(logic()->messageBusy);
}

TEST_F(BattleMessages, TheSpellListOpensOrFallsBackToTheMoveAim) {
    selectCommander();
    driver.press("menu/magic/magic");
    expectSent("get_mac_list");
    ASSERT_EQ(logic()->battlePhase, PhaseAwaitMagicList);
    deliver(json(R"({"code":"show_mac_list","data":[{"magic_num":9},{"magic_num":12}]})"));
    EXPECT_EQ(logic()->battlePhase, PhaseMagicList);
    EXPECT_TRUE(shown("magicInfo"));
    EXPECT_TRUE(shown("magicInfo/castMagic#9"));
    EXPECT_TRUE(shown("magicInfo/castMagic#12"));

    for (Json::Value data : {Json::Value(Json::arrayValue), Json::Value(), Json::Value(4)}) {
        undoToIdle();
        selectCommander();
        driver.press("menu/magic/magic");
        expectSent("get_mac_list");
        ASSERT_EQ(logic()->battlePhase, PhaseAwaitMagicList);
        Json::Value none = message("show_mac_list");
        none["data"] = data;
        deliver(none);
        EXPECT_EQ(logic()->battlePhase, PhaseMoveAim) << data;
        EXPECT_TRUE(shown("menu"));
    }
}

TEST_F(BattleMessages, ClassChoicesOpenTheListAndAClassChangeRedrawsTheUnit) {
    // Offered to the commander the player has selected.
    tapUnit(kCommander);
    answer("get_mv_rng", unitInfo(kCommander, 0, 0, 112));
    const Json::Value choices = json(R"({"code":"select_pro","data":[{"num":125},{"num":126}]})");
    deliver(choices);
    EXPECT_EQ(logic()->battlePhase, PhaseClassList);
    ASSERT_NE(driver.find("proList"), nullptr);
    EXPECT_EQ(logic()->selectedClass, 125);
    deliver(message("select_pro"));
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);

    // The change with the list open, and in the enemy's turn, whose start took the list down:
    // each to a class of its own, so that each redraw shows.
    struct Case {
        int phase;
        int cls;
        int after;
    } cases[] = {{PhaseClassList, 125, PhaseIdle}, {PhaseEnemyTurn, 126, PhaseEnemyTurn}};
    for (const Case& c : cases) {
        deliver(choices);
        ASSERT_EQ(logic()->battlePhase, PhaseClassList);
        if (c.phase == PhaseEnemyTurn) deliver(message("end_turn"));
        ASSERT_EQ(logic()->battlePhase, c.phase);
        auto* sprite = dynamic_cast<engine::Sprite*>(unit(kCommander));
        const auto walk = ClientLogic::getMapUnitImg(GameLogic::cmdBasePty(c.cls, "xseq"),
                                                     GameLogic::cmdBasePty(c.cls, "yseq"));
        ASSERT_NE(sprite->getPictureName(), walk.first);
        ASSERT_NE(support::numShown(sprite), c.cls);
        Json::Value change = json(R"({"code":"change_pro","tag":100})");
        change["num"] = c.cls;
        const std::size_t before = effects().size();
        deliver(change);
        EXPECT_EQ(logic()->battlePhase, c.after);
        EXPECT_EQ(driver.find("proList"), nullptr);
        EXPECT_EQ(sprite->getPictureName(), walk.first);
        EXPECT_EQ(support::numShown(sprite), c.cls);
        const auto shownEffects = effects();
        ASSERT_EQ(shownEffects.size(), before + 1);
        EXPECT_EQ(shownEffects.back().first, "levelUp1.png");
        EXPECT_EQ(shownEffects.back().second, centre(100));
        EXPECT_FALSE(logic()->messageBusy);
    }

    // A unit that is gone: only the phase moves; a class number at the end of the int range is
    // no class, and the unit keeps its picture and its place among the units.
    ownTurnBegins();
    deliver(choices);
    ASSERT_EQ(logic()->battlePhase, PhaseClassList);
    deliver(json(R"({"code":"change_pro","tag":150,"num":2147483647})"));
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    deliver(json(R"({"code":"change_pro","tag":101,"num":2147483647})"));
    EXPECT_EQ(support::numShown(unit(kTroop)), 3);
    const auto troopWalk = ClientLogic::getMapUnitImg(GameLogic::trpBasePty(3, "xseq"),
                                                      GameLogic::trpBasePty(3, "yseq"));
    const std::string shownNow = dynamic_cast<engine::Sprite*>(unit(kTroop))->getPictureName();
    EXPECT_TRUE(shownNow == troopWalk.first || shownNow == troopWalk.second) << shownNow;
}

TEST_F(BattleMessages, TreasureShinesOnEachTileAndOrderSwitchesRecolour) {
    deliver(json(R"({"code":"show_treasure","data":[{"target":40},{"target":41}]})"));
    const auto shine = effects();
    ASSERT_EQ(shine.size(), 2u);
    EXPECT_EQ(shine[0], std::make_pair(std::string("shine1.png"), centre(40)));
    EXPECT_EQ(shine[1], std::make_pair(std::string("shine1.png"), centre(41)));
    deliver(message("show_treasure"));
    EXPECT_EQ(effects().size(), 2u);

    deliver(json(R"({"code":"switch_order","order":2,
                     "data":[{"tag":100},{"tag":150},{"tag":101}]})"));
    EXPECT_EQ(orderText(), "Move");
    const engine::Color3B orange = driver.get("menu/order/textOrder").getColor();
    EXPECT_EQ(hpLabel(kCommander)->getColor(), orange);
    EXPECT_EQ(hpLabel(kTroop)->getColor(), orange);
    EXPECT_NE(hpLabel(kEnemy)->getColor(), orange);
    EXPECT_FALSE(logic()->messageBusy);
}

TEST_F(BattleMessages, ASummonFadesItsUnitsInAndHoldsThePumpForSixTenths) {
    pickSpell(33);
    expectSent("casting_mac");
    ASSERT_EQ(logic()->battlePhase, PhaseAwaitCast);
    Json::Value summon = message("cast_summon");
    summon["data"].append(unitEntry(1, 3, 110, 150, 12, 0));
    summon["data"].append(unitEntry(1, 3, 111, 24 * 30 + 1, 12, 0)); // off the map
    const int sounds = soundCount(GameEffect::kSummonSound);
    arrive(summon);
    arrive(message("end_turn"));
    const Ticks at = taken();
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(soundCount(GameEffect::kSummonSound), sounds + 1);
    ASSERT_NE(unit(110), nullptr);
    EXPECT_EQ(unit(111), nullptr);
    EXPECT_LT(unit(110)->getOpacity(), 255);
    EXPECT_EQ(effects().back(), std::make_pair(std::string("spiral1.png"), centre(150)));
    expectReleasedAt(at + ticks(0.6));
    EXPECT_EQ(unit(110)->getOpacity(), 255);
    EXPECT_EQ(taken(), pumpTickAfter(at + ticks(0.6)));

    // Nothing summoned, while the next turn's unit is aimed: no sound, the phase stays, and the
    // pump still waits.
    ownTurnBegins();
    selectCommander();
    ASSERT_EQ(logic()->battlePhase, PhaseMoveAim);
    const Ticks empty = deliver(message("cast_summon"));
    EXPECT_EQ(soundCount(GameEffect::kSummonSound), sounds + 1);
    EXPECT_EQ(logic()->battlePhase, PhaseMoveAim);
    expectReleasedAt(empty + ticks(0.6));
}

TEST_F(BattleMessages, AWalkReleasesThePumpWhenItEndsAndTheUnitRestsAfter) {
    struct Case {
        int phase;
        int after;
    } cases[] = {{PhaseAwaitMove, PhaseIdle}, {PhaseMoveAim, PhaseMoveAim}};
    int from = 101;
    for (const Case& c : cases) {
        if (c.phase == PhaseMoveAim) {
            selectCommander();
        } else {
            // No request of the player awaits a walk (a confirmed move is idle at once): set by
            // hand, to show that a walk's end settles the phase that awaits it.
            logic()->battlePhase = c.phase;
        }
        ASSERT_EQ(logic()->battlePhase, c.phase);
        Json::Value walk = message("move_sprite");
        walk["tag"] = kTroop;
        walk["gid"] = from;
        walk["move_to"] = from + 3; // three tiles along the row: 0.06 s
        const Ticks at = deliver(walk);
        EXPECT_EQ(map->getChildByName("cursor")->getPosition(), centre(from + 3));
        ASSERT_TRUE(idling(kTroop));
        expectReleasedAt(at + ticks(0.06));
        runTo(at + ticks(0.06 + 0.16) - 1);
        EXPECT_TRUE(idling(kTroop));
        EXPECT_EQ(logic()->battlePhase, c.phase);
        runTo(at + ticks(0.06 + 0.16));
        EXPECT_FALSE(idling(kTroop)) << "it has acted";
        EXPECT_EQ(logic()->battlePhase, c.after);
        EXPECT_EQ(unit(kTroop)->getPosition(), centre(from + 3));
        // The next turn: every unit idles again.
        deliver(json(R"({"code":"update_status","data":[{"tag":101,"act":0}]})"));
        from += 3;
    }
}

TEST_F(BattleMessages, AWalkThroughAWaypointTakesBothLegs) {
    Json::Value walk = message("move_sprite");
    walk["tag"] = kTroop;
    walk["gid"] = 101;
    walk["move_to"] = 101 + 2 * 24 + 2;
    walk["mid"] = 101 + 2 * 24;
    walk["len1"] = 2;
    walk["len2"] = 2;
    const Ticks at = deliver(walk);
    expectReleasedAt(at + ticks(0.08));
    runTo(at + ticks(0.08 + 0.16));
    EXPECT_EQ(unit(kTroop)->getPosition(), centre(101 + 2 * 24 + 2));
}

TEST_F(BattleMessages, AFightReleasesThePumpWhenItEndsAndTheAttackPhaseLater) {
    struct Case {
        int attackerHp;
        int defenderHp;
        double rest;
    } cases[] = {{10, 5, 0.16}, {10, 0, 1.12}, {0, 5, 1.12}, {1, 1, 0.16}}; // 1 HP lives
    bool first = true;
    for (const Case& c : cases) {
        // A battle of its own each time: a fight may take a dead unit off the map.
        if (!first) nextBattle();
        first = false;
        selectCommander();
        aimAttack({105});
        tapUnit(kEnemy);
        expectSent("fighting_enemy");
        ASSERT_EQ(logic()->battlePhase, PhaseAwaitFight);

        Json::Value fight = json(R"({"code":"fight_enemy",
            "self":{"num":112,"rank":0,"tag":100,"gid":100,"hp":30,"wp":99},
            "opnt":{"num":3,"rank":1,"tag":102,"gid":105,"hp":20},
            "odam":15,"superA":true})");
        fight["self"]["hp_c"] = c.attackerHp;
        fight["opnt"]["hp_c"] = c.defenderHp;
        fight["dam"] = 20 - c.attackerHp;

        // The fight's own length: the cursor waits 0.48 s, travels 0.04 s a tile over the five
        // tiles from 100 to 105, and lingers 0.95 s.
        const double length = 0.48 + 0.04 * 5 + 0.95;

        const Ticks at = deliver(fight);
        expectReleasedAt(at + ticks(length));
        runTo(at + ticks(length) + ticks(c.rest) - 1);
        EXPECT_EQ(logic()->battlePhase, PhaseAwaitFight) << c.rest;
        runTo(at + ticks(length) + ticks(c.rest));
        EXPECT_EQ(logic()->battlePhase, PhaseIdle) << c.rest;
    }
}

TEST_F(BattleMessages, CastsHoldThePumpUntilTheirLastStep) {
    struct Case {
        const char* code;
        Json::Value data;
        double seconds;
    };
    const Json::Value died = json(R"([{"tag":102,"hp_c":0}])");
    const Json::Value lived = json(R"([{"tag":102,"hp_c":3}])");
    const Json::Value livedOnOne = json(R"([{"tag":102,"hp_c":1}])");
    const Case cases[] = {
        // Spell 3 on the caster's own tile: 0.48 + 0 travel + 0 + 0.45, then 0.16 or 1.12.
        {"cast_magic", lived, 0.48 + 0.45 + 0.16},
        {"cast_magic", died, 0.48 + 0.45 + 1.12},
        {"cast_magic", livedOnOne, 0.48 + 0.45 + 0.16},
        {"cast_magic", Json::Value(), 0.48 + 0.45 + 0.16},
        // Nobody moves: the teleport's visual and sound, the dive's two sounds.
        {"cast_tel", Json::Value(Json::arrayValue), 0.96},
        {"cast_dive", Json::Value(Json::arrayValue), 0.72},
        {"cast_dive", Json::Value(), 0.0},
    };
    for (const Case& c : cases) {
        castInstant();
        Json::Value cast =
            json(R"({"magic_num":3,"move_to":100,"target":100,"targets":[{"gid":105}]})");
        cast["code"] = c.code;
        cast["data"] = c.data;
        const Ticks at = deliver(cast);
        if (c.seconds > 0) {
            runTo(at + ticks(c.seconds) - 1);
            EXPECT_TRUE(logic()->messageBusy) << c.code << " " << c.seconds;
            EXPECT_EQ(logic()->battlePhase, PhaseAwaitCast) << c.code;
        }
        runTo(at + ticks(c.seconds));
        EXPECT_FALSE(logic()->messageBusy) << c.code << " " << c.seconds;
        EXPECT_EQ(logic()->battlePhase, PhaseIdle) << c.code;
    }
}

TEST_F(BattleMessages, ATerrainSpellMarksItsHollowsAndOthersDoNot) {
    for (int spell : {28, 20}) {
        Json::Value cast = json(R"({"code":"cast_magic","move_to":100,"target":100,
                                   "hollows":[{"gid":12,"terr":10}],"data":[]})");
        cast["magic_num"] = spell;
        const Ticks at = deliver(cast);
        runTo(at + ticks(8.0));
        EXPECT_FALSE(logic()->messageBusy);
        EXPECT_EQ(map->getChildByName("hollow12") != nullptr, spell == 28) << spell;
        map->removeChildByName("hollow12");
    }
}

TEST_F(BattleMessages, ASpellsResultsCarryWhatItsGroupNeeds) {
    const int enemyScream = GameEffect::getScream(12, 1);
    ASSERT_NE(GameEffect::getSound(enemyScream), GameEffect::getSound(GameEffect::getScream(0, 0)));
    // Each result names a kind with its own scream, the enemy's faction and a sleep counter;
    // the spell's group decides which of them are passed on.
    struct Case {
        int spell;
        bool kind;   // its own scream is heard
        bool status; // a sleep badge, on the enemy's side of the sprite
    } cases[] = {{20, true, false}, {6, false, true}, {14, false, true}, {16, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        engine::Node* enemy = unit(kEnemy);
        deliver(json(R"({"code":"update_status","data":[{"tag":102,"Sleep":1}]})"));
        ASSERT_NE(enemy->getChildByName("Sleep"), nullptr);
        Json::Value cast = json(R"({"code":"cast_magic","move_to":100,"target":105,
            "targets":[{"gid":105}],
            "data":[{"tag":102,"hp_c":15,"num":12,"rank":1,"fac":1,"Sleep":2}]})");
        cast["magic_num"] = c.spell;
        const int screams = soundCount(enemyScream);
        const Ticks at = deliver(cast);
        runTo(at + ticks(8.0));
        EXPECT_FALSE(logic()->messageBusy);
        EXPECT_EQ(soundCount(enemyScream), screams + (c.kind ? 1 : 0));
        engine::Node* badge = enemy->getChildByName("Sleep");
        if (c.status) {
            ASSERT_NE(badge, nullptr);
            EXPECT_LT(badge->getPositionX(), enemy->getContentSize().width / 2);
        } else {
            EXPECT_NE(badge, nullptr) << "left as it was";
        }
    }
}

// A list as long as it can be used, of `filler` elements, and then one element more.
Json::Value fullAndOneMore(std::size_t usable, const Json::Value& filler,
                           const Json::Value& extra) {
    Json::Value list(Json::arrayValue);
    for (std::size_t i = 0; i < usable; ++i) list.append(filler);
    list.append(extra);
    return list;
}

Json::Value ints(std::initializer_list<std::pair<const char*, int>> members) {
    Json::Value element(Json::objectValue);
    for (const auto& [key, value] : members) element[key] = value;
    return element;
}

TEST_F(BattleMessages, AListIsTakenNoFurtherThanItCanBeUsed) {
    // A tile or unit list has a use for one element a tile of the 24 x 30 map; a spell list for
    // one a spell; a list of class choices for one a commander class. In each message below the
    // element past that count would show, and does not.
    const std::size_t tiles = 24 * 30, spells = 36, classes = 115;
    const Json::Value noUnit = ints({{"tag", 150}});
    struct Case {
        const char* what;
        std::function<Json::Value()> make;
        std::function<bool()> extraShown;
        // What the player does that the message answers; none for the server's own messages.
        std::function<void()> ask;
    };
    auto askUnitInfo = [&] {
        tapUnit(kCommander);
        expectSent("get_mv_rng");
    };
    const Case cases[] = {
        {"attack range",
         [&] {
             Json::Value m = message("show_at_rng");
             m["data"] = fullAndOneMore(tiles, ints({{"gid", 1}}), ints({{"gid", 5}}));
             return m;
         },
         [&] { return logic()->attackRange.count(5) > 0; },
         [&] {
             selectCommander();
             driver.press("menu/fight/fight");
             expectSent("get_at_rng");
         }},
        {"spell range",
         [&] {
             Json::Value m = message("show_mac_rng");
             m["data"] = fullAndOneMore(tiles, ints({{"gid", 1}}), ints({{"gid", 5}}));
             return m;
         },
         [&] { return logic()->magicRange.count(5) > 0; },
         [&] {
             pickSpell(20);
             expectSent("get_mac_rng");
         }},
        {"teleport range",
         [&] {
             Json::Value m = message("show_tel_rng");
             m["data"] = fullAndOneMore(tiles, ints({{"gid", 2}}), ints({{"gid", 6}}));
             return m;
         },
         [&] { return logic()->magicRange.count(6) > 0; }, [&] { askTeleport(); }},
        {"move range",
         [&] {
             Json::Value m = unitInfo(kCommander, 0, 0, 112);
             m["data"] = fullAndOneMore(tiles, ints({{"gid", 100}}), ints({{"gid", 124}}));
             return m;
         },
         [&] { return logic()->moveRange.count(124) > 0; }, askUnitInfo},
        {"squad",
         [&] {
             Json::Value m = unitInfo(kCommander, 0, 0, 112);
             m["team_members"] = fullAndOneMore(tiles, noUnit, ints({{"tag", kTroop}}));
             return m;
         },
         [&] { return unit(kTroop)->getChildByName("star")->isVisible(); }, askUnitInfo},
        {"card spells",
         [&] {
             Json::Value m = unitInfo(kCommander, 0, 0, 112);
             m["magic_num"] =
                 fullAndOneMore(spells, ints({{"magic_num", 1}}), ints({{"magic_num", 9}}));
             return m;
         },
         [&] { return showsPicture(driver.get("cmdInfo"), "skill9.png"); }, askUnitInfo},
        {"treasure",
         [&] {
             Json::Value m = message("show_treasure");
             m["data"] = fullAndOneMore(tiles, ints({{"target", 40}}), ints({{"target", 41}}));
             return m;
         },
         [&] {
             const auto shown = effects();
             return std::find(shown.begin(), shown.end(),
                              std::make_pair(std::string("shine1.png"), centre(41))) != shown.end();
         },
         nullptr},
        {"order switch",
         [&] {
             Json::Value m = message("switch_order");
             m["order"] = 2;
             m["data"] = fullAndOneMore(tiles, noUnit, ints({{"tag", kTroop}}));
             return m;
         },
         [&] { return hpLabel(kTroop)->getColor() == engine::Color3B(255, 127, 0); },
         [&] {
             Json::Value info = unitInfo(kCommander, 0, 0, 112);
             info["order"] = 2;
             selectCommander(info);
             driver.press("menu/order");
             expectSent("switching_order");
         }},
        {"summon",
         [&] {
             Json::Value m = message("cast_summon");
             m["data"] = fullAndOneMore(tiles, unitEntry(1, 3, 111, 0, 12, 0),
                                        unitEntry(1, 3, 110, 150, 12, 0));
             return m;
         },
         [&] { return unit(110) != nullptr; },
         [&] {
             pickSpell(33);
             expectSent("casting_mac");
         }},
        {"status update",
         [&] {
             Json::Value m = message("update_status");
             m["data"] = fullAndOneMore(tiles, noUnit, ints({{"tag", kTroop}, {"Sleep", 2}}));
             return m;
         },
         [&] { return unit(kTroop)->getChildByName("Sleep") != nullptr; }, nullptr},
        {"spell results",
         [&] {
             Json::Value m = message("cast_magic");
             m["magic_num"] = 6;
             m["move_to"] = 100;
             m["target"] = 101;
             m["data"] = fullAndOneMore(tiles, noUnit, ints({{"tag", kTroop}, {"Sleep", 2}}));
             return m;
         },
         [&] {
             runTo(now() + ticks(8.0));
             return unit(kTroop)->getChildByName("Sleep") != nullptr;
         },
         [&] {
             pickSpell(6);
             expectSent("casting_mac");
         }},
        {"changed terrain",
         [&] {
             Json::Value m = message("cast_magic");
             m["magic_num"] = 28;
             m["move_to"] = 100;
             m["target"] = 100;
             m["hollows"] = fullAndOneMore(tiles, ints({{"gid", 12}, {"terr", 19}}),
                                           ints({{"gid", 13}, {"terr", 10}}));
             return m;
         },
         [&] {
             runTo(now() + ticks(8.0));
             return map->getChildByName("hollow13") != nullptr;
         },
         [&] {
             pickSpell(28);
             aimAndConfirm(28, 1, 100);
             expectSent("casting_mac");
         }},
        {"teleport",
         [&] {
             Json::Value m = message("cast_tel");
             m["data"] = fullAndOneMore(tiles, noUnit,
                                        ints({{"tag", kTroop}, {"move_to", 130}, {"rank", 1}}));
             return m;
         },
         [&] {
             runTo(now() + ticks(3.0));
             return unit(kTroop)->getPosition() == centre(130);
         },
         [&] {
             askTeleport();
             Json::Value range = message("show_tel_rng");
             range["data"] = listOf("gid", {127});
             deliver(range);
             tapTile(127);
             driver.press("menu/confirm/confirm");
             expectSent("casting_mac");
         }},
        {"spell list",
         [&] {
             Json::Value m = message("show_mac_list");
             m["data"] =
                 fullAndOneMore(spells, ints({{"magic_num", 9}}), ints({{"magic_num", 12}}));
             return m;
         },
         [&] { return shown("magicInfo/castMagic#12"); },
         [&] {
             selectCommander();
             driver.press("menu/magic/magic");
             expectSent("get_mac_list");
         }},
        {"class choices",
         [&] {
             Json::Value m = message("select_pro");
             m["data"] = fullAndOneMore(classes, ints({{"num", 125}}), ints({{"num", 126}}));
             return m;
         },
         [&] { return driver.get("proList").getChildByTag(126) != nullptr; },
         [&] {
             tapUnit(kCommander);
             answer("get_mv_rng", unitInfo(kCommander, 0, 0, 112));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ask) c.ask();
        deliver(c.make());
        EXPECT_FALSE(c.extraShown()) << c.what;
        runTo(now() + ticks(8.0));
        EXPECT_FALSE(logic()->messageBusy) << c.what;
        undoToIdle();
        ASSERT_EQ(logic()->battlePhase, PhaseIdle) << "the player's turn is not idle again";
    }
}

TEST_F(BattleMessages, StatusUpdatesRestartUnitsCountHpAndReleaseThePumpAtOnce) {
    // Every unit has acted: each walked a tile and rests.
    for (const char* walk : {R"({"code":"move_sprite","tag":100,"gid":100,"move_to":124})",
                             R"({"code":"move_sprite","tag":101,"gid":101,"move_to":125})",
                             R"({"code":"move_sprite","tag":102,"gid":105,"move_to":106})"})
        runTo(deliver(json(walk)) + ticks(0.5));
    for (int tag : {kCommander, kTroop, kEnemy}) ASSERT_FALSE(idling(tag)) << tag;
    const Json::Value update = json(R"({"code":"update_status","faction":0,"data":[
        {"tag":100,"fac":0,"act":0,"hp_c":9,"Sleep":2},
        {"tag":101,"fac":0,"act":1,"mp_c":4},
        {"tag":102,"fac":1}]})");
    const int heals = soundCount(GameEffect::kHealSound);
    arrive(update);
    arrive(message("end_turn"));
    const Ticks at = taken();
    EXPECT_FALSE(logic()->messageBusy);
    EXPECT_TRUE(idling(kCommander));
    EXPECT_FALSE(idling(kTroop)) << "\"act\" 1 keeps it resting";
    EXPECT_FALSE(idling(kEnemy));
    EXPECT_NE(unit(kCommander)->getChildByName("Sleep"), nullptr);
    EXPECT_EQ(unit(kTroop)->getChildByName("Sleep"), nullptr);
    EXPECT_EQ(taken(), at + pumpTick()) << "the next message is not held up";

    // Both healed units glow and chime within a quarter second; the commander's HP counter
    // gets its new target within it too.
    runTo(at + ticks(0.24));
    EXPECT_EQ(soundCount(GameEffect::kHealSound), heals + 2);
    EXPECT_EQ(hpLabel(kCommander)->getTag(), 9);
    EXPECT_EQ(hpLabel(kTroop)->getTag(), 20);
    std::size_t glows = 0;
    for (const auto& effect : effects()) glows += effect.first.rfind("HealMP", 0) == 0;
    EXPECT_EQ(glows, 2u);

    // Without "data" nothing happens.
    deliver(message("update_status"));
    EXPECT_FALSE(logic()->messageBusy);

    // The new target comes exactly at the unit's stagger, its draw of 0 to 5 times 0.048 s.
    for (long seed : {1, 2, 3, 4, 5, 6}) {
        Json::Value heal = message("update_status");
        Json::Value healed(Json::objectValue);
        healed["tag"] = kTroop, healed["hp_c"] = static_cast<int>(seed);
        heal["data"].append(healed);
        arrive(heal);
        Help::seedRand(seed);
        const int stagger = Help::getRand(0, 5);
        Help::seedRand(seed);
        const Ticks taking = taken();
        const Ticks applied = taking + engine::toTicks(static_cast<float>(stagger) * 0.048f);
        if (stagger > 0) {
            runTo(applied - 1);
            EXPECT_NE(hpLabel(kTroop)->getTag(), seed) << seed << " " << stagger;
        }
        runTo(applied);
        EXPECT_EQ(hpLabel(kTroop)->getTag(), seed) << seed << " " << stagger;
    }
}

TEST_F(BattleMessages, AChatMessageIsShownInTheBattle) {
    // The scene makes no label for messages: one is put where the handler writes, to read it.
    auto label = engine::Label::createWithSystemFont("", "Arial", 20);
    driver.get("panelControl").addChild(label, 1, "labelMessage");
    deliver(json(R"({"code":"recive_msg","data":"well played"})"));
    EXPECT_EQ(label->getString(), "well played");
    EXPECT_FALSE(logic()->messageBusy);
}

TEST_F(BattleMessages, AnHpTargetForAUnitThatIsGoneDoesNothing) {
    const Json::Value update = json(R"({"code":"update_status","data":[{"tag":102,"hp_c":3}]})");
    layer()->runAction(HelloWorld::applyHpTarget(layer(), kEnemy, update, 5));
    driver.step();
    EXPECT_EQ(hpLabel(kEnemy)->getTag(), 20) << "no such element";
    map->removeChildByTag(kEnemy);
    layer()->runAction(HelloWorld::applyHpTarget(layer(), kEnemy, update, 0));
    driver.step();
    layer()->runAction(HelloWorld::applyHpTarget(layer(), kTroop, update, 0));
    driver.step();
    EXPECT_EQ(hpLabel(kTroop)->getTag(), 3);
}

TEST_F(BattleMessages, TheEnemysTurnFreesThePumpAndTheOwnTurnWaitsForItsBanner) {
    // Three own turns played: the fourth is next.
    for (int turn = 0; turn < 3; ++turn) {
        endTurn();
        ownTurnBegins();
    }
    ASSERT_EQ(logic()->turnNumber, 4);
    arrive(message("end_turn"));
    arrive(json(R"({"code":"move_sprite","tag":102,"gid":105,"move_to":106})"));
    const Ticks end = taken();
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    EXPECT_EQ(bannerText(), "Enemy Turn");
    EXPECT_EQ(taken(), end + pumpTick()) << "the enemy walks under the banner";
    EXPECT_TRUE(bannerShown());
    runTo(now() + ticks(0.5));

    const Vec2 cursor = map->getChildByName("cursor")->getPosition();
    Json::Value start = json(R"({"code":"start_turn","gid":0})");
    const Ticks at = deliver(start);
    EXPECT_EQ(bannerText(), "Turn 4");
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(), cursor) << "no tile to look at";
    runTo(at + ticks(1.6) - 1);
    EXPECT_EQ(logic()->battlePhase, PhaseEnemyTurn);
    expectReleasedAt(at + ticks(1.6));
    EXPECT_EQ(logic()->battlePhase, PhaseIdle);
    EXPECT_EQ(logic()->turnNumber, 4);

    start["gid"] = 300;
    deliver(start);
    EXPECT_EQ(map->getChildByName("cursor")->getPosition(), centre(300));
}

} // namespace
