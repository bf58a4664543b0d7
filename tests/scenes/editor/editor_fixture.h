// The army editor tests' fixture: the engine driver with the sprite sheets and the text
// dictionary loaded, a plain scene standing in for the lobby, and a fresh working model. A test
// loads a faction (or builds one), then pushes the editor over the lobby as the lobby does.
#pragma once

#include "support/army_setup.h"
#include "tools/harness/engine_driver.h"

#include "client/client_logic.h"
#include "engine/scene.h"
#include "rules/unit_props.h"
#include "scenes/editor/editor_kit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class ConfigScene;

namespace engine {
class Widget;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the faction into the working model, as the lobby does before pushing the editor.
    void loadFaction(int faction);
    // An empty working model with the gold.
    void emptyArmy(int gold);
    // A commander as the army text's reader makes it, in the slot of the working model.
    static UnitProps& addCommander(int slot, int cls, int hero = -1) {
        return support::addCommander(slot, cls, hero);
    }
    static void addTroop(int slot, int troop) { support::addTroop(slot, troop); }

    // Sets editingArmy and pushes the editor over the lobby; answers its layer once entered.
    ConfigScene* openEditor();
    ConfigScene* editor() const;

    // The setting of an item's price for this test; the tables are reset afterwards.
    void setPrice(int kind, int id, int price);

    // Presses a command button ("home", "save", "change", "trade").
    void pressCommand(const std::string& name) { driver.press(name + "/" + name); }
    bool isOn(const std::string& button) const;
    // The number the gold panel shows.
    std::string goldShown() const;
    // The effects played since the last call (played at once after one frame).
    std::vector<std::string> newEffects();
    static std::string sound(int id);

    // The node's cursor child is shown.
    static bool cursorShown(const engine::Node* node);
    // The current selection and the roster's chosen slot of the editor.
    engine::Node* selection() const;
    int chosenSlot() const;
    // The item ids of a stock, in key order.
    static std::vector<int> ids(const std::map<int, int>& stock);
    static std::vector<int> troopsOf(int slot) { return support::troopsOf(slot); }
    // The troop types the commander in the slot may hire, and the path of one in the list.
    static std::vector<int> hireable(int slot);
    static std::string candidate(int type) { return "MercenaryList/#" + std::to_string(type); }
    // The first class whose hireable list at level 10 has exactly n types, or -1.
    static int classHiring(int n);
    // The first class whose command range is exactly range, or -1.
    static int classWithRange(int range);
    // The text of the open question.
    std::string questionText() const;
    // Children named so among the children of the node at the path.
    std::size_t countNamed(const std::string& path, const std::string& name) const;

    harness::EngineDriver driver;
    engine::Scene* lobby = nullptr;
    ClientLogic& client = *ClientLogic::getInstance();

private:
    std::size_t effectsSeen_ = 0;
};
