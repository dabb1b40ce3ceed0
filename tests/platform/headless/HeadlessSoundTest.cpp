#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessSound.h"

namespace tenring {
namespace {

// Sounds of whole frames: "music" 6000 ms (360 frames), "cue" 500 ms (30 frames); others unknown.
struct HeadlessSoundFixture : ::testing::Test {
    Engine engine;
    HeadlessSound sound{engine, [](const std::string& name) {
                            return name == "music" ? 6000.0 : name == "cue" ? 500.0 : 0.0;
                        }};
    std::vector<std::string> ended;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick();
    }
    void noteEnd(ChannelId ch, const std::string& what) {
        sound.onComplete(
            ch, [this, what] { ended.push_back(what + " @" + std::to_string(engine.frame())); });
    }
};

TEST_F(HeadlessSoundFixture, PositionAdvancesWithGameTimeAndLoopsBackToTheStart) {
    const ChannelId ch = sound.play("music", 1200, 2);  // a span of 4800 ms, three times
    const struct {
        int frames;  // since the play
        double position;
    } cases[] = {{0, 1200},   {60, 2200},  {282, 5900},    {289, 1216.667},
                 {300, 1400}, {600, 1600}, {860, 5933.333}};
    int at = 0;
    for (const auto& c : cases) {
        frames(c.frames - at);
        at = c.frames;
        EXPECT_NEAR(sound.position(ch), c.position, 1e-3) << "after " << c.frames << " frames";
        EXPECT_TRUE(sound.playing(ch));
    }
    frames(4);  // 864 frames: 14400 ms, the third pass is over
    EXPECT_FALSE(sound.playing(ch));
    EXPECT_EQ(sound.position(ch), 6000);
    EXPECT_EQ(sound.drainPlays(), (std::vector<std::string>{"music@1200"}));
}

TEST_F(HeadlessSoundFixture, CompletionComesOnceWhenTheLastLoopEnds) {
    noteEnd(sound.play("cue", 0, 0), "once");
    noteEnd(sound.play("cue", 0, 3), "looped");
    noteEnd(sound.play("cue", 250, 1), "from 250");
    noteEnd(sound.play("cue", 800, 0), "past the end");
    noteEnd(sound.play("unknown", 0, 0), "unknown");
    frames(200);
    EXPECT_EQ(ended, (std::vector<std::string>{"past the end @1", "unknown @1", "once @30",
                                               "from 250 @30", "looped @120"}))
        << "a sound of unknown length has nothing to play: it ends at once, as on a device";
}

TEST_F(HeadlessSoundFixture, AStoppedChannelKeepsItsPlaceAndNeverCompletes) {
    const ChannelId ch = sound.play("music", 0, 999);
    noteEnd(ch, "music");
    frames(90);
    sound.stop(ch);
    EXPECT_FALSE(sound.playing(ch));
    frames(600);
    EXPECT_NEAR(sound.position(ch), 1500, 1e-6);
    sound.stop(ch);  // a stop of a stopped channel does nothing
    EXPECT_NEAR(sound.position(ch), 1500, 1e-6);

    // A play that ended and a channel that never was: stopping them is harmless too.
    const ChannelId cue = sound.play("cue", 0, 0);
    noteEnd(cue, "cue");
    frames(40);
    sound.stop(cue);
    sound.stop(12345);
    EXPECT_EQ(sound.position(cue), 500);
    frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"cue @720"}));

    // Stopped in the very frame it would end: no completion.
    const ChannelId late = sound.play("cue", 0, 0);
    noteEnd(late, "late");
    frames(29);
    sound.stop(late);
    frames(5);
    EXPECT_EQ(ended.size(), 1u);
}

// A play that nothing asks about any more is forgotten once it is over: stopped (before or after
// its release), or ended (its completion still comes); while it goes on it plays as before. The
// plays not released keep answering after they are over.
TEST_F(HeadlessSoundFixture, KeepsNoReleasedPlayOnceItIsOver) {
    int completions = 0;
    const ChannelId music = sound.play("music", 0, 999);
    const ChannelId ambience = sound.play("cue", 0, 0);
    sound.stop(ambience);
    for (int i = 0; i < 300; ++i) {
        const ChannelId cue = sound.play("cue", 0, 0);
        sound.onComplete(cue, [&completions] { ++completions; });
        if (i % 3 == 0) sound.stop(cue);
        sound.release(cue);
        if (i % 3 == 1) sound.stop(cue);
        frames(1);
    }
    EXPECT_LE(sound.playsKept(), 2u + 10u) << "only the cues of the last 30 frames not stopped";
    frames(30);
    EXPECT_EQ(sound.playsKept(), 2u);
    EXPECT_EQ(completions, 100);
    EXPECT_TRUE(sound.playing(music));
    EXPECT_EQ(sound.position(ambience), 0);
    EXPECT_EQ(sound.soundOf(ambience), "cue");

    sound.release(music);
    EXPECT_TRUE(sound.playing(music)) << "a released play still going plays on";
    sound.stop(music);
    EXPECT_EQ(sound.playsKept(), 1u);
}

TEST_F(HeadlessSoundFixture, OneGlobalVolume) {
    EXPECT_EQ(sound.volume(), 1);
    sound.setVolume(0);
    EXPECT_EQ(sound.volume(), 0);
    const ChannelId ch = sound.play("cue", 0, 0);
    frames(10);
    EXPECT_TRUE(sound.playing(ch)) << "silence does not stop the clock of a play";
    sound.setVolume(1);
    EXPECT_EQ(sound.volume(), 1);
}

}  // namespace
}  // namespace tenring
