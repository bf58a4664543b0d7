// The engine driver: pressing widgets by path or at hand, its refusals, the widgets a player
// could press, finding nodes, the dump and the records.
#include "widget_fixture.h"

#include "engine/audio_engine.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/ui_scroll_view.h"

#include <filesystem>
#include <functional>

using namespace engine;
using Log = std::vector<std::string>;

// Builds a panel of buttons and works it through the driver, which finds widgets by path and sends
// touches that the buttons write into the log. The log shows what reached a widget, while refusals
// come back as a reason or a DriverError. SetUp adds two buttons of the same name, so tests must
// tell them apart by label or index. The later tests read the driver's dump, settings folder and
// call records.
class Driver : public WidgetTest {
protected:
    // A lobby-like panel: two "btnList" buttons told apart by their labels.
    void SetUp() override {
        WidgetTest::SetUp();
        panel = addPanel(layer, "panelControl", {0, 0}, {800, 480}, 1);
        addButton(panel, "btnCreate", {720, 448}, {144, 48}, 1);
        label(addButton(panel, "btnList", {720, 384}, {144, 48}, 1), "Refresh");
        label(addButton(panel, "btnList", {720, 128}, {144, 48}, 1), "Log Off");
    }
    // The label is a child named "text", so it can be reached by a path such as
    // btnList[Refresh]/text as well as serving to pick its button.
    static void label(Node* button, const std::string& text) {
        button->addChild(Label::createWithBMFont("fonts/futura-48.fnt", text), 1, "text");
    }
    Layout* panel = nullptr;
};

TEST_F(Driver, PressTapsTheWidgetAtThePathThroughTheRouting) {
    Button* unnamed = addButton(layer, "", {100, 100}, {48, 48});
    label(unnamed, "7");
    unnamed->setTag(70);
    driver.press("panelControl/btnCreate");
    // Square brackets pick among widgets of one name, by label here and by a zero-based index in
    // the next line.
    driver.press("btnList[Log Off]");
    driver.press("panelControl/btnList[0]");
    // The quotes make 7 a label; bare digits in brackets are read as an index. The name before the
    // bracket may be left out.
    driver.press("[\"7\"]");
    // A number after # is matched against the tag, here the 70 set above.
    driver.press("#70");
    EXPECT_EQ(log, (Log{"btnCreate began", "btnCreate ended", "btnList began", "btnList ended",
                        "btnList began", "btnList ended", " began", " ended", " began", " ended"}));
    // Index 1 is the second button added, Log Off, at height 128.
    EXPECT_EQ(driver.find("btnList[1]")->getPositionY(), 128);
    EXPECT_EQ(driver.find("btnList[Refresh]")->getPositionY(), 384);
    EXPECT_EQ(driver.find("panelControl/btnList[2]"), nullptr);
    EXPECT_EQ(driver.find("nothing"), nullptr);
    // A name without brackets takes the first match, so both paths lead to the label of the
    // Refresh button.
    EXPECT_EQ(&driver.getAs<Label>("btnList[Refresh]/text"), driver.find("btnList/text"));
}

TEST_F(Driver, PressRefusesWhatAPlayerCouldNotPressAndSaysWhy) {
    Button* hiddenOne = addButton(panel, "hiddenOne", {100, 400}, {40, 40});
    hiddenOne->setVisible(false);
    addButton(panel, "disabledOne", {200, 400}, {40, 40})->setEnabled(false);
    addButton(panel, "covered", {300, 400}, {40, 40});
    // Shares its centre with "covered" but has z 100 on the layer, so a touch there would land on
    // this one.
    addButton(layer, "dialogYes", {300, 400}, {96, 48}, 100);
    addButton(panel, "noSize", {500, 300}, {0, 0});
    // One zero side is enough to count as having no size.
    addButton(panel, "noWidth", {540, 300}, {0, 40});
    addButton(panel, "offRight", {900, 240}, {40, 40});
    addButton(panel, "offBelow", {400, -40}, {40, 40});
    auto list = ScrollView::create();
    list->setContentSize({200, 100});
    list->setInnerContainerSize({200, 400});
    list->setPosition(0, 300);
    layer->addChild(list, 2, "svGameList");
    // The inner area is 400 high in a view 100 high, so showing its top shifts it down by 300. The
    // button's centre is then at 300 - 300 + 25 = 25 on the screen, below the view's lower edge at
    // 300.
    addButton(list.get(), "join", {100, 25}, {96, 48}); // below the view while the top shows
    panel->addChild(Node::create(), 1, "plain");

    struct Case {
        const char* path;
        const char* says;
    } cases[] = {
        {"panelControl/hiddenOne", "Button \"hiddenOne\" is hidden"},
        {"panelControl/disabledOne", "Button \"disabledOne\" is disabled"},
        {"panelControl/covered", "is covered by Button \"dialogYes\" at its centre (300, 400)"},
        {"svGameList/join", "is clipped: its centre (100, 25) lies outside ScrollView"},
        {"panelControl/noSize", "Button \"noSize\" has no size"},
        {"panelControl/noWidth", "Button \"noWidth\" has no size"},
        {"panelControl/offRight", "is off the screen: its centre (900, 240)"},
        {"panelControl/offBelow", "is off the screen: its centre (400, -40)"},
        {"panelControl/plain", "Node \"plain\" is no widget"},
        {"panelControl/btnList[Log On]",
         "no \"btnList[\"Log On\"]\" under Layout \"panelControl\" (2 of that name: [label "
         "\"Refresh\" tag -1] [label \"Log Off\" tag -1])"},
        {"missing/btnCreate", "no \"missing\" in the running scene (none of that name)"},
        {"btnList[Sign In]",
         "no \"btnList[\"Sign In\"]\" in the running scene (2 of that name: [label \"Refresh\" "
         "tag -1] [label \"Log Off\" tag -1])"},
    };
    for (const auto& c : cases) {
        // The reason is asked for first and the press tried afterwards, so the query and the press
        // are held to the same refusals.
        std::string why = driver.whyNotPressable(c.path);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_THROW(driver.press(c.path), harness::DriverError) << c.path;
    }
    panel->setVisible(false);
    // The button itself is visible, so the message has to name the ancestor that hides it.
    EXPECT_NE(driver.whyNotPressable("panelControl/btnCreate")
                  .find("is hidden (its ancestor Layout \"panelControl\" is)"),
              std::string::npos);
    // get() throws when nothing matches, where find() answers null. find() still throws for a path
    // it can't read, such as an unclosed bracket or a number out of range.
    EXPECT_THROW(driver.get("panelControl/none"), harness::DriverError);
    EXPECT_THROW(driver.find("btnList[1"), harness::DriverError);
    for (const char* path :
         {"btnList[99999999999]", "panelControl/btnList#99999999999", "btnList#-99999999999"}) {
        try {
            driver.find(path);
            ADD_FAILURE() << path << " was read";
        } catch (const harness::DriverError& e) {
            // The message must quote the whole path, which EXPECT_THROW alone couldn't check.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // None of the refused presses sent a touch that a button noticed.
    EXPECT_TRUE(log.empty());

    // What a player could press is what the driver lists, nearest the scene first, and it
    // presses one at hand as by its path.
    panel->setVisible(true);
    Log pressable;
    for (Widget* widget : driver.pressableWidgets()) pressable.push_back(widget->getName());
    // The scroll view is listed in its own right, but its clipped "join" button is not. The
    // hidden, disabled, covered, sizeless and off-screen buttons are missing as well.
    EXPECT_EQ(pressable, (Log{"dialogYes", "svGameList", "btnCreate", "btnList", "btnList"}));
    // The last in the list is the second btnList, pressed by reference because its name alone
    // would find the first.
    driver.press(*driver.pressableWidgets().back());
    EXPECT_THROW(driver.press(*hiddenOne), harness::DriverError);
    EXPECT_EQ(log, (Log{"btnList began", "btnList ended"}));
}

TEST_F(Driver, AHeldTouchActsOnReleaseAndRefusesASecondTouch) {
    driver.touchDown("panelControl/btnCreate");
    EXPECT_EQ(log, (Log{"btnCreate began"}));
    EXPECT_NE(driver.whyNotPressable("btnCreate").find("a touch is already down"),
              std::string::npos);
    // Runs a step that must throw a DriverError containing the given words. A step that doesn't
    // throw is noted as a failure, and the test goes on.
    auto refuses = [](const std::function<void()>& step, const char* says) {
        try {
            step();
            ADD_FAILURE() << says;
        } catch (const harness::DriverError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    };
    refuses([&] { driver.tap(100, 100); }, "tap: a touch is already down");
    refuses([&] { driver.drag({100, 100}, {200, 100}, 2); }, "drag: a touch is already down");
    refuses([&] { driver.press("btnCreate"); }, "press(\"btnCreate\"): a touch is already down");
    refuses([&] { driver.touchDown(100, 100); }, "touchDown: a touch is already down");
    refuses([&] { driver.touchDown("btnCreate"); }, "a touch is already down");
    // The refused calls left the held touch alone and sent nothing to the button.
    EXPECT_EQ(log, (Log{"btnCreate began"}));

    // The button is centred on (720, 448) and 144 by 48 in size, so it spans x 648 to 792 and y
    // 424 to 472. This point is outside, which turns the release into a cancel.
    driver.touchMove(600, 300); // leaves the button before the release
    driver.touchUp();
    EXPECT_EQ(log, (Log{"btnCreate began", "btnCreate moved", "btnCreate cancelled"}));
    refuses([&] { driver.touchMove(1, 1); }, "touchMove: no touch is down");
    refuses([&] { driver.touchUp(); }, "touchUp: no touch is down");
    log.clear();
    // A full press works again, so the cancelled touch left nothing held down.
    driver.press("btnCreate");
    EXPECT_EQ(log, (Log{"btnCreate began", "btnCreate ended"}));
}

TEST_F(Driver, DumpShowsTheRunningSceneAndBootUsesTheAssetsAndAFreshSettingsFolder) {
    std::string d = driver.dump();
    EXPECT_NE(d.find("  Layer"), std::string::npos) << d;
    EXPECT_NE(d.find("    Layout \"panelControl\" tag=-1 z=1 pos=(0,0) size=(800,480) visible"),
              std::string::npos)
        << d;
    // Given a path, the dump starts at that widget instead of the scene.
    EXPECT_NE(driver.dump("btnList[Log Off]").find("Label \"text\""), std::string::npos);

    EXPECT_TRUE(FileUtils::getInstance()->isFileExist("dialog.plist"));
    // Has to be checked before the flush below, which puts the settings file into this folder.
    EXPECT_TRUE(std::filesystem::is_empty(driver.settingsFolder()));
    SettingsStore* settings = SettingsStore::getInstance();
    EXPECT_EQ(settings->getString("Factions"), "");
    settings->setString("Factions", "[]");
    ASSERT_TRUE(settings->flush());
    EXPECT_TRUE(std::filesystem::exists(driver.settingsFolder() + "/" + SettingsStore::kFileName));

    AudioEngine::getInstance()->playEffect("sound/ban.ogg");
    Device::vibrate(0.2f);
    EXPECT_EQ(driver.playedEffects(), std::vector<std::string>{"sound/ban.ogg"});
    // Exactly one call shows that the record held nothing before this test's own effect.
    EXPECT_EQ(driver.audioCalls().size(), 1u);
    EXPECT_EQ(driver.vibrations().size(), 1u);
    EXPECT_TRUE(driver.adsCalls().empty());
}

TEST_F(Driver, TheCallsSinceAMarkAreCountedPastTheRecordsCap) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playEffect("sound/first.ogg");
    // A mark is a place in the whole run of calls, not an index into those still kept, so it stays
    // meaningful after old calls drop out.
    const std::size_t first = driver.audioMark();
    // With the first effect this makes kKept calls. The two calls after the late mark go beyond
    // that, so the oldest are dropped.
    for (std::size_t i = 0; i < engine::RecordLog<AudioCall>::kKept - 1; ++i)
        audio->playEffect("sound/hit.ogg");
    const std::size_t late = driver.audioMark();
    audio->playBackgroundMusic("music/late.ogg", true);
    audio->playEffect("sound/ban.ogg");
    ASSERT_GT(driver.audioCalls().dropped(), 0u);

    // The music call made after the mark is left out here, but audioCallsSince() below includes
    // it.
    EXPECT_EQ(driver.playedEffectsSince(late), std::vector<std::string>{"sound/ban.ogg"});
    const std::vector<AudioCall> calls = driver.audioCallsSince(late);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, "music/late.ogg");
    EXPECT_TRUE(driver.playedEffectsSince(driver.audioMark()).empty());
    // Some calls after this mark are gone, so the driver throws rather than return a list that
    // looks complete.
    EXPECT_THROW(driver.audioCallsSince(first), harness::DriverError)
        << "the record no longer keeps all the calls since the first mark";
}
