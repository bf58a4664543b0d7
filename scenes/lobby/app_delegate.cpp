// The application's launch, background and foreground.
#include "scenes/lobby/app_delegate.h"

#include "engine/ads_agent.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/window_view.h"
#include "rules/help.h"
#include "scenes/lobby/hello_world.h"
#include "varnhold/ads_config.h"

#include <memory>

// Launch loads the ads plug-ins before the scene runs, because Ads takes its plug-in once, when
// its instance is made, and does not ask for it again. The view and its design resolution are set
// before the first scene is created. Background and foreground mirror each other: what one pauses,
// the other resumes.
void AppDelegate::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::AdsAgent* agent = engine::AdsAgent::getInstance();
    agent->init({varnhold_build::kAdsAppKey, varnhold_build::kAdsAppSecret,
                 varnhold_build::kAdsPrivateKey, varnhold_build::kAdsLoginServer});
    agent->loadAllPlugins();

    engine::Director* director = engine::Director::getInstance();
    // A view the director already holds is kept; a window is made only when there is none.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::WindowView::create("Varnhold"));
    engine::WindowView* view = director->getOpenGLView();
    const engine::Size frame = view->getFrameSize();
    // A frame of 1280 by 720 gives 1.78 and is stretched; 1024 by 768 gives 1.33 and is shown
    // whole. A height of 0 gives 0 instead of a division by zero, and so ShowAll.
    const float ratio = frame.height > 0 ? frame.width / frame.height : 0.0f;
    view->setDesignResolutionSize(800, 480,
                                  ratio > kStretchAboveRatio ? engine::ResolutionPolicy::ExactFit
                                                             : engine::ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    Help::setRand();
    director->runWithScene(HelloWorld::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}
