// The army editor tests' fixture.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "engine/director.h"
#include "engine/text_dictionary.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_text.h"
#include "engine/ui_widget.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "tools/harness/client_state.h"

namespace {

// Returns a reference into the client's own tables, so setPrice changes the prices the game reads.
// Kinds other than 0 and 1 select the ornaments.
std::map<int, std::map<std::string, std::string>>& itemTable(ClientLogic& client, int kind) {
    if (kind == 0) return client.weaponInfo;
    if (kind == 1) return client.armorInfo;
    return client.ornamentInfo;
}

} // namespace

void EditorTest::SetUp() {
    harness::rebuildClientState();
    GameEffect::initRes();
    engine::TextDictionary::getInstance()->loadFile("dialog.plist");
    auto root = engine::Scene::create();
    root->addChild(engine::Layer::create(), 0, "lobbyLayer");
    // A plain pointer that owns nothing; tests compare it with the running scene to see that the
    // editor has been left.
    lobby = root.get();
    driver.runScene(root);
    // A fixed seed makes random results repeat from run to run.
    Help::seedRand(20240611);
}

void EditorTest::TearDown() {
    // Prices set for the test go with the rest.
    harness::rebuildClientState();
}

void EditorTest::loadFaction(int faction) {
    client.editFaction = faction;
    ClientLogic::convertToSTDUnit(faction);
}

void EditorTest::emptyArmy(int gold) {
    support::emptyArmy();
    ClientLogic::set_G(gold);
}

// Pushing keeps the lobby underneath for the return home. The step lets the editor enter, and
// newEffects then drops the sounds made so far, so a test's first check starts from an open, quiet
// editor.
ConfigScene* EditorTest::openEditor() {
    client.editingArmy = true;
    engine::Director::getInstance()->pushScene(ConfigScene::createScene());
    driver.step();
    newEffects();
    return editor();
}

// Gives null when there is no node called "layer" or when it is not the editor, which is how tests
// see that the editor has closed.
ConfigScene* EditorTest::editor() const {
    return dynamic_cast<ConfigScene*>(driver.find("layer"));
}

void EditorTest::setPrice(int kind, int id, int price) {
    auto& table = itemTable(client, kind);
    std::string& stored = table.at(id).at("cost");
    // The stored text and getCost can differ by a fixed amount, which is measured and kept. With
    // 130 stored and a cost of 100 the offset is 30, so a price of 50 is stored as 80.
    const int offset = Help::stringToInt(stored) - ClientLogic::getCost(kind, id);
    stored = Help::intToString(price + offset);
}

// Needs an open editor. False also covers a name that is not there or is not a widget.
bool EditorTest::isOn(const std::string& button) const {
    auto widget = dynamic_cast<engine::Widget*>(editor()->getChildByName(button));
    return widget && widget->isEnabled();
}

std::vector<std::string> EditorTest::newEffects() {
    // Steps first so that sounds from the last action are counted. The mark then moves on, and the
    // next call returns only what was played after this one.
    driver.step();
    std::vector<std::string> out = driver.playedEffectsSince(effectsSeen_);
    effectsSeen_ = driver.audioMark();
    return out;
}

std::string EditorTest::sound(int id) {
    return GameEffect::getSound(id);
}

// A null node, a missing cursor and a hidden cursor all count as not shown.
bool EditorTest::cursorShown(const engine::Node* node) {
    const engine::Node* cursor = node ? node->getChildByName("cursor") : nullptr;
    return cursor && cursor->isVisible();
}

engine::Node* EditorTest::selection() const {
    return ConfigScene::currentSelection(editor());
}

int EditorTest::chosenSlot() const {
    return ConfigScene::rosterSlot(editor());
}

// Item ids in the order of their stock keys.
std::vector<int> EditorTest::ids(const std::map<int, int>& stock) {
    std::vector<int> out;
    for (const auto& entry : stock) out.push_back(entry.second);
    return out;
}

std::size_t EditorTest::countNamed(const std::string& path, const std::string& name) const {
    std::size_t n = 0;
    // The comparison adds 1 or 0. Only direct children are counted.
    for (const auto& child : driver.get(path).getChildren()) n += child->getName() == name;
    return n;
}

std::vector<int> EditorTest::hireable(int slot) {
    std::vector<int> types;
    // at() throws when the slot has no commander, so the slot must be filled first.
    const UnitProps& record = ClientLogic::getInstance()->editCommanders.at(slot);
    ClientLogic::getTroopList(record.at("num"), record.at("lv"), types);
    return types;
}

// The lowest class id with that range, or -1 when there is none, which a caller must check before
// using it as a class.
int EditorTest::classWithRange(int range) {
    for (int cls = 100; cls <= 214; ++cls) {
        if (GameLogic::cmdBasePty(cls, "rng") == range) return cls;
    }
    return -1;
}

std::string EditorTest::goldShown() const {
    return driver.getAs<engine::Text>("grossG/grossG").getString();
}

int EditorTest::classHiring(int n) {
    for (int cls = 100; cls <= 214; ++cls) {
        std::vector<int> types;
        // The list depends on the level, so the count holds for a commander of level 10.
        ClientLogic::getTroopList(cls, 10, types);
        if (static_cast<int>(types.size()) == n) return cls;
    }
    return -1;
}

std::string EditorTest::questionText() const {
    std::string text;
    // The question may be split over several rich text elements, so they are joined in child
    // order. Other children, such as the answer buttons, are skipped.
    for (const auto& child : driver.get("questionDialog").getChildren()) {
        auto block = dynamic_cast<const engine::RichText*>(child.get());
        if (!block) continue;
        for (const auto& element : block->getElements()) text += element->getText();
    }
    return text;
}
