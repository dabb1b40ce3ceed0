#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NamedList.h"

namespace tenring {

class Engine;

// The events of the advertising SDK that the game can subscribe to.
enum class AdEvent { Received, Reward, VideoStarted, VideoClosed };
constexpr size_t kAdEventCount = 4;
// "received", "reward", "started", "closed"
const char* adEventName(AdEvent e);
std::optional<AdEvent> adEventFromName(std::string_view name);

// What a handler reads from an event.
struct AdEventInfo {
    AdEvent event = AdEvent::Received;
    bool rewardedVideo = false;  // received: the ad is a rewarded video
    bool interstitial = false;   // received: the ad is an interstitial
    std::string rewardType;      // reward: "coins" from our network
    double rewardAmount = 0;     // reward

    static AdEventInfo received(bool isRewardedVideo);
    static AdEventInfo reward(std::string type, double amount);
    static AdEventInfo started() { return of(AdEvent::VideoStarted); }
    static AdEventInfo closed() { return of(AdEvent::VideoClosed); }
    static AdEventInfo of(AdEvent e) {
        AdEventInfo info;
        info.event = e;
        return info;
    }
};

using AdHandler = std::function<void(const AdEventInfo&)>;

// The advertising SDK as the game sees it: calls by ad unit, and events delivered on the game's
// thread between frames (through Engine::post), one at a time, in the order the network raised
// them. A handler sees every event raised while it is subscribed at delivery time.
class AdsSdk {
  public:
    explicit AdsSdk(Engine& engine);
    virtual ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    virtual bool supported() const = 0;
    virtual void initialise(const std::string& unit) = 0;
    // Only names the unit: no banner is ever created.
    virtual void setBannerUnit(const std::string& unit) = 0;
    // Loading never shows anything; the ad arrives later as a Received event.
    virtual void loadInterstitial(const std::string& unit) = 0;
    // Shows the interstitial loaded and not shown yet; nothing when there is none.
    virtual void showInterstitial() = 0;
    virtual void loadRewardedVideo(const std::string& unit) = 0;
    virtual bool rewardedVideoReady() const = 0;
    // Shows the loaded video, if any: VideoStarted, Reward when watched to its end, VideoClosed.
    virtual void showRewardedVideo() = 0;

    // Handlers by name: subscribing a name that is subscribed changes nothing (the first handler
    // stays), unsubscribing one that is not does nothing; a handler subscribed again goes last.
    void subscribe(AdEvent e, std::string name, AdHandler handler);
    void unsubscribe(AdEvent e, std::string_view name);
    bool subscribed(AdEvent e, std::string_view name) const;
    std::vector<std::string> subscribers(AdEvent e) const;
    // Sees every event as it is delivered, ahead of its handlers (a recording of the play).
    void watchDeliveries(std::function<void(const AdEventInfo&)> watcher) {
        watcher_ = std::move(watcher);
    }

  protected:
    // Queues an event for the next event step of the loop.
    void raise(AdEventInfo info);
    Engine& engine() const { return engine_; }
    // Lives as long as this object: callbacks kept by the engine check it before touching us.
    std::weak_ptr<void> aliveToken() const { return alive_; }

  private:
    void deliver(const AdEventInfo& info);

    Engine& engine_;
    std::array<NamedList<AdHandler>, kAdEventCount> handlers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::function<void(const AdEventInfo&)> watcher_;
};

}  // namespace tenring
