// The spell list: the spells the server lists for the selected unit, laid out as a row in the
// spell panel, each casting at once or asking for its range when picked.
#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "present/spell_table.h"
#include "present/widget_release.h"

#include <algorithm>

namespace {

constexpr float kCellPitch = 138;
constexpr float kVisibleWidth = 552;
constexpr float kRowHeight = 128;
constexpr float kButtonY = 80;
// From this many spells on the row scrolls, and the arrow says so.
constexpr std::size_t kSpellsForArrow = 5;
constexpr const char* kArrowName = "moreMac";

// The arrow that shows the row scrolls, added once.
void addArrow(engine::ScrollView* panel) {
    if (panel->getChildByName(kArrowName)) return;
    auto arrow = engine::Button::create("arrow3.png", "arrow3.png", "arrow3.png",
                                        engine::PictureSource::Frame);
    arrow->setScale(0.5f);
    arrow->setPosition(544, 64);
    panel->addChild(arrow, 1, kArrowName);
    GameEffect::doBlink(0.5f, arrow.get(), 127, 255);
}

} // namespace

void HelloWorld::bindMagicInfo(HelloWorld* layer, const std::vector<int>& spells) {
    engine::ScrollView* panel = GameEffect::initMagicPanel(layer, true);
    if (!panel || spells.empty()) return;
    const float width = std::max(kVisibleWidth, static_cast<float>(spells.size()) * kCellPitch);
    panel->setInnerContainerSize({width, kRowHeight});
    if (spells.size() < kSpellsForArrow) {
        panel->removeChildByName(kArrowName);
    } else {
        addArrow(panel);
    }
    for (std::size_t i = 0; i < spells.size(); ++i) {
        const int spell = spells[i];
        // Only the spell buttons carry spell ids as tags; any other id has none.
        auto* button = panel->getChildByTag<engine::Button>(spell);
        if (!button || button->getName() != "castMagic") continue;
        button->setPosition(static_cast<float>(i) * kCellPitch + kCellPitch / 2, kButtonY);
        button->setVisible(true);
        button->addTouchEventListener(
            [layer, spell](engine::Widget* sender, engine::TouchPhase phase) {
                layer->onSpellTouched(spell, sender, phase);
            });
    }
}

void HelloWorld::onSpellTouched(int spell, engine::Widget*, engine::TouchPhase phase) {
    if (!kit::released(phase)) return;
    ClientLogic* logic = ClientLogic::getInstance();
    logic->selectedMagic = spell;
    const int caster = logic->selectedUnitTag;
    const int standing = logic->destinationTile;
    // An instant spell acts where the caster stands.
    if (spells::row(spell).aim == spells::Instant) {
        casting_magic(this, caster, standing, standing, spell);
        battle_phase::apply(logic->battlePhase, battle_phase::Cause::PickInstantSpell);
        for (const char* batch : {"black", "Red", "BlueFade", "GreenFade", "RedFade", "Green"}) {
            GameEffect::hideRange(this, batch);
        }
        GameEffect::stopSprite(this, caster);
    } else {
        get_mac_rng(this, caster, standing, spell);
    }
    GameEffect::initMagicPanel(this, false);
}
