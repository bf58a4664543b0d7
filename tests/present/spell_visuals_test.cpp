// The spells' shows: animations, sounds, spirals, totems, shakes and vibration.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/animation_cache.h"
#include "engine/device.h"
#include "engine/grid_node.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/help.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using engine::Node;
using engine::Sprite;
using engine::Ticks;
using engine::TileMap;
using engine::Vec2;

namespace {

// One animation sprite as seen while it played: the frame it first showed, where, how large,
// and from when to when (in ticks after the call).
struct Seen {
    // Taken from the first look at which the sprite is visible, because a delayed piece can
    // already be on the map while still hidden.
    std::string firstFrame;
    Vec2 at;
    float scale = 0;
    int z = 0;
    // In ticks, with -1 meaning "not yet". A piece that stays hidden or on the map to the end of
    // the watch keeps its -1 and so matches no expected entry.
    Ticks shown = -1;
    Ticks gone = -1;

    // Orders pieces by picture, then time, then place. The tuple holds references into this
    // object, so compare it at once and don't keep it.
    auto key() const { return std::tie(firstFrame, shown, gone, at.x, at.y); }
    bool operator<(const Seen& o) const { return key() < o.key(); }
    bool operator==(const Seen& o) const {
        // Scale is compared with a tolerance because it is a float, while the position inside the
        // key must match exactly. Scale and z stay out of the ordering, so pieces with equal keys
        // should not differ in them.
        return key() == o.key() && std::fabs(scale - o.scale) < 1e-4f && z == o.z;
    }
};

// Lets a failed comparison of two lists print readable pieces, with the ticks turned into seconds.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.firstFrame << " at (" << s.at.x << ", " << s.at.y << ") scale " << s.scale
               << " z " << s.z << " from " << engine::toSeconds(s.shown) << " to "
               << engine::toSeconds(s.gone);
}

// One-shot effects take tags counted down from kTopTag, so a tag within 10000 of it marks one.
// Units carry small tags such as 150 and fall outside.
bool isOneShot(const Node* node) {
    return node->getTag() > GameEffect::kTopTag - 10000;
}

// What a spell's pieces are written as: an animation of frames x delay x loops on a tile,
// moved by an offset, shown from start.
struct Expect {
    // The defaults are the commonest piece: 0.12 s a frame, one loop, half size, z 600, no offset.
    // Arguments go by position, so a row that needs an offset must also write out the values
    // before it.
    Expect(const char* name, int frames, double start, double frameDelay = 0.12, int loops = 1,
           float scale = 0.5f, int z = 600, Vec2 offset = {})
        : name(name), frames(frames), start(start), frameDelay(frameDelay), loops(loops),
          scale(scale), z(z), offset(offset) {}
    const char* name;
    int frames;
    double start;
    double frameDelay;
    int loops;
    float scale;
    int z;
    Vec2 offset;
};

} // namespace

class SpellVisualsTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        map = stage();
    }

    // Samples the map every 0.01 s for the seconds and answers every one-shot sprite seen.
    std::vector<Seen> watch(double seconds) {
        // Keyed by node address, so the order of the entries means nothing and the result has to
        // be sorted at the end.
        std::map<Node*, Seen> seen;
        // Keeps each seen sprite alive after the map drops it. Without this the parent check below
        // would read a freed node, and a new sprite could reuse the address and be taken for the
        // old one.
        std::vector<engine::RefPtr<Node>> held;
        Ticks now = 0;
        auto look = [&] {
            for (const auto& child : map->getChildren()) {
                // Named one-shots are spiral fists, seen in their own test.
                if (!isOneShot(child.get()) || !child->getName().empty()) continue;
                // Place, scale and z are noted at the first look alone; later looks find the entry
                // and leave these values as they were.
                auto [it, fresh] = seen.try_emplace(child.get());
                if (fresh) {
                    held.push_back(child);
                    it->second.at = child->getPosition();
                    it->second.scale = child->getScale();
                    it->second.z = child->getLocalZOrder();
                }
                // The cast relies on unnamed one-shots being sprites; any other kind of node with
                // such a tag would have to be filtered out above.
                if (it->second.shown < 0 && child->isVisible()) {
                    it->second.shown = now;
                    it->second.firstFrame = static_cast<Sprite*>(child.get())->getPictureName();
                }
            }
            for (auto& [node, s] : seen) {
                // A piece counts as gone at the first look that finds it off the map. Being hidden
                // is not enough.
                if (s.gone < 0 && node->getParent() != map) s.gone = now;
            }
        };
        // A frame of no length runs what falls due at once.
        advanceTicks(0);
        // The look at time 0 catches pieces that start with the call itself, such as "Heal" of
        // spell 0.
        look();
        // Times are stamped in steps of 0.01 s, so an expected start or end must fall on that
        // grid. One at 0.055 s would be seen at 0.06 s and fail the exact comparison.
        while (now < ticks(seconds)) {
            advanceTicks(ticks(0.01));
            now += ticks(0.01);
            look();
        }
        std::vector<Seen> out;
        for (auto& [node, s] : seen) out.push_back(s);
        std::sort(out.begin(), out.end());
        return out;
    }

    // Works out what watch() should report for one piece. For spell 0, "Heal" runs 14 x 0.12 =
    // 1.68 s from 0; "Cure" starts on that tick and is gone at 1.68 + 6 x 0.12 = 2.4 s.
    Seen expect(const Expect& e, int tile) const {
        Seen s;
        s.firstFrame = std::string(e.name) + "1.png";
        s.at = GameEffect::convertTileToPostion(map, tile) + e.offset;
        s.scale = e.scale;
        s.z = e.z;
        s.shown = ticks(e.start);
        s.gone = ticks(e.start + e.frames * e.frameDelay * e.loops);
        return s;
    }

    // The (sound file, tick) pairs played, in order of time.
    std::vector<std::pair<std::string, Ticks>> sounds() const {
        std::vector<std::pair<std::string, Ticks>> out;
        // Other audio operations are left out. The ticks are those of the recording clock, so a
        // caller that wants them relative to a cast has to subtract its start.
        for (const engine::AudioCall& call : driver.audioCalls()) {
            if (call.op == engine::AudioOp::PlayEffect)
                out.emplace_back(call.path, call.time.ticks);
        }
        std::sort(out.begin(), out.end(), byTime);
        return out;
    }

    std::vector<std::pair<std::string, Ticks>>
    expectSounds(const std::vector<std::pair<int, double>>& list) const {
        std::vector<std::pair<std::string, Ticks>> out;
        // The tables name sounds by number; getSound turns each number into the path that the
        // audio log holds.
        for (auto [id, at] : list) out.emplace_back(GameEffect::getSound(id), ticks(at));
        std::sort(out.begin(), out.end(), byTime);
        return out;
    }

    static bool byTime(const std::pair<std::string, Ticks>& a,
                       const std::pair<std::string, Ticks>& b) {
        // The path breaks ties, so two sounds on one tick compare equal whichever was played
        // first. Spell 29 needs this at 2.16 s, where sounds 56 and 16 fall together.
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    }

    static void expectNear(Vec2 seen, Vec2 want) {
        // Points on a spiral come from float sines and powers, hence the tolerance instead of
        // exact equality.
        EXPECT_NEAR(seen.x, want.x, 0.01);
        EXPECT_NEAR(seen.y, want.y, 0.01);
    }

    TileMap* map = nullptr;
};

namespace {

constexpr int kCentre = 100;
// Being a set, it is walked in rising order and holds no tile twice. The centre tile is not in it,
// so pieces of the centre and of the targets can be told apart by place.
const std::set<int> kTargets = {61, 140};

// One row of the table: what a spell should show and play when cast on kCentre at kTargets. Rows
// 11, 12, 13 and 16 list a sound alone; their totems have a test of their own.
struct PlainCase {
    int spell;
    // Pairs of sound number and seconds after the cast.
    std::vector<std::pair<int, double>> sounds;
    // Pieces on the cast tile. Those in the next list are expected once on every target tile, so a
    // single entry there stands for two sprites.
    std::vector<Expect> centre;
    std::vector<Expect> each;
};

std::vector<Expect> meteors() {
    std::vector<Expect> list;
    // Seven falls of 15 x 0.08 = 1.2 s each, starting 0.32 s apart, so they overlap. The first
    // runs from 0.05 to 1.25 s and the last from 1.97 to 3.17 s.
    for (int k = 0; k < 7; ++k) {
        list.push_back({"Meteor", 15, 0.05 + 0.32 * k, 0.08, 1, 0.8f, 600, {0, 19.2f}});
    }
    return list;
}

// clang-format off
const std::vector<PlainCase> kPlainCases = {
    {0,  {{46, 0}, {6, 1.68}}, {{"Heal", 14, 0}}, {{"Cure", 6, 1.68}}},
    {1,  {{47, 0}}, {{"ForceHeal", 9, 0}}, {{"ForceHeal2", 9, 0.12}}},
    {2,  {{6, 0}}, {{"Cure", 6, 0}}, {}},
    {4,  {{5, 0}, {5, 0.72}, {5, 1.44}, {12, 2.64}}, {}, {{"Bless", 11, 2.16}}},
    {5,  {{5, 0}, {5, 0.72}, {5, 1.44}, {12, 2.64}}, {}, {{"Beatitude", 8, 2.16, 0.12, 1, 0.8f}}},
    {6,  {{5, 0}, {5, 0.72}, {5, 1.44}, {14, 2.0}}, {{"flash", 5, 1.92}}, {}},
    {7,  {{5, 0}, {5, 0.72}, {5, 1.44}, {14, 1.8}}, {{"block", 9, 1.68}}, {}},
    {8,  {{17, 0}}, {{"StoneSkin", 15, 0}}, {}},
    {9,  {{33, 0}}, {{"Teleport", 6, 0}}, {{"Teleport", 6, 0}}},
    {10, {{48, 0}}, {{"Dispel", 18, 0}}, {{"ForceHeal2", 9, 2.16}}},
    {11, {{52, 0}}, {}, {}},
    {12, {{54, 0}}, {}, {}},
    {13, {{51, 0}}, {}, {}},
    {14, {{49, 0}}, {{"Terror", 22, 0}}, {}},
    {15, {{50, 0}}, {{"Blind", 14, 0}}, {}},
    {16, {{53, 0}}, {}, {}},
    {17, {{13, 0}}, {{"HolyLight", 5, 0, 0.12, 1, 0.64f}}, {}},
    {18, {{55, 0}, {13, 2.04}}, {{"Exorcism", 17, 0}}, {{"HolyLight", 5, 2.04}}},
    {19, {{56, 0}}, {{"Inferno", 16, 0, 0.08}}, {}},
    {20, {{9, 0}, {9, 0.2}, {9, 0.4}, {9, 0.6}, {9, 0.8}, {9, 1.0}, {9, 1.2}, {56, 1.2}, {9, 1.4},
          {9, 1.6}, {9, 1.8}},
         {{"FireRain", 18, 0}}, {{"Inferno", 16, 1.2, 0.08}}},
    {21, {{16, 0}}, {{"Thunder", 5, 0.05, 0.12, 2, 0.5f, 600, {0, 48}}}, {}},
    {22, {{16, 0}}, {}, {{"Thunder", 5, 0.05, 0.12, 2, 0.5f, 600, {0, 48}}}},
    {23, {{57, 0.12}}, {{"IceBlast", 9, 0}}, {}},
    {24, {{58, 0.12}, {57, 2.52}}, {{"Blizzard", 23, 0, 0.12, 1, 0.88f}}, {{"IceBlast", 9, 2.4}}},
    {25, {{2, 0}}, {{"Tornado", 13, 0.05, 0.12, 1, 0.48f, 600, {0, -4}}}, {}},
    {26, {{1, 0}, {44, 1.68}}, {{"Storm", 20, 0.05, 0.12, 1, 0.8f, 600, {8, 24}}},
         {{"hit1", 6, 1.68, 0.12, 1, 0.24f}}},
    {27, {{59, 0}}, {{"SpectralClaw", 15, 0.05, 0.12, 1, 0.88f, 600, {0, 28.16f}}},
         {{"splatter", 8, 1.56, 0.12, 1, 0.32f}}},
    {28, {{60, 0.48}}, {{"Temblor", 15, 0.05, 0.12, 1, 0.8f, 600, {19.2f, 38.4f}}},
         {{"splatter", 8, 1.8, 0.12, 1, 0.32f}}},
    {29, {{16, 0.24}, {16, 0.56}, {16, 0.88}, {16, 1.2}, {16, 1.52}, {16, 1.84}, {56, 2.16},
          {16, 2.16}},
         meteors(), {{"Inferno", 16, 2.16, 0.1}}},
    {30, {{61, 0}, {61, 0.96}, {61, 1.92}, {10, 2.88}},
         {{"BlackHole", 8, 0.05, 0.12, 3, 0.6665f, 99, {16, 6.3984f}}},
         {{"hit1", 6, 2.88, 0.12, 1, 0.24f}}},
    {31, {{11, 0}}, {{"splatter", 8, 0, 0.16}}, {}},
    {36, {{66, 0}}, {{"ThunderStorm", 16, 0, 0.12, 2, 1.0f, 600, {24, 6}}}, {}},
};
// clang-format on

} // namespace

TEST_F(SpellVisualsTest, EachSpellPlaysItsAnimationsAndSounds) {
    for (const PlainCase& c : kPlainCases) {
        SCOPED_TRACE("spell " + std::to_string(c.spell));
        // Drops the sounds of the rows before, which would otherwise be counted for this spell
        // too.
        engine::AudioEngine::getInstance()->clearCalls();
        // The first request for an animation fixes its timing; each spell is seen as if first.
        engine::AnimationCache::getInstance()->clear();
        // Read before the cast, since the audio log carries absolute ticks and the table counts
        // from the cast.
        const Ticks from = engine::recordTime().ticks;
        GameEffect::showMagic(layer, c.spell, kCentre, kTargets);
        std::vector<Seen> want;
        for (const Expect& e : c.centre) want.push_back(expect(e, kCentre));
        for (const Expect& e : c.each) {
            for (int tile : kTargets) want.push_back(expect(e, tile));
        }
        std::sort(want.begin(), want.end());
        // The watch must outlast both the last sprite and the last sound. For spell 0 that is 2.4
        // s; a row with one sound at 0 is watched for just 0.01 s.
        double last = 0;
        for (const Seen& w : want) last = std::max(last, engine::toSeconds(w.gone));
        for (const auto& sound : c.sounds) last = std::max(last, sound.second);
        // The extra 0.01 s gives one more look after the last expected event. This call is also
        // what moves time on, so the sounds can only be read after it.
        EXPECT_EQ(watch(last + 0.01), want);

        auto heard = sounds();
        for (auto& [path, at] : heard) at -= from;
        EXPECT_EQ(heard, expectSounds(c.sounds));
    }
}

TEST_F(SpellVisualsTest, TeleportWithoutTargetsShowsOnlyTheCentre) {
    GameEffect::showMagic(layer, 9, kCentre, {});
    // With no targets there is one sprite, gone after 6 x 0.12 = 0.72 s; the rest of the second
    // would show any stray late piece.
    EXPECT_EQ(watch(1.0), std::vector<Seen>{expect({"Teleport", 6, 0}, kCentre)});
    EXPECT_EQ(effectTicks(GameEffect::getSound(33)), std::vector<Ticks>{0});
}

TEST_F(SpellVisualsTest, SpellsWithoutAShowDoNothing) {
    const std::size_t children = map->getChildrenCount();
    // Numbers inside and outside the range of the table are both tried; each must return without
    // effect, as must the null layer below.
    for (int spell : {3, 32, 33, 34, 37, -1})
        GameEffect::showMagic(layer, spell, kCentre, kTargets);
    GameEffect::showMagic(nullptr, 0, kCentre, kTargets);
    // Four seconds let anything delayed come out before the checks.
    driver.runFor(4);
    EXPECT_EQ(map->getChildrenCount(), children);
    EXPECT_TRUE(driver.playedEffects().empty());
    EXPECT_TRUE(driver.vibrations().empty());
    // A counter still at 0 shows that no effect tag was handed out.
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 0);
}

TEST_F(SpellVisualsTest, BlessSpiralsAreMadeOnceAndFlyInward) {
    const Vec2 centre = GameEffect::convertTileToPostion(map, kCentre);
    struct Flight {
        const char* name;
        int phase;
    };
    for (int cast = 0; cast < 2; ++cast) {
        const std::size_t children = map->getChildrenCount();
        // The first cast adds two spiral sprites and two target animations. The spirals stay on
        // the map under their names and are used again, so the second cast adds the two target
        // animations alone.
        GameEffect::showMagic(layer, 4, kCentre, kTargets);
        // The target animations are the only sprites a second cast adds.
        EXPECT_EQ(map->getChildrenCount(), children + (cast == 0 ? 4u : 2u));
        advanceTicks(0);
        // One turn is 200 points, so phase 100 puts the second sprite half a turn from the first.
        for (const Flight& f : {Flight{"Bless12", 0}, Flight{"Bless122", 100}}) {
            SCOPED_TRACE(f.name);
            auto* sprite = map->getChildByName<Sprite>(f.name);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getPictureName(), "Bless3.png");
            EXPECT_FLOAT_EQ(sprite->getScale(), 0.8f);
            EXPECT_EQ(sprite->getLocalZOrder(), 600);
            EXPECT_TRUE(sprite->isVisible());
            engine::PointArray points;
            // The test asks the same point function for the path, from the sprite's own phase over
            // 600 steps, and compares the first point.
            GameEffect::getArchimedesPoint(centre.x, centre.y, 200, 0.996f, f.phase, f.phase + 600,
                                           points);
            ASSERT_EQ(points.size(), 600u);
            EXPECT_NEAR(sprite->getPosition().x, points.front().x, 0.01);
            EXPECT_NEAR(sprite->getPosition().y, points.front().y, 0.01);
        }
        // The radius shrinks with the steps flown and not with the phase: the sprite at phase 100
        // also starts a full 200 from the centre.
        EXPECT_NEAR(map->getChildByName("Bless122")->getPosition().y, centre.y - 200, 0.01);
        // Runs the flight to its end at 2.16 s. The spirals are then hidden but stay on the map,
        // which is what the next cast depends on.
        advanceTicks(ticks(2.16));
        for (const char* name : {"Bless12", "Bless122"}) {
            Node* sprite = map->getChildByName(name);
            EXPECT_FALSE(sprite->isVisible());
            engine::PointArray points;
            GameEffect::getArchimedesPoint(centre.x, centre.y, 200, 0.996f, 0, 600, points);
            // Three turns inward: the flight ends 200 x 0.996^599 from the centre.
            const Vec2 d = sprite->getPosition() - centre;
            // 200 x 0.996^599 comes to about 18.1, so the sprites stop short of the centre itself.
            EXPECT_NEAR(std::hypot(d.x, d.y), 200 * std::pow(0.996, 599), 0.05);
        }
        // The "Bless" pieces run from 2.16 to 3.48 s. They must be off the map before the next
        // round counts its children again.
        driver.runFor(2);
    }
    // Spell 5 flies its own pair of spirals, under other names and at a larger scale than those of
    // spell 4.
    GameEffect::showMagic(layer, 5, kCentre, {});
    advanceTicks(0);
    auto* shield = map->getChildByName<Sprite>("Beatitude92");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getPictureName(), "Beatitude8.png");
    EXPECT_FLOAT_EQ(shield->getScale(), 1.44f);
    // Half a turn on from its partner: straight below the centre.
    expectNear(shield->getPosition(), centre + Vec2(0, -200));
    ASSERT_NE(map->getChildByName("Beatitude9"), nullptr);
    expectNear(map->getChildByName("Beatitude9")->getPosition(), centre + Vec2(0, 200));
}

TEST_F(SpellVisualsTest, WrathFistsAreOneShotsThatLeaveAfterTheFlight) {
    GameEffect::showMagic(layer, 7, kCentre, {});
    const Vec2 centre = GameEffect::convertTileToPostion(map, kCentre);
    advanceTicks(0);
    std::vector<Vec2> starts;
    for (const char* name : {"fist", "fist2", "fist3"}) {
        Node* fist = map->getChildByName(name);
        ASSERT_NE(fist, nullptr) << name;
        // Unlike the spirals of spell 4, fists take one-shot tags and are removed instead of
        // hidden.
        EXPECT_GT(fist->getTag(), GameEffect::kTopTag - 10);
        EXPECT_EQ(fist->getLocalZOrder(), 600);
        // Kept relative to the centre, so the radius and the angle can be checked apart from the
        // tile.
        starts.push_back(fist->getPosition() - centre);
    }
    // A third of a turn apart, all on the outer radius.
    for (const Vec2& d : starts) EXPECT_NEAR(std::hypot(d.x, d.y), 200, 0.01);
    EXPECT_NEAR(starts[0].x, 0, 0.01);
    // A third of a 200-point turn is rounded to 67 and 133 points, at pi / 100 a point. The x
    // values are about 172.1 and -172.1, mirror images because 67 + 133 = 200.
    EXPECT_NEAR(starts[1].x, 200 * std::sin(67 * 0.0314159), 0.01);
    EXPECT_NEAR(starts[2].x, 200 * std::sin(133 * 0.0314159), 0.01);

    // Stops one tick before the end of the 2.16 s flight, so that the single tick below pins the
    // exact moment of removal.
    advanceTicks(ticks(2.16) - 1);
    EXPECT_NE(map->getChildByName("fist3"), nullptr);
    EXPECT_EQ(static_cast<Sprite*>(map->getChildByName("fist3"))->getPictureName(), "fist6.png");
    advanceTicks(1);
    for (const char* name : {"fist", "fist2", "fist3"})
        EXPECT_EQ(map->getChildByName(name), nullptr);

    // Rage flies two, half a turn apart; without a map there is nothing to fly.
    GameEffect::showMagic(layer, 6, kCentre, {});
    advanceTicks(0);
    ASSERT_NE(map->getChildByName("fist"), nullptr);
    ASSERT_NE(map->getChildByName("fist2"), nullptr);
    expectNear(map->getChildByName("fist")->getPosition(), centre + Vec2(0, 200));
    expectNear(map->getChildByName("fist2")->getPosition(), centre + Vec2(0, -200));
    EXPECT_EQ(map->getChildByName("fist3"), nullptr);
    // This layer has no battle map. The two calls cover the one-shot fists and the reused spirals,
    // and need only return.
    auto bare = engine::Layer::create();
    GameEffect::showMagic(bare.get(), 6, kCentre, {});
    GameEffect::showMagic(bare.get(), 4, kCentre, {});
}

TEST_F(SpellVisualsTest, TotemsSpinOverTheDarkenedMapAndEachRemovesItself) {
    auto* cover = map->getChildByName<engine::SpriteBatchNode>("black");
    ASSERT_NE(cover, nullptr);
    // Remembered because the cast moves the cover and the end of a totem has to put it back here.
    const int ownZ = cover->getLocalZOrder();
    // Counts the visible tiles of the cover, which has one for each of the 24 x 30 map tiles.
    auto shown = [&] {
        int n = 0;
        for (const auto& s : cover->getChildren()) n += s->isVisible() ? 1 : 0;
        return n;
    };
    // A totem's tag is 32767 minus the counter, which then goes up by one. Starting at 7 shows
    // that the counter is read and not assumed to be 0.
    ClientLogic::getInstance()->effectTagCounter = 7;
    GameEffect::showMagic(layer, 12, kCentre, {});
    auto* first = static_cast<Sprite*>(map->getChildByTag(32767 - 7));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPictureName(), "Sleep1.png");
    EXPECT_EQ(first->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
    EXPECT_EQ(first->getPosition(), GameEffect::convertTileToPostion(map, kCentre));
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 8);
    // One below the totem's 5, so the map is darkened while the totem stays bright on top.
    EXPECT_EQ(cover->getLocalZOrder(), 4);
    EXPECT_EQ(shown(), 24 * 30);

    driver.runFor(1.5);
    // Half a turn after 1.5 s: one full turn takes the totem's whole life of 3 s.
    EXPECT_FLOAT_EQ(first->getRotation(), 180);
    // Cast while the first totem still spins, with the cover already raised to 4. The own z
    // checked after both are gone must be the first value and not this 4.
    GameEffect::showMagic(layer, 12, 61, {});
    Node* second = map->getChildByTag(32767 - 8);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), 4);

    driver.runFor(1.5);
    EXPECT_EQ(map->getChildByTag(32767 - 7), nullptr);
    EXPECT_EQ(map->getChildByTag(32767 - 8), second);
    // The end of the first totem lifts the darkness, even though the second has 1.5 s left to
    // spin.
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(cover->getLocalZOrder(), ownZ);
    driver.runFor(1.5);
    EXPECT_EQ(map->getChildByTag(32767 - 8), nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), ownZ);

    // The sheet of each totem is loaded on first use.
    GameEffect::showMagic(layer, 16, kCentre, {});
    EXPECT_EQ(static_cast<Sprite*>(map->getChildByTag(32767 - 9))->getPictureName(), "Seduce1.png");
    driver.runFor(3);

    // Without a battle map there is no totem; without a cover the totem still spins and goes.
    auto bare = engine::Layer::create();
    EXPECT_EQ(GameEffect::prepareMagicTotem(bare.get(), kCentre, "Mute"), nullptr);
    GameEffect::showMagic(bare.get(), 13, kCentre, {});
    // Two totems and the one of spell 16 took the counter from 7 to 10. The two calls without a
    // map used up no tag.
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 10);
    scene->addChild(bare);
    ASSERT_TRUE(GameEffect::createMap(bare.get(), "map/duel.tmx"));
    // This map has no cover set up by the fixture, so the totem must come and go without one.
    GameEffect::showMagic(bare.get(), 11, 5, {});
    TileMap* plain = GameEffect::getMap(bare.get());
    ASSERT_NE(plain->getChildByTag(32767 - 10), nullptr);
    driver.runFor(3);
    EXPECT_EQ(plain->getChildByTag(32767 - 10), nullptr);
}

TEST_F(SpellVisualsTest, ATotemWhoseTagMatchesAUnitRemovesOnlyItself) {
    // After many effects the totem's tag comes down to a unit's.
    engine::RefPtr<Node> unit(addUnit(unitRecord(1, 3, 150, 30, 10, 0)));
    ASSERT_NE(unit.get(), nullptr);
    // 32767 - (32767 - 150) = 150, the tag the unit already has.
    ClientLogic::getInstance()->effectTagCounter = 32767 - 150;
    GameEffect::showMagic(layer, 12, kCentre, {});
    // Held by a counted reference, so its parent can still be asked for after the map lets it go.
    engine::RefPtr<Node> totem;
    // A lookup by tag could answer either of the two nodes, so the totem is found as the child
    // with tag 150 that is not the unit.
    for (const auto& child : map->getChildren()) {
        if (child->getTag() == 150 && child.get() != unit.get()) totem = child;
    }
    ASSERT_NE(totem.get(), nullptr);
    driver.runFor(3.0);
    EXPECT_EQ(unit->getParent(), map);
    EXPECT_EQ(totem->getParent(), nullptr);
}

TEST_F(SpellVisualsTest, ShakesDropTheMapByItsHeightAndVibrationFollows) {
    // Each start is the second at which the map begins to drop; the duration covers the way down
    // and again the way up.
    struct Case {
        int spell;
        std::vector<double> starts;
        double duration;
        double vibrateAt; // negative: none
    };
    std::vector<double> meteor, hole;
    // The shakes begin 0.32 s after each meteor appears: 0.05 + 0.32 = 0.37 s for the first, 2.29
    // s for the last.
    for (int k = 0; k < 7; ++k) meteor.push_back(0.37 + 0.32 * k);
    // Spell 30 shakes once for each of its 8 x 3 animation frames, from 0.05 to 2.81 s.
    for (int k = 0; k < 24; ++k) hole.push_back(0.05 + 0.12 * k);
    const std::vector<Case> cases = {
        {22, {0.05}, 0.04, 0},  {28, {0.65}, 0.04, 0.24}, {29, meteor, 0.04, 0.37},
        {30, hole, 0.02, 0.08}, {36, {}, 0, 0},
    };
    // Two hundredths of the map's height.
    const float drop = map->getContentSize().height * 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE("spell " + std::to_string(c.spell));
        engine::Device::clearVibrations();
        const Vec2 rest = map->getPosition();
        // Resets the origin that runTo and the vibration check count from, so each spell's times
        // begin at its own cast.
        start = ticksNow();
        GameEffect::showMagic(layer, c.spell, kCentre, kTargets);
        // Moves the game on to that second and answers the map's height. Time only runs forward,
        // so the calls must come in rising order.
        auto at = [&](double seconds) {
            runTo(ticks(seconds));
            return map->getPosition().y;
        };
        for (double s : c.starts) {
            EXPECT_FLOAT_EQ(at(s), rest.y) << s;
            // For spell 22 the map rests at 0.05 s, is lowest at 0.09 s and is back at 0.13 s.
            EXPECT_NEAR(at(s + c.duration), rest.y - drop, 1e-3) << s;
            EXPECT_NEAR(at(s + 2 * c.duration), rest.y, 1e-3) << s;
        }
        at(4);
        // Exact equality, so that repeated shakes cannot leave the map a little lower each time.
        EXPECT_EQ(map->getPosition(), rest);
        ASSERT_EQ(driver.vibrations().size(), 1u);
        EXPECT_FLOAT_EQ(driver.vibrations()[0].seconds, 2.0f);
        EXPECT_EQ(driver.vibrations()[0].time.ticks - start, ticks(c.vibrateAt));
    }

    // Switched off, the device keeps still and the map still shakes; without a map nothing
    // shakes and the device still vibrates.
    engine::Device::clearVibrations();
    engine::SettingsStore::getInstance()->setBool(setting_key::kVibrate, false);
    const Vec2 rest = map->getPosition();
    GameEffect::showMagic(layer, 22, kCentre, kTargets);
    // 0.05 s of waiting plus 0.04 s of falling: the lowest point.
    driver.runFor(0.09);
    EXPECT_NEAR(map->getPosition().y, rest.y - drop, 1e-3);
    driver.runFor(1);
    EXPECT_TRUE(driver.vibrations().empty());
    // Must be on again before the cast without a map, which expects one vibration.
    engine::SettingsStore::getInstance()->setBool(setting_key::kVibrate, true);
    auto bare = engine::Layer::create();
    scene->addChild(bare);
    GameEffect::showMagic(bare.get(), 30, kCentre, kTargets);
    driver.runFor(1);
    EXPECT_EQ(driver.vibrations().size(), 1u);
    scene->removeChild(bare.get());
}

TEST_F(SpellVisualsTest, ArmageddonExplodesAtRandomAndShakesTheStage) {
    const std::set<int> targets = {30, 61, 140};
    // The draws the show will make: a kind and a delay for each target in order.
    Help::seedRand(77);
    std::vector<Seen> want;
    for (int tile : targets) {
        // Kind and delay are drawn in two statements, in this order, for every target. Kind 2 gets
        // no explosion but its delay is drawn all the same; skipping that would shift the draws of
        // the targets after it.
        const int kind = Help::getRand100() % 3;
        const double start = (Help::getRand100() % 4) * 0.32;
        if (kind == 0) want.push_back(expect({"Armageddon1", 19, start, 0.12, 1, 0.64f}, tile));
        if (kind == 1) want.push_back(expect({"Armageddon2", 12, start, 0.12, 1, 0.64f}, tile));
        // Independent of the draws: 8 x 0.12 x 2 = 1.92 s from 0.32 s, so gone at 2.24 s.
        want.push_back(expect({"splatter", 8, 0.32, 0.12, 2}, tile));
    }
    std::sort(want.begin(), want.end());
    // Seeding again with the same number makes the show draw the sequence the test has just used
    // up.
    Help::seedRand(77);
    GameEffect::showMagic(layer, 35, kCentre, targets);

    // The shake bends a grid laid over the stage node, so it shows there and not as a move of the
    // map.
    auto& stage = driver.getAs<engine::GridNode>("ngStage");
    advanceTicks(0);
    EXPECT_TRUE(stage.hasGrid());
    EXPECT_EQ(stage.getGridSize(), engine::Size(10, 10));
    // The watch suits this seed. "Armageddon1" with the longest delay would end at 0.96 + 2.28 =
    // 3.24 s, so another seed may need more time.
    EXPECT_EQ(watch(3.0), want);
    // The grid must be taken off when the shake ends, or the stage would stay on it.
    EXPECT_FALSE(stage.hasGrid());
    EXPECT_EQ(effectTicks(GameEffect::getSound(16)), std::vector<Ticks>{0});
    EXPECT_EQ(effectTicks(GameEffect::getSound(1)), std::vector<Ticks>{0});
    EXPECT_EQ(effectTicks(GameEffect::getSound(66)), std::vector<Ticks>{0});
    ASSERT_EQ(driver.vibrations().size(), 1u);
    EXPECT_EQ(driver.vibrations()[0].time.ticks, ticks(0.37));
}
