// The application's launch, background and foreground, and the main scene's start: sheet
// loads, the lobby and battle menus, the server settings and the saved-armies question.
#include "lobby_fixture.h"

#include "engine/audio_engine.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/ui_layout.h"
#include "engine/window_view.h"
#include "scenes/lobby/app_delegate.h"

using namespace lobbytest;
using engine::Director;
using engine::ResolutionPolicy;

namespace {

class StartUp : public SceneTest {};

TEST_F(StartUp, LaunchSetsUpTheEngineAndRunsTheMainScene) {
    AppDelegate app;
    ASSERT_TRUE(driver.launch(app));
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    Director* director = Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "Varnhold");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(engine::AdsAgent::getInstance()->initialised());
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(client().clientState, StateUnconnected);
}

TEST_F(StartUp, WideFramesAreStretchedAndOthersShownWhole) {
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
    engine::AudioEngine::getInstance()->clearCalls();
    driver.sendToBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    const double before = Director::getInstance()->getSeconds();
    driver.runFor(2.0);
    EXPECT_EQ(Director::getInstance()->getSeconds(), before) << "no frame runs in the background";
    driver.bringToForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    std::vector<engine::AudioOp> ops;
    for (const engine::AudioCall& call : driver.audioCalls()) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<engine::AudioOp>{
                       engine::AudioOp::PauseMusic, engine::AudioOp::PauseAllEffects,
                       engine::AudioOp::ResumeMusic, engine::AudioOp::ResumeAllEffects}));
}

TEST_F(StartUp, TheLobbyIsBuiltOnlyWhenAllEightSheetsHaveArrived) {
    engine::TextureCache::getInstance()->setHoldLoads(true);
    boot(false);
    EXPECT_EQ(engine::TextureCache::getInstance()->getPendingLoadCount(), 8u);
    engine::TextureCache::getInstance()->setHoldLoads(false);
    // One load completes a frame: after seven the layer is still empty.
    for (int i = 0; i < 7; ++i) driver.step();
    EXPECT_TRUE(layer()->getChildren().empty());
    EXPECT_EQ(ClientLogic::getInstance()->sheetsLoaded, 7.0f);
    driver.step();
    EXPECT_EQ(status(), "Unconnected");
    EXPECT_TRUE(driver.whyNotPressable("panelControl/btnList[Log Off]").empty());
    for (const char* path :
         {"panelControl/btnCreate", "panelControl/btnList[Refresh]", "panelControl/btnEdit",
          "panelControl/btnConfig", "panelControl/btnConnect", "panelControl/btnClose",
          "panelControl/svGameList", "magicInfo", "sysMenu/exit", "sysMenu/hint", "sysMenu/setting",
          "sysMenu/turn", "menu/fight", "menu/magic", "menu/confirm", "menu/undo",
          "menu/order/textOrder"})
        EXPECT_NE(driver.find(path), nullptr) << path;
    EXPECT_FALSE(driver.get("sysMenu").isVisible());
    EXPECT_FALSE(driver.get("menu").isVisible());
    EXPECT_FALSE(driver.get("magicInfo").isVisible());
    EXPECT_EQ(driver.get("panelControl/btnClose").getPosition(), engine::Vec2(720, 64));
}

TEST_F(StartUp, ASecondMainSceneBuildsItsLobbyFromTheSheetsAlreadyLoaded) {
    boot();
    ClientLogic::getInstance()->editingArmy = true; // keep the network for the next scene
    driver.runScene(HelloWorld::createScene());
    driver.step();
    ClientLogic::getInstance()->editingArmy = false;
    EXPECT_EQ(engine::TextureCache::getInstance()->getPendingLoadCount(), 0u);
    EXPECT_EQ(status(), "Unconnected");
}

TEST_F(StartUp, APortThatIsNoNumberFailsToConnect) {
    engine::SettingsStore::getInstance()->setString("Port", "abc");
    boot();
    driver.press("panelControl/btnConnect");
    driver.step();
    EXPECT_EQ(status(), "connect_failed");
}

TEST_F(StartUp, EmptyServerSettingsTakeTheDictionaryValuesAndStoreThem) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString("ServerAddress", "");
    store->setString("Port", "");
    boot();
    EXPECT_EQ(store->getString("ServerAddress"), "127.0.0.1");
    EXPECT_EQ(store->getString("Port"), "9000");
}

TEST_F(StartUp, WithoutSavedArmiesNoQuestionIsAsked) {
    ClientLogic::getInstance()->inputLocked = true;
    boot();
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);
}

// The saved text as the settings file keeps it, with its quotes escaped.
const std::string kSavedArmies = "[{&quot;faction&quot;:0,&quot;data&quot;:[]}]";

TEST_F(StartUp, LoadingSavedArmiesReadsThemWithPlainQuotes) {
    engine::SettingsStore::getInstance()->setString("Factions", kSavedArmies);
    boot();
    ASSERT_NE(driver.find("questionDialog"), nullptr);
    EXPECT_TRUE(ClientLogic::getInstance()->inputLocked);
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(ClientLogic::getInstance()->factionsJson, "[{\"faction\":0,\"data\":[]}]");
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(38), 1);
}

TEST_F(StartUp, SavedArmiesThatDoNotParseAreIgnoredByYes) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString("Factions", "[{&quot;broken");
    boot();
    driver.press("questionDialog/dialogYes");
    EXPECT_EQ(ClientLogic::getInstance()->factionsJson, default_armies::text());
    EXPECT_EQ(store->getString("Factions"), "[{&quot;broken");
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
}

TEST_F(StartUp, DecliningSavedArmiesKeepsTheDefaults) {
    engine::SettingsStore::getInstance()->setString("Factions", kSavedArmies);
    boot();
    driver.press("questionDialog/dialogNo");
    EXPECT_EQ(ClientLogic::getInstance()->factionsJson, default_armies::text());
    EXPECT_FALSE(ClientLogic::getInstance()->inputLocked);
    EXPECT_EQ(driver.find("questionDialog"), nullptr);
    driver.runFor(0.1);
    EXPECT_EQ(soundCount(35), 1);
}

TEST_F(StartUp, CoveringTheSceneKeepsTheClientItsQueueAndItsConnection) {
    boot();
    auto connection = logOn();
    chat_client* held = &client();
    HelloWorld* main = layer();
    ClientLogic::getInstance()->editingArmy = true;
    Director::getInstance()->pushScene(engine::Scene::create());
    driver.step();
    EXPECT_FALSE(main->isRunning());
    connection->send(message("show_tip"));
    ASSERT_TRUE(held->inbox.waitForSize(1, bound));
    driver.runFor(2.0);
    Director::getInstance()->popScene();
    driver.step();
    EXPECT_EQ(layer(), main);
    EXPECT_EQ(&client(), held);
    EXPECT_EQ(held->inbox.size(), 1u);
    EXPECT_EQ(held->clientState, StateLobby);
    HelloWorld::sendRequest(layer(), message("still_here"));
    EXPECT_TRUE(connection->expect("still_here"));
    EXPECT_FALSE(connection->peerClosed());
}

} // namespace
