// Node shakes, the delayed device vibration and the spiral's points.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/setting_keys.h"
#include "engine/node.h"
#include "engine/settings_store.h"

#include <cmath>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

// A node 100 high at (30, 40), on the layer.
Node* shakeTarget(engine::Layer* layer) {
    auto node = Node::create();
    node->setContentSize({200, 100});
    node->setPosition({30, 40});
    layer->addChild(node);
    return node.get();
}

} // namespace

using EffectHelpers = PresentTest;

TEST_F(EffectHelpers, AShakeDropsByAShareOfTheHeightAndComesBack) {
    Node* node = shakeTarget(layer);
    EXPECT_FLOAT_EQ(GameEffect::screenVibrate(node, 0.05f, 0.04f, 0.2f), 0.08f);

    advanceTicks(ticks(0.05));
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    advanceTicks(ticks(0.02));
    EXPECT_FLOAT_EQ(node->getPosition().y, 30);
    advanceTicks(ticks(0.02));
    EXPECT_FLOAT_EQ(node->getPosition().y, 20);
    advanceTicks(ticks(0.04) - 1);
    EXPECT_GT(node->getPosition().y, 39.99f);
    EXPECT_LT(node->getPosition().y, 40);
    advanceTicks(1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    EXPECT_FLOAT_EQ(GameEffect::screenVibrate(nullptr, 0, 0.3f, 0.1f), 0.6f);
}

TEST_F(EffectHelpers, ShakesOfAListStartAtOnceAndAddUp) {
    Node* node = shakeTarget(layer);
    // The second entry lacks its amplitude and gap: it shakes by nothing and moves the next
    // start on by nothing.
    GameEffect::screenVibrate(node, {{0.1f, 0.1f, 0.05f}, {0.1f}, {0.1f, 0.1f, 0.0f, 9.0f}}, 0.2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);

    advanceTicks(ticks(0.3));
    // The first is at its lowest (-10), the third halfway down (-5).
    EXPECT_FLOAT_EQ(node->getPosition().y, 25);
    advanceTicks(ticks(0.05));
    EXPECT_FLOAT_EQ(node->getPosition().y, 25);
    advanceTicks(ticks(0.05));
    EXPECT_FLOAT_EQ(node->getPosition().y, 35);
    advanceTicks(ticks(0.05));
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    GameEffect::screenVibrate(nullptr, {{0.1f, 0.1f, 0.1f}}, 0);
    GameEffect::screenVibrate(node, {}, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectHelpers, TheDeviceVibratesAfterTheDelayUnlessSwitchedOff) {
    GameEffect::doVibrate(0.37f, 2.0f);
    driver.runFor(0.37);
    ASSERT_EQ(driver.vibrations().size(), 1u);
    EXPECT_FLOAT_EQ(driver.vibrations()[0].seconds, 2.0f);
    EXPECT_EQ(driver.vibrations()[0].time.ticks, ticks(0.37));

    engine::SettingsStore::getInstance()->setBool(setting_key::kVibrate, false);
    GameEffect::doVibrate(0, 1.0f);
    driver.runFor(1);
    EXPECT_EQ(driver.vibrations().size(), 1u);

    engine::SettingsStore::getInstance()->setBool(setting_key::kVibrate, true);
    GameEffect::doVibrate(0, 1.0f);
    driver.step();
    EXPECT_EQ(driver.vibrations().size(), 2u);
}

TEST_F(EffectHelpers, SpiralPointsWindInwardFromTheHighStep) {
    engine::PointArray points{{1, 1}};
    GameEffect::getArchimedesPoint(100, 50, 200, 0.996f, 0, 600, points);
    ASSERT_EQ(points.size(), 601u);
    EXPECT_EQ(points[0], Vec2(1, 1));
    // Step 600 is a whole number of turns: straight above the centre.
    EXPECT_FLOAT_EQ(points[1].x, 100);
    EXPECT_FLOAT_EQ(points[1].y, 250);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 off = points[i] - Vec2(100, 50);
        const double r = 200 * std::pow(0.996, static_cast<double>(i - 1));
        EXPECT_NEAR(std::hypot(off.x, off.y), r, 1e-3 * r) << i;
    }
    // Step 550 is three quarters of a turn on: left of the centre.
    EXPECT_NEAR(points[51].x, 100 - 200 * std::pow(0.996, 50), 0.01);
    EXPECT_NEAR(points[51].y, 50, 0.01);
    // Every 200 points the angle comes round again: above the centre, nearer in.
    EXPECT_NEAR(points[201].x, 100, 0.01);
    EXPECT_GT(points[201].y, 50);

    // A phase of half a turn starts below the centre.
    engine::PointArray half;
    GameEffect::getArchimedesPoint(0, 0, 200, 0.996f, 100, 700, half);
    ASSERT_EQ(half.size(), 600u);
    EXPECT_NEAR(half[0].x, 0, 0.01);
    EXPECT_NEAR(half[0].y, -200, 0.01);

    engine::PointArray none;
    GameEffect::getArchimedesPoint(0, 0, 200, 0.996f, 5, 5, none);
    GameEffect::getArchimedesPoint(0, 0, 200, 0.996f, 6, 5, none);
    EXPECT_TRUE(none.empty());
}
