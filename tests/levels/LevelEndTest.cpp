/*
 * Checks what happens on the range rig when a level's rounds run out, and how the finish panel
 * pays. The counter timeline brojac1 drives it: each shot moves it on one frame, and after the
 * tenth it plays by itself from frame 11 to 30, where the panel comes into place and coins are
 * added to savedSNCoin. The tests either shoot all the way there or set a score and jump straight
 * to frame 30.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../range/RangeRig.h"
#include "catalogue/Content.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::RangeRig;

double coins(RangeRig& r) {
    return fieldOf(r.root->saved.copy("savedSNCoin"), "coin1").asNumber();
}

// A first-category level's tasks in their order, the fire handler on the button.
void enterLevel(RangeRig& r) {
    for (const char* t :
         {"stats1a", "cpuScore1", "saveScore1", "arrayFrame", "metaBod1", "moveBulletBullet"})
        r.root->addTask(t);
    r.root->wire("Fbtn_mc.F_btn1", PointerEvent::Tap, "rpClick");
}

int frameOf(RangeRig& r, const char* path) {
    return r.obj(path).timeline->currentFrame();
}

TEST(LevelEnd, TenShotsSpendTheButtonAndNineteenFramesLaterThePanelShowsAndPays) {
    RangeRig r;
    enterLevel(r);
    for (int shot = 1; shot <= 10; ++shot) {
        SCOPED_TRACE(shot);
        EXPECT_EQ(frameOf(r, "brojac1"), shot);
        r.aimAtScenePoint(1000, 800);
        r.tapFire();
        r.engine.tick();
        if (shot < 10) {
            // The press passes over the spent frame while rounds remain.
            EXPECT_EQ(frameOf(r, "Fbtn_mc"), 3);
            // The button takes ten ticks in all, the one above and these nine, to be back on frame
            // 1 for the next shot.
            for (int f = 0; f < 9; ++f) r.engine.tick();
            EXPECT_EQ(frameOf(r, "Fbtn_mc"), 1);
        }
    }
    EXPECT_EQ(r.root->cpuScore, 100u);
    EXPECT_EQ(frameOf(r, "brojac1"), 11);
    EXPECT_EQ(frameOf(r, "Fbtn_mc"), 2);
    // Taken before the panel arrives, because frame 30 shifts both by a fixed amount and the
    // checks below measure from these positions.
    const double closeUpX = r.obj("mc_rangeScene2").x, maskY = r.obj("targetmask1").y;
    r.sound.drainPlays();
    r.aimAtScenePoint(1000, 800);
    r.tapFire();  // the spent button takes no shot
    EXPECT_TRUE(r.sound.drainPlays().empty());
    EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 3970);
    for (int f = 0; f < 18; ++f) r.engine.tick();
    EXPECT_DOUBLE_EQ(r.obj("finish1").y, -1000);
    EXPECT_DOUBLE_EQ(coins(r), 100);
    r.engine.tick();  // the nineteenth frame after frame 11
    EXPECT_EQ(frameOf(r, "brojac1"), 30);
    EXPECT_DOUBLE_EQ(r.obj("finish1").y, 375);
    EXPECT_DOUBLE_EQ(coins(r), 200);
    EXPECT_EQ(r.obj("finish1.cash1").text->text, "100");
    for (const char* icon : {"finish1.med1", "finish1.med2", "finish1.med3"})
        EXPECT_TRUE(r.obj(icon).timeline->playing()) << icon;
    EXPECT_DOUBLE_EQ(r.obj("mc_rangeScene2").x, closeUpX - 120);
    EXPECT_DOUBLE_EQ(r.obj("targetmask1").y, maskY + 310);
    // 120 more ticks must neither move the counter off frame 30 nor pay the 100 coins again.
    for (int f = 0; f < 120; ++f) r.engine.tick();
    EXPECT_EQ(frameOf(r, "brojac1"), 30);
    EXPECT_DOUBLE_EQ(coins(r), 200);
}

TEST(LevelEnd, AFinishedPlayPaysByItsScoreInUpToThreeWrites) {
    struct Case {
        uint32_t score;
        double paid;
        int flushes;
    } cases[] = {{0, 0, 0},   {29, 0, 0},  {30, 25, 1},  {59, 25, 1},
                 {60, 50, 2}, {89, 50, 2}, {90, 100, 3}, {100, 100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        RangeRig r;
        r.root->cpuScore = c.score;
        // No tick follows, so the jump itself must run the payout. Rewards add up with one write
        // each: 90 pays 25 + 25 + 50 = 100 in three flushes, 60 pays 50 in two.
        r.obj("brojac1").timeline->gotoAndPlay(30);
        EXPECT_DOUBLE_EQ(coins(r), 100 + c.paid);
        EXPECT_EQ(r.memoryStore().flushes, c.flushes);
    }
}

TEST(LevelEnd, ThePanelStartsWithItsBadgeAndMedalsHidden) {
    RangeRig r;
    for (const char* mark : {"finish1.new1", "finish1.med1", "finish1.med2", "finish1.med3"})
        EXPECT_EQ(r.obj(mark).alpha, 0) << mark;
}

}  // namespace
}  // namespace tenring
