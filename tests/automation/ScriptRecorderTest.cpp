#include "automation/ScriptRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/ShippedGame.h"
#include "engine/Ads.h"
#include "engine/Engine.h"
#include "platform/headless/MemoryStore.h"

namespace tenring {
namespace {

struct Recording {
    Engine engine{1};
    std::ostringstream out;
    bool ready = false, adShown = false;
    ScriptRecorder recorder{
        engine, out, ScriptRecorder::Hooks{[this] { return ready; }, [this] { return adShown; }}};
    void ticks(int n) {
        for (int i = 0; i < n; ++i) engine.tick();
    }
    // An ad event as the engine delivers it: inside the next step's event phase.
    void adArrives(AdEventInfo info) {
        engine.post([this, info] { recorder.adEvent(info); });
        engine.tick();
    }
};

// Each line carries the step it reached the game on: input between steps before the next one, an
// ad event delivered inside step N before step N, as an injected event meets it; the end runs the
// steps to the last frame and checks the screen.
TEST(ScriptRecorder, EveryLineRunsBeforeTheStepThatMetItAndTheEndReachesTheLastFrame) {
    Recording r;
    MemoryStoreOpener stores;
    r.recorder.begin(42, stores.open("game"));
    r.recorder.input("down 10 20");
    r.ticks(5);
    r.recorder.input("key-down up");
    r.adArrives(AdEventInfo::received(true));
    r.adArrives(AdEventInfo::reward("coins", 12.5));
    r.recorder.app(false);
    r.ticks(3);
    r.recorder.end("kateg1");
    EXPECT_EQ(r.out.str(),
              "# A play recorded in the window; `tenring --headless --script FILE` replays it.\n"
              "seed 42\n"
              "down 10 20\n"
              "frames 5\n"
              "key-down up\n"
              "ad received rewarded\n"
              "frames 1\n"
              "ad reward coins 12.5\n"
              "frames 1\n"
              "app deactivate\n"
              "frames 3\n"
              "expect screen \"kateg1\"\n");
}

// The replay's network answers the ready query as the script last said: a change is written
// ahead of the input that could ask. What the player does to an ad on screen is the ad's and is
// left out, but for releasing what the game holds; the app's notifications are not.
TEST(ScriptRecorder, TheReadyAnswerLeadsTheInputAndInputToAnAdOnScreenIsLeftOut) {
    Recording r;
    r.recorder.input("key-down enter");
    r.ready = true;
    r.recorder.input("key-up enter");
    r.recorder.input("down 1 1");
    r.adShown = true;
    r.recorder.input("down 5 5");
    r.recorder.input("key-down left");
    r.recorder.input("key-up enter");
    r.recorder.input("up 5 5");
    r.recorder.input("up 6 6");
    r.recorder.app(true);
    r.adShown = false;
    r.ready = false;
    r.adArrives(AdEventInfo::closed());
    EXPECT_EQ(r.out.str(),
              "key-down enter\nad ready yes\nkey-up enter\ndown 1 1\nkey-up enter\nup 5 5\n"
              "app activate\nad ready no\nad closed\n");
}

// The save as it stood at the start reads back through the script's `store` lines exactly: field
// order, texts with quotes, hashes and accents, fractions, huge numbers, absent fields, plain
// texts, a key that needs quoting. A key a script's words cannot hold is refused.
TEST(ScriptRecorder, StoreLinesWriteTheSaveBackExactly) {
    const std::vector<std::pair<std::string, StoredValue>> save = {
        {"levelU1", Record{{"score2", 35.0}, {"score1", std::string("0")}, {"gone", Absentee{}}}},
        {"odd", Record{{"t", std::string("say \"hi\" # not a comment é")},
                       {"f", 0.1},
                       {"big", 1.7976931348623157e308},
                       {"neg", -0.0}}},
        {"plain", std::string("just text")},
        {"key\"quoted", std::string("x")},
    };
    test::ShippedGame game;
    HeadlessSound sound{game.engine, [](const std::string&) { return 0.0; }};
    game.start(sound);
    std::string script;
    for (const auto& [k, v] : save) script += ScriptRecorder::storeLine(k, v) + "\n";
    ASSERT_EQ(game.run(script), 0) << game.err.str() << script;
    KeyValueStore& store = game.stores.open("game");
    for (const auto& [k, v] : save) {
        const auto back = store.readKept(k);
        ASSERT_TRUE(back) << k;
        EXPECT_TRUE(*back == v) << k << ": " << ScriptRecorder::storeLine(k, *back);
    }
    EXPECT_EQ(ScriptRecorder::storeLine("two words", std::string("x")), "");
}

}  // namespace
}  // namespace tenring
