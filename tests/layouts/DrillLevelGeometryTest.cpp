// The range geometry of the six plate drills: scenes at their natural sizes that cover the stage
// at every aim the level allows, every plate and stand within the crosshair's reach, plates out of
// play beyond it yet inside the scene, and the animations the drill's code plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedScreens.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

struct Drill {
    const char* label;
    int category;
    bool row;  // the plate row, else the plates on stands
    const char* counterClass;
};
const Drill kDrills[] = {
    {"lev5", 1, true, "Symbol25copy4_174"},  {"lev10", 1, false, "Symbol25copy3_199"},
    {"lev5b", 2, true, "Symbol25copy5_225"}, {"lev10b", 2, false, "Symbol25copy6_244"},
    {"lev5d", 3, true, "Symbol25copy7_265"}, {"lev10d", 3, false, "Symbol25copy8_284"},
};

std::vector<std::string> platesOf(const Drill& d) {
    std::vector<std::string> out;
    for (int k = 1; k <= (d.row ? 7 : 6); ++k)
        out.push_back("t" + std::to_string(k) + (d.row ? "" : "b"));
    return out;
}
std::vector<std::string> othersOf(const Drill& d) {
    std::vector<std::string> out;
    for (int k = 1; k <= (d.row ? 7 : 6); ++k)
        out.push_back(d.row ? "t" + std::to_string(k) + "s" + std::to_string(k)
                            : "t" + std::to_string(k) + "a");
    return out;
}

class DrillLevelGeometry : public ShippedScreens {
  protected:
    // The aim that puts the crosshair on a scene point, the scene drawn at the negated aim.
    static Point aimFor(const Drill& d, Point scenePoint) {
        return {scenePoint.x - crosshairOfCategory(d.category).x,
                scenePoint.y - crosshairOfCategory(d.category).y};
    }
    static bool inside(const AimBounds& b, Point aim) { return b.contains(aim.x, aim.y); }
};

TEST_F(DrillLevelGeometry, ScenesHaveTheirNaturalSizeAndCoverTheStageAtEveryAimTheBoundsAllow) {
    eachShown(kDrills, [&](const Drill& d, DisplayObject& stage) {
        expectSceneOfCategory(stage, d.category);
        expectSceneCoversTheStage(stage, boundsOfCategory(d.category));
    });
}

// Every plate and stand can be put under the crosshair; none is under it where the drill starts.
TEST_F(DrillLevelGeometry, PlatesAndStandsAreDirectChildrenOfTheSceneWithinTheCrosshairsReach) {
    eachShown(kDrills, [&](const Drill& d, DisplayObject& stage) {
        DisplayObject& scene = at(stage, "mc_rangeScene");
        const Point startShot = crosshairOfCategory(d.category);
        scene.x = scene.y = 0;  // stage and scene coordinates agree
        DisplayObject& layer = at(stage, "mc_rangeScene.mc_in");
        std::vector<std::string> all = platesOf(d);
        for (const auto& o : othersOf(d)) all.push_back(o);
        for (const auto& name : all) {
            SCOPED_TRACE(name);
            DisplayObject* o = layer.child(name);
            ASSERT_NE(o, nullptr);
            const Point c = o->stageBounds().centre();
            EXPECT_TRUE(inside(boundsOfCategory(d.category), aimFor(d, c)));
        }
        auto fresh = show(d.label);
        for (const auto& name : platesOf(d))
            EXPECT_FALSE(at(*fresh, "mc_rangeScene.mc_in." + name).hitTestPoint(startShot));
    });
}

// A plate out of play (opacity 0, y -500 in its layer) lies above every aim the bounds allow and
// inside the scene's natural rectangle, so a shake still scales the scene back to 1.
TEST_F(DrillLevelGeometry, PlatesOutOfPlayStayInTheSceneAndOutOfReach) {
    eachShown(kDrills, [&](const Drill& d, DisplayObject& stage) {
        if (d.row) return;
        DisplayObject& scene = at(stage, "mc_rangeScene");
        scene.x = scene.y = 0;
        const AimBounds& b = boundsOfCategory(d.category);
        const double highestShot = crosshairOfCategory(d.category).y + b.yMin;
        for (const auto& name : platesOf(d)) {
            DisplayObject& plate = at(stage, "mc_rangeScene.mc_in." + name);
            plate.alpha = 0;
            plate.y = -500;
            const Rect r = plate.stageBounds();
            EXPECT_LT(r.bottom(), highestShot) << name;
            EXPECT_GE(r.y, 0) << name;
        }
        EXPECT_DOUBLE_EQ(scene.contentBounds().h, sceneSizeOfCategory(d.category).y);
        scene.setWidth(sceneSizeOfCategory(d.category).x);
        scene.setHeight(sceneSizeOfCategory(d.category).y);
        EXPECT_DOUBLE_EQ(scene.scaleX, 1);
        EXPECT_DOUBLE_EQ(scene.scaleY, 1);
    });
}

// A row plate played to its end is no longer drawn, so it cannot be hit twice; its sign plays
// with it and stays inside the scene; both rest on frame 1 and run for at least two frames.
TEST_F(DrillLevelGeometry, RowPlatesFallForGoodAndTheirSignsSwingInsideTheScene) {
    eachShown(kDrills, [&](const Drill& d, DisplayObject& stage) {
        if (!d.row) return;
        DisplayObject& scene = at(stage, "mc_rangeScene");
        const Rect before = scene.contentBounds();
        for (int k = 1; k <= 7; ++k) {
            const std::string n = std::to_string(k);
            DisplayObject& plate = at(stage, "mc_rangeScene.mc_in.t" + n);
            DisplayObject& sign = at(stage, "mc_rangeScene.mc_in.t" + n + "s" + n);
            const Point c = plate.stageBounds().centre();
            for (DisplayObject* o : {&plate, &sign}) {
                ASSERT_TRUE(o->timeline);
                EXPECT_EQ(o->timeline->currentFrame(), 1);
                EXPECT_FALSE(o->timeline->playing());
                EXPECT_GE(o->timeline->totalFrames(), 2);
                o->timeline->play();
            }
            EXPECT_TRUE(plate.hitTestPoint(c));
            for (int f = 0; f < 60; ++f) {
                plate.timeline->advance();
                sign.timeline->advance();
                const Rect now = scene.contentBounds();
                ASSERT_DOUBLE_EQ(now.w, before.w) << "frame " << f;
                ASSERT_DOUBLE_EQ(now.h, before.h) << "frame " << f;
                EXPECT_FALSE(plate.hitTestPoint(c)) << "frame " << f;
            }
        }
    });
}

// The counters and panels carry the classes and frames the drill's code binds to.
TEST_F(DrillLevelGeometry, CountersClockBannerAndPanelCarryTheirClasses) {
    eachShown(kDrills, [&](const Drill& d, DisplayObject& stage) {
        DisplayObject& counter = at(stage, d.row ? "brojac3" : "brojac2");
        EXPECT_EQ(counter.className, d.counterClass);
        ASSERT_TRUE(counter.timeline);
        EXPECT_EQ(counter.timeline->totalFrames(), d.row ? 8 : 7);
        EXPECT_EQ(at(stage, "timer1").className, "timer1_165");
        EXPECT_TRUE(at(stage, "timer1.timer_txt").text);
        EXPECT_EQ(at(stage, "timebanner1").className, "Symbol40copy2_169");
        EXPECT_EQ(at(stage, "timebanner1").y, 375);
        EXPECT_GE(at(stage, "timebanner1.timestart1").stageBounds().h, 88);
        EXPECT_EQ(at(stage, "finish1").className, "Symbol21copy16_172");
        EXPECT_EQ(at(stage, "finish1").y, 2000);
        for (const char* c : {"finaltime1", "cash1", "med1", "med2", "med3", "new1", "menuF1"})
            EXPECT_NE(stage.find(std::string("finish1.") + c), nullptr) << c;
        EXPECT_EQ(at(stage, "brojac1").className, "DrillRounds");
        EXPECT_TRUE(at(stage, "timer_numb").text);
        DisplayObject& notif = at(stage, "hitNotif1");
        ASSERT_TRUE(notif.timeline);
        EXPECT_EQ(notif.timeline->currentFrame(), 1);
        EXPECT_GE(notif.timeline->totalFrames(), 2);
        EXPECT_EQ(stage.find("mc_rangeScene2"), nullptr);
    });
}

}  // namespace
}  // namespace tenring
