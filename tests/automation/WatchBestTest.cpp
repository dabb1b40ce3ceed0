// Watching a kept best play: it replays in a game of its own, leaving the player's save (byte
// for byte) and run (holes, score, music and ambience) as they stood; a kept play that no longer
// matches the game stops at the shot it misses and says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "../support/ScratchFolder.h"
#include "ads/AdUnits.h"
#include "automation/HeadlessRun.h"
#include "automation/Runner.h"
#include "automation/ScriptRecorder.h"
#include "automation/WatchCommands.h"
#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "platform/sqlite/SqliteStore.h"
#include "shell/Game.h"

namespace tenring {
namespace {

using ::testing::HasSubstr;

const std::string kLayouts = std::string(TENRING_ASSET_DIR) + "/layouts";

// The first level from the main menu: ten shots for 92 points, the aim held right by key for a
// moment after the second.
std::string bestPlay() {
    std::string s = "tap play1\ntap welcome1\ntap stage1\ntap kateg1\nframes 2\ntap start1\n";
    const int rings[] = {10, 6, 10, 10, 10, 6, 10, 10, 10, 10};
    for (int i = 0; i < 10; ++i) {
        s += "shoot mc_rangeScene.mc_in.t1.bod" + std::to_string(rings[i]) + "\n";
        s += i == 9 ? "frames 200\n" : "frames 20\n";
        if (i == 1) s += "key-down right\nframes 10\nkey-up right\n";
    }
    return s + "expect finish1.watch.shown true\n";
}

// The game on the headless services with the save of the caller's choice.
struct PlayedGame {
    Engine engine{1};
    HeadlessSound sound{engine, shippedSoundLengths(TENRING_SOUND_DIR, AssetFiles::plain())};
    HeadlessVibration vibration;
    HeadlessAds ads{engine, ads::unitName};
    std::unique_ptr<StoreOpener> stores;
    std::unique_ptr<Game> game;
    std::ostringstream out, err;

    explicit PlayedGame(std::unique_ptr<StoreOpener> opener) : stores(std::move(opener)) {
        engine.services().sound = &sound;
        engine.services().vibration = &vibration;
        engine.services().stores = stores.get();
        engine.services().ads = &ads;
        game = std::make_unique<Game>(engine, kLayouts, registerEveryScreen);
        game->start();
    }
    GameRoot& root() { return game->root(); }
    int run(const std::string& script) {
        RunnerContext ctx;
        ctx.game = game.get();
        ctx.sound = &sound;
        ctx.vibration = &vibration;
        ctx.ads = &ads;
        ctx.store = &stores->open("game");
        Runner runner(ctx, out, err);
        addWatchCommands(runner, *game, {kLayouts, TENRING_SOUND_DIR, nullptr}, {});
        return runner.run(script, "watch.txt");
    }
    // What a watched play must leave as it stood: the run's holes, score, music and ambience,
    // its clock and screen, and every record.
    std::string run() {
        std::ostringstream s;
        GameRoot& r = root();
        s << r.screenLabel() << " frame " << engine.frame() << " holes " << r.field("holes")
          << " cpuScore " << r.cpuScore << " resumeTime " << r.resumeTime;
        for (ChannelId ch : {r.channel, r.channel2})
            s << " channel " << ch << " " << sound.soundOf(ch) << " " << sound.playing(ch) << " "
              << sound.position(ch);
        KeyValueStore& store = stores->open("game");
        for (const std::string& k : store.keys())
            if (const auto v = store.readKept(k)) s << "\n" << ScriptRecorder::storeLine(k, *v);
        return s.str();
    }
};

TEST(WatchBest, WatchingLeavesTheSaveByteForByteAndTheRunAsTheyStood) {
    test::ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    DebugLog storeLog;
    PlayedGame g(SqliteStoreOpener::atFile(file.string(), storeLog));
    ASSERT_EQ(g.run(bestPlay()), 0) << g.err.str();
    const std::string save = test::fileBytes(file);
    const std::string log = test::fileBytes(file.string() + "-wal");
    const std::string before = g.run();

    ASSERT_EQ(g.run("tap finish1.watch\n"
                    "expect watched {\"level\": \"lev1\", \"state\": \"finished\", \"steps\": 219, "
                    "\"shots\": 10, \"message\": \"\"}\n"
                    "watch-best lev1 150\n"),
              0)
        << g.err.str();
    EXPECT_EQ(g.run(), before);
    EXPECT_TRUE(test::fileBytes(file) == save) << "the save file changed";
    EXPECT_TRUE(test::fileBytes(file.string() + "-wal") == log) << "the save's log changed";
}

TEST(WatchBest, AKeptPlayThatNoLongerMatchesStopsAtTheShotItMissesAndSaysSo) {
    PlayedGame g(std::make_unique<MemoryStoreOpener>());
    ASSERT_EQ(g.run(bestPlay()), 0) << g.err.str();
    auto& history = dynamic_cast<MemoryStore&>(g.stores->open("game")).plays;
    const auto kept = history.bestPlay("lev1");
    ASSERT_TRUE(kept);
    std::string fault;
    const BestPlay played = *BestPlay::decode(kept->second, fault);
    ASSERT_EQ(played.checkpoints.size(), 10u);
    const std::string before = g.run();

    // As a later version of the level would meet the kept play.
    const struct {
        const char* name;
        void (*change)(BestPlay&);
        const char* says;
        int shots;  // the shots that matched before it stopped
    } cases[] = {
        {"a ring worth more", [](BestPlay& p) { p.checkpoints[2].score += 3; },
         "Shot 3 made the score 26; when played it made 29.", 2},
        {"a hole elsewhere", [](BestPlay& p) { p.checkpoints[4].hole->x += 0.5; },
         "Shot 5 left its hole at", 4},
        {"a shot more than was kept", [](BestPlay& p) { p.checkpoints.pop_back(); },
         "Shot 10 was never fired in the kept play.", 9},
        {"a shot fewer than was kept",
         [](BestPlay& p) { p.checkpoints.push_back(p.checkpoints.back()); },
         "It ended after 10 of its 11 shots.", 10},
        {"an input the game no longer takes",
         [](BestPlay& p) { p.input[1].line = "tap no.such.button"; },
         "Its input \"tap no.such.button\" cannot be replayed here.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BestPlay changed = played;
        c.change(changed);
        history.setBestPlay("lev1", kept->first, changed.encode());
        g.err.str("");
        ASSERT_EQ(g.run("watch-best lev1\nprint watched\n"), 0) << g.err.str();
        const Runner::Json watched =
            Runner::Json::parse(g.out.str().substr(g.out.str().rfind('{')));
        g.out.str("");
        EXPECT_EQ(watched["state"], "mismatch");
        EXPECT_THAT(watched["message"].get<std::string>(), HasSubstr(c.says));
        EXPECT_EQ(watched["shots"], c.shots);
        EXPECT_EQ(g.run(), before);
    }
}

}  // namespace
}  // namespace tenring
