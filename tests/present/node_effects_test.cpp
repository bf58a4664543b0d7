// Frame animations by name, one-shot animation sprites, and the blink, pulse and tint effects.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/action.h"
#include "engine/animation_cache.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"

using engine::Color3B;
using engine::Node;
using engine::Sprite;

using NodeEffects = PresentTest;

// The name alone is the cache key. The second request asks for other numbers and still gets the
// object that the first one built, so whoever asks first decides frame count, delay and loops for
// later callers.
TEST_F(NodeEffects, TheFirstRequestForAnAnimationFixesIt) {
    auto first = GameEffect::getAnimation("Inferno", 16, 0.08f, 1);
    auto later = GameEffect::getAnimation("Inferno", 12, 0.12f, 3);
    EXPECT_EQ(first, later);
    EXPECT_EQ(later->frames.size(), 16u);
    EXPECT_EQ(later->delay, ticks(0.08));
    EXPECT_EQ(later->loops, 1);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("Inferno"), first);
    // The animate is built on the cached animation, so it lasts 16 * 0.08 = 1.28 s and not the 12
    // * 0.12 = 1.44 s asked for here.
    EXPECT_EQ(GameEffect::getAnimate("Inferno", 12, 0.12f, 3)->getDuration(), ticks(16 * 0.08));
}

// An unknown name gives an animation object with no frames rather than null, so callers can read
// its frames without a check.
TEST_F(NodeEffects, AnAnimationWithoutItsSheetOrFramesIsEmpty) {
    EXPECT_TRUE(GameEffect::getAnimation("NoSuchEffect", 5, 0.1f, 1)->frames.empty());
    // The pack's "levelUp" has 6 frames: asking for 9 gives the 6 there are.
    EXPECT_EQ(GameEffect::getAnimation("levelUp", 9, 0.1f, 1)->frames.size(), 6u);

    // The map matters here. Without one the sprite would never get a parent, and the null parent
    // checked below would say nothing about its removal.
    stage();
    auto sprite =
        GameEffect::runAnimationByPos(layer, 40, 0, "NoSuchEffect", 5, 0.1f, 1, 0.5f, 600);
    driver.runFor(0.1);
    EXPECT_EQ(sprite->getParent(), nullptr);
}

// The sprite goes through three states: hidden while it waits, visible while the frames run, then
// taken off its parent. The checks sit one tick before and exactly on each change.
TEST_F(NodeEffects, PlayAnimationWaitsHiddenThenRemovesItsSprite) {
    engine::TileMap* map = stage();
    auto sprite = Sprite::createWithSpriteFrameName("bg.png");
    map->addChild(sprite);
    // The last two arguments are the tag offset and the wait. Offset 7 gives the tag kTopTag - 7,
    // and the frames start after 1.68 s.
    GameEffect::playAnimation(map, sprite, "Inferno", 16, 0.08f, 1, 7, 1.68f);
    EXPECT_EQ(sprite->getTag(), GameEffect::kTopTag - 7);

    advanceTicks(ticks(1.68) - 1);
    EXPECT_FALSE(sprite->isVisible());
    advanceTicks(1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPictureName(), "Inferno1.png");
    // The run lasts 16 * 0.08 = 1.28 s. One tick before its end the last frame still shows and the
    // sprite is still on the map.
    advanceTicks(ticks(16 * 0.08) - 1);
    EXPECT_EQ(sprite->getParent(), map);
    EXPECT_EQ(sprite->getPictureName(), "Inferno16.png");
    advanceTicks(1);
    EXPECT_EQ(sprite->getParent(), nullptr);

    // Without a parent the sprite stays where it is, hidden.
    auto loose = Sprite::createWithSpriteFrameName("bg.png");
    layer->addChild(loose);
    GameEffect::playAnimation(nullptr, loose, "levelUp", 6, 0.12f, 1, 8, 0);
    // Two seconds is well past the 6 * 0.12 = 0.72 s of the animation, so the sprite's state is
    // final by then.
    driver.runFor(2);
    EXPECT_EQ(loose->getParent(), layer);
    EXPECT_FALSE(loose->isVisible());
    // A null sprite is accepted as well; the call only has to return.
    GameEffect::playAnimation(map, nullptr, "levelUp", 6, 0.12f, 1, 9, 0);
}

// The tag is kTopTag minus the counter, and the counter then moves on by one: 41 gives kTopTag -
// 41 and leaves 42. This keeps the tags of successive sprites apart.
TEST_F(NodeEffects, OneShotSpritesOnTheMapTakeTagsFromTheCounter) {
    engine::TileMap* map = stage();
    ClientLogic::getInstance()->effectTagCounter = 41;
    auto sprite = GameEffect::runAnimationByPos(layer, 50, 0.5f, "flash", 5, 0.12f, 2, 0.25f, 600);
    EXPECT_EQ(sprite->getParent(), map);
    EXPECT_EQ(sprite->getTag(), GameEffect::kTopTag - 41);
    EXPECT_EQ(sprite->getLocalZOrder(), 600);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.25f);
    EXPECT_EQ(sprite->getPosition(), GameEffect::convertTileToPostion(map, 50));
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 42);

    // The sprite lives for its wait plus its loops: 0.5 + 2 * 5 * 0.12 = 1.7 s. It is still on the
    // map one tick earlier.
    advanceTicks(ticks(0.5 + 2 * 5 * 0.12) - 1);
    EXPECT_EQ(sprite->getParent(), map);
    advanceTicks(1);
    EXPECT_EQ(sprite->getParent(), nullptr);
}

// With no map on the layer, or no layer at all, the caller still gets a sprite, but it has no
// parent. The counter advances each time, from the 0 of a fresh client state to 1 and then 2.
TEST_F(NodeEffects, OneShotSpritesWithoutAMapAreStillMade) {
    auto sprite = GameEffect::runAnimationByPos(layer, 50, 0, "flash", 5, 0.12f, 1, 0.25f, 600);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->getTag(), GameEffect::kTopTag);
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 1);
    EXPECT_TRUE(GameEffect::runAnimationByPos(nullptr, 50, 0, "flash", 5, 0.12f, 1, 0.25f, 600));
    EXPECT_EQ(ClientLogic::getInstance()->effectTagCounter, 2);
}

TEST_F(NodeEffects, OneShotSpritesOnAnyNode) {
    // The cast picks the overload that takes a plain node and a position instead of a tile. The
    // sprite then becomes a child of that node itself, so no battle map is needed.
    GameEffect::runAnimationByPos(static_cast<Node*>(layer), {120, 80}, 0, "hit1", 6, 0.1f, 1, 1,
                                  3);
    Node* sprite = layer->getChildByTag(GameEffect::kTopTag);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(120, 80));
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    // One loop of 6 frames at 0.1 s is 0.6 s, after which the tag finds nothing.
    driver.runFor(0.6);
    EXPECT_EQ(layer->getChildByTag(GameEffect::kTopTag), nullptr);
}

TEST_F(NodeEffects, LevelUpBurstsWithItsSound) {
    engine::TileMap* map = stage();
    GameEffect::showLevelUp(layer, 12);
    Node* burst = map->getChildByTag(GameEffect::kTopTag);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 600);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.5f);
    // The burst is the six-frame animation at 0.12 s a frame, so it is gone after 0.72 s.
    driver.runFor(6 * 0.12);
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag), nullptr);
    // A single entry of 0 means the sound was played once, at engine time 0, before the burst had
    // run a frame.
    EXPECT_EQ(effectTicks(GameEffect::getSound(GameEffect::kLevelUpSound)),
              std::vector<engine::Ticks>{0});
}

// Two sparkles overlap, started 0.5 s apart with neighbouring tags. The end of the first must not
// take the second with it.
TEST_F(NodeEffects, EachSparkleRemovesOnlyItself) {
    engine::TileMap* map = stage();
    GameEffect::shine(layer, 10);
    driver.runFor(0.5);
    GameEffect::shine(layer, 11);
    Node* first = map->getChildByTag(GameEffect::kTopTag);
    Node* second = map->getChildByTag(GameEffect::kTopTag - 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLocalZOrder(), 99);
    EXPECT_EQ(second->getPosition(), GameEffect::convertTileToPostion(map, 11));

    // A sparkle lasts 16 * 0.08 = 1.28 s. This step ends the first one at 1.28 s, while the
    // second, started at 0.5 s, has another 0.5 s to go.
    driver.runFor(16 * 0.08 - 0.5);
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag), nullptr);
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag - 1), second);
    driver.runFor(0.5);
    EXPECT_EQ(map->getChildByTag(GameEffect::kTopTag - 1), nullptr);
    GameEffect::shine(nullptr, 3);
}

// A one-shot sprite removes itself, not the first child that happens to carry its tag.
TEST_F(NodeEffects, OneShotSpritesRemoveThemselvesNotAnotherOfTheirTag) {
    engine::TileMap* map = stage();
    // The counter will hand out kTopTag - 5 to the burst and kTopTag - 6 to the sparkle. The
    // decoys get the same tags and are added earlier, so a removal by tag would hit them instead.
    ClientLogic::getInstance()->effectTagCounter = 5;
    auto decoyBurst = Sprite::createWithSpriteFrameName("bg.png");
    auto decoySparkle = Sprite::createWithSpriteFrameName("bg.png");
    map->addChild(decoyBurst, 0, GameEffect::kTopTag - 5);
    map->addChild(decoySparkle, 0, GameEffect::kTopTag - 6);
    auto burst = GameEffect::runAnimationByPos(layer, 12, 0, "levelUp", 6, 0.12f, 1, 0.5f, 600);
    GameEffect::shine(layer, 13);
    // No frame has run since the sparkle was added, so it is still the last child. The reference
    // keeps it alive after the map drops it, so its parent can be asked for below.
    engine::RefPtr<Node> sparkle = map->getChildren().back();
    // 1.28 s covers both lives: 0.72 s for the burst and 1.28 s for the sparkle.
    driver.runFor(16 * 0.08);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(sparkle->getParent(), nullptr);
    EXPECT_EQ(decoyBurst->getParent(), map);
    EXPECT_EQ(decoySparkle->getParent(), map);
}

TEST_F(NodeEffects, BlinkRunsUnderItsTagUntilUndone) {
    auto arrow = Sprite::createWithSpriteFrameName("arrow.png");
    layer->addChild(arrow);
    // Each leg takes 0.4 s, down to opacity 60 and then up to 200.
    GameEffect::doBlink(0.4f, arrow, 60, 200);
    ASSERT_NE(arrow->getActionByTag(GameEffect::kBlinkActionTag), nullptr);
    driver.runFor(0.4);
    EXPECT_EQ(arrow->getOpacity(), 60);
    driver.runFor(0.4);
    EXPECT_EQ(arrow->getOpacity(), 200);
    // Stopping in the middle of a leg leaves the opacity between 60 and 200, so the 255 below can
    // only come from undoBlink.
    driver.runFor(0.2);
    GameEffect::undoBlink(arrow);
    EXPECT_EQ(arrow->getActionByTag(GameEffect::kBlinkActionTag), nullptr);
    EXPECT_EQ(arrow->getOpacity(), 255);

    // Nothing to undo: the opacity stays.
    arrow->setOpacity(30);
    GameEffect::undoBlink(arrow);
    EXPECT_EQ(arrow->getOpacity(), 30);
    GameEffect::doBlink(0.4f, nullptr, 0, 255);
    GameEffect::undoBlink(nullptr);
}

TEST_F(NodeEffects, ScalePulsesForeverOrOnce) {
    auto star = Sprite::createWithSpriteFrameName("star.png");
    layer->addChild(star);
    // With the last argument false the pulse repeats under kPulseActionTag: 0.8 at 0.3 s, 0.5 at
    // 0.6 s and 0.8 again at 0.9 s.
    GameEffect::doScale(0.3f, star, 0.8f, 0.5f, false);
    EXPECT_NE(star->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(star->getScale(), 0.8f);
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(star->getScale(), 0.5f);
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(star->getScale(), 0.8f);

    auto button = Sprite::createWithSpriteFrameName("add.png");
    layer->addChild(button);
    // With true the pulse runs once and carries no pulse tag, so a second call does not replace
    // the first. Both run side by side and end after 0.2 s, there and back, at scale 1.
    GameEffect::doScale(0.1f, button, 1.2f, 1.0f, true);
    GameEffect::doScale(0.1f, button, 1.2f, 1.0f, true);
    EXPECT_EQ(button->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    EXPECT_EQ(button->getNumberOfRunningActions(), 2u);
    driver.runFor(0.2);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(NodeEffects, TintCyclesReplaceEachOtherAndThePulse) {
    auto unit = Sprite::createWithSpriteFrameName("bg.png");
    layer->addChild(unit);
    unit->setColor({9, 9, 9});
    // An empty list is the way to clear a tint: the colour goes back to white and no action is
    // started.
    GameEffect::doTint(0.48f, unit, {});
    EXPECT_EQ(unit->getColor(), Color3B::white());
    EXPECT_EQ(unit->getNumberOfRunningActions(), 0u);

    GameEffect::doTint(0.48f, unit, {{255, 0, 0}});
    driver.runFor(0.48);
    EXPECT_EQ(unit->getColor(), Color3B(255, 0, 0));
    // A cycle of one colour has nowhere else to go, so the unit stays red however long it runs.
    driver.runFor(1);
    EXPECT_EQ(unit->getColor(), Color3B(255, 0, 0));

    // A new tint resets the colour to white before its first leg and replaces the running cycle,
    // which is why one action is counted and not two.
    GameEffect::doTint(0.48f, unit, {{0, 0, 255}, {0, 255, 0}});
    EXPECT_EQ(unit->getColor(), Color3B::white());
    EXPECT_EQ(unit->getNumberOfRunningActions(), 1u);
    driver.runFor(0.48);
    EXPECT_EQ(unit->getColor(), Color3B(0, 0, 255));
    driver.runFor(0.48);
    EXPECT_EQ(unit->getColor(), Color3B(0, 255, 0));

    // A tint stops a forever pulse: both use tag 10.
    auto star = Sprite::createWithSpriteFrameName("star.png");
    layer->addChild(star);
    GameEffect::doScale(0.3f, star, 0.8f, 0.5f, false);
    GameEffect::doTint(0.48f, star, {});
    EXPECT_EQ(star->getNumberOfRunningActions(), 0u);
    // A null node is ignored.
    GameEffect::doTint(0.48f, nullptr, {{1, 2, 3}});
}
