// The recording ads SDK stand-in.
#include "engine/ads_agent.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

AdsAgent* AdsAgent::getInstance() {
    static AdsAgent agent;
    return &agent;
}

void AdsAgent::record(AdsOp op, int type, int index, int points) {
    AdsCall call{op, type, index, points, recordTime()};
    std::lock_guard<std::mutex> guard(lock_);
    calls_.push(call);
}

void AdsAgent::init(const AdsConfig& config) {
    record(AdsOp::Init);
    std::lock_guard<std::mutex> guard(lock_);
    config_ = config;
    initialised_ = true;
}

void AdsAgent::loadAllPlugins() {
    record(AdsOp::LoadPlugins);
    std::lock_guard<std::mutex> guard(lock_);
    if (pluginPresent_ && !plugin_) plugin_.reset(new AdsPlugin(*this));
}

AdsPlugin* AdsAgent::getAdsPlugin() {
    std::lock_guard<std::mutex> guard(lock_);
    return plugin_.get();
}

bool AdsAgent::initialised() const {
    std::lock_guard<std::mutex> guard(lock_);
    return initialised_;
}

AdsConfig AdsAgent::config() const {
    std::lock_guard<std::mutex> guard(lock_);
    return config_;
}

void AdsAgent::setAdsPluginPresent(bool present) {
    std::lock_guard<std::mutex> guard(lock_);
    pluginPresent_ = present;
    if (!present) plugin_.reset();
}

std::vector<AdsCall> AdsAgent::calls() const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::vector<AdsCall>(calls_.begin(), calls_.end());
}

std::size_t AdsAgent::droppedCalls() const {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_.dropped();
}

void AdsAgent::clearCalls() {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.clear();
}

void AdsAgent::reset() {
    std::lock_guard<std::mutex> guard(lock_);
    initialised_ = false;
    pluginPresent_ = true;
    config_ = AdsConfig{};
    plugin_.reset();
    calls_.clear();
}

bool AdsPlugin::isAdTypeSupported(int type) {
    agent_.record(AdsOp::IsSupported, type);
    std::lock_guard<std::mutex> guard(agent_.lock_);
    return !supported_ || supported_->count(type) > 0;
}

void AdsPlugin::showAds(int type, int index) {
    agent_.record(AdsOp::Show, type, index);
}

void AdsPlugin::hideAds(int type, int index) {
    agent_.record(AdsOp::Hide, type, index);
}

void AdsPlugin::preloadAds(int type, int index) {
    agent_.record(AdsOp::Preload, type, index);
}

int AdsPlugin::queryPoints() {
    agent_.record(AdsOp::QueryPoints);
    std::lock_guard<std::mutex> guard(agent_.lock_);
    return points_;
}

void AdsPlugin::spendPoints(int points) {
    agent_.record(AdsOp::SpendPoints, 0, 0, points);
    std::lock_guard<std::mutex> guard(agent_.lock_);
    const std::int64_t left = std::int64_t{points_} - points;
    points_ = static_cast<int>(std::clamp<std::int64_t>(left, INT_MIN, INT_MAX));
}

void AdsPlugin::setAdsListener(AdsListener* listener) {
    agent_.record(AdsOp::SetListener);
    std::lock_guard<std::recursive_mutex> delivering(deliveryLock_);
    std::lock_guard<std::mutex> guard(agent_.lock_);
    listener_ = listener;
}

void AdsPlugin::setSupportedTypes(std::set<int> types) {
    std::lock_guard<std::mutex> guard(agent_.lock_);
    supported_ = std::move(types);
}

void AdsPlugin::setPoints(int points) {
    std::lock_guard<std::mutex> guard(agent_.lock_);
    points_ = points;
}

void AdsPlugin::injectResult(int code, const std::string& message) {
    std::lock_guard<std::recursive_mutex> delivering(deliveryLock_);
    AdsListener* listener = nullptr;
    {
        std::lock_guard<std::mutex> guard(agent_.lock_);
        listener = listener_;
    }
    // Outside the agent's lock: the listener may call back into the plug-in.
    if (listener) listener->onAdsResult(code, message);
}

} // namespace engine
