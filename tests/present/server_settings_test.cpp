// The server settings panel: rows with the stored values, editing one on the keyboard, going
// back to the lobby.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"

#include <cstddef>
#include <string>
#include <vector>

using engine::Button;
using engine::Color3B;
using engine::Layout;
using engine::RefPtr;
using engine::SettingsStore;
using engine::Vec2;

namespace {

// The colour of the value texts; the label texts beside them are white.
const Color3B kOrange{255, 127, 0};
// Equals the edit point of the "User Name" row in kRowCases, so the two must be changed together.
const Vec2 kEditName{736, 312};
// Tap points for the delete and OK keys. They hold because the keyboard panel opens at (0, 0),
// which the editing test checks.
const Vec2 kDel{520, 408};
const Vec2 kOk{664, 408};

// One row of the panel as the tests expect it. The label and the value share y, and the edit
// button sits 24 above it: 432 gives 456, 384 gives 408.
struct RowCase {
    const char* label;
    const char* labelName;
    const char* valueName;
    const char* setting;
    float y;
    Vec2 edit;
    const char* stored; // null: never set
};

// clang-format off
const RowCase kRowCases[] = {
    {"Server Address", "labelAddr", "textAddr", setting_key::kServerAddress, 432, {736, 456}, "192.168.1.20"},
    {"Port",           "labelPort", "textPort", setting_key::kPort,          384, {736, 408}, "7001"},
    {"User Name",      "labelName", "textName", setting_key::kUserName,      288, {736, 312}, nullptr},
};
// clang-format on

} // namespace

// Stages the lobby and the settings panel as two named children of one layer. SetUp adds
// "panelControl" and fills the store, openPanel hides that node and adds "panelConf", and the
// tests then tap by position or look nodes up by path. Results are read on two sides, from the
// store with setting() and from the screen with shown(), because an edit has to change both.
class ServerSettingsTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        // Has to happen before openPanel, since the rows show what the store holds when the panel
        // is built.
        storeDefaults();
        auto control = Layout::create();
        control->setContentSize({800, 480});
        layer->addChild(control, 0, "panelControl");
    }
    // What the lobby fills in at start-up.
    static void storeDefaults() {
        // The user name is left out, which is what makes the null in the third row case true. It
        // also means that a second call restores the address and the port but does not clear a
        // user name that was edited.
        SettingsStore* store = SettingsStore::getInstance();
        store->setString(setting_key::kServerAddress, "192.168.1.20");
        store->setString(setting_key::kPort, "7001");
    }
    // What the lobby's "Config" does.
    Layout* openPanel() {
        // This reference ends on return. The raw pointer handed back stays usable because the
        // layer holds the panel, so it must not be used once "panelConf" is removed.
        RefPtr<Layout> panel = GameEffect::createConfigPanel(layer);
        panel->setPosition(0, 0);
        layer->addChild(panel, 1, "panelConf");
        // Relies on the node added in SetUp. Hiding it lets the "Go Back" test see it become
        // visible again.
        layer->getChildByName("panelControl")->setVisible(false);
        return panel;
    }
    // Looks the text up by path on each call, so it also works after an edit has replaced the
    // row's value node.
    std::string shown(const std::string& valueName) const {
        return driver.getAs<engine::Text>("panelConf/" + valueName + "/text").getString();
    }
    // The default text tells a key that was never set from one that is stored as empty.
    static std::string setting(const char* key) {
        return SettingsStore::getInstance()->getString(key, "<absent>");
    }
    // What setting() should answer for an unedited row, whereas storedText gives what the row
    // displays. They differ for the unset user name: "<absent>" in the store, empty on screen.
    static std::string storedSetting(const RowCase& row) {
        return row.stored ? row.stored : "<absent>";
    }
    static std::string storedText(const RowCase& row) { return row.stored ? row.stored : ""; }
};

TEST_F(ServerSettingsTest, RowsShowTheStoredValues) {
    Layout* panel = openPanel();
    EXPECT_EQ(panel->getContentSize(), engine::Size(800, 480));
    EXPECT_TRUE(panel->getBackGroundImage().isEmpty());

    std::vector<Vec2> edits;
    // The edit buttons are found by their caption and collected in child order. Comparing the
    // whole list with the table at the end therefore checks their number, places and order at
    // once.
    for (const auto& child : panel->getChildren()) {
        if (harness::labelOf(child.get()) != "Edit") continue;
        edits.push_back(child->getPosition());
        EXPECT_EQ(child->getContentSize(), engine::Size(96, 46));
    }
    std::vector<Vec2> expectedEdits;
    for (const RowCase& row : kRowCases) {
        SCOPED_TRACE(row.label);
        expectedEdits.push_back(row.edit);
        auto* label = panel->getChildByName<Layout>(row.labelName);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), Vec2(16, row.y));
        EXPECT_EQ(label->getContentSize(), engine::Size(240, 46));
        EXPECT_EQ(label->getLocalZOrder(), 20);
        auto* labelText = label->getChildByName<engine::Text>("text");
        EXPECT_EQ(labelText->getString(), row.label);
        EXPECT_EQ(labelText->getColor(), Color3B::white());
        EXPECT_FLOAT_EQ(labelText->getFontSize(), 32);
        // The middle of the label: half of 240 by 46.
        EXPECT_EQ(labelText->getPosition(), Vec2(120, 23));

        auto* value = panel->getChildByName<Layout>(row.valueName);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getPosition(), Vec2(304, row.y));
        EXPECT_EQ(value->getContentSize(), engine::Size(336, 46));
        EXPECT_EQ(value->getLocalZOrder(), 0);
        auto* valueText = value->getChildByName<engine::Text>("text");
        EXPECT_EQ(valueText->getColor(), kOrange);
        EXPECT_FLOAT_EQ(valueText->getFontSize(), 32);
        EXPECT_EQ(valueText->getString(), storedText(row));
    }
    EXPECT_EQ(edits, expectedEdits);

    auto& back = driver.getAs<Button>("panelConf/btnCancel");
    EXPECT_EQ(back.getPosition(), Vec2(700, 40));
    EXPECT_EQ(back.getContentSize(), engine::Size(144, 48));
    EXPECT_EQ(back.getLocalZOrder(), 1);
    EXPECT_EQ(harness::labelOf(&back), "Go Back");
}

TEST_F(ServerSettingsTest, EditingARowStoresTheTypedTextAndShowsIt) {
    // In table order, so that "UserName" stays unset until its own row is edited.
    for (const RowCase& row : kRowCases) {
        SCOPED_TRACE(row.label);
        // Clears the panel of the previous row; on the first pass there is none yet.
        layer->removeChildByName("panelConf");
        // Undoes the previous pass's edit of the address or the port, so that the check of the
        // other rows can compare with the table.
        storeDefaults();
        openPanel();
        driver.tap(row.edit);
        // The panel is only hidden while the keyboard is open, not removed.
        EXPECT_FALSE(driver.get("panelConf").isVisible());
        auto& keyboard = driver.getAs<Layout>("panelEdit");
        EXPECT_EQ(keyboard.getParent(), layer);
        EXPECT_EQ(keyboard.getPosition(), Vec2(0, 0));
        EXPECT_EQ(keyboard.getLocalZOrder(), 1);
        EXPECT_EQ(ClientLogic::getInstance()->keyboardText, storedText(row));

        // Keep the first character and type "80" after it.
        const std::string stored = storedText(row);
        // Starts at 1 to leave one character: "7001" takes three deletions and becomes "7", then
        // "780". An empty text takes none.
        for (std::size_t i = 1; i < stored.size(); ++i) driver.tap(kDel);
        // The digit keys are 48 apart and start with "0" at x = 112, so "8" is at 496.
        driver.tap(112 + 8 * 48, 120); // "8"
        driver.tap(112, 120);          // "0"
        // For the empty user name substr(0, 1) is valid and gives an empty string, so the expected
        // text is just "80".
        const std::string typed = stored.substr(0, 1) + "80";
        EXPECT_EQ(ClientLogic::getInstance()->keyboardText, typed);
        driver.tap(kOk);

        EXPECT_EQ(driver.find("panelEdit"), nullptr);
        EXPECT_TRUE(driver.get("panelConf").isVisible());
        EXPECT_EQ(setting(row.setting), typed);
        // Fetched again after OK, since the value node is a new one with the old place, size and
        // order.
        auto& value = driver.getAs<Layout>(std::string("panelConf/") + row.valueName);
        EXPECT_EQ(value.getPosition(), Vec2(304, row.y));
        EXPECT_EQ(value.getContentSize(), engine::Size(336, 46));
        EXPECT_EQ(value.getLocalZOrder(), 0);
        EXPECT_EQ(value.getChildByName("text")->getColor(), kOrange);
        EXPECT_EQ(shown(row.valueName), typed);
        // Three rows of label, value and edit button, plus "Go Back".
        EXPECT_EQ(driver.get("panelConf").getChildrenCount(), 10u); // replaced, not added

        // The other rows are untouched.
        for (const RowCase& other : kRowCases) {
            // Compares addresses, which works because both loops take references into the same
            // table.
            if (&other == &row) continue;
            EXPECT_EQ(shown(other.valueName), storedText(other)) << other.label;
            EXPECT_EQ(setting(other.setting), storedSetting(other)) << other.label;
        }

        // The edit reaches the file, as a restarted game would read it.
        SettingsStore::getInstance()->reload();
        EXPECT_EQ(setting(row.setting), typed);
    }
}

TEST_F(ServerSettingsTest, OkStoresEvenAnUnchangedText) {
    openPanel();
    driver.tap(kEditName);
    driver.tap(kOk);
    // Empty and not "<absent>": OK has created the key although nothing was typed.
    EXPECT_EQ(setting(setting_key::kUserName), "");
    EXPECT_EQ(shown("textName"), "");

    // Whatever the field holds is taken: nothing is validated here.
    driver.tap(kEditName);
    driver.tap(112, 312); // "A"
    driver.tap(112, 72);  // "/"
    driver.tap(kOk);
    EXPECT_EQ(setting(setting_key::kUserName), "A/");
    EXPECT_EQ(shown("textName"), "A/");

    // What is saved is keyboardText, which the keys keep equal to the field.
    driver.tap(kEditName);
    ClientLogic::getInstance()->keyboardText = "guest";
    driver.tap(kOk);
    EXPECT_EQ(setting(setting_key::kUserName), "guest");
    EXPECT_EQ(shown("textName"), "guest");
}

TEST_F(ServerSettingsTest, GoBackReturnsToTheLobbyUnlessAConfirmationBoxIsOpen) {
    openPanel();
    ClientLogic::getInstance()->inputLocked = true;
    // A complete press while input is locked changes nothing: the panel stays and the lobby stays
    // hidden.
    driver.press("panelConf/btnCancel");
    EXPECT_NE(driver.find("panelConf"), nullptr);
    EXPECT_FALSE(driver.get("panelControl").isVisible());

    ClientLogic::getInstance()->inputLocked = false;
    // Press and release are sent separately here to look at the panel in between.
    driver.touchDown("panelConf/btnCancel");
    EXPECT_NE(driver.find("panelConf"), nullptr); // acts on release only
    driver.touchUp();
    EXPECT_EQ(driver.find("panelConf"), nullptr);
    EXPECT_TRUE(driver.get("panelControl").isVisible());
}
