#pragma once
// The shipped layouts loaded once per suite, and a screen shown from them as the game shows it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Timeline.h"
#include "range/Aim.h"

namespace tenring {

// The rectangle a level keeps its aim in.
struct AimBounds {
    double xMin, xMax, yMin, yMax;
    bool contains(double x, double y) const {
        return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};
inline constexpr AimBounds kFollowKeep{80, 800, 100, 670};
inline constexpr AimBounds kFollowKeep2{60, 1200, 0, 700};
inline constexpr AimBounds kFollowKeepB1{50, 1300, 50, 1350};

// The pistol ranges of the first category against the scoped ranges of the other two: the aim's
// bounds, the crosshair on the stage and the scene's natural size.
inline const AimBounds& boundsOfCategory(int c) {
    return c == 1 ? kFollowKeep : kFollowKeep2;
}
inline Point crosshairOfCategory(int c) {
    return c == 1 ? Point{667, 506} : Point{667, 375};
}
inline Point sceneSizeOfCategory(int c) {
    return c == 1 ? Point{2200, 1462.5} : Point{3872, 2592};
}

// Plays an animation from the frame it stands on until it holds, or gives up after `limit`
// frames; returns the frames it took.
inline int playUntilHeld(Timeline& t, int limit = 2000) {
    t.play();
    int frames = 0;
    while (t.playing() && frames < limit) t.advance(), ++frames;
    return frames;
}

class ShippedScreens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        lib_ = new LayoutLibrary;
        lib_->loadFolder(std::string(TENRING_ASSET_DIR) + "/layouts");
    }
    static void TearDownTestSuite() {
        delete lib_;
        lib_ = nullptr;
    }

    // The screen as the game shows it: its own objects, then the shared controls above them.
    std::shared_ptr<DisplayObject> show(const std::string& label) {
        static const std::map<std::string, std::string> sharedSymbols = {{"menu99", "OptionsPanel"},
                                                                         {"rew1", "RewardButton"}};
        auto stage = std::make_shared<DisplayObject>("stage");
        const ScreenDef screen = lib_->screen(label);
        for (const auto& child : screen.children) stage->addChild(lib_->make(child, &engine_));
        for (const auto& name : screen.shared)
            stage->addChild(lib_->makeSymbol(sharedSymbols.at(name), &engine_, name));
        return stage;
    }

    // Runs the check on each screen of a table whose rows name it by `label`, freshly shown.
    template <class Rows, class Check>
    void eachShown(const Rows& rows, Check check) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.label);
            auto stage = show(row.label);
            check(row, *stage);
        }
    }

    static DisplayObject& at(DisplayObject& stage, const std::string& path) {
        DisplayObject* o = stage.find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    // The scene drawn against the aim by the parallax, at the scene's divisor of 1.
    static void aimAt(DisplayObject& stage, double x, double y) {
        at(stage, "mcPlayer").x = x, at(stage, "mcPlayer").y = y;
        const Point scene = range::parallaxOf({x, y}, 1);
        at(stage, "mc_rangeScene").x = scene.x, at(stage, "mc_rangeScene").y = scene.y;
    }
    // A range of the category: its scene at its natural size from its own origin, the crosshair
    // where the category puts it.
    static void expectSceneOfCategory(DisplayObject& stage, int category) {
        const Rect content = at(stage, "mc_rangeScene").contentBounds();
        EXPECT_DOUBLE_EQ(content.x, 0);
        EXPECT_DOUBLE_EQ(content.y, 0);
        EXPECT_DOUBLE_EQ(content.w, sceneSizeOfCategory(category).x);
        EXPECT_DOUBLE_EQ(content.h, sceneSizeOfCategory(category).y);
        EXPECT_DOUBLE_EQ(at(stage, "player2").x, crosshairOfCategory(category).x);
        EXPECT_DOUBLE_EQ(at(stage, "player2").y, crosshairOfCategory(category).y);
    }
    // The scene starts drawn at the negated aim, the aim inside its bounds, and covers the whole
    // stage at every aim the bounds allow: its box moves with the aim, so the corners are the
    // worst cases.
    static void expectSceneCoversTheStage(DisplayObject& stage, const AimBounds& b) {
        DisplayObject& scene = at(stage, "mc_rangeScene");
        DisplayObject& aim = at(stage, "mcPlayer");
        EXPECT_DOUBLE_EQ(scene.x, -aim.x);
        EXPECT_DOUBLE_EQ(scene.y, -aim.y);
        EXPECT_TRUE(b.contains(aim.x, aim.y));
        for (double x : {b.xMin, b.xMax})
            for (double y : {b.yMin, b.yMax}) {
                aimAt(stage, x, y);
                const Rect r = scene.stageBounds();
                EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.right() >= kStageWidth &&
                            r.bottom() >= kStageHeight)
                    << "aim (" << x << ", " << y << ")";
            }
    }

    static inline LayoutLibrary* lib_ = nullptr;
    Engine engine_;
};

}  // namespace tenring
