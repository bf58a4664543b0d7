// Frame animations by name, one-shot animation sprites, and the blink, scale-pulse and tint
// effects.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/animation_cache.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/tile_map.h"
#include "rules/help.h"

#include <algorithm>
#include <vector>

using engine::Node;
using engine::RefPtr;
using engine::Sprite;

namespace {

// The local z of the star that shine adds to the map; a sprite added there with a higher z, such
// as the level-up's 600, draws over it.
constexpr int kSparkleZ = 99;

// Bounds the value before the cast, which would otherwise wrap: 300 gives 255 instead of 44, and
// -1 gives 0 instead of 255.
std::uint8_t toOpacity(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Takes the next one-shot id from the client state.
int nextEffectId() {
    // The old value is returned and the counter moves on, so two effects started in a row carry
    // different ids.
    return ClientLogic::getInstance()->effectTagCounter++;
}

// The last step of a one-shot sprite: the sprite leaves its parent. It runs on the sprite, so
// the sprite is alive when it falls due; removing the node held costs no search of the parent.
engine::ActionPtr removeStep(Sprite* sprite) {
    return engine::CallFunc::create([sprite] { sprite->removeFromParent(); });
}

} // namespace

// The cache is keyed by name alone, so the first call for a name fixes its frame count, delay and
// loops. A later call with other numbers gets the stored animation while that entry lasts.
std::shared_ptr<const engine::Animation>
GameEffect::getAnimation(const std::string& name, int frames, float frameDelay, int loops) {
    engine::AnimationCache* animations = engine::AnimationCache::getInstance();
    if (auto cached = animations->getAnimation(name)) return cached;
    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
    const std::string sheet = name + ".plist";
    // The sheet has to be loaded before the loop below looks its frames up by name.
    if (!sheets->isSpriteFramesWithFileLoaded(sheet)) sheets->addSpriteFramesWithFile(sheet);
    // A frame the sheet lacks is left out: the animation has fewer frames, or none.
    std::vector<const engine::SpriteFrame*> list;
    // Frame pictures are numbered from 1: "shine" with 16 frames looks up shine1.png to
    // shine16.png.
    for (int i = 1; i <= frames; ++i) {
        list.push_back(sheets->getSpriteFrameByName(name + Help::intToString(i) + ".png"));
    }
    auto animation = engine::Animation::create(list, frameDelay, loops);
    animations->addAnimation(animation, name);
    return animation;
}

GameEffect::ActionPtr GameEffect::getAnimate(const std::string& name, int frames, float frameDelay,
                                             int loops) {
    return engine::Animate::create(getAnimation(name, frames, frameDelay, loops));
}

// The animation is asked for with one loop because the wrapper does the repeating. The action
// never finishes by itself, so the caller has to stop it or let the node go.
GameEffect::ActionPtr GameEffect::getRepeatAnimate(const std::string& name, int frames,
                                                   float frameDelay) {
    return engine::RepeatForever::create(getAnimate(name, frames, frameDelay, 1));
}

// The parent is not given the sprite here: it only decides whether a removal step is added, so the
// caller attaches the sprite itself.
void GameEffect::playAnimation(Node* parent, Sprite* sprite, const std::string& name, int frames,
                               float frameDelay, int loops, int id, float startDelay) {
    if (!sprite) return;
    const int tag = kit::oneShotTag(id);
    sprite->setTag(tag);
    std::vector<engine::ActionPtr> steps;
    // Hidden first, so that the sprite's starting picture does not show during the delay.
    steps.push_back(engine::Hide::create());
    steps.push_back(engine::DelayTime::create(startDelay));
    steps.push_back(engine::Show::create());
    steps.push_back(getAnimate(name, frames, frameDelay, loops));
    // For a sprite without a parent this is the last step: it stays invisible where it is.
    steps.push_back(engine::Hide::create());
    // Without a parent the sprite stays where the caller puts it.
    if (parent) steps.push_back(removeStep(sprite));
    sprite->runAction(engine::Sequence::createWithList(std::move(steps)));
}

// With a map, the sprite removes itself after the last frame, even if the caller still holds the
// result. Without one, it comes back unplaced and unattached, and no removal step is queued.
RefPtr<Sprite> GameEffect::runAnimationByPos(engine::Layer* layer, int tile, float startDelay,
                                             const std::string& name, int frames, float frameDelay,
                                             int loops, float scale, int z) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("bg.png");
    sprite->setScale(scale);
    sprite->setLocalZOrder(z);
    engine::TileMap* map = getMap(layer);
    if (map) {
        sprite->setPosition(convertTileToPostion(map, tile));
        map->addChild(sprite);
    }
    playAnimation(map, sprite, name, frames, frameDelay, loops, nextEffectId(), startDelay);
    return sprite;
}

// The position is in the parent's own coordinates, with no tile conversion, and is used only when
// there is a parent.
void GameEffect::runAnimationByPos(Node* parent, engine::Vec2 p, float startDelay,
                                   const std::string& name, int frames, float frameDelay, int loops,
                                   float scale, int z) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("bg.png");
    sprite->setScale(scale);
    sprite->setLocalZOrder(z);
    if (parent) {
        sprite->setPosition(p);
        parent->addChild(sprite);
    }
    playAnimation(parent, sprite, name, frames, frameDelay, loops, nextEffectId(), startDelay);
}

void GameEffect::showLevelUp(engine::Layer* layer, int tile) {
    // Six frames of 0.12 s take 0.72 s in all. The sound below is requested even when the layer
    // has no map to show the sprite on.
    runAnimationByPos(layer, tile, 0, "levelUp", 6, 0.12f, 1, 0.5f, 600);
    playSound(kLevelUpSound, 0, 1, 0.1f);
}

void GameEffect::shine(engine::Layer* layer, int tile) {
    engine::TileMap* map = getMap(layer);
    // Leaving here takes no effect id.
    if (!map) return;
    RefPtr<Sprite> star = Sprite::createWithSpriteFrameName("star.png");
    star->setVisible(false);
    star->setPosition(convertTileToPostion(map, tile));
    const int tag = kit::oneShotTag(nextEffectId());
    map->addChild(star, kSparkleZ, tag);
    // No closing hide is needed, since removal follows the last frame directly.
    star->runAction(engine::Sequence::create(
        engine::Show::create(), getAnimate("shine", 16, 0.08f, 1), removeStep(star.get())));
}

// Each fade lasts the full time given, so a whole blink takes twice that. The tag lets undoBlink
// find the action.
void GameEffect::doBlink(float seconds, Node* node, int opacity1, int opacity2) {
    if (!node) return;
    auto blink = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(seconds, toOpacity(opacity1)),
                                 engine::FadeTo::create(seconds, toOpacity(opacity2))));
    blink->setTag(kBlinkActionTag);
    node->runAction(std::move(blink));
}

void GameEffect::undoBlink(Node* node) {
    // A node that is not blinking keeps whatever opacity it has.
    if (!node || !node->getActionByTag(kBlinkActionTag)) return;
    node->stopActionByTag(kBlinkActionTag);
    // Stopping leaves the opacity wherever the fade had got to, so it is set to full, not to its
    // value before the blink.
    node->setOpacity(255);
}

// Both scales are absolute and replace the node's own. A single pulse ends at scale2 and carries
// no tag, so doTint does not stop it; a repeating one does carry the tag.
void GameEffect::doScale(float seconds, Node* node, float scale1, float scale2, bool once) {
    if (!node) return;
    auto pulse = engine::Sequence::create(engine::ScaleTo::create(seconds, scale1),
                                          engine::ScaleTo::create(seconds, scale2));
    if (once) {
        node->runAction(std::move(pulse));
        return;
    }
    auto forever = engine::RepeatForever::create(std::move(pulse));
    forever->setTag(kPulseActionTag);
    node->runAction(std::move(forever));
}

void GameEffect::doTint(float seconds, Node* node, const std::vector<engine::Color3B>& colours) {
    if (!node) return;
    node->setColor(engine::Color3B::white());
    // Tints and repeating pulses share this tag, so a tint replaces either one. A stopped pulse
    // leaves the scale as it was at that moment.
    node->stopActionByTag(kPulseActionTag);
    // An empty list therefore ends a running tint and leaves the node white.
    if (colours.empty()) return;
    std::vector<engine::ActionPtr> steps;
    for (const engine::Color3B& c : colours) {
        steps.push_back(engine::TintTo::create(seconds, c.r, c.g, c.b));
    }
    // The first round starts from white, later ones from the last colour; three colours at 0.5 s
    // make a 1.5 s round.
    auto cycle = engine::RepeatForever::create(engine::Sequence::createWithList(std::move(steps)));
    cycle->setTag(kPulseActionTag);
    node->runAction(std::move(cycle));
}
