// The range geometry of the 24 paper-target levels: scenes at their natural sizes that cover the
// stage at every aim the level allows, a target whose centre ring can be put under the crosshair,
// ring bands that do not cover one another, a close-up that lands inside the score panel, and the
// animations the level's code plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShippedScreens.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

struct Level {
    const char* label;
    int category;
    int firstRing;  // the lowest ring the level's ring task scores
    double hole;    // hole size of the level's shots
    double dx;      // shot offset of the level's fire handler
};

// Rings scored: metaBod1 and metaBod4 from 1, metaBod2 from 5, metaBod3 from 8, metaBod5 from 7.
const Level kLevels[] = {
    {"lev1", 1, 1, 7, 0},    {"lev2", 1, 5, 6, 0},      {"lev3", 1, 8, 4.5, 0},
    {"lev4", 1, 1, 3, 0},    {"lev6", 1, 1, 3, 0},      {"lev7", 1, 5, 2.5, 0},
    {"lev8", 1, 8, 2, -4},   {"lev9", 1, 1, 1.5, 0},    {"lev1b", 2, 1, 4.1, 0},
    {"lev2b", 2, 5, 3.9, 0}, {"lev3b", 2, 8, 3.7, 0},   {"lev4b", 2, 7, 3.5, 0},
    {"lev6b", 2, 1, 3, 8},   {"lev7b", 2, 5, 2.8, 0},   {"lev8b", 2, 8, 2.6, 0},
    {"lev9b", 2, 7, 2.4, 0}, {"lev1d", 3, 1, 2.2, 0},   {"lev2d", 3, 5, 1.9, 8},
    {"lev3d", 3, 8, 1.7, 0}, {"lev4d", 3, 7, 1.5, 0},   {"lev6d", 3, 1, 1.1, 0},
    {"lev7d", 3, 5, 0.9, 0}, {"lev8d", 3, 8, 0.7, -12}, {"lev9d", 3, 7, 0.6, 0},
};

using PaperLevelGeometry = ShippedScreens;

TEST_F(PaperLevelGeometry, ScenesHaveTheirNaturalSizeAndCoverTheStageAtEveryAimTheBoundsAllow) {
    eachShown(kLevels, [&](const Level& l, DisplayObject& stage) {
        expectSceneOfCategory(stage, l.category);
        EXPECT_DOUBLE_EQ(at(stage, "mc_rangeScene").scaleX, 1);
        EXPECT_DOUBLE_EQ(at(stage, "mc_rangeScene").scaleY, 1);
        expectSceneCoversTheStage(stage, boundsOfCategory(l.category));
    });
}

TEST_F(PaperLevelGeometry, TheCentreRingCanBePutUnderTheCrosshairWithinTheBounds) {
    eachShown(kLevels, [&](const Level& l, DisplayObject& stage) {
        aimAt(stage, 0, 0);  // stage and scene coordinates agree
        DisplayObject& bull = at(stage, "mc_rangeScene.mc_in.t1.bod10");
        const Point centre = bull.stageBounds().centre();
        const Point shot{crosshairOfCategory(l.category).x + l.dx,
                         crosshairOfCategory(l.category).y};
        const Point aim{centre.x - shot.x, centre.y - shot.y};
        const AimBounds& b = boundsOfCategory(l.category);
        EXPECT_TRUE(aim.x >= b.xMin && aim.x <= b.xMax && aim.y >= b.yMin && aim.y <= b.yMax)
            << "aim (" << aim.x << ", " << aim.y << ")";
        aimAt(stage, aim.x, aim.y);
        EXPECT_TRUE(bull.hitTestPoint(shot));
        EXPECT_TRUE(at(stage, "mc_rangeScene.mc_in.t1").hitTestPoint(shot));
        // Where the level starts, the crosshair is not already on the target.
        auto fresh = show(l.label);
        EXPECT_FALSE(at(*fresh, "mc_rangeScene.mc_in.t1").hitTestPoint(shot));
    });
}

// Ring k is its own band: a point in the middle of the band is on ring k and on no other ring, on
// the target and on the statistics area; the card's corner is paper outside it.
TEST_F(PaperLevelGeometry, RingBandsDoNotCoverOneAnother) {
    eachShown(kLevels, [&](const Level&, DisplayObject& stage) {
        aimAt(stage, 0, 0);
        DisplayObject& t1 = at(stage, "mc_rangeScene.mc_in.t1");
        const Rect outer = at(t1, "bod1").stageBounds();
        const Point c = outer.centre();
        const double radius = outer.w / 2;
        for (int k = 1; k <= 10; ++k) {
            const Point p{c.x + radius * (10.5 - k) / 10 * (k == 10 ? 0.5 : 1), c.y};
            for (int j = 1; j <= 10; ++j)
                EXPECT_EQ(at(t1, "bod" + std::to_string(j)).hitTestPoint(p), j == k)
                    << "ring " << j << " at the middle of ring " << k;
            EXPECT_TRUE(at(t1, "stat1").hitTestPoint(p)) << k;
            EXPECT_FALSE(at(t1, "bod0").hitTestPoint(p)) << k;
        }
        const Point corner{c.x + radius * 1.15, c.y + radius * 1.15};
        EXPECT_TRUE(at(t1, "bod0").hitTestPoint(corner));
        EXPECT_FALSE(at(t1, "stat1").hitTestPoint(corner));
        EXPECT_TRUE(t1.hitTestPoint(corner));
    });
}

// Rings that the level's ring task does not score are drawn as the plain paper of the card.
TEST_F(PaperLevelGeometry, EachFaceShowsWhichRingsScore) {
    eachShown(kLevels, [&](const Level& l, DisplayObject& stage) {
        DisplayObject& t1 = at(stage, "mc_rangeScene.mc_in.t1");
        const Color paper = at(t1, "bod0").shapes.at(0).fill.from;
        for (int k = 1; k <= 10; ++k) {
            const Fill& f = at(t1, "bod" + std::to_string(k)).shapes.at(0).fill;
            EXPECT_EQ(f.from == paper, k < l.firstRing) << "ring " << k;
        }
    });
}

// Within a category the target shrinks with the level's hole size, in proportion.
TEST_F(PaperLevelGeometry, TargetsShrinkFromLevelToLevelWithTheHoleSize) {
    for (int category = 1; category <= 3; ++category) {
        std::vector<double> perHole;
        double last = 1e9;
        for (const Level& l : kLevels) {
            if (l.category != category) continue;
            auto stage = show(l.label);
            const double w = at(*stage, "mc_rangeScene.mc_in.t1.stat1").stageBounds().w;
            EXPECT_LE(w, last + 1e-9) << l.label;
            last = w;
            perHole.push_back(w / l.hole);
        }
        const auto [lo, hi] = std::minmax_element(perHole.begin(), perHole.end());
        EXPECT_LT(*hi / *lo, 1.02) << "category " << category;
    }
}

// The close-up shows the scene's target in the scene's own coordinates, through its window; moved
// 120 left and 310 down with its mask, it lands inside the score panel shown at y = 375.
TEST_F(PaperLevelGeometry, TheCloseUpSharesTheSceneCoordinatesAndLandsInTheScorePanel) {
    eachShown(kLevels, [&](const Level&, DisplayObject& stage) {
        DisplayObject& sceneIn = at(stage, "mc_rangeScene.mc_in");
        DisplayObject& closeIn = at(stage, "mc_rangeScene2.mc_in");
        EXPECT_DOUBLE_EQ(closeIn.x, sceneIn.x);
        EXPECT_DOUBLE_EQ(closeIn.y, sceneIn.y);
        EXPECT_DOUBLE_EQ(closeIn.scaleX, sceneIn.scaleX);
        EXPECT_EQ(at(stage, "mc_rangeScene2.mc_in.t1").className,
                  at(stage, "mc_rangeScene.mc_in.t1").className);
        DisplayObject& closeUp = at(stage, "mc_rangeScene2");
        DisplayObject& window = at(stage, "targetmask1");
        EXPECT_FALSE(closeUp.takesTaps || closeUp.childrenTakeTaps);
        const Rect w = window.stageBounds();
        const Point bull = at(stage, "mc_rangeScene2.mc_in.t1.bod10").stageBounds().centre();
        EXPECT_NEAR(bull.x, w.centre().x, 2);
        EXPECT_NEAR(bull.y, w.centre().y, 2);
        const Rect rings = at(stage, "mc_rangeScene2.mc_in.t1.bod1").stageBounds();
        EXPECT_TRUE(rings.w < w.w && rings.w > w.w * 0.6) << rings.w << " in " << w.w;
        EXPECT_TRUE(w.x >= 0 && w.y >= 0 && w.right() <= kStageWidth && w.bottom() <= 300);
        DisplayObject& panel = at(stage, "finish1");
        panel.y = 375;
        for (DisplayObject* o : {&closeUp, &window}) o->x -= 120, o->y += 310;
        const Rect moved = window.stageBounds(), p = panel.stageBounds();
        EXPECT_TRUE(moved.x >= p.x && moved.y >= p.y && moved.right() <= p.right() &&
                    moved.bottom() <= p.bottom());
        EXPECT_TRUE(p.x >= 0 && p.right() <= kStageWidth);
        // The panel's button stays free of the close-up.
        const Rect button = at(panel, "menuF1").stageBounds();
        EXPECT_FALSE(button.overlaps(moved));
    });
}

TEST_F(PaperLevelGeometry, TheShotPointIsAPointParkedOffTheScene) {
    eachShown(kLevels, [&](const Level&, DisplayObject& stage) {
        DisplayObject& bullet = at(stage, "Bullet");
        EXPECT_NEAR(bullet.width(), 0.1, 1e-9);
        EXPECT_NEAR(bullet.height(), 0.1, 1e-9);
        EXPECT_FALSE(bullet.hitTestObject(at(stage, "mc_rangeScene")));
    });
}

TEST_F(PaperLevelGeometry, TheLevelsAnimationsHoldAndReturnAsTheirCodeExpects) {
    eachShown(kLevels, [&](const Level&, DisplayObject& stage) {
        // Ammunition counter: holds on frames 1 to 10 and 30, plays through 11 to 29.
        DisplayObject& counter = at(stage, "brojac1");
        ASSERT_TRUE(counter.timeline);
        Timeline& c = *counter.timeline;
        EXPECT_EQ(counter.className, "Symbol33_108");
        EXPECT_EQ(c.totalFrames(), 30);
        for (int shot = 1; shot <= 10; ++shot) {
            EXPECT_EQ(c.currentFrame(), shot);
            EXPECT_EQ(playUntilHeld(c), shot == 10 ? 20 : 1) << "shot " << shot;
        }
        EXPECT_EQ(c.currentFrame(), 30);
        // Fire button: ready on 1, spent on 2, a press from 3 that comes back to 1.
        Timeline& fire = *at(stage, "Fbtn_mc").timeline;
        EXPECT_EQ(fire.currentFrame(), 1);
        fire.gotoAndPlay(2);
        EXPECT_FALSE(fire.playing());
        fire.gotoAndPlay(3);
        EXPECT_GE(playUntilHeld(fire), 2);
        EXPECT_EQ(fire.currentFrame(), 1);
        EXPECT_NE(at(stage, "Fbtn_mc.F_btn1").shown(), false);
        // Gun, notifications and medal icons rest on frame 1 and come back to it when played.
        for (const char* path :
             {"gun1", "hitNotif2", "hitNotif3", "finish1.med1", "finish1.med2", "finish1.med3"}) {
            Timeline& t = *at(stage, path).timeline;
            EXPECT_EQ(t.currentFrame(), 1) << path;
            EXPECT_FALSE(t.playing()) << path;
            EXPECT_GE(playUntilHeld(t), 2) << path;
            EXPECT_EQ(t.currentFrame(), 1) << path;
        }
        EXPECT_EQ(at(stage, "gun1.GunChange1").timeline->totalFrames(), 3);
        // Medal notifications: three sequences of about a second and a half, each ending held.
        Timeline& medal = *at(stage, "medalNotif1").timeline;
        for (const char* label : {"bronze1", "silver1", "gold1"}) {
            medal.gotoAndPlay(label);
            const int frames = playUntilHeld(medal);
            EXPECT_TRUE(frames >= 60 && frames <= 120) << label << ": " << frames;
            EXPECT_EQ(medal.currentFrame(), 1) << label;
        }
        EXPECT_EQ(at(stage, "finish1").className, "Symbol21copy_115");
        for (const char* part : {"finalscore1", "cash1", "new1", "menuF1"})
            EXPECT_NE(stage.find(std::string("finish1.") + part), nullptr) << part;
        for (const char* part : {"new1", "med1", "med2", "med3"})
            EXPECT_EQ(at(stage, std::string("finish1.") + part).alpha, 0) << part;
        ASSERT_TRUE(at(stage, "cpuScoreText").text);
    });
}

// The gun picture stays whole on the stage through its kick, with every weapon of the class.
TEST_F(PaperLevelGeometry, TheGunStaysOnTheStageThroughItsKick) {
    for (const char* label : {"lev1", "lev1b", "lev1d", "lev5", "lev10b"}) {
        auto stage = show(label);
        DisplayObject& gun = at(*stage, "gun1");
        for (int weapon = 1; weapon <= 3; ++weapon) {
            at(gun, "GunChange1").timeline->gotoAndStop(weapon);
            gun.timeline->gotoAndStop(1);
            for (int f = 1; f <= gun.timeline->totalFrames(); ++f) {
                gun.timeline->gotoAndStop(f);
                const Rect r = gun.stageBounds();
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= kStageWidth &&
                            r.bottom() <= kStageHeight)
                    << label << " weapon " << weapon << " frame " << f;
            }
        }
    }
}

}  // namespace
}  // namespace tenring
