// The ads wrapper over the SDK's ads plug-in, and the status texts of its results.
#include "scenes/lobby/ads.h"

#include "engine/director.h"
#include "scenes/lobby/hello_world.h"

#include <cstdio>

Ads* Ads::_pInstance = nullptr;

Ads::Ads() : adsPlugin(engine::AdsAgent::getInstance()->getAdsPlugin()) {
    if (adsPlugin) adsPlugin->setAdsListener(this);
}

Ads::~Ads() {
    // A plug-in left holding the listener would deliver to a deleted object.
    if (adsPlugin) adsPlugin->setAdsListener(nullptr);
}

Ads* Ads::getInstance() {
    if (!_pInstance) _pInstance = new Ads();
    return _pInstance;
}

void Ads::purge() {
    delete _pInstance;
    _pInstance = nullptr;
}

bool Ads::supports(int type) const {
    return adsPlugin && adsPlugin->isAdTypeSupported(type);
}

void Ads::showAds(int type, int index) {
    if (supports(type)) adsPlugin->showAds(type, index);
}

void Ads::hideAds(int type, int index) {
    if (supports(type)) adsPlugin->hideAds(type, index);
}

void Ads::preloadAds(int type, int index) {
    if (supports(type)) adsPlugin->preloadAds(type, index);
}

int Ads::queryPoints() {
    return adsPlugin ? adsPlugin->queryPoints() : 0;
}

void Ads::spendPoints(int points) {
    if (adsPlugin) adsPlugin->spendPoints(points);
}

const char* adsResultText(int code) {
    switch (code) {
    case 0:
        return "kAdsReceived";
    case 1:
        return "kAdsShown";
    case 2:
        return "kAdsDismissed";
    case 5:
        return "kNetworkError";
    case 6:
        return "kUnknownError";
    default:
        return nullptr;
    }
}

void Ads::onAdsResult(int code, const std::string&) {
    const char* text = adsResultText(code);
    if (!text) return;
    // The layer is looked up when the function runs: the wrapper or the layer may be gone.
    engine::Director::getInstance()->runOnEngineThread([text] {
        Ads* ads = Ads::peekInstance();
        if (ads && ads->adsLayer) HelloWorld::show_status(ads->adsLayer, text);
    });
}

void onPlayerGetPoints(engine::AdsPlugin*, int points) {
    std::printf("points:%d\n", points);
}
