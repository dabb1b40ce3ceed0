// The parked shot point lies off every paper-target level's scene wherever the aim can go,
// including the frame a kick carries it past the bounds and the largest size of a shake, so the
// tasks that look at the shot may pass over a parked one.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "../layouts/ShippedScreens.h"
#include "levels/LevelSpec.h"
#include "range/PaperResolvers.h"
#include "range/Shot.h"

namespace tenring {
namespace {

struct AimBounds {
    double xMin, xMax, yMin, yMax;
};

AimBounds boundsOf(const LevelSpec& l) {
    return std::string_view(l.boundsTask) == "followKeep" ? AimBounds{80, 800, 100, 670}
                                                          : AimBounds{60, 1200, 0, 700};
}

const range::Kick& kickOf(const LevelSpec& l) {
    for (const auto& row : range::kPaperResolvers)
        if (std::string_view(row.name) == l.resolver) return range::kickOf(row.kickSet);
    throw std::runtime_error(std::string("no resolver ") + l.resolver);
}

using ParkingSpot = ShippedScreens;

TEST_F(ParkingSpot, TheParkedShotPointIsOffTheSceneAtEveryAimAndShake) {
    for (const LevelSpec& level : levelSpecs()) {
        if (!isPaperTarget(level)) continue;
        SCOPED_TRACE(level.label);
        auto stage = show(level.label);
        DisplayObject& scene = *stage->find("mc_rangeScene");
        DisplayObject& bullet = *stage->find("Bullet");
        EXPECT_TRUE(range::parked(bullet));
        const AimBounds b = boundsOf(level);
        const range::Kick& k = kickOf(level);
        // The largest kick right and up, drawn for one frame before the bounds hold it.
        const double kickX = k.recoilX.scale + k.recoilX.base;
        const double kickY = k.recoilYHit.scale + k.recoilYHit.base;
        for (double ax : {b.xMin, b.xMax + kickX})
            for (double ay : {b.yMin - kickY, b.yMax})
                for (double shake : {1.0, k.width.from / k.width.to}) {
                    scene.x = -ax, scene.y = -ay;
                    scene.scaleX = shake;
                    scene.scaleY = std::max(shake, k.height.from / k.height.to);
                    EXPECT_FALSE(bullet.hitTestObject(scene)) << ax << ", " << ay << " x" << shake;
                }
    }
}

}  // namespace
}  // namespace tenring
