#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ads.h"

namespace tenring {

// The advertising SDK of headless runs: every call is recorded as a short text and nothing arrives
// by itself; a script injects the events and sets what the ready query answers.
class HeadlessAds : public AdsSdk {
  public:
    // unitName turns an ad unit into its short name in the record ("slot3"); empty keeps the unit.
    explicit HeadlessAds(Engine& engine,
                         std::function<std::string(const std::string&)> unitName = {},
                         bool supported = true);

    bool supported() const override;
    void initialise(const std::string& unit) override;
    void setBannerUnit(const std::string& unit) override;
    void loadInterstitial(const std::string& unit) override;
    void showInterstitial() override;
    void loadRewardedVideo(const std::string& unit) override;
    bool rewardedVideoReady() const override;
    void showRewardedVideo() override;

    // Calls since the last drain: "loadInterstitial slot3", "showRewardedVideo", "supported", ...
    std::vector<std::string> drainCalls() { return std::exchange(calls_, {}); }
    // Queues an event as the network would; delivered on the next frame.
    void inject(AdEventInfo info) { raise(std::move(info)); }
    // What the ready query answers from now on (no until set).
    void setReady(bool ready) { ready_ = ready; }

  private:
    void record(const std::string& call) const;
    void recordUnit(const std::string& call, const std::string& unit) const;

    std::function<std::string(const std::string&)> unitName_;
    bool supported_;
    bool ready_ = false;
    mutable std::vector<std::string> calls_;
};

}  // namespace tenring
