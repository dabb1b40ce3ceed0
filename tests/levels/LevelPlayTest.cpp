#include <gtest/gtest.h>

#include <string>

#include "../support/ShippedGame.h"
#include "catalogue/Content.h"
#include "levels/LevelSpec.h"
#include "platform/headless/HeadlessSound.h"
#include "range/FireHandlers.h"

namespace tenring {
namespace {

const char* selectScreen(int category) {
    static const char* const screens[] = {"kateg1", "kateg2", "kateg4"};
    return screens[category - 1];
}

double shotOffset(const LevelSpec& level) {
    for (const range::FireHandlerRow& row : range::kFireHandlers)
        if (std::string_view(row.name) == level.fireHandler) return row.dx;
    return 0;
}

// The shipped game, a script run on it in parts.
struct Play : test::ShippedGame {
    HeadlessSound sound{engine, [](const std::string&) { return 0.0; }};
    Play() { start(sound); }
};

// A whole play of each paper-target level as a player makes it, from a fresh save: ten tens
// (the crosshair held off the ring by the level's shot offset), the counter's end, the finish
// panel and back; each shot waits out the 0.3 s shake before the next is aimed. Every object each handler and task names is found all the way.
TEST(LevelPlay, EveryPaperTargetLevelFindsAllItNamesThroughAWholePlay) {
    int played = 0;
    for (const LevelSpec& level : levelSpecs()) {
        if (!isPaperTarget(level)) continue;
        SCOPED_TRACE(level.label);
        Play p;
        // The select screens open later categories and levels only after earlier plays: each is
        // entered as its button's jump would enter it.
        ASSERT_EQ(p.run(std::string("tap play1\ntap welcome1\ntap stage1\njump ") +
                        selectScreen(level.category) + "\nframes 2\njump " + level.label +
                        "\nexpect absent []\n"),
                  0)
            << p.err.str();
        for (int shot = 1; shot <= 10; ++shot) {
            ASSERT_EQ(p.run("aim-into mc_rangeScene.mc_in.t1.bod10\n"), 0) << p.err.str();
            p.root().obj("mcPlayer").x -= shotOffset(level);
            ASSERT_EQ(p.run("frames 1\ntap Fbtn_mc.F_btn1\nframes 20\nexpect root.cpuScore " +
                            std::to_string(10 * shot) + "\n"),
                      0)
                << p.err.str();
        }
        EXPECT_EQ(p.run("frames 30\n"
                        "expect finish1.y 375\n"
                        "expect finish1.finalscore1.text \"100\"\n"
                        "expect finish1.cash1.text \"100\"\n"
                        "expect absent []\n"
                        "tap finish1.menuF1\nframes 2\n"
                        "expect absent []\n"),
                  0)
            << p.err.str();
        ++played;
    }
    EXPECT_EQ(played, 24);  // eight paper-target levels in each of three categories
}

// Plays of "lev1" through the select screen's start button and the finish panel's button, every
// sound half a second long: once the cues of a play are over the sound keeps only the game's two
// channels, the ambience (stopped) and the menu music (playing).
TEST(LevelPlay, TheSoundKeepsOnlyTheGamesTwoChannelsAfterEachPlay) {
    test::ShippedGame p;
    HeadlessSound sound{p.engine, [](const std::string&) { return 500.0; }};
    p.start(sound);
    ASSERT_EQ(p.run("tap play1\ntap welcome1\ntap stage1\ntap kateg1\nframes 2\n"), 0)
        << p.err.str();
    for (int play = 1; play <= 3; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        ASSERT_EQ(p.run("tap start1\n"), 0) << p.err.str();
        for (int shot = 1; shot <= 10; ++shot)
            ASSERT_EQ(p.run("aim-into mc_rangeScene.mc_in.t1.bod10\nframes 1\n"
                            "tap Fbtn_mc.F_btn1\nframes 20\n"),
                      0)
                << p.err.str();
        EXPECT_EQ(p.run("frames 30\nexpect finish1.y 375\ntap finish1.menuF1\nframes 60\n"
                        "expect screen \"kateg1\"\n"),
                  0)
            << p.err.str();
        EXPECT_EQ(sound.soundOf(p.root().channel), "zvukovi1");
        EXPECT_FALSE(sound.playing(p.root().channel));
        EXPECT_EQ(sound.soundOf(p.root().channel2), "menumusic1");
        EXPECT_TRUE(sound.playing(p.root().channel2));
        EXPECT_EQ(sound.playsKept(), 2u);
    }
}

}  // namespace
}  // namespace tenring
