// The presentation kit tests' fixture.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rules/help.h"
#include "tools/harness/client_state.h"
#include "support/unit_setup.h"

// Shared client state is rebuilt first, so nothing left by an earlier test, such as the effect tag
// counter, reaches this one. The clock is read last, so runTo counts from the end of the setup.
void PresentTest::SetUp() {
    harness::rebuildClientState();
    GameEffect::initRes();
    auto root = engine::Scene::create();
    auto main = engine::Layer::create();
    // These are plain pointers. The running scene owns the layer, so both stay valid only while
    // that scene lives.
    scene = root.get();
    layer = main.get();
    root->addChild(main);
    driver.runScene(root);
    Help::seedRand(20240611);
    start = ticksNow();
}

// A map that cannot be made records a test failure and gives null; callers that go on must check
// for it.
engine::TileMap* PresentTest::stage(const std::string& name) {
    EXPECT_TRUE(GameEffect::createMap(layer, "map/" + name + ".tmx"));
    engine::TileMap* map = GameEffect::getMap(layer);
    if (!map) return nullptr;
    auto cursor = engine::Sprite::createWithSpriteFrameName("cursor.png");
    cursor->setScale(0.5f);
    map->addChild(cursor, 50, "cursor");
    GameEffect::initRange(map);
    return map;
}

UnitProps PresentTest::unitRecord(int rank, int num, int tag, int tile, int hp, int faction,
                                  int order) {
    return support::unitRecord(rank, num, tag, tile, hp, faction, order);
}

engine::Sprite* PresentTest::addUnit(const UnitProps& unit) {
    return GameEffect::createUnit(unit, GameEffect::getMap(layer));
}

engine::Label* PresentTest::hpLabel(int tag) const {
    engine::Node* sprite = GameEffect::getSPbyTag(layer, tag);
    return sprite ? sprite->getChildByName<engine::Label>("hp") : nullptr;
}

std::vector<engine::Ticks> PresentTest::effectTicks(const std::string& path) const {
    std::vector<engine::Ticks> out;
    for (const engine::AudioCall& call : driver.audioCalls()) {
        if (call.op == engine::AudioOp::PlayEffect && call.path == path) {
            out.push_back(call.time.ticks);
        }
    }
    return out;
}

void PresentTest::advanceTicks(engine::Ticks n) {
    engine::Director::getInstance()->stepTicks(n);
}

engine::Ticks PresentTest::ticksNow() {
    return engine::Director::getInstance()->getTicks();
}

// Covers the whole distance in a single frame. The target must not lie before the current time,
// since the difference would then be negative.
void PresentTest::runTo(engine::Ticks sinceStart) {
    advanceTicks(start + sinceStart - ticksNow());
}
