// The ads SDK stand-in: the agent with its four configuration values, its ads plug-in (which may be
// absent) and the listener for ad results. Nothing is shown; every call is recorded.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/record_log.h"
#include "engine/record_time.h"

namespace engine {

class AdsListener {
public:
    virtual ~AdsListener() = default;
    // Called on whatever thread the plug-in delivers on (a test's injecting thread here): the
    // listener must hand anything for the screen to the engine's thread itself.
    virtual void onAdsResult(int code, const std::string& message) = 0;
};

enum class AdsOp {
    Init,
    LoadPlugins,
    IsSupported,
    Show,
    Hide,
    Preload,
    QueryPoints,
    SpendPoints,
    SetListener,
};

struct AdsCall {
    AdsOp op = AdsOp::Init;
    int type = 0; // ad type, for the four ad calls
    int index = 0;
    int points = 0; // spend points
    RecordTime time;
};

class AdsAgent;

// Engine thread, except `injectResult`, which any thread may call, and what a listener calls
// from inside its call on the delivering thread.
class AdsPlugin {
public:
    bool isAdTypeSupported(int type);
    void showAds(int type, int index);
    void hideAds(int type, int index);
    void preloadAds(int type, int index);
    int queryPoints();
    // The points left stay within the int range.
    void spendPoints(int points);
    // Once this returns, no result is being delivered to the listener it replaces
    // (a delivery under way on another thread is waited for) and none will be, so that listener
    // may be deleted. A listener may call it from inside its own call.
    void setAdsListener(AdsListener* listener);

    // Tests: the types the plug-in supports (every type until set) and the points it reports.
    void setSupportedTypes(std::set<int> types);
    void setPoints(int points);
    // Delivers a result to the registered listener on the calling thread, as the SDK would from
    // its own thread; nothing when no listener is registered.
    void injectResult(int code, const std::string& message);

private:
    friend class AdsAgent;
    explicit AdsPlugin(AdsAgent& agent) : agent_(agent) {}

    AdsAgent& agent_;
    // Held while a result is delivered and while the listener changes, so the two exclude each
    // other; recursive, so that a listener may change the listener from its own call.
    std::recursive_mutex deliveryLock_;
    std::optional<std::set<int>> supported_;
    int points_ = 0;
    AdsListener* listener_ = nullptr;
};

struct AdsConfig {
    std::string appKey;
    std::string appSecret;
    std::string privateKey;
    std::string loginServer;
};

// Engine thread. The configuration is kept, as the SDK keeps it, but never put into a record.
class AdsAgent {
public:
    static AdsAgent* getInstance();

    void init(const AdsConfig& config);
    void loadAllPlugins();
    // Null before the plug-ins are loaded, and when the SDK has no ads plug-in.
    AdsPlugin* getAdsPlugin();

    bool initialised() const;
    AdsConfig config() const;

    // Tests, before the plug-ins are loaded: whether loading finds an ads plug-in (it does until
    // told otherwise).
    void setAdsPluginPresent(bool present);
    // The latest RecordLog::kKept calls, in order, and how many older ones were dropped.
    std::vector<AdsCall> calls() const;
    std::size_t droppedCalls() const;
    void clearCalls();
    // Back to the state at start: not initialised, no plug-in loaded, no calls. A plug-in pointer
    // taken before is no longer valid.
    void reset();

private:
    friend class AdsPlugin;
    AdsAgent() = default;
    void record(AdsOp op, int type = 0, int index = 0, int points = 0);

    mutable std::mutex lock_;
    bool initialised_ = false;
    bool pluginPresent_ = true;
    AdsConfig config_;
    std::unique_ptr<AdsPlugin> plugin_;
    RecordLog<AdsCall> calls_;
};

} // namespace engine
