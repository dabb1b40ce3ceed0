#pragma once
#include <string>

#include "engine/Ads.h"

namespace tenring {

// An advertising network that answers every call and never fills a request: no ad ever arrives,
// so no advert is shown and no reward is granted. The desktop's network, where no advertising
// SDK serves ads; the calls are made as on a phone.
class NoFillAdNetwork : public AdsSdk {
  public:
    explicit NoFillAdNetwork(Engine& engine) : AdsSdk(engine) {}

    bool supported() const override { return true; }
    void initialise(const std::string&) override {}
    void setBannerUnit(const std::string&) override {}
    void loadInterstitial(const std::string&) override {}
    void showInterstitial() override {}
    void loadRewardedVideo(const std::string&) override {}
    bool rewardedVideoReady() const override { return false; }
    void showRewardedVideo() override {}
};

}  // namespace tenring
