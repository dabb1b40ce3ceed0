/*
 * Checks what subscribers of HeadlessAds hear and when they hear it, using a real Engine to
 * deliver the events. An injected event only waits in the engine; the handlers run during the next
 * engine.tick(), so a test subscribes, injects, ticks and then compares. In the fixture tests the
 * handlers write their lines to one shared list, which keeps growing over several ticks. The
 * remaining tests need no such list: they cover an ads object destroyed too early, the event names
 * and the record of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Absent.h"
#include "engine/Ads.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessAds.h"

namespace tenring {
namespace {

// Records which handler saw which event, in delivery order.
struct AdsFixture : ::testing::Test {
    Engine engine;
    // Built from the engine, so it must stay declared after it: members are destroyed in reverse
    // order, and the ads object then goes while its engine still exists.
    HeadlessAds ads{engine};
    std::vector<std::string> seen;

    // The handler holds its own copy of who, since it runs long after the caller's string is gone,
    // and a pointer to the fixture, whose list it appends to.
    AdHandler note(const std::string& who) {
        return [this, who](const AdEventInfo& e) {
            std::string line = who + ":" + adEventName(e.event);
            if (e.event == AdEvent::Received)
                line += e.rewardedVideo ? " rewarded" : " interstitial";
            // The cast makes the amount print without decimals: 50 coins heard by "h" give
            // "h:reward coins 50".
            if (e.event == AdEvent::Reward)
                line += " " + e.rewardType + " " + std::to_string(int(e.rewardAmount));
            seen.push_back(line);
        };
    }
};

// A subscription is known by its event and name together. Subscribing a known pair again changes
// neither handler nor place, so the log shows "first" and never "second".
TEST_F(AdsFixture, SubscribingTwiceKeepsTheFirstHandlerAndItsPlace) {
    ads.subscribe(AdEvent::Received, "onReceiveAd", note("first"));
    ads.subscribe(AdEvent::Received, "onReceiveAd1", note("level"));
    ads.subscribe(AdEvent::Received, "onReceiveAd", note("second"));  // already there: no change
    EXPECT_EQ(ads.subscribers(AdEvent::Received),
              (std::vector<std::string>{"onReceiveAd", "onReceiveAd1"}));

    ads.inject(AdEventInfo::received(true));
    engine.tick();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"first:received rewarded", "level:received rewarded"}));

    // Unsubscribing an absent name does nothing; the same name under another event is separate.
    ads.unsubscribe(AdEvent::Received, "onRewardReceived");
    ads.subscribe(AdEvent::Reward, "onReceiveAd", note("reward"));
    // Removes the name under Received only; the Reward subscription made just above must survive,
    // as the last check shows.
    ads.unsubscribe(AdEvent::Received, "onReceiveAd");
    ads.subscribe(AdEvent::Received, "onReceiveAd", note("again"));  // re-subscribed: goes last
    EXPECT_EQ(ads.subscribers(AdEvent::Received),
              (std::vector<std::string>{"onReceiveAd1", "onReceiveAd"}));
    EXPECT_TRUE(ads.subscribed(AdEvent::Reward, "onReceiveAd"));
}

TEST_F(AdsFixture, EventsArriveBetweenFramesInTheOrderRaised) {
    for (AdEvent e :
         {AdEvent::Received, AdEvent::Reward, AdEvent::VideoStarted, AdEvent::VideoClosed})
        ads.subscribe(e, "h", note("h"));
    // Raised in another order than the subscriptions were made, so the log can only match if
    // delivery follows the order of raising.
    ads.inject(AdEventInfo::started());
    ads.inject(AdEventInfo::reward("coins", 50));
    ads.inject(AdEventInfo::closed());
    ads.inject(AdEventInfo::received(false));
    EXPECT_TRUE(seen.empty()) << "nothing is delivered inside the call that raised it";
    engine.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"h:started", "h:reward coins 50", "h:closed",
                                              "h:received interstitial"}));
}

TEST_F(AdsFixture, HandlersAreThoseSubscribedWhenTheEventIsDelivered) {
    ads.subscribe(AdEvent::Received, "onReceiveAd1", note("level"));
    ads.inject(AdEventInfo::received(false));
    // The event is already queued here, so the empty log shows that handlers are looked up at
    // delivery and not when the event is raised.
    ads.unsubscribe(AdEvent::Received, "onReceiveAd1");  // the level was left before the ad came
    engine.tick();
    EXPECT_TRUE(seen.empty());

    // A handler that subscribes another during delivery: the new one waits for the next event.
    ads.subscribe(AdEvent::VideoClosed, "a", [this](const AdEventInfo& e) {
        // Makes a fresh "a" handler and calls it at once, to log this event before "b" is added.
        // On the second close "b" is already subscribed, so adding it again changes nothing and it
        // is heard once.
        note("a")(e);
        ads.subscribe(AdEvent::VideoClosed, "b", note("b"));
    });
    ads.inject(AdEventInfo::closed());
    engine.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:closed"}));
    ads.inject(AdEventInfo::closed());
    engine.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:closed", "a:closed", "b:closed"}));
}

TEST_F(AdsFixture, AHandlerMeetingAnAbsentObjectStopsOnlyItself) {
    // The throwing handler is subscribed first, so "after" is heard only if the exception is
    // caught around each handler and not around the whole delivery.
    ads.subscribe(AdEvent::VideoStarted, "broken",
                  [](const AdEventInfo&) { throw Absent("rew1"); });
    ads.subscribe(AdEvent::VideoStarted, "after", note("after"));
    ads.inject(AdEventInfo::started());
    engine.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"after:started"}));
}

TEST(AdsEvent, AnEventQueuedByAGoneSdkIsDropped) {
    Engine engine;
    int calls = 0;
    {
        // Destroyed at the end of the inner block with its event still queued in the engine, which
        // lives on. The tick must then neither call the handler nor touch the dead object.
        HeadlessAds ads(engine);
        ads.subscribe(AdEvent::VideoClosed, "h", [&](const AdEventInfo&) { ++calls; });
        ads.inject(AdEventInfo::closed());
    }
    engine.tick();
    EXPECT_EQ(calls, 0);
}

TEST(AdsEvent, NamesRoundTrip) {
    for (AdEvent e :
         {AdEvent::Received, AdEvent::Reward, AdEvent::VideoStarted, AdEvent::VideoClosed})
        EXPECT_EQ(adEventFromName(adEventName(e)), e);
    // Close to the real name "reward", but a name must match in full; an unknown one gives an
    // empty result.
    EXPECT_FALSE(adEventFromName("rewarded"));
}

TEST(HeadlessAdsTest, RecordsEveryCallWithTheUnitsShortName) {
    Engine engine;
    // Turns a unit's id into the name used in the record: "u-3" is written as slot3, while "u-1"
    // comes back unchanged.
    HeadlessAds ads(engine, [](const std::string& unit) { return unit == "u-3" ? "slot3" : unit; });
    EXPECT_TRUE(ads.supported());
    ads.initialise("u-1");
    ads.setBannerUnit("u-3");
    ads.loadInterstitial("u-3");
    ads.showInterstitial();
    ads.loadRewardedVideo("");
    EXPECT_FALSE(ads.rewardedVideoReady());
    ads.setReady(true);
    EXPECT_TRUE(ads.rewardedVideoReady());
    ads.showRewardedVideo();
    // Questions are recorded as well as commands, so rewardedVideoReady appears twice, once for
    // each time it was asked. setReady belongs to the test's side and leaves no entry. An empty
    // unit is written as a pair of quotes so that it stays visible.
    EXPECT_EQ(ads.drainCalls(),
              (std::vector<std::string>{"supported", "initialise u-1", "setBannerUnit slot3",
                                        "loadInterstitial slot3", "showInterstitial",
                                        "loadRewardedVideo \"\"", "rewardedVideoReady",
                                        "rewardedVideoReady", "showRewardedVideo"}));
    EXPECT_TRUE(ads.drainCalls().empty());
    EXPECT_FALSE(HeadlessAds(engine, {}, false).supported());
}

}  // namespace
}  // namespace tenring
