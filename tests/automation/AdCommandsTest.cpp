/*
 * Runs the script runner's ad commands against the whole game with a headless advertising service.
 * The fixture subscribes a recorder that turns each event into a line of text ending in the frame
 * it arrived on, and run() passes a script to a new runner. The tests then compare those lines,
 * the service's record of calls, and the exit status and message of a refused script.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "automation/Runner.h"
#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessAds.h"
#include "shell/Game.h"

namespace tenring {
namespace {

// The runner over the game's launch screen, with a recorder subscribed to every ad event.
struct AdCommandsFixture : ::testing::Test {
    Engine engine;
    // Unit names go through this function before they are recorded, which is why loading "u3"
    // appears as "loadInterstitial <u3>" in the call record.
    HeadlessAds ads{engine, [](const std::string& unit) { return "<" + unit + ">"; }};
    Game game{engine, std::string(TENRING_ASSET_DIR) + "/layouts", registerEveryScreen};
    std::ostringstream out, err;
    std::vector<std::string> seen;

    AdCommandsFixture() {
        // The service has to be in place before game.start(), because the launch screen's entry
        // action starts advertising.
        engine.services().ads = &ads;
        for (AdEvent e :
             {AdEvent::Received, AdEvent::Reward, AdEvent::VideoStarted, AdEvent::VideoClosed}) {
            ads.subscribe(e, "recorder", [this](const AdEventInfo& i) {
                std::string line = adEventName(i.event);
                if (i.event == AdEvent::Received)
                    line += std::string(i.rewardedVideo ? " rewarded" : "") +
                            (i.interstitial ? " interstitial" : "");
                // std::to_string writes a double with six decimals, so an amount of 50 is recorded
                // as "50.000000".
                if (i.event == AdEvent::Reward)
                    line += " " + i.rewardType + " " + std::to_string(i.rewardAmount);
                line += " @" + std::to_string(engine.frame());
                seen.push_back(line);
            });
        }
        game.start();
        ads.drainCalls();  // the launch screen's own calls
    }

    // The game, the service and both streams outlive a call, so messages pile up in `err` until a
    // test clears it.
    int run(const std::string& script) {
        RunnerContext ctx;
        ctx.game = &game;
        ctx.ads = &ads;
        Runner runner(ctx, out, err);
        return runner.run(script, "t.txt");
    }
};

TEST_F(AdCommandsFixture, InjectedEventsReachTheHandlersOnTheNextFrame) {
    ASSERT_EQ(run("ad received rewarded\n"
                  "ad received interstitial\n"
                  "frames 1\n"
                  "ad started\n"
                  "ad reward coins 50\n"
                  "ad reward gems 2.5\n"
                  "ad closed\n"
                  "frames 2\n"),
              0)
        << err.str();
    // The first two events wait for the single frame of "frames 1"; the rest, injected after it,
    // all arrive on frame 2, and the last frame brings nothing more.
    EXPECT_EQ(seen, (std::vector<std::string>{"received rewarded @1", "received interstitial @1",
                                              "started @2", "reward coins 50.000000 @2",
                                              "reward gems 2.500000 @2", "closed @2"}));
}

TEST_F(AdCommandsFixture, TheReadyAnswerAndTheCallRecord) {
    ASSERT_EQ(run("expect ads []\n"
                  "ad ready yes\n"
                  "expect ad-handlers received [\"recorder\"]\n"),
              0)
        << err.str();
    // This query is itself recorded, so it comes first in the list expected below. Reading the
    // list empties it, hence the [] that follows.
    EXPECT_TRUE(ads.rewardedVideoReady());
    ads.loadInterstitial("u3");
    ads.showInterstitial();
    ASSERT_EQ(run("expect ads [\"rewardedVideoReady\", \"loadInterstitial <u3>\", "
                  "\"showInterstitial\"]\n"
                  "expect ads []\n"
                  "ad ready no\n"),
              0)
        << err.str();
    EXPECT_FALSE(ads.rewardedVideoReady());
}

TEST_F(AdCommandsFixture, BadLinesAreRefusedBeforeAnythingRuns) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"ad", "\"ad\" needs one of"},
        {"ad shown", "unknown \"ad shown\""},
        {"ad received banner", "expected \"ad received rewarded|interstitial\", got \"banner\""},
        {"ad received", "expected \"ad received rewarded|interstitial\""},
        {"ad reward coins", "expected \"ad reward TYPE AMOUNT\""},
        {"ad reward coins lots", "expected a reward amount, got \"lots\""},
        {"ad started now", "expected \"ad started\""},
        {"ad ready maybe", "expected \"ad ready yes|no\", got \"maybe\""},
        {"print ads now", "\"ads\" takes no arguments"},
        {"print ad-handlers shown", "expected \"ad-handlers received|reward|started|closed\""},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(run(std::string("ad closed\n") + c.line + "\n"), 2) << c.line;
        EXPECT_NE(err.str().find("t.txt:2: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << ": " << err.str();
    }
    // An injected event is delivered on a later frame, so without this tick an "ad closed" that
    // had wrongly run would not yet show in `seen`.
    engine.tick();
    EXPECT_TRUE(seen.empty()) << "the first line must not have run";
}

}  // namespace
}  // namespace tenring
