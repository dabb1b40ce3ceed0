/*
 * Stands in for an ad network by writing each call, in order, to a list of texts. The load and
 * show methods do nothing more; the two queries record themselves as well, then answer from a
 * stored flag.
 */
#include "platform/headless/HeadlessAds.h"

namespace tenring {

HeadlessAds::HeadlessAds(Engine& engine, std::function<std::string(const std::string&)> unitName,
                         bool supported)
    : AdsSdk(engine), unitName_(std::move(unitName)), supported_(supported) {}

void HeadlessAds::record(const std::string& call) const {
    calls_.push_back(call);
}

void HeadlessAds::recordUnit(const std::string& call, const std::string& unit) const {
    // Without a naming function the unit itself is written; an empty name appears as a pair of
    // quotes, so the line still shows that a unit was passed.
    std::string name = unitName_ ? unitName_(unit) : unit;
    calls_.push_back(call + " " + (name.empty() ? "\"\"" : name));
}

bool HeadlessAds::supported() const {
    record("supported");
    return supported_;
}

void HeadlessAds::initialise(const std::string& unit) {
    recordUnit("initialise", unit);
}
void HeadlessAds::setBannerUnit(const std::string& unit) {
    recordUnit("setBannerUnit", unit);
}
void HeadlessAds::loadInterstitial(const std::string& unit) {
    recordUnit("loadInterstitial", unit);
}
void HeadlessAds::showInterstitial() {
    record("showInterstitial");
}
void HeadlessAds::loadRewardedVideo(const std::string& unit) {
    recordUnit("loadRewardedVideo", unit);
}

bool HeadlessAds::rewardedVideoReady() const {
    record("rewardedVideoReady");
    return ready_;
}

void HeadlessAds::showRewardedVideo() {
    record("showRewardedVideo");
}

}  // namespace tenring
