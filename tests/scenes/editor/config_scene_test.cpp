// The editor scene: entry, its buttons, "save" and "home".
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

#include <json/value.h>

using Editor = EditorTest;

TEST_F(Editor, EnteringShowsTheFirstCommanderWithTheActionsOffAndTheLockClear) {
    loadFaction(0);
    // Set beforehand so that the check below proves that entering clears the lock, not that it was
    // clear already.
    client.inputLocked = true;
    ConfigScene* layer = openEditor();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(driver.runningScene()->getChildByName("layer"), layer);
    EXPECT_FALSE(client.inputLocked);

    EXPECT_EQ(chosenSlot(), client.editCommanders.begin()->first);
    EXPECT_TRUE(cursorShown(&driver.get("RoleList/[0]")));
    EXPECT_FALSE(cursorShown(&driver.get("RoleList/[1]")));
    // Nothing is selected on entry, so the five action buttons, which work on a selection, must
    // start disabled.
    EXPECT_EQ(selection(), nullptr);
    for (const char* button : {"addMcn", "removeMcn", "addIt", "removeIt", "sellIt"}) {
        EXPECT_FALSE(isOn(button)) << button;
    }
    EXPECT_EQ(driver.getAs<engine::Layout>("ItemInfo").getBackGroundImage().name, "");
    for (const char* panel :
         {"RoleList", "grossG", "RoleInfo", "CurrentMercenary", "MercenaryList", "WeaponList",
          "ArmorList", "OrnamentList", "RoleItem", "ItemInfo", "roleDown"}) {
        EXPECT_NE(layer->getChildByName(panel), nullptr) << panel;
    }

    // The command column's panels stand by their lower-left corners, the actions by centres.
    const struct {
        const char* name;
        float x, y;
        int z;
    } buttons[] = {
        {"home", 720, 312, 0},  {"save", 720, 232, 0},      {"change", 720, 72, 0},
        {"trade", 720, 152, 0}, {"sellIt", 532, 326, 5},    {"removeIt", 252, 326, 5},
        {"addIt", 196, 326, 5}, {"removeMcn", 252, 448, 0}, {"addMcn", 196, 448, 0},
    };
    // Position and drawing order are checked together; the three item buttons stand at order 5,
    // the others at 0.
    for (const auto& b : buttons) {
        engine::Node& node = driver.get(b.name);
        EXPECT_EQ(node.getPosition(), engine::Vec2(b.x, b.y)) << b.name;
        EXPECT_EQ(node.getLocalZOrder(), b.z) << b.name;
    }

    // The last audio call must be the editor's music, so nothing may be played after it on entry.
    const auto& calls = driver.audioCalls();
    ASSERT_FALSE(calls.empty());
    const engine::AudioCall& music = calls.back();
    EXPECT_EQ(music.op, engine::AudioOp::PlayMusic);
    EXPECT_EQ(music.path, GameEffect::getBGM(GameEffect::kEditorBGM));
    EXPECT_TRUE(music.loop);
}

TEST_F(Editor, SaveStoresAllFourFactionsAndStaysOpen) {
    loadFaction(2);
    client.editFaction = 2;
    openEditor();
    // Changed after the editor has opened, so finding 1234 in the stored text proves that "save"
    // gathers the live values and does not write back what was loaded.
    ClientLogic::set_G(1234);
    pressCommand("save");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCommandSound)});
    EXPECT_FALSE(client.inputLocked);

    const std::string stored =
        engine::SettingsStore::getInstance()->getString(setting_key::kFactions);
    // The client's copy in memory and the stored text must be identical, or the next load in this
    // session would differ from the one after a restart.
    EXPECT_EQ(stored, client.factionsJson);
    Json::Value root;
    ASSERT_TRUE(GameLogic::toJsonValue(stored, root));
    ASSERT_TRUE(root.isArray());
    // Only faction 2 was loaded for editing, yet the other three must still be in the array.
    EXPECT_EQ(root.size(), 4u);
    EXPECT_NE(stored.find("1234"), std::string::npos);
    // Stored for the next start, not only in memory.
    engine::SettingsStore::getInstance()->reload();
    EXPECT_EQ(engine::SettingsStore::getInstance()->getString(setting_key::kFactions), stored);
    EXPECT_NE(editor(), nullptr);
}

TEST_F(Editor, HomeAnsweredNoKeepsTheEditor) {
    loadFaction(0);
    openEditor();
    pressCommand("home");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kPanelSound)});
    EXPECT_TRUE(client.inputLocked);
    EXPECT_TRUE(driver.get("questionDialog").isVisible());
    EXPECT_EQ(questionText(), GameEffect::getQuestion(6));
    // The save button can still be pressed while the question is open. It is the input lock that
    // makes the command do nothing, not a disabled button.
    EXPECT_EQ(driver.whyNotPressable("save/save"), "");

    // While the question is open the other commands do nothing.
    pressCommand("save");
    pressCommand("home");
    EXPECT_EQ(newEffects(), std::vector<std::string>{});
    EXPECT_EQ(engine::SettingsStore::getInstance()->getString(setting_key::kFactions), "");

    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCancelSound)});
    EXPECT_FALSE(client.inputLocked);
    EXPECT_FALSE(driver.get("questionDialog").isVisible());
    // Gives a delayed scene change time to happen, so that the editor still being there means
    // something.
    driver.runFor(0.5);
    EXPECT_NE(editor(), nullptr);
    EXPECT_TRUE(client.editingArmy);
}

TEST_F(Editor, WhileTheHomeQuestionIsOpenTradeOnlySoundsAndChangeIsIgnored) {
    // A hero with a next class, so an unlocked "change" would show.
    emptyArmy(0);
    addCommander(0, 149, 501);
    openEditor();
    pressCommand("home");
    // Drops the sound made by opening the question, so the next check sees the trade button's
    // sound alone.
    newEffects();

    pressCommand("trade");
    // Under the lock "trade" still answers with the cancel sound but opens no shop, while "change"
    // below is silent. The two buttons treat the lock differently.
    EXPECT_EQ(newEffects(), std::vector<std::string>{sound(GameEffect::kCancelSound)});
    EXPECT_EQ(driver.find("shop"), nullptr);
    pressCommand("change");
    EXPECT_EQ(newEffects(), std::vector<std::string>{});
    EXPECT_EQ(client.editCommanders.at(0).at("num"), 149);
    EXPECT_TRUE(client.inputLocked);
}

// The question's face lies over the stock weapons and armor: a tap or a drag there reaches none
// of them, and once the question is answered they are live again.
TEST_F(Editor, TheHomeQuestionTakesTheTouchesOnItsFace) {
    emptyArmy(0);
    addCommander(0, 132);
    // Twelve weapons, ids 8 to 19, make the list wider than its view, so a drag can move it once
    // the question is gone.
    for (int key = 0; key < 12; ++key) client.weaponStock[key] = 8 + key;
    openEditor();
    auto& weapons = driver.getAs<engine::ScrollView>("WeaponList");
    const engine::Node& second = driver.get("WeaponList/Weapon#1");
    // The weapon's position is relative to the list's inner container, while tap takes world
    // coordinates.
    const engine::Vec2 onSecond =
        weapons.getInnerContainer()->convertToWorldSpace(second.getPosition());
    pressCommand("home");
    newEffects();
    // Taken after the question has opened; comparing the whole layer afterwards shows that neither
    // touch changed anything in it.
    const std::string before = driver.dump("layer");

    driver.tap(onSecond);
    driver.drag({600, 270}, {300, 270}, 6);
    EXPECT_EQ(driver.dump("layer"), before);
    EXPECT_EQ(weapons.getInnerContainerPosition().x, 0);
    EXPECT_EQ(selection(), nullptr);
    EXPECT_FALSE(isOn("sellIt"));
    EXPECT_EQ(newEffects(), std::vector<std::string>{});

    driver.press("questionDialog/dialogNo");
    // The same tap and drag are repeated as a control. Had the points missed the weapon or the
    // list, the checks above would have passed for the wrong reason.
    driver.tap(onSecond);
    EXPECT_EQ(selection(), &second);
    EXPECT_TRUE(isOn("sellIt"));
    driver.drag({600, 270}, {300, 270}, 6);
    // Dragging left moves the content to a negative x.
    EXPECT_LT(weapons.getInnerContainerPosition().x, 0);
}

TEST_F(Editor, HomeAnsweredYesKeepsTheEditsWithoutStoringThem) {
    loadFaction(0);
    openEditor();
    ClientLogic::set_G(777);
    pressCommand("home");
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kPanelSound),
                                                      sound(GameEffect::kConfirmSound)}));
    // The scene change takes effect on the next step, so the running scene can be compared only
    // after it.
    driver.step();
    EXPECT_EQ(driver.runningScene(), lobby);
    EXPECT_FALSE(client.editingArmy);
    EXPECT_FALSE(client.inputLocked);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(engine::SettingsStore::getInstance()->getString(setting_key::kFactions), "");

    Json::Value root;
    ASSERT_TRUE(GameLogic::toJsonValue(client.factionsJson, root));
    // Rebuilds the working army from the client's JSON, so the 777 below has made the trip through
    // that text and is not just left over in memory.
    loadFaction(0);
    EXPECT_EQ(ClientLogic::get_G(), 777);
}

TEST_F(Editor, AnArmyWithoutCommandersShowsEmptyPanelsAndRefusesTheChange) {
    emptyArmy(300);
    openEditor();
    // With no commander there is no slot to choose, and -1 stands for that. The roster stays empty
    // and "RoleInfo" is not created.
    EXPECT_EQ(chosenSlot(), -1);
    EXPECT_EQ(driver.get("RoleList").getChildrenCount(), 0u);
    EXPECT_EQ(driver.find("RoleInfo"), nullptr);
    EXPECT_EQ(countNamed("CurrentMercenary", "frame"), 0u);
    EXPECT_EQ(goldShown(), "300");
    pressCommand("change");
    // The command's own sound comes first, then the refusal. The order matters, since the vectors
    // are compared element by element.
    EXPECT_EQ(newEffects(), (std::vector<std::string>{sound(GameEffect::kCommandSound),
                                                      sound(GameEffect::kRefusedSound)}));
    // Pressed twice in a row to show that neither press adds a commander or leaves the input
    // locked when no slot is chosen.
    pressCommand("trade");
    pressCommand("trade");
    EXPECT_TRUE(client.editCommanders.empty());
    EXPECT_FALSE(client.inputLocked);
}
