// The ads wrapper: shows, hides and preloads ads through the ads SDK's plug-in, and puts the
// SDK's ad results on the lobby's status line.
#pragma once

#include "engine/ads_agent.h"

#include <string>

class HelloWorld;

// Engine thread, except onAdsResult, which the SDK may call on any thread: it hands the status
// text to the engine's thread before anything touches the layer.
class Ads : public engine::AdsListener {
public:
    // Makes the one instance on first use, taking the SDK agent's ads plug-in and registering
    // as its listener when there is one.
    static Ads* getInstance();
    // The instance when it has been made, else null; makes nothing.
    static Ads* peekInstance() { return _pInstance; }
    // Unregisters from the plug-in and deletes the instance.
    static void purge();

    // Each does nothing without a plug-in, or for a type the plug-in does not support.
    void showAds(int type, int index);
    void hideAds(int type, int index);
    void preloadAds(int type, int index);
    // 0 without a plug-in.
    int queryPoints();
    void spendPoints(int points);

    void onAdsResult(int code, const std::string& message) override;
    ~Ads() override;

    // The layer whose status line shows the results; null until the scene sets it.
    HelloWorld* adsLayer = nullptr;
    // Null when the SDK has no ads plug-in.
    engine::AdsPlugin* adsPlugin = nullptr;

private:
    Ads();
    bool supports(int type) const;

    static Ads* _pInstance;
};

// Prints the points the plug-in reports.
void onPlayerGetPoints(engine::AdsPlugin* plugin, int points);

// The status text for an ad result code, or null for a code that shows none.
const char* adsResultText(int code);
