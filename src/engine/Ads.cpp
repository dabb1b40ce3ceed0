/*
 * Turns advertising events into steps of the engine's queue. raise posts an event, and when that
 * step runs, deliver hands it first to the watcher and then to the handlers kept under its kind.
 * The handlers are looked up at delivery, so one subscribed after raise but before the step still
 * gets the event.
 */
#include "engine/Ads.h"

#include "engine/Absent.h"
#include "engine/Engine.h"

namespace tenring {
namespace {

// Indexed by the value of AdEvent, so the order must follow the enum: VideoClosed is 3 and finds
// "closed".
constexpr std::array<const char*, kAdEventCount> kEventNames = {"received", "reward", "started",
                                                                "closed"};

}  // namespace

const char* adEventName(AdEvent e) {
    return kEventNames[size_t(e)];
}

std::optional<AdEvent> adEventFromName(std::string_view name) {
    for (size_t i = 0; i < kEventNames.size(); ++i)
        if (name == kEventNames[i]) return AdEvent(i);
    return std::nullopt;
}

AdEventInfo AdEventInfo::received(bool isRewardedVideo) {
    AdEventInfo info = of(AdEvent::Received);
    info.rewardedVideo = isRewardedVideo;
    info.interstitial = !isRewardedVideo;
    return info;
}

AdEventInfo AdEventInfo::reward(std::string type, double amount) {
    AdEventInfo info = of(AdEvent::Reward);
    info.rewardType = std::move(type);
    info.rewardAmount = amount;
    return info;
}

AdsSdk::AdsSdk(Engine& engine) : engine_(engine) {}

AdsSdk::~AdsSdk() = default;

void AdsSdk::subscribe(AdEvent e, std::string name, AdHandler handler) {
    handlers_[size_t(e)].add(std::move(name), std::move(handler));
}

void AdsSdk::unsubscribe(AdEvent e, std::string_view name) {
    handlers_[size_t(e)].remove(name);
}

bool AdsSdk::subscribed(AdEvent e, std::string_view name) const {
    return handlers_[size_t(e)].contains(name);
}

std::vector<std::string> AdsSdk::subscribers(AdEvent e) const {
    return handlers_[size_t(e)].names();
}

void AdsSdk::raise(AdEventInfo info) {
    // The token expires with this object, so a step still queued after its destruction finds it
    // expired and never touches `this`. The info moves into the step because it has to outlive
    // this call.
    engine_.post([alive = aliveToken(), this, info = std::move(info)] {
        if (!alive.expired()) deliver(info);
    });
}

void AdsSdk::deliver(const AdEventInfo& info) {
    if (watcher_) watcher_(info);
    // Each handler is its own step: one that meets an absent object does not stop the others.
    handlers_[size_t(info.event)].forEach(
        [&](const std::string&, const AdHandler& h) { runGuarded([&] { h(info); }); });
}

}  // namespace tenring
