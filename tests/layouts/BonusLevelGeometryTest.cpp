// The bonus range's geometry and animations: scenes at their natural sizes that cover the stage at
// every aim the level allows and keep everything they animate inside that rectangle, every target
// reachable under the crosshair, targets that hold until played and show no shape after their fall,
// and the counters and panels the level's code drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedScreens.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

struct Level {
    const char* label;
    double xMin, xMax, yMin, yMax;  // the rectangle the level's bounds task keeps the aim in
    double width, height;           // the scene's natural size
    Point crosshair;
    const char* holder;  // the scene's target holder
    std::vector<std::string> targets;
};

const Level kLevels[] = {
    {"lev1e",
     50,
     1300,
     50,
     1350,
     3211.75,
     2150,
     {667, 375},
     "in1",
     {"t1", "t2", "t3", "t4", "t5", "t6", "b1", "b2", "b3"}},
    {"lev2e", 50, 1300, 50, 1350, 3374.75, 2150, {667, 375}, "in1", {"b1", "b2"}},
    {"lev3e",
     80,
     800,
     100,
     670,
     2200,
     1462.5,
     {667, 506},
     "mc_in",
     {"t1b", "t1a", "t2b", "t2a", "t3b", "t3a", "t4b", "t4a", "t5b", "t5a", "t6b", "t6a"}},
    {"lev4e",
     60,
     1200,
     0,
     700,
     3872,
     2592,
     {667, 375},
     "in1",
     {"t1", "t2", "t3", "t4", "t5", "t6", "t7"}},
};

class BonusLevelGeometry : public ShippedScreens {
  protected:
    static std::string target(const Level& l, const std::string& name) {
        return std::string("mc_rangeScene.") + l.holder + "." + name;
    }
    static void expectNaturalRectangle(DisplayObject& scene, const Level& l, const char* when) {
        const Rect r = scene.contentBounds();
        EXPECT_DOUBLE_EQ(r.x, 0) << when;
        EXPECT_DOUBLE_EQ(r.y, 0) << when;
        EXPECT_DOUBLE_EQ(r.w, l.width) << when;
        EXPECT_DOUBLE_EQ(r.h, l.height) << when;
    }
    // Whether the crosshair can be put on a stage point of the scene drawn at aim (0, 0).
    static bool reachable(const Level& l, Point p) {
        const double ax = p.x - l.crosshair.x, ay = p.y - l.crosshair.y;
        return ax >= l.xMin && ax <= l.xMax && ay >= l.yMin && ay <= l.yMax;
    }
};

TEST_F(BonusLevelGeometry, ScenesHaveTheirNaturalSizeAndCoverTheStageAtEveryAimTheBoundsAllow) {
    eachShown(kLevels, [&](const Level& l, DisplayObject& stage) {
        DisplayObject& scene = at(stage, "mc_rangeScene");
        expectNaturalRectangle(scene, l, "at rest");
        EXPECT_DOUBLE_EQ(at(stage, "player2").x, l.crosshair.x);
        EXPECT_DOUBLE_EQ(at(stage, "player2").y, l.crosshair.y);
        expectSceneCoversTheStage(stage, {l.xMin, l.xMax, l.yMin, l.yMax});
        // The shot point waits off the scene.
        EXPECT_FALSE(at(stage, "Bullet").hitTestObject(scene));
    });
}

TEST_F(BonusLevelGeometry, EveryObjectTheLevelsCodeNamesIsThere) {
    eachShown(kLevels, [&](const Level& l, DisplayObject& stage) {
        for (const char* path :
             {"gun1", "Fbtn_mc", "Fbtn_mc.F_btn1", "menu1", "Joy_okvir", "joystick.knob",
              "finish1.menuF1", "finish1.new1", "finish1.med1", "finish1.med2", "finish1.med3"})
            EXPECT_NE(stage.find(path), nullptr) << path;
        for (const std::string& t : l.targets) EXPECT_NE(stage.find(target(l, t)), nullptr) << t;
    });
    auto lev2e = show("lev2e");
    for (const char* path : {"cpuScoreText", "medalNotif1", "brojac1", "finish1.finalscore1"})
        EXPECT_NE(lev2e->find(path), nullptr) << path;
    EXPECT_EQ(lev2e->find("finish1.cash1"), nullptr);  // the bottle toss pays no coins
    EXPECT_EQ(at(*lev2e, "finish1").className, "Symbol21copy17_338");
    for (const char* part : {"new1", "med1", "med2", "med3"})
        EXPECT_EQ(at(*lev2e, std::string("finish1.") + part).alpha, 0) << part;
    // The levels against the clock: the clock, the start banner and its button, the time panel.
    for (const char* label : {"lev1e", "lev3e", "lev4e"}) {
        auto timed = show(label);
        for (const char* path : {"timer1", "timer1.timer_txt", "timebanner1",
                                 "timebanner1.timestart1", "finish1.finaltime1"})
            EXPECT_NE(timed->find(path), nullptr) << label << " " << path;
        EXPECT_EQ(at(*timed, "timer1").className, "timer1_165") << label;
        EXPECT_EQ(at(*timed, "timebanner1").className, "Symbol40copy2_169") << label;
        EXPECT_EQ(at(*timed, "finish1").className, "Symbol21copy16_172") << label;
    }
    auto lev1e = show("lev1e");
    EXPECT_NE(lev1e->find("timer_numb"), nullptr);
    EXPECT_EQ(at(*lev1e, "brojac2").className, "Symbol25copy_309");
    EXPECT_EQ(at(*lev1e, "brojac2").timeline->totalFrames(), 10);
    // The other timed levels end on counters of their own.
    auto lev3e = show("lev3e"), lev4e = show("lev4e");
    EXPECT_EQ(at(*lev3e, "brojac2").timeline->totalFrames(), 7);
    EXPECT_EQ(at(*lev4e, "brojac3").timeline->totalFrames(), 8);
    for (const std::string& cls :
         {at(*lev3e, "brojac2").className, at(*lev4e, "brojac3").className}) {
        EXPECT_FALSE(cls.empty());
        EXPECT_NE(cls.rfind("Symbol25copy", 0), 0u) << cls;
    }
}

TEST_F(BonusLevelGeometry, EveryTargetCanBePutUnderTheCrosshairAndNoneIsThereAtTheStart) {
    eachShown(kLevels, [&](const Level& l, DisplayObject& stage) {
        if (std::string(l.label) == "lev2e") return;  // thrown: checked along their flights
        for (const std::string& t : l.targets) {
            aimAt(stage, 0, 0);
            DisplayObject& o = at(stage, target(l, t));
            const Point c = o.stageBounds().centre();
            EXPECT_TRUE(o.hitTestPoint(c)) << t;
            EXPECT_TRUE(reachable(l, c)) << t << " at (" << c.x << ", " << c.y << ")";
        }
        auto fresh = show(l.label);
        const Point shot{l.crosshair.x, l.crosshair.y};
        for (const std::string& t : l.targets)
            EXPECT_FALSE(at(*fresh, target(l, t)).hitTestPoint(shot)) << t;
    });
}

// Every frame of the bottle cycle: the bottles stay inside the scene's rectangle, and while one is
// in flight the crosshair can be put on it.
TEST_F(BonusLevelGeometry, ThrownBottlesFlyInsideTheSceneWithinReach) {
    const Level& l = kLevels[1];
    auto stage = show(l.label);
    DisplayObject& scene = at(*stage, "mc_rangeScene");
    DisplayObject& cycle = at(*stage, "mc_rangeScene.in1");
    ASSERT_TRUE(cycle.timeline);
    EXPECT_EQ(cycle.className, "Symbol1copy2_311");
    EXPECT_TRUE(cycle.timeline->playing());
    EXPECT_EQ(cycle.timeline->totalFrames(), 860);
    aimAt(*stage, 0, 0);
    int seen[2] = {0, 0};
    for (int f = 1; f <= 860; ++f) {
        cycle.timeline->gotoAndStop(f);
        const std::string when = "frame " + std::to_string(f);
        expectNaturalRectangle(scene, l, when.c_str());
        for (int b = 0; b < 2; ++b) {
            DisplayObject& bottle = at(cycle, b == 0 ? "b1" : "b2");
            if (!bottle.visible) continue;
            ++seen[b];
            EXPECT_TRUE(reachable(l, bottle.stageBounds().centre())) << when;
        }
    }
    EXPECT_GT(seen[0], 300);
    EXPECT_GT(seen[1], 300);
    // Frame 1, where the bottle counter's end rests the cycle, shows no bottle.
    cycle.timeline->gotoAndStop(1);
    EXPECT_FALSE(at(cycle, "b1").visible || at(cycle, "b2").visible);
}

struct TargetAnimation {
    const char* level;
    const char* path;
    const char* className;
    int frames;
    std::vector<int> holds;  // where playing from frame 1 comes to rest, in order
};

TEST_F(BonusLevelGeometry, TargetsHoldUntilPlayedAndShowNoShapeAfterTheirFall) {
    const TargetAnimation cases[] = {
        {"lev1e", "mc_rangeScene.in1.t1", "Symbol7copy_287", 23, {23}},
        {"lev1e", "mc_rangeScene.in1.b1", "bott_289", 19, {19}},
        {"lev2e", "mc_rangeScene.in1.b1", "bottcopy3_329", 20, {19, 20}},
        {"lev4e", "mc_rangeScene.in1.t1", "", 24, {24}},
    };
    for (const TargetAnimation& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.path);
        const Level* l = nullptr;
        for (const Level& k : kLevels)
            if (std::string(k.label) == c.level) l = &k;
        auto stage = show(c.level);
        aimAt(*stage, 0, 0);
        DisplayObject& scene = at(*stage, "mc_rangeScene");
        if (std::string(c.level) == "lev2e") at(scene, "in1").timeline->gotoAndStop(100);
        DisplayObject& t = at(*stage, c.path);
        ASSERT_TRUE(t.timeline);
        if (*c.className) {
            EXPECT_EQ(t.className, c.className);
        }
        EXPECT_EQ(t.timeline->totalFrames(), c.frames);
        EXPECT_EQ(t.timeline->currentFrame(), 1);
        EXPECT_FALSE(t.timeline->playing());
        const Rect stood = t.stageBounds();
        for (int hold : c.holds) {
            t.timeline->play();
            while (t.timeline->playing()) {
                t.timeline->advance();
                expectNaturalRectangle(scene, *l, "falling");
            }
            EXPECT_EQ(t.timeline->currentFrame(), hold);
        }
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                const Point p{stood.x + stood.w * i / 10, stood.y + stood.h * j / 10};
                EXPECT_FALSE(t.hitTestPoint(p)) << "(" << p.x << ", " << p.y << ")";
            }
    }
}

TEST_F(BonusLevelGeometry, TheBottleCounterHoldsOnEachOfItsFourFrames) {
    auto stage = show("lev2e");
    Timeline& c = *at(*stage, "brojac1").timeline;
    EXPECT_EQ(at(*stage, "brojac1").className, "Symbol25copy2_337");
    EXPECT_EQ(c.totalFrames(), 4);
    for (int lost = 1; lost <= 3; ++lost) {
        EXPECT_EQ(playUntilHeld(c), 1);
        EXPECT_EQ(c.currentFrame(), lost + 1);
    }
    // The medal notification: three sequences, each coming back to rest.
    Timeline& medal = *at(*stage, "medalNotif1").timeline;
    for (const char* label : {"bronze1", "silver1", "gold1"}) {
        medal.gotoAndPlay(label);
        EXPECT_GE(playUntilHeld(medal), 2) << label;
        EXPECT_EQ(medal.currentFrame(), 1) << label;
    }
}

}  // namespace
}  // namespace tenring
