#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Ads.h"

namespace tenring {

class DisplayObject;

// Our own stand-in for an advertising network, on the game clock. A load arrives as an "ad
// received" event after a short delay; showing puts a full-screen test ad over the game for a few
// seconds, with a close button. A rewarded video watched to its end grants its reward, then closes;
// closed early it grants nothing.
//
//   load X while X is on its way        -> nothing more: one arrival
//   load X while X is loaded            -> a fresh X arrives (another "ad received")
//   show while an ad is on screen       -> nothing; what is loaded stays loaded
//   show interstitial with none loaded  -> nothing
class SimulatedAdNetwork : public AdsSdk {
  public:
    struct Settings {
        double loadDelayMs = 1500;     // from a load to the ad's arrival
        double interstitialMs = 5000;  // an interstitial closes by itself after this
        double videoMs = 6000;         // the rewarded video's length
        std::string rewardType = "coins";
        double rewardAmount = 50;
    };

    // Shown ads are drawn as the last child of `overlay` (the top layer of the stage).
    SimulatedAdNetwork(Engine& engine, DisplayObject& overlay, Settings settings);
    ~SimulatedAdNetwork() override;

    bool supported() const override { return true; }
    void initialise(const std::string& unit) override { initialisedWith_ = unit; }
    void setBannerUnit(const std::string& unit) override { bannerUnit_ = unit; }
    void loadInterstitial(const std::string& unit) override;
    void showInterstitial() override;
    void loadRewardedVideo(const std::string& unit) override;
    bool rewardedVideoReady() const override { return video_.loaded; }
    void showRewardedVideo() override;

    // The ad on screen (named "testAd", its close button "testAd.close"); null when none.
    DisplayObject* shownAd() const { return shown_.get(); }
    const Settings& settings() const { return settings_; }
    // Builds the ads that are loaded (and the one on screen) aside, as they show, and hands one
    // to `use`, for a window to make its texts' pictures before they show: one text a call, each
    // text of the card and each second of its countdown, the others blank; gone again, unseen,
    // when `use` returns. Each once after an ad arrives or shows and again every few seconds.
    // False when there is nothing left to build.
    bool buildAdAhead(const std::function<void(DisplayObject& ad)>& use);

  private:
    enum class Kind { Interstitial, Video };
    struct Slot {
        bool loaded = false;
        bool loading = false;
        double arrivesAt = 0;
        std::string unit;
    };

    // A shown ad's tree, and its countdown text and progress bar.
    struct Built {
        std::shared_ptr<DisplayObject> ad;
        DisplayObject* countdown = nullptr;
        DisplayObject* progress = nullptr;
    };

    void load(Slot& slot, const std::string& unit);
    Built makeAd(Kind kind);
    static std::string countdownText(Kind kind, double leftMs);
    void update(double nowMs);
    void show(Kind kind);
    void close(bool watchedToEnd);

    DisplayObject& overlay_;
    Settings settings_;
    std::string initialisedWith_, bannerUnit_;
    Slot interstitial_, video_;
    std::shared_ptr<DisplayObject> shown_;
    Kind shownKind_ = Kind::Interstitial;
    double shownAt_ = 0;
    DisplayObject* countdown_ = nullptr;
    DisplayObject* progress_ = nullptr;
    int aheadOf_ = 0;  // which ads were loaded or shown when the ads ahead were last begun
    size_t nextAhead_ = 0;
    int sinceAhead_ = 0;  // calls since the ads ahead were last begun
};

}  // namespace tenring
