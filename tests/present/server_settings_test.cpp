// The server settings panel: rows with the stored values, editing one on the keyboard, going
// back to the lobby; and the portrait dialog's close step.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"

#include <string>
#include <vector>

using engine::Button;
using engine::Color3B;
using engine::Layout;
using engine::RefPtr;
using engine::SettingsStore;
using engine::Vec2;

namespace {

const Color3B kOrange{255, 127, 0};
const Vec2 kEditPort{736, 408};
const Vec2 kEditName{736, 312};
const Vec2 kDel{520, 408};
const Vec2 kOk{664, 408};

struct RowCase {
    const char* label;
    const char* labelName;
    const char* valueName;
    const char* setting;
    float y;
    Vec2 edit;
};

const RowCase kRowCases[] = {
    {"Server Address", "labelAddr", "textAddr", "ServerAddress", 432, {736, 456}},
    {"Port", "labelPort", "textPort", "Port", 384, {736, 408}},
    {"User Name", "labelName", "textName", "UserName", 288, {736, 312}},
};

} // namespace

class ServerSettingsTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        SettingsStore* store = SettingsStore::getInstance();
        store->setString("ServerAddress", "192.168.1.20");
        store->setString("Port", "7001");
        auto control = Layout::create();
        control->setContentSize({800, 480});
        layer->addChild(control, 0, "panelControl");
    }
    // What the lobby's "Config" does.
    Layout* openPanel() {
        RefPtr<Layout> panel = GameEffect::createConfigPanel(layer);
        panel->setPosition(0, 0);
        layer->addChild(panel, 1, "panelConf");
        layer->getChildByName("panelControl")->setVisible(false);
        return panel;
    }
    std::string shown(const std::string& valueName) const {
        return driver.getAs<engine::Text>("panelConf/" + valueName + "/text").getString();
    }
    static std::string setting(const char* key) {
        return SettingsStore::getInstance()->getString(key, "<absent>");
    }
};

TEST_F(ServerSettingsTest, RowsShowTheStoredValues) {
    Layout* panel = openPanel();
    EXPECT_EQ(panel->getContentSize(), engine::Size(800, 480));
    EXPECT_TRUE(panel->getBackGroundImage().isEmpty());

    std::vector<Vec2> edits;
    for (const auto& child : panel->getChildren()) {
        if (support::labelOf(child.get()) == "Edit") edits.push_back(child->getPosition());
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
        EXPECT_EQ(labelText->getPosition(), Vec2(120, 23));

        auto* value = panel->getChildByName<Layout>(row.valueName);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getPosition(), Vec2(304, row.y));
        EXPECT_EQ(value->getContentSize(), engine::Size(336, 46));
        EXPECT_EQ(value->getLocalZOrder(), 0);
        EXPECT_EQ(value->getChildByName("text")->getColor(), kOrange);
    }
    EXPECT_EQ(edits, expectedEdits);
    EXPECT_EQ(shown("textAddr"), "192.168.1.20");
    EXPECT_EQ(shown("textPort"), "7001");
    EXPECT_EQ(shown("textName"), ""); // never set

    auto& back = driver.getAs<Button>("panelConf/btnCancel");
    EXPECT_EQ(back.getPosition(), Vec2(700, 40));
    EXPECT_EQ(back.getContentSize(), engine::Size(144, 48));
    EXPECT_EQ(back.getLocalZOrder(), 1);
    EXPECT_EQ(support::labelOf(&back), "Go Back");
}

TEST_F(ServerSettingsTest, EditingThePortStoresTheTypedTextAndShowsIt) {
    openPanel();
    driver.tap(kEditPort);
    EXPECT_FALSE(driver.get("panelConf").isVisible());
    auto& keyboard = driver.getAs<Layout>("panelEdit");
    EXPECT_EQ(keyboard.getParent(), layer);
    EXPECT_EQ(keyboard.getPosition(), Vec2(0, 0));
    EXPECT_EQ(keyboard.getLocalZOrder(), 1);
    EXPECT_EQ(ClientLogic::getInstance()->keyboardText, "7001");

    for (int i = 0; i < 3; ++i) driver.tap(kDel);
    driver.tap(112 + 8 * 48, 120); // "8"
    driver.tap(112, 120);          // "0"
    EXPECT_EQ(ClientLogic::getInstance()->keyboardText, "780");
    driver.tap(kOk);

    EXPECT_EQ(driver.find("panelEdit"), nullptr);
    EXPECT_TRUE(driver.get("panelConf").isVisible());
    EXPECT_EQ(setting("Port"), "780");
    auto& port = driver.getAs<Layout>("panelConf/textPort");
    EXPECT_EQ(port.getPosition(), Vec2(304, 384));
    EXPECT_EQ(port.getLocalZOrder(), 0);
    EXPECT_EQ(port.getChildByName("text")->getColor(), kOrange);
    EXPECT_EQ(shown("textPort"), "780");
    EXPECT_EQ(driver.get("panelConf").getChildrenCount(), 10u); // replaced, not added

    // The other rows are untouched.
    EXPECT_EQ(shown("textAddr"), "192.168.1.20");
    EXPECT_EQ(shown("textName"), "");
    EXPECT_EQ(setting("ServerAddress"), "192.168.1.20");
    EXPECT_EQ(setting("UserName"), "<absent>");

    // The edit reaches the file, as a restarted game would read it.
    SettingsStore::getInstance()->reload();
    EXPECT_EQ(setting("Port"), "780");
}

TEST_F(ServerSettingsTest, OkStoresEvenAnUnchangedText) {
    openPanel();
    driver.tap(kEditName);
    driver.tap(kOk);
    EXPECT_EQ(setting("UserName"), "");
    EXPECT_EQ(shown("textName"), "");

    // Whatever the field holds is taken: nothing is validated here.
    driver.tap(kEditName);
    driver.tap(112, 312); // "A"
    driver.tap(112, 72);  // "/"
    driver.tap(kOk);
    EXPECT_EQ(setting("UserName"), "A/");
    EXPECT_EQ(shown("textName"), "A/");
}

TEST_F(ServerSettingsTest, GoBackReturnsToTheLobbyUnlessAConfirmationBoxIsOpen) {
    openPanel();
    ClientLogic::getInstance()->inputLocked = true;
    driver.press("panelConf/btnCancel");
    EXPECT_NE(driver.find("panelConf"), nullptr);
    EXPECT_FALSE(driver.get("panelControl").isVisible());

    ClientLogic::getInstance()->inputLocked = false;
    driver.touchDown("panelConf/btnCancel");
    EXPECT_NE(driver.find("panelConf"), nullptr); // acts on release only
    driver.touchUp();
    EXPECT_EQ(driver.find("panelConf"), nullptr);
    EXPECT_TRUE(driver.get("panelControl").isVisible());
}

TEST_F(ServerSettingsTest, ThePortraitDialogClosesUnlessAConfirmationBoxIsOpen) {
    auto dialog = Layout::create();
    dialog->setContentSize({544, 304});
    dialog->setPosition(172, 48);
    layer->addChild(dialog, 20, "dialogPanel");
    auto arrow = GameEffect::createButton("", "arrow3.png", 1, GameEffect::closeDialog);
    arrow->setPosition(504, 37);
    dialog->addChild(arrow);
    dialog->runAction(engine::DelayTime::create(10));
    ClientLogic* client = ClientLogic::getInstance();
    client->messageBusy = true;

    client->inputLocked = true;
    driver.tap(172 + 504, 48 + 37);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(client->messageBusy);

    client->inputLocked = false;
    driver.tap(172 + 504, 48 + 37);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(client->messageBusy);
    EXPECT_EQ(dialog->getParent(), layer);
}
