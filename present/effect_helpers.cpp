// Small effects the spell visuals build on: vertical shakes of a node, with what they have moved
// it by so far, a delayed vibration of the device (on its own or as a battle step), and the
// points of a shrinking spiral for a spline flight.
#include "present/game_effect.h"

#include "present/kit_helpers.h"

#include "client/setting_keys.h"
#include "engine/actions.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/settings_store.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

// One step of the spiral's angle: 200 steps make a turn.
constexpr float kSpiralStep = 0.0314159f;
constexpr int kStepsPerTurn = 200;

// A shake entry's value at the index; a value the entry lacks reads as 0.
float entryValue(const std::vector<float>& entry, std::size_t index) {
    return index < entry.size() ? entry[index] : 0.0f;
}

bool vibrationOn() {
    return engine::SettingsStore::getInstance()->getBool(setting_key::kVibrate, true);
}

engine::ActionPtr vibrationAfter(float delay, float length) {
    return engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([length] { engine::Device::vibrate(length); }));
}

// What the shakes under way have moved a node by, kept as the node's user object.
class ShakeOffset : public engine::Ref {
public:
    engine::Vec2 offset;
};

// A move-by of a shake, which books what it moves the node by on the node's offset.
class ShakeBy : public engine::MoveBy {
public:
    static std::unique_ptr<ShakeBy> create(float seconds, engine::Vec2 delta,
                                           engine::RefPtr<ShakeOffset> ledger) {
        return std::unique_ptr<ShakeBy>(new ShakeBy(seconds, delta, std::move(ledger)));
    }

protected:
    ShakeBy(float seconds, engine::Vec2 delta, engine::RefPtr<ShakeOffset> ledger)
        : MoveBy(seconds, delta), ledger_(std::move(ledger)) {}
    void update(float progress) override {
        const engine::Vec2 before = target_->getPosition();
        MoveBy::update(progress);
        if (ledger_) ledger_->offset += target_->getPosition() - before;
    }

private:
    engine::RefPtr<ShakeOffset> ledger_;
};

// The node's offset, made when the node holds no user object; null when it holds another.
engine::RefPtr<ShakeOffset> shakeOffsetOf(engine::Node* node) {
    if (!node->getUserObject()) node->setUserObject(new ShakeOffset());
    return dynamic_cast<ShakeOffset*>(node->getUserObject());
}

} // namespace

engine::Vec2 kit::shakenBy(const engine::Node* node) {
    const auto* ledger = node ? dynamic_cast<const ShakeOffset*>(node->getUserObject()) : nullptr;
    return ledger ? ledger->offset : engine::Vec2();
}

float GameEffect::screenVibrate(engine::Node* node, float delay, float duration, float amplitude) {
    if (node) {
        const float drop = node->getContentSize().height * amplitude;
        engine::RefPtr<ShakeOffset> ledger = shakeOffsetOf(node);
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                 ShakeBy::create(duration, {0, -drop}, ledger),
                                                 ShakeBy::create(duration, {0, drop}, ledger)));
    }
    return 2 * duration;
}

void GameEffect::screenVibrate(engine::Node* node, const std::vector<std::vector<float>>& shakes,
                               float start) {
    float at = start;
    for (const std::vector<float>& shake : shakes) {
        screenVibrate(node, at, entryValue(shake, 0), entryValue(shake, 1));
        at += entryValue(shake, 2);
    }
}

void GameEffect::doVibrate(float delay, float length) {
    if (!vibrationOn()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(vibrationAfter(delay, length));
}

void kit::vibrateInBattle(engine::Node* layer, float delay, float length) {
    if (!layer || !vibrationOn()) return;
    runBattleStep(layer, vibrationAfter(delay, length));
}

void GameEffect::getArchimedesPoint(float x, float y, float radius, float factor, int low, int high,
                                    engine::PointArray& points) {
    float r = radius;
    for (int d = high; d > low; --d) {
        const float angle = static_cast<float>(d % kStepsPerTurn) * kSpiralStep;
        points.emplace_back(x + r * std::sin(angle), y + r * std::cos(angle));
        r *= factor;
    }
}
