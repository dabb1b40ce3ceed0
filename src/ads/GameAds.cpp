/*
 * Links the game's screens to the advertising SDK held in the engine's services. Menu entry
 * requests a rewarded video and subscribes named handlers, which then drive the cycle: loaded
 * shows `rew1`, started hides it, a reward pays coins into the saved balance, and closing requests
 * the next video. Level entry loads an interstitial that is shown on leaving. The SDK pointer may
 * be null, so it is fetched and tested at each use.
 */
#include "ads/GameAds.h"

#include <cmath>
#include <string>

#include "ads/AdUnits.h"
#include "engine/Absent.h"
#include "engine/Ads.h"
#include "profile/Coins.h"
#include "shell/GameRoot.h"

namespace tenring::ads {
namespace {

AdsSdk* sdk(GameRoot& root) {
    return root.engine.services().ads;
}

void onReceiveAd(GameRoot& root, const AdEventInfo& e) {
    // Interstitial loads arrive under the same Received event, and must not reveal `rew1`.
    if (!e.rewardedVideo) return;
    root.engine.log().write("rewarded video has loaded");
    root.obj("rew1").alpha = 1;
}

void onReceiveAd1(GameRoot& root, const AdEventInfo& e) {
    if (e.interstitial) root.engine.log().write("Interstitial has loaded");
}

void onRewardVideoStarted(GameRoot& root, const AdEventInfo&) {
    root.obj("rew1").alpha = 0;
    root.engine.log().write("Reward ad started- you might want to pause any sounds here!");
}

void onRewardReceived(GameRoot& root, const AdEventInfo& e) {
    if (e.rewardType != "coins") return;
    // An amount that is no finite number would corrupt the balance: it grants nothing.
    if (!std::isfinite(e.rewardAmount)) {
        root.engine.log().write("Reward ignored: the amount is not a number");
        return;
    }
    const std::string amount = Value::formatNumber(e.rewardAmount);
    root.engine.log().write("Congratulations, you won " + amount + " coins!");
    // Payment comes before display, so the text shows the new balance and a missing text object
    // cannot cost the player the coins.
    coins::pay(root.openStore(), root.saved, e.rewardAmount, root.engine.log());
    coins::show(root.obj(coins::kBalanceText), root.saved);
}

void onRewardVideoClosed(GameRoot& root, const AdEventInfo&) {
    if (AdsSdk* s = sdk(root)) s->loadRewardedVideo(rewardedUnit());
    root.engine.log().write("Ad closed- you might want to resume any sounds here and continue!");
}

// Ad handlers are steps like any other: one that meets an absent object stops there.
AdHandler guarded(GameRoot& root, void (*fn)(GameRoot&, const AdEventInfo&)) {
    // Captures `root` by reference, so it must outlive the subscription. Exceptions other than
    // Absent pass through.
    return [&root, fn](const AdEventInfo& e) {
        try {
            fn(root, e);
        } catch (const Absent&) {
        }
    };
}

}  // namespace

void startUp(GameRoot& root) {
    AdsSdk* s = sdk(root);
    if (s && s->supported())
        s->initialise(slotUnit(1));
    else
        root.engine.log().write("The advertising network's SDK does not work on this platform");
}

void setUpRewardedVideo(GameRoot& root) {
    AdsSdk* s = sdk(root);
    if (s) s->loadRewardedVideo(rewardedUnit());
    root.obj("rew1").alpha = 0;
    if (s) {
        s->subscribe(AdEvent::Received, "onReceiveAd", guarded(root, onReceiveAd));
        s->subscribe(AdEvent::Reward, "onRewardReceived", guarded(root, onRewardReceived));
        s->subscribe(AdEvent::VideoStarted, "onRewardVideoStarted",
                     guarded(root, onRewardVideoStarted));
        s->subscribe(AdEvent::VideoClosed, "onRewardVideoClosed",
                     guarded(root, onRewardVideoClosed));
    }
    // Wired even without an SDK; `rew1go` tests for one itself.
    root.wire("rew1", PointerEvent::Click, "rew1go");
}

void levelEntry(GameRoot& root, int slot) {
    AdsSdk* s = sdk(root);
    // Slot 0 means no ads here and returns before slotUnit could throw; slot 11 would still throw.
    if (!s || slot < 1) return;
    s->setBannerUnit(slotUnit(slot));
    s->loadInterstitial(slotUnit(slot));
    s->subscribe(AdEvent::Received, "onReceiveAd1", guarded(root, onReceiveAd1));
}

void unsubscribeInterstitial(GameRoot& root) {
    // The name must match the one levelEntry subscribes under.
    if (AdsSdk* s = sdk(root)) s->unsubscribe(AdEvent::Received, "onReceiveAd1");
}

void showInterstitial(GameRoot& root) {
    if (AdsSdk* s = sdk(root)) s->showInterstitial();
}

void defineAdHandlers(GameRoot& root) {
    root.defineHandler("rew1go", [&root](const PointerInfo&) {
        AdsSdk* s = sdk(root);
        // Readiness is asked at the click, not inferred from the alpha of `rew1`.
        if (s && s->rewardedVideoReady()) s->showRewardedVideo();
    });
}

}  // namespace tenring::ads
