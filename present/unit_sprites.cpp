// Unit sprites: building a unit on the battle map, its idle animation, its HP counter and death,
// and the colours of its standing order.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/animation_cache.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/tile_map.h"
#include "engine/ui_text.h"
#include "rules/game_logic.h"
#include "rules/help.h"

#include <set>
#include <vector>

using engine::Label;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::TileMap;

namespace {

constexpr float kUnitScale = 0.5f;
constexpr float kDeathScale = 0.64f;
// One HP point per step, so a loss of 100 points takes about 3.2 s to run down.
constexpr float kCounterInterval = 0.032f;

constexpr engine::Color3B kOrange{255, 127, 0};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

// Order codes as they stand in the unit's "order" field. kStay has a text of its own, while its
// colour comes from the default case of switchOrderColor.
enum Order { kMove = 2, kAuto = 3, kStay = 5 };

// Stops by tag, so actions with other tags, such as a walk across the map, go on.
void stopIdle(Node* sprite) {
    sprite->stopAllActionsByTag(GameEffect::kIdleActionTag);
}

RefPtr<Node> makeStar(bool own) {
    RefPtr<Sprite> star = Sprite::createWithSpriteFrameName("star.png");
    star->setScale(0.5f);
    GameEffect::doScale(0.3f, star, 0.8f, 0.5f, false);
    star->setVisible(false);
    star->setPosition(own ? 8.0f : 40.0f, 0.0f);
    return star;
}

RefPtr<Label> makeHpLabel(bool own, int hp, float spriteWidth) {
    RefPtr<Label> label =
        own ? Label::createWithBMFont("fonts/konqa32.fnt", Help::intToString(hp))
            : Label::createWithBMFont("fonts/futura-48.fnt", Help::intToString(hp));
    label->setScale(own ? 0.45f : 0.333f);
    label->setPosition(spriteWidth / 2, 0.0f);
    // The label's text is the figure shown and its tag the HP to count toward. Both start equal,
    // so the counter rests until reduceHP changes the tag.
    label->setTag(hp);
    return label;
}

// The unit explodes: its children go, and the sprite plays "Explosion" as a one-shot effect
// that removes it from the map.
void die(Label* label, Node* unit) {
    ClientLogic* client = ClientLogic::getInstance();
    // countStep calls this from the label's own scheduled callback. Removing the unit's children
    // drops the map's hold on the label, so this reference keeps it alive until the function ends.
    RefPtr<Node> keep(label);
    label->unscheduleAllCallbacks();
    unit->removeAllChildren();
    // The walk frames would otherwise keep flashing through the explosion.
    stopIdle(unit);
    unit->setScale(kDeathScale);
    if (auto sprite = dynamic_cast<Sprite*>(unit)) {
        GameEffect::playAnimation(unit->getParent(), sprite, "Explosion", 7, 0.08f, 1,
                                  client->effectTagCounter, 0);
    }
    kit::playEffectNow(GameEffect::getSound(GameEffect::kUnitDeathSound));
    // Raised after use, so the next effect gets another tag than this explosion.
    ++client->effectTagCounter;
}

// One step of the HP counter: the figure moves one point toward the label's tag; at 0 or below
// the unit dies.
void countStep(Label* label) {
    // From 10 toward 7 the steps show 9, 8, 7 and then rest. From 2 toward -5 they show 1 and 0,
    // and the unit dies at 0; the figure stops there and does not follow the target below zero.
    int shown = Help::stringToInt(label->getString());
    const int target = label->getTag();
    if (shown != target && shown > 0) {
        shown += target < shown ? -1 : 1;
        label->setString(Help::intToString(shown));
    }
    // This does not ask whether the figure has just changed, so a unit created with 0 HP dies on
    // its first step.
    if (shown > 0) return;
    if (Node* unit = label->getParent()) die(label, unit);
}

} // namespace

Sprite* GameEffect::createUnit(const UnitProps& unit, TileMap* map) {
    if (!map) return nullptr;
    const int tile = kit::field(unit, "gid");
    // Tiles are numbered from 1, and a tile off the map makes no unit.
    if (tile < 1 || tile > kit::tileTotal(map)) return nullptr;
    ClientLogic* client = ClientLogic::getInstance();

    const auto frames =
        ClientLogic::getMapUnitImg(kit::field(unit, "xseq"), kit::field(unit, "yseq"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frames.first);
    const int tag = kit::field(unit, "tag");
    // The z-order doubles as the store of "num", and the user data as that of "rank".
    map->addChild(sprite, kit::field(unit, "num") + kFirstUnitZ, tag);
    sprite->setScale(kUnitScale);
    sprite->setPosition(convertTileToPostion(map, tile));
    // resumeSprite reads the rank and the z-order back to find the unit's picture, so code that
    // changes either on a unit sprite breaks that.
    sprite->setUserInt(kit::field(unit, "rank"));
    sprite->runAction(createAnimate(unit, client->idleFrameDelay));

    const bool own = kit::field(unit, "fac") == client->ownFaction;
    sprite->setFlippedX(!own);
    RefPtr<Node> star = makeStar(own);
    RefPtr<Label> hp = makeHpLabel(own, kit::field(unit, "hp_c"), sprite->getContentSize().width);
    Label* counter = hp.get();
    // The callback holds a bare pointer to the label, which works because it is scheduled on that
    // same label. die() unschedules it before the unit's children are removed.
    hp->schedule([counter](float) { countStep(counter); }, kCounterInterval,
                 "hpSchedule" + Help::intToString(tag));
    sprite->addChild(star, 10, "star");
    sprite->addChild(hp, kOrderFixedZ, "hp");
    // The order colours the HP figure, not the unit, and just for own units.
    if (own) switchOrderColor(hp, kit::field(unit, "order"));
    return sprite;
}

// Refuses a unit whose tag is already on the map or whose tile is taken. A placed unit's tile
// joins the set, so calls that share one set do not stack units on a tile.
Sprite* GameEffect::placeUnit(engine::Layer* layer, const UnitProps& unit, std::set<int>& taken) {
    const int tile = kit::field(unit, "gid");
    if (getSPbyTag(layer, kit::field(unit, "tag")) || taken.count(tile) != 0) return nullptr;
    Sprite* sprite = createUnit(unit, getMap(layer));
    if (sprite) taken.insert(tile);
    return sprite;
}

GameEffect::ActionPtr GameEffect::createAnimate(const UnitProps& unit, float frameDelay) {
    const auto names =
        ClientLogic::getMapUnitImg(kit::field(unit, "xseq"), kit::field(unit, "yseq"));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Two frames make the walk. The swap below relies on there being exactly two.
    std::vector<const engine::SpriteFrame*> frames{cache->getSpriteFrameByName(names.first),
                                                   cache->getSpriteFrameByName(names.second)};
    float delay = frameDelay;
    // Half the units walk the other way round and a little slower, so they keep out of step.
    if (Help::getRand100() % 2 != 0) {
        std::swap(frames[0], frames[1]);
        // The delay is per frame, so a full cycle of two frames grows by 0.2 s.
        delay += 0.1f;
    }
    auto walk = engine::Animate::create(engine::Animation::create(frames, delay, 1));
    auto idle = engine::RepeatForever::create(std::move(walk));
    // The tag sits on the endless outer action, the one that stopIdle has to find.
    idle->setTag(kIdleActionTag);
    return idle;
}

void GameEffect::stopSprite(engine::Layer* layer, int tag) {
    if (Node* sprite = getSPbyTag(layer, tag)) stopIdle(sprite);
}

void GameEffect::resumeSprite(engine::Layer* layer, int tag) {
    Node* sprite = getSPbyTag(layer, tag);
    if (!sprite) return;
    // Undoes the sum made in createUnit: the z-order less kFirstUnitZ is "num". A rank other than
    // 0 means a troop, which picks the table the picture comes from.
    const int num = sprite->getLocalZOrder() - kFirstUnitZ;
    const bool troop = sprite->getUserInt() != 0;
    UnitProps picture;
    picture["xseq"] =
        troop ? GameLogic::trpBasePty(num, "xseq") : GameLogic::cmdBasePty(num, "xseq");
    picture["yseq"] =
        troop ? GameLogic::trpBasePty(num, "yseq") : GameLogic::cmdBasePty(num, "yseq");
    // The old idle goes first, or a unit that was never stopped would run two walks at once.
    stopIdle(sprite);
    sprite->runAction(createAnimate(picture, ClientLogic::getInstance()->idleFrameDelay));
}

// Sets a new target for the counter after the delay and does not touch the figure; countStep does
// the running down. A later call replaces the target even in the middle of a count.
void GameEffect::reduceHP(engine::Layer* layer, float delay, int tag, int hp) {
    if (!layer) return;
    // The step runs on the layer, so the layer is alive when it falls due.
    auto step = engine::CallFunc::create([layer, tag, hp] {
        // The unit is looked up when the step falls due, since it may have gone during the delay.
        // A unit already exploding has lost its "hp" child, so nothing happens to it.
        Node* sprite = getSPbyTag(layer, tag);
        if (!sprite) return;
        if (Node* label = sprite->getChildByName("hp")) label->setTag(hp);
    });
    kit::runBattleStep(layer,
                       engine::Sequence::create(engine::DelayTime::create(delay), std::move(step)));
}

void GameEffect::switchOrderColor(Node* node, int order) {
    if (!node) return;
    switch (order) {
    case kMove:
        node->setColor(kOrange);
        break;
    case kAuto:
        node->setColor(kGreen);
        break;
    default:
        node->setColor(kWhite);
        break;
    }
}

// Unlike switchOrderColor, an unknown order leaves both text and colour as they were.
void GameEffect::switchOrderText(engine::Text* text, int order) {
    if (!text) return;
    switch (order) {
    case kAuto:
        text->setString("Auto");
        text->setColor(kGreen);
        break;
    case kMove:
        text->setString("Move");
        text->setColor(kOrange);
        break;
    case kStay:
        text->setString("Stay");
        text->setColor(kWhite);
        break;
    default:
        break;
    }
}

// Toggles the side instead of setting it, so a second call turns the child back.
void GameEffect::flipSprite(int tag, Node* node) {
    if (!node) return;
    if (Node* child = node->getChildByTag(tag)) child->setFlippedX(!child->isFlippedX());
}
