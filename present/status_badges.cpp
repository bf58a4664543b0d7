// Status badges: a letter on the unit sprite for each hindering status, and a colour cycle for
// the helping ones.
#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/unit_record.h"
#include "engine/label.h"
#include "engine/node.h"

#include <vector>

using engine::Color3B;
using engine::Node;

namespace {

// The counter name is both the key in the unit's record and the child name of the label, which is
// how updateFacade finds old badges to remove.
struct Badge {
    const char* counter;
    const char* letter;
    Color3B colour;
};

// In the order they stack, top down.
const Badge kBadges[] = {
    {"Restraint", "R", {255, 0, 255}}, {"Sleep", "H", {0, 255, 0}},
    {"Mute", "M", {255, 255, 0}},      {"Blind", "B", {255, 127, 0}},
    {"Seduce", "S", {166, 166, 166}},  {"Confuse", "T", {0, 0, 255}},
};

// The order of the rows below is the order in which active colours are passed on.
struct Tint {
    const char* counter;
    Color3B colour;
};

const Tint kTints[] = {
    {"Beatitude", {100, 149, 237}}, {"Bless", {255, 255, 0}},       {"Incite", {255, 0, 0}},
    {"Encourage", {255, 0, 0}},     {"StoneSkin", {166, 166, 166}},
};

constexpr float kBadgeScale = 0.4f;
constexpr int kBadgeZ = 10;
constexpr float kTintSeconds = 0.48f;

// A record without the counter reads as 0, so the status counts as inactive.
bool active(const UnitProps& unit, const char* counter) {
    return unit_record::get(unit, counter, 0) > 0;
}

// Own units and records without a faction carry the column on the right, enemies on the left.
float badgeColumn(const UnitProps& unit, float width) {
    // For a sprite 72 wide, right is 60 and the enemy column 60 / 6 = 10.
    const float right = width * 5 / 6;
    const auto faction = unit.find("fac");
    const bool enemy =
        faction != unit.end() && faction->second != ClientLogic::getInstance()->ownFaction;
    return enemy ? right / 6 : right;
}

} // namespace

void GameEffect::updateFacade(engine::Layer* layer, const UnitProps& unit) {
    const auto tag = unit.find("tag");
    if (tag == unit.end()) return;
    Node* sprite = getSPbyTag(layer, tag->second);
    if (!sprite) return;

    // All badges go before the active ones are added, so an ended status loses its letter and a
    // repeated call does not double the others.
    for (const Badge& badge : kBadges) sprite->removeChildByName(badge.counter);

    const engine::Size size = sprite->getContentSize();
    const float x = badgeColumn(unit, size.width);
    // Heights are sixths of the sprite: 5/6, 3/6, 1/6. The row moves down just for active badges,
    // so inactive ones leave no gap.
    int row = 5;
    for (const Badge& badge : kBadges) {
        if (!active(unit, badge.counter)) continue;
        auto label = engine::Label::createWithBMFont("fonts/futura-48.fnt", badge.letter);
        label->setScale(kBadgeScale);
        label->setColor(badge.colour);
        label->setPosition(x, size.height * static_cast<float>(row) / 6);
        sprite->addChild(label, kBadgeZ, badge.counter);
        row -= 2;
    }

    std::vector<Color3B> colours;
    for (const Tint& tint : kTints) {
        if (active(unit, tint.counter)) colours.push_back(tint.colour);
    }
    // Called with an empty list too, when no helping status is active.
    doTint(kTintSeconds, sprite, colours);
}
