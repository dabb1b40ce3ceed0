/*
 * Drives a simulated ad network on the engine's own clock and checks when ads arrive, show, reward
 * and close. Each test asks for an ad, ticks past the load delay, shows it, then ticks or taps
 * until it goes. Subscribed events are written as text lines stamped with their frame, so a single
 * comparison covers kind, order and timing. A counter on a button beneath the ads tells whether a
 * tap got through, and the last test compares texts built in advance with those on screen.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Engine.h"
#include "platform/simulated/SimulatedAdNetwork.h"

namespace tenring {
namespace {

// The network over an overlay layer on the stage, with every event noted with its frame (60 a
// second).
struct SimulatedAdsFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<DisplayObject> game =
        engine.stage().addChild(std::make_shared<DisplayObject>("game"));
    // Added after the game object, so it lies above it on the stage. It must also be declared
    // before the network, which takes a reference to it as members are initialised in declaration
    // order.
    std::shared_ptr<DisplayObject> overlay =
        engine.stage().addChild(std::make_shared<DisplayObject>("overlay"));
    SimulatedAdNetwork ads{engine, *overlay, settings()};
    std::vector<std::string> seen;
    int gameTaps = 0;

    // Static because it runs while the fixture's members are still being initialised. At 60 frames
    // a second the delays are whole frames: 500 ms is 30, 2000 ms is 120 and 3000 ms is 180, which
    // lets the tests expect exact frame numbers.
    static SimulatedAdNetwork::Settings settings() {
        SimulatedAdNetwork::Settings s;
        s.loadDelayMs = 500;
        s.interstitialMs = 2000;
        s.videoMs = 3000;
        s.rewardAmount = 75;
        return s;
    }

    SimulatedAdsFixture() {
        for (AdEvent e :
             {AdEvent::Received, AdEvent::Reward, AdEvent::VideoStarted, AdEvent::VideoClosed}) {
            ads.subscribe(e, "note", [this](const AdEventInfo& i) {
                std::string line = adEventName(i.event);
                if (i.event == AdEvent::Received)
                    line += i.rewardedVideo ? " rewarded" : " interstitial";
                if (i.event == AdEvent::Reward)
                    line += " " + i.rewardType + " " + std::to_string(int(i.rewardAmount));
                // The frame is read when the event is delivered, so a late or early event changes
                // the line and fails the comparison.
                seen.push_back(line + " @" + std::to_string(engine.frame()));
            });
        }
        // A full-stage game button beneath the ads.
        Shape s;
        s.w = kStageWidth, s.h = kStageHeight;
        game->shapes.push_back(s);
        game->handlers(PointerEvent::Click).add("gameTap", [this](const PointerInfo&) {
            ++gameTaps;
        });
    }

    // Ticks whole frames until the time is reached, so a span that is no multiple of a frame runs
    // over: 480 ms is 28.8 frames and takes 29 ticks. The small tolerance keeps rounding from
    // adding a tick to an exact span.
    void runMs(double ms) {
        const double until = engine.nowMs() + ms;
        while (engine.nowMs() + 1e-9 < until) engine.tick();
    }
    void tapAt(Point p) {
        engine.input().pointerDown(p.x, p.y);
        engine.input().pointerUp(p.x, p.y);
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void tapClose() {
        ASSERT_NE(ads.shownAd(), nullptr);
        DisplayObject* close = ads.shownAd()->find("close");
        ASSERT_NE(close, nullptr);
        tapAt(close->stageBounds().centre());
    }
};

TEST_F(SimulatedAdsFixture, ARewardedVideoWatchedToItsEndGrantsCoinsThenCloses) {
    ads.loadRewardedVideo("rewarded-unit");
    // 29 ticks, one short of the arrival at frame 30; the next 40 ms add three more and pass it.
    runMs(480);
    EXPECT_FALSE(ads.rewardedVideoReady());
    runMs(40);
    EXPECT_TRUE(ads.rewardedVideoReady());
    ASSERT_EQ(seen, (std::vector<std::string>{"received rewarded @30"}));

    ads.showRewardedVideo();
    ASSERT_NE(ads.shownAd(), nullptr);
    EXPECT_EQ(ads.shownAd()->parent(), overlay.get());
    EXPECT_EQ(ads.shownAd()->find("badge")->text->text, "TEST AD");
    EXPECT_FALSE(ads.rewardedVideoReady()) << "a shown video is used up";
    // Taken before any tick: the start is reported one frame later, while the end is counted from
    // here.
    const uint64_t shownAt = engine.frame();

    // Taps on the ad (away from its close button) do not reach the game beneath.
    tapAt({300, 650});
    // 174 of the video's 180 frames, so the ad must still be up; the 200 ms after that add 12 and
    // pass the end.
    runMs(2900);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_NE(ads.shownAd(), nullptr);
    runMs(200);
    EXPECT_EQ(ads.shownAd(), nullptr);
    EXPECT_TRUE(overlay->children().empty());
    const std::string end = std::to_string(shownAt + 180);
    EXPECT_EQ(seen, (std::vector<std::string>{"received rewarded @30",
                                              "started @" + std::to_string(shownAt + 1),
                                              "reward coins 75 @" + end, "closed @" + end}));
    // The same point now reaches the game, which shows that the ad had been holding the earlier
    // tap back.
    tapAt({300, 650});
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(SimulatedAdsFixture, AVideoClosedEarlyGrantsNothing) {
    ads.loadRewardedVideo("u");
    runMs(600);
    ads.showRewardedVideo();
    runMs(1000);
    tapClose();
    // Runs well past the video's full 3000 ms, so a reward still pending after the close would
    // show up in the list.
    runMs(5000);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].substr(0, 7), "started");
    EXPECT_EQ(seen[2].substr(0, 6), "closed");
    EXPECT_EQ(ads.shownAd(), nullptr);
    EXPECT_EQ(gameTaps, 0) << "the close tap is the ad's";

    // With nothing loaded, show does nothing; the next load brings a new video.
    ads.showRewardedVideo();
    EXPECT_EQ(ads.shownAd(), nullptr);
    ads.loadRewardedVideo("u");
    runMs(600);
    EXPECT_TRUE(ads.rewardedVideoReady());
}

TEST_F(SimulatedAdsFixture, AnInterstitialShowsOnceAndClosesByItself) {
    ads.showInterstitial();  // none loaded
    EXPECT_EQ(ads.shownAd(), nullptr);

    ads.loadInterstitial("slot-3");
    runMs(100);
    ads.loadInterstitial("slot-3");  // already on its way: still one arrival
    // Ends at frame 36, just where a second arrival would fall if the repeated request, made at
    // frame 6, had its own 30-frame delay.
    runMs(500);
    EXPECT_EQ(seen, (std::vector<std::string>{"received interstitial @30"}));
    EXPECT_FALSE(ads.rewardedVideoReady());

    ads.showInterstitial();
    ASSERT_NE(ads.shownAd(), nullptr);
    ads.showInterstitial();  // the same ad is not shown twice
    EXPECT_EQ(overlay->children().size(), 1u);
    runMs(2100);
    EXPECT_EQ(ads.shownAd(), nullptr);
    ads.showInterstitial();
    EXPECT_EQ(ads.shownAd(), nullptr) << "the shown interstitial was used up";
    EXPECT_EQ(seen.size(), 1u) << "interstitials raise no video events";
}

TEST_F(SimulatedAdsFixture, NoSecondAdOverOneOnScreen) {
    ads.loadInterstitial("slot-1");
    ads.loadRewardedVideo("rewarded");
    runMs(600);
    ads.showInterstitial();
    ads.showRewardedVideo();  // waits: the video stays loaded
    EXPECT_TRUE(ads.rewardedVideoReady());
    tapClose();
    EXPECT_EQ(ads.shownAd(), nullptr);
    // No tick lies between the close and this call: the overlay is free as soon as the tap is
    // handled.
    ads.showRewardedVideo();
    ASSERT_NE(ads.shownAd(), nullptr);
    EXPECT_NE(ads.shownAd()->find("headline")->text->text.find("75 coins"), std::string::npos);
}

// The texts the window makes ahead are those the ad then shows, second by second, one a call; the
// building aside changes nothing on screen.
TEST_F(SimulatedAdsFixture, TheTextsBuiltAheadAreThoseTheInterstitialShows) {
    auto textsIn = [](DisplayObject& tree) {
        std::set<std::string> out;
        forEachInTree(tree, [&](DisplayObject& o) {
            if (o.text && !o.text->text.empty()) out.insert(o.text->text);
        });
        return out;
    };
    auto buildAll = [&]() -> std::set<std::string> {
        std::set<std::string> made;
        int calls = 0;
        const uint64_t before = DisplayChanges::count();
        while (ads.buildAdAhead([&](DisplayObject& ad) {
            // Each call hands over a tree with one distinct text; the set gathers them over the
            // calls.
            const std::set<std::string> texts = textsIn(ad);
            EXPECT_EQ(texts.size(), 1u);
            made.insert(texts.begin(), texts.end());
        }))
            if (++calls > 100) {
                // Ends the loop if the network keeps reporting more to build, so the test fails
                // instead of hanging.
                ADD_FAILURE() << "the ads ahead never end";
                break;
            }
        EXPECT_EQ(DisplayChanges::count(), before);
        EXPECT_EQ(overlay->children().size(), 0u + (ads.shownAd() ? 1 : 0));
        return made;
    };
    EXPECT_TRUE(buildAll().empty());  // nothing loaded

    ads.loadInterstitial("slot-1");
    runMs(520);
    const std::set<std::string> ahead = buildAll();
    EXPECT_TRUE(ahead.count("Closes in 2 s") && ahead.count("Closes in 1 s"));
    EXPECT_FALSE(ahead.count("Closes in 3 s"));
    EXPECT_TRUE(buildAll().empty());  // once, until the ad shows or a while has passed

    ads.showInterstitial();
    std::set<std::string> shown;
    while (ads.shownAd()) {
        const std::set<std::string> now = textsIn(*ads.shownAd());
        shown.insert(now.begin(), now.end());
        // Steps of 100 ms are far shorter than the second each countdown text lasts, so none is
        // missed.
        runMs(100);
    }
    // Equality works both ways: no text appears that was not built ahead, and none was built in
    // vain.
    EXPECT_EQ(ahead, shown);
}

}  // namespace
}  // namespace tenring
