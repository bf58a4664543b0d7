// The application's launch, background and foreground, and the main scene's start: sheet
// loads, the lobby and battle menus, the server settings and the saved-armies question.
#include "support/played_test.h"

#include "client/default_armies.h"
#include "client/setting_keys.h"
#include "engine/audio_engine.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "engine/window_view.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"
#include "scenes/lobby/app_delegate.h"
#include "varnhold/ads_config.h"

#include <vector>

using namespace support;
using engine::Director;
using engine::ResolutionPolicy;

namespace {

// Each case starts the scene itself: by launching the application, or booting it.
class StartUp : public PlayedTest {
protected:
    // Runs none of the base set-up, so a case can fill the settings store, hold texture loads or
    // put in its own window before it calls boot() or driver.launch(). Whatever the start is to
    // read has to be in place by then.
    void SetUp() override {}
};

TEST_F(StartUp, LaunchSetsUpTheEngineAndRunsTheMainScene) {
    engine::AdsAgent* agent = engine::AdsAgent::getInstance();
    // The agent is one shared instance, so it is reset before the launch: initialised() below must
    // come from this launch and not from an earlier case.
    agent->reset();
    AppDelegate app;
    ASSERT_TRUE(driver.launch(app));
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    // Six values compared as one list, in the order red, green, blue, alpha, depth, stencil; a
    // mismatch then prints all of them together.
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    Director* director = Director::getInstance();
    // An ASSERT, because the next line goes through this pointer and a null view would crash the
    // run instead of failing the case.
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "Varnhold");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(agent->initialised());
    // Compared without printing: the values are the build's secrets.
    const engine::AdsConfig config = agent->config();
    EXPECT_TRUE(config.appKey == varnhold_build::kAdsAppKey);
    EXPECT_TRUE(config.appSecret == varnhold_build::kAdsAppSecret);
    EXPECT_TRUE(config.privateKey == varnhold_build::kAdsPrivateKey);
    EXPECT_TRUE(config.loginServer == varnhold_build::kAdsLoginServer);
    // Other recorded operations are dropped, so they may come and go freely. What remains must be
    // one Init followed by one LoadPlugins: a repeated or swapped call changes the list and fails.
    std::vector<engine::AdsOp> setUp;
    for (const engine::AdsCall& call : driver.adsCalls())
        if (call.op == engine::AdsOp::Init || call.op == engine::AdsOp::LoadPlugins)
            setUp.push_back(call.op);
    EXPECT_EQ(setUp, (std::vector<engine::AdsOp>{engine::AdsOp::Init, engine::AdsOp::LoadPlugins}));
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(client().clientState, StateUnconnected);
}

TEST_F(StartUp, WideFramesAreStretchedAndOthersShownWhole) {
    // The design area is 800 by 480. A 1280 x 720 frame has the ratio 1.78 and is stretched by 1.6
    // across and 1.5 down. 1024 x 768 has 1.33 and keeps the picture's shape. The last row sits on
    // the limit and still expects ShowAll, so a comparison that let 1.44 itself through to
    // ExactFit would fail here.
    struct Case {
        float width, height;
        ResolutionPolicy policy;
    };
    const Case cases[] = {{1280, 720, ResolutionPolicy::ExactFit},
                          {1024, 768, ResolutionPolicy::ShowAll},
                          {720, 500, ResolutionPolicy::ShowAll}}; // exactly 1.44
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto view = engine::WindowView::create("screen");
        view->setFrameSize(c.width, c.height);
        // The view goes to the director before the launch, so that the launch chooses its policy
        // from this frame size. It is moved away here and must not be used afterwards, which is
        // why the checks fetch it from the director again.
        Director::getInstance()->setOpenGLView(std::move(view));
        AppDelegate app;
        ASSERT_TRUE(driver.launch(app));
        engine::WindowView* shown = Director::getInstance()->getOpenGLView();
        EXPECT_EQ(shown->getResolutionPolicy(), c.policy);
        EXPECT_EQ(shown->getDesignResolutionSize().width, 800);
        EXPECT_EQ(shown->getDesignResolutionSize().height, 480);
    }
}

TEST_F(StartUp, BackgroundStopsFramesAndSoundAndForegroundResumesThem) {
    AppDelegate app;
    ASSERT_TRUE(driver.launch(app));
    driver.runFor(0.2);
    // Forgets the sounds of the launch and the first frames, so the list compared at the end
    // starts with what going to the background does.
    engine::AudioEngine::getInstance()->clearCalls();
    driver.sendToBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    // Taken after the switch to the background. The two seconds run next must leave this clock
    // untouched, so comparing the doubles for exact equality is right here.
    const double before = Director::getInstance()->getSeconds();
    driver.runFor(2.0);
    EXPECT_EQ(Director::getInstance()->getSeconds(), before) << "no frame runs in the background";
    driver.bringToForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    // Every recorded call is kept, not just pauses and resumes. The case therefore fixes the
    // order, music before effects both ways, and also fails on a doubled call or a stray sound.
    std::vector<engine::AudioOp> ops;
    for (const engine::AudioCall& call : driver.audioCalls()) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<engine::AudioOp>{
                       engine::AudioOp::PauseMusic, engine::AudioOp::PauseAllEffects,
                       engine::AudioOp::ResumeMusic, engine::AudioOp::ResumeAllEffects}));
}

TEST_F(StartUp, TheLobbyIsBuiltOnlyWhenAllEightSheetsHaveArrived) {
    // Must come before the boot: held loads stay pending, so all eight can be counted before any
    // completes. Once released below, they arrive one per frame.
    engine::TextureCache::getInstance()->setHoldLoads(true);
    boot(false);
    EXPECT_EQ(engine::TextureCache::getInstance()->getPendingLoadCount(), 8u);
    engine::TextureCache::getInstance()->setHoldLoads(false);
    // One load completes a frame: after seven the layer is still empty.
    for (int i = 0; i < 7; ++i) driver.step();
    EXPECT_TRUE(layer()->getChildren().empty());
    // The counter is a float, but small whole numbers are exact in a float, so plain equality
    // holds.
    EXPECT_EQ(ClientLogic::getInstance()->sheetsLoaded, 7.0f);
    // The eighth frame brings the last sheet, and the lobby is built in that same frame: the
    // status label can be read straight after it.
    driver.step();
    EXPECT_EQ(status(), "Unconnected");
    // The function answers with a reason, so an empty text means the button can be pressed.
    EXPECT_TRUE(driver.whyNotPressable("panelControl/btnList[Log Off]").empty());
    // A path names nodes from parent to child. Several buttons share the name "btnList", so the
    // label in brackets picks the one that is meant.
    for (const char* path :
         {"panelControl/btnCreate", "panelControl/btnList[Refresh]", "panelControl/btnEdit",
          "panelControl/btnConfig", "panelControl/btnConnect", "panelControl/btnClose",
          "panelControl/svGameList", "magicInfo", "sysMenu/exit", "sysMenu/hint", "sysMenu/setting",
          "sysMenu/turn", "menu/fight", "menu/magic", "menu/confirm", "menu/undo",
          "menu/order/textOrder"})
        EXPECT_NE(driver.find(path), nullptr) << path;
    // The menus and the spell panel already exist at this point but are hidden; finding a node by
    // path says nothing about whether the player sees it.
    EXPECT_FALSE(driver.get("sysMenu").isVisible());
    EXPECT_FALSE(driver.get("menu").isVisible());
    EXPECT_FALSE(driver.get("magicInfo").isVisible());
    EXPECT_EQ(driver.get("panelControl/btnClose").getPosition(), engine::Vec2(720, 64));
}

TEST_F(StartUp, TheLobbyAndTheMenusStandWhereTheWidgetTableSays) {
    boot();
    const engine::Vec2 origin = Director::getInstance()->getVisibleOrigin();
    // The stretching middle of a nine-slice picture: 2 by 2, starting 23 in from the left and the
    // top. The corners around it keep their size when the button grows.
    const engine::Rect largeInsets{23, 23, 2, 2};

    // The lobby frame: the layer's unnamed nine-slice panel at the bottom.
    const engine::Layout* frame = nullptr;
    // With no name there is no path to look it up by, so it is picked by its empty name and layer
    // order 0. If several children match, the last one counts, and one that is not a Layout leaves
    // null for the ASSERT below. A second unnamed child at order 0 could thus break this search.
    for (const auto& child : layer()->getChildren())
        if (child->getName().empty() && child->getLocalZOrder() == 0)
            frame = dynamic_cast<const engine::Layout*>(child.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), engine::Vec2(0, -60));
    EXPECT_EQ(frame->getContentSize(), engine::Size(800, 600));
    EXPECT_EQ(frame->getBackGroundImage().name, "frame4.png");
    EXPECT_EQ(frame->getBackGroundImageCapInsets(), engine::Rect(13, 13, 2, 2));

    const engine::Node& panel = driver.get("panelControl");
    EXPECT_EQ(panel.getLocalZOrder(), 1);
    EXPECT_EQ(panel.getPosition(), origin);
    EXPECT_EQ(panel.getContentSize(), Director::getInstance()->getVisibleSize());

    struct Large {
        const char* path;
        const char* label;
        float y;
    };
    // The column steps down by 64 from 448 to 64. With buttons 48 high that leaves 16 between
    // neighbours, so a new row needs a free step or all the others must move.
    const Large large[] = {{"panelControl/btnCreate", "New Game", 448},
                           {"panelControl/btnList[Refresh]", "Refresh", 384},
                           {"panelControl/btnEdit", "Edit Team", 320},
                           {"panelControl/btnConfig", "Config", 256},
                           {"panelControl/btnConnect", "Log On", 192},
                           {"panelControl/btnList[Log Off]", "Log Off", 128},
                           {"panelControl/btnClose", "Exit", 64}};
    for (const Large& b : large) {
        SCOPED_TRACE(b.path);
        auto& button = driver.getAs<engine::Button>(b.path);
        EXPECT_EQ(harness::labelOf(&button), b.label);
        EXPECT_EQ(button.getPosition(), engine::Vec2(720, b.y));
        EXPECT_EQ(button.getLocalZOrder(), 1);
        EXPECT_EQ(button.getContentSize(), engine::Size(144, 48));
        EXPECT_EQ(button.getNormalPicture().name, "frame11.png");
        EXPECT_EQ(button.getCapInsets(), largeInsets);
    }

    auto& label = driver.getAs<engine::Label>("panelControl/labelStatus");
    EXPECT_EQ(label.getString(), "Unconnected");
    EXPECT_EQ(label.getFontName(), "fonts/Marker Felt.ttf");
    EXPECT_EQ(label.getFontSize(), 24);
    EXPECT_EQ(label.getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(label.getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(label.getPosition(), engine::Vec2(720, 25) + origin);
    EXPECT_EQ(label.getLocalZOrder(), 1);

    auto& list = driver.getAs<engine::ScrollView>("panelControl/svGameList");
    EXPECT_EQ(list.getDirection(), engine::ScrollDirection::Vertical);
    EXPECT_EQ(list.getPosition(), engine::Vec2(248, 0));
    EXPECT_EQ(list.getContentSize(), engine::Size(392, 480));
    EXPECT_EQ(list.getLocalZOrder(), 1);

    // Both menus take the same place, size and layer order; at the start both are hidden.
    for (const char* name : {"sysMenu", "menu"}) {
        SCOPED_TRACE(name);
        const engine::Node& menu = driver.get(name);
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(menu.getLocalZOrder(), 10);
        EXPECT_EQ(menu.getPosition(), engine::Vec2(720, 46));
        EXPECT_EQ(menu.getContentSize(), engine::Size(80, 400));
    }

    struct MenuButton {
        const char* path;
        const char* picture;
        float scale;
        float y;
    };
    // The y values of each menu run from 80 to 320 in steps of 80, which is the height of a frame,
    // so the four frames neither overlap nor leave gaps. The scale belongs to the picture inside,
    // since the pictures differ while the frames do not.
    const MenuButton menuButtons[] = {
        {"sysMenu/exit", "return.png", 0.7f, 320},      {"sysMenu/hint", "hint.png", 0.7f, 240},
        {"sysMenu/setting", "setting.png", 1.28f, 160}, {"sysMenu/turn", "turn.png", 0.9f, 80},
        {"menu/fight", "fight.png", 0.5f, 80},          {"menu/magic", "cast.png", 0.5f, 160},
        {"menu/confirm", "yes2.png", 0.6f, 320},        {"menu/undo", "no2.png", 0.6f, 240}};
    for (const MenuButton& b : menuButtons) {
        SCOPED_TRACE(b.path);
        const engine::Node& frameOf = driver.get(b.path);
        EXPECT_EQ(frameOf.getPosition(), engine::Vec2(0, b.y));
        EXPECT_EQ(frameOf.getContentSize(), engine::Size(80, 80));
        EXPECT_EQ(frameOf.getLocalZOrder(), 5);
        // The button inside a frame bears the frame's own name, so "menu/fight" holds
        // "menu/fight/fight". Presses in other cases, such as "menu/undo/undo", depend on this
        // doubling.
        const std::string name = frameOf.getName();
        auto& picture = driver.getAs<engine::Button>(std::string(b.path) + "/" + name);
        EXPECT_EQ(picture.getNormalPicture().name, b.picture);
        EXPECT_FLOAT_EQ(picture.getScale(), b.scale);
    }

    auto& order = driver.getAs<engine::Button>("menu/order");
    EXPECT_EQ(order.getLocalZOrder(), 40);
    EXPECT_EQ(order.getPosition(), engine::Vec2(40, 40));
    EXPECT_EQ(order.getContentSize(), engine::Size(80, 80));
    // One picture serves the normal, pressed and disabled states, so the picture alone does not
    // tell them apart.
    for (const engine::Picture* state :
         {&order.getNormalPicture(), &order.getPressedPicture(), &order.getDisabledPicture()}) {
        EXPECT_EQ(state->name, "frame11.png");
        EXPECT_EQ(state->source, engine::PictureSource::Frame);
    }
    EXPECT_TRUE(order.isScale9Enabled());
    EXPECT_EQ(order.getCapInsets(), largeInsets);
    EXPECT_TRUE(order.isPressedActionEnabled());
    // The icon is found by its type rather than by a path: the cast gives null for the text child,
    // which is skipped.
    const engine::ImageView* icon = nullptr;
    for (const auto& child : order.getChildren())
        if (auto* image = dynamic_cast<const engine::ImageView*>(child.get())) icon = image;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPicture().name, "order.png");
    EXPECT_EQ(icon->getPicture().source, engine::PictureSource::Frame);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.6f);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(38, 42));
    auto& text = driver.getAs<engine::Text>("menu/order/textOrder");
    EXPECT_EQ(text.getString(), "order");
    // Compared with the client's own font fields and not with literals, so this caption has to
    // follow them, whereas the status label above is held to a fixed font and size.
    EXPECT_EQ(text.getFontName(), ClientLogic::getInstance()->fontFile);
    EXPECT_EQ(text.getFontSize(), ClientLogic::getInstance()->fontSize);
    EXPECT_EQ(text.getPosition(), engine::Vec2(38, 14));
    EXPECT_EQ(text.getLocalZOrder(), 5);
}

TEST_F(StartUp, ASecondMainSceneBuildsItsLobbyFromTheSheetsAlreadyLoaded) {
    boot();
    ClientLogic::getInstance()->editingArmy = true; // keep the network for the next scene
    driver.runScene(HelloWorld::createScene());
    driver.step();
    // ClientLogic is shared by both scenes and outlives them, so the flag is cleared as soon as
    // the change of scene is done.
    ClientLogic::getInstance()->editingArmy = false;
    // No load is pending after a single frame and the lobby already stands, where a first start
    // needs eight frames for its sheets.
    EXPECT_EQ(engine::TextureCache::getInstance()->getPendingLoadCount(), 0u);
    EXPECT_EQ(status(), "Unconnected");
}

TEST_F(StartUp, APortThatIsNoNumberFailsToConnect) {
    engine::SettingsStore::getInstance()->setString(setting_key::kPort, "abc");
    boot();
    // The bad port shows only on connecting: the boot goes through, and the failure has to reach
    // the status label within one frame of the press.
    driver.press("panelControl/btnConnect");
    driver.step();
    EXPECT_EQ(status(), "connect_failed");
}

TEST_F(StartUp, EmptyServerSettingsTakeTheDictionaryValuesAndStoreThem) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString(setting_key::kServerAddress, "");
    store->setString(setting_key::kPort, "");
    boot();
    // Read back from the store and not from the scene, which proves that the fallback values were
    // written and not merely used for this run.
    EXPECT_EQ(store->getString(setting_key::kServerAddress), "127.0.0.1");
    EXPECT_EQ(store->getString(setting_key::kPort), "9000");
}

TEST_F(StartUp, WithoutSavedArmiesNoQuestionIsAsked) {
    // Locked beforehand on purpose. Starting unlocked, the last check could not tell a start that
    // leaves the lock alone from one that releases it.
    ClientLogic::getInstance()->inputLocked = true;
    boot();
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);
}

// The saved text as the settings file keeps it, with its quotes escaped.
const std::string kSavedArmies = "[{&quot;faction&quot;:0,&quot;data&quot;:[]}]";

// Follows the "yes" path through: the open question locks input, the answer turns each escaped
// quote into a plain one, stores the text in factionsJson, releases the lock and removes the
// dialog.
TEST_F(StartUp, LoadingSavedArmiesReadsThemWithPlainQuotes) {
    engine::SettingsStore::getInstance()->setString(setting_key::kFactions, kSavedArmies);
    boot();
    ASSERT_NE(driver.find("questionDialog"), nullptr);
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(ClientLogic::getInstance()->factionsJson, "[{\"faction\":0,\"data\":[]}]");
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kConfirmSound), 1);
}

// The default armies with golds 1000 to 1003, as the editor saves them.
std::string armiesWithOwnGolds() {
    Json::Value armies;
    GameLogic::toJsonValue(default_armies::text(), armies);
    // Each faction gets 1000 plus its index, so loaded armies can be told from the defaults by
    // their golds alone, and a swapped order shows too. Text that did not parse would give an
    // empty list and fail against kOwnGolds.
    for (Json::ArrayIndex f = 0; f < armies.size(); ++f)
        armies[f]["gold"] = 1000 + static_cast<int>(f);
    return GameLogic::toUnstyledString(armies);
}

std::vector<int> goldsOf(const std::string& armyText) {
    Json::Value armies;
    GameLogic::toJsonValue(armyText, armies);
    std::vector<int> golds;
    // A faction without "gold" reads as -1, a value that occurs nowhere in kOwnGolds, so a lost
    // member shows up as a mismatch.
    for (const Json::Value& faction : armies) golds.push_back(faction.get("gold", -1).asInt());
    return golds;
}

// One entry per faction of the default armies, in their order: a faction added there needs its
// number here as well.
const std::vector<int> kOwnGolds{1000, 1001, 1002, 1003};

TEST_F(StartUp, EditTeamIsRefusedUntilTheLoadQuestionIsAnswered) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // This text has plain quotes, unlike kSavedArmies, so the case also covers saved armies that
    // need no unescaping.
    const std::string saved = armiesWithOwnGolds();
    store->setString(setting_key::kFactions, saved);
    boot();
    driver.press("panelControl/btnEdit");
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kRefusedSound), 1);
    EXPECT_EQ(driver.find("facView"), nullptr) << "the army editor's faction picker opened";
    EXPECT_TRUE(driver.get("panelControl").isVisible());
    ASSERT_NE(driver.find("questionDialog"), nullptr);

    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(goldsOf(ClientLogic::getInstance()->factionsJson), kOwnGolds);
    // Loading does not write back: the stored text is still the very same after "yes".
    EXPECT_EQ(store->getString(setting_key::kFactions), saved);
    // The same press that was refused above now opens the picker, so it was the unanswered
    // question that held it back.
    driver.press("panelControl/btnEdit");
    EXPECT_NE(driver.find("facView"), nullptr);
}

TEST_F(StartUp, YesLoadsTheArmiesReadWhenTheQuestionWasAsked) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString(setting_key::kFactions, armiesWithOwnGolds());
    boot();
    // Stored again while the question is open, as a save of the defaults would.
    store->setString(setting_key::kFactions, default_armies::text());
    driver.press("questionDialog/dialogYes");
    // The store holds the defaults by now, so these golds can only come from the text read during
    // the boot. Reading the store again on "yes" would load the wrong armies.
    EXPECT_EQ(goldsOf(ClientLogic::getInstance()->factionsJson), kOwnGolds);
}

TEST_F(StartUp, SavedArmiesThatDoNotParseAreIgnoredByYes) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // Unescaped, this is an array whose object breaks off inside its first string. "Yes" then
    // falls back to the default armies, leaves the stored text as it was and still releases the
    // lock, so the player is not stuck.
    store->setString(setting_key::kFactions, "[{&quot;broken");
    boot();
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(ClientLogic::getInstance()->factionsJson, default_armies::text());
    EXPECT_EQ(store->getString(setting_key::kFactions), "[{&quot;broken");
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
}

TEST_F(StartUp, DecliningSavedArmiesKeepsTheDefaults) {
    engine::SettingsStore::getInstance()->setString(setting_key::kFactions, kSavedArmies);
    boot();
    // Unlocks and closes just as "yes" does; the difference lies in the armies kept and in the
    // sound played.
    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(ClientLogic::getInstance()->factionsJson, default_armies::text());
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(GameEffect::kCancelSound), 1);
}

TEST_F(StartUp, CoveringTheSceneKeepsTheClientItsQueueAndItsConnection) {
    boot();
    auto connection = logOn();
    // Both pointers are kept to compare identity later: an equal but newly made client or layer
    // would not do, since the queue and the connection belong to the old one.
    chat_client* held = &client();
    HelloWorld* main = layer();
    // Has to be set before the scene is covered, because it is what keeps the network when the
    // layer leaves the stage.
    ClientLogic::getInstance()->editingArmy = true;
    Director::getInstance()->pushScene(engine::Scene::create());
    driver.step();
    EXPECT_FALSE(main->isRunning());
    connection->send(message("show_tip"));
    // The message arrives on its own time, so the case waits for it, up to the bound, before
    // letting the covered scene run on. Without the wait a queue still empty could be mistaken for
    // one that was drained.
    ASSERT_TRUE(held->inbox.waitForSize(1, bound));
    driver.runFor(2.0);
    Director::getInstance()->popScene();
    driver.step();
    EXPECT_EQ(layer(), main);
    EXPECT_EQ(&client(), held);
    // Still one message after two seconds under the other scene and the frame that brings this one
    // back: it was neither dropped nor handled while covered.
    EXPECT_EQ(held->inbox.size(), 1u);
    EXPECT_EQ(held->clientState, StateLobby);
    // Sends through the layer that came back and reads at the old server end, which shows that the
    // same connection still carries requests.
    HelloWorld::sendRequest(layer(), message("still_here"));
    EXPECT_TRUE(connection->expect("still_here"));
    EXPECT_FALSE(connection->peerClosed());
}

} // namespace
