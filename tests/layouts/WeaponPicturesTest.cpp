// Each of the nine weapons is one symbol, shown on its armory screen, on its button and, in the
// levels of its class, as frame 1, 2 or 3 of the gun picture; the gun stays whole on the screen and
// clear of the fire button through the whole recoil of a shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ShippedScreens.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

// Each test takes its stages from show(), which builds new objects every time, so a timeline moved
// on one screen leaves the next untouched; only the loaded layouts are shared.
class WeaponPictures : public ShippedScreens {};

constexpr double kFireRadius = 92;  // the fire button's face

std::string weapon(int n) {
    return "Weapon" + std::to_string(n);
}

// Whether a rectangle reaches into a circle.
bool touches(const Rect& r, Point c, double radius) {
    // Clamping the centre to the rectangle gives the rectangle's nearest point: for a span of 60
    // to 100 and a centre at 50 that is 60, so dx is -10. A centre within the span gives 0.
    const double dx = c.x - std::clamp(c.x, r.x, r.right());
    const double dy = c.y - std::clamp(c.y, r.y, r.bottom());
    // Strictly less, so a rectangle that just meets the rim does not count as touching.
    return dx * dx + dy * dy < radius * radius;
}

TEST_F(WeaponPictures, TheArmoryShowsEachWeaponsOwnSymbol) {
    for (int w = 1; w <= 9; ++w) {
        auto stage = show("w" + std::to_string(w));
        const DisplayObject* pic = stage->find("weaponPic");
        ASSERT_NE(pic, nullptr) << w;
        EXPECT_EQ(pic->className, weapon(w));
        // Integer division finds the first weapon of the row of three: w = 5 gives 4 / 3 * 3 + 1 =
        // 4, so the buttons checked are 4 to 6.
        const int first = (w - 1) / 3 * 3 + 1;
        for (int k = first; k < first + 3; ++k) {
            const DisplayObject* small = stage->find("wbtn" + std::to_string(k) + ".pic");
            ASSERT_NE(small, nullptr) << k;
            EXPECT_EQ(small->className, weapon(k)) << "w" << w;
        }
    }
}

TEST_F(WeaponPictures, ALevelShowsTheEquippedWeaponOfItsClassWholeOnScreen) {
    struct Category {
        const char* suffix;
        int firstWeapon;
    };
    // Weapon numbers run on from firstWeapon by frame: suffix "b" at frame 3 expects 4 + 3 - 1 =
    // 6.
    for (const Category c : {Category{"", 1}, Category{"b", 4}, Category{"d", 7}}) {
        for (int level = 1; level <= 10; ++level) {
            const std::string label = "lev" + std::to_string(level) + c.suffix;
            SCOPED_TRACE(label);
            auto stage = show(label);
            DisplayObject* gun = stage->find("gun1");
            DisplayObject* change = stage->find("gun1.GunChange1");
            const DisplayObject* fire = stage->find("Fbtn_mc.F_btn1");
            ASSERT_TRUE(gun && gun->timeline && change && change->timeline && fire);
            const Rect f = fire->stageBounds();
            const Point fireCentre{f.x + f.w / 2, f.y + f.h / 2};
            for (int frame = 1; frame <= 3; ++frame) {
                // Picks the weapon; the visible flags read below depend on this frame.
                change->timeline->gotoAndStop(frame);
                int shown = 0;
                for (const auto& g : change->children()) {
                    if (!g->visible) continue;
                    ++shown;
                    EXPECT_EQ(g->className, weapon(c.firstWeapon + frame - 1)) << "frame " << frame;
                    // Steps through the recoil frame by frame, measuring the bounds afresh because
                    // the picture hangs under the moving gun.
                    for (int shot = 1; shot <= gun->timeline->totalFrames(); ++shot) {
                        gun->timeline->gotoAndStop(shot);
                        const Rect r = g->stageBounds();
                        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= kStageWidth &&
                                    r.bottom() <= kStageHeight)
                            << g->className << " at shot frame " << shot << ": " << r.x << ", "
                            << r.y << ", " << r.right() << ", " << r.bottom();
                        // Each shape is tested by its own box, since one box round the whole gun
                        // would also count the empty space between shapes.
                        const Matrix m = g->stageMatrix();
                        for (const Shape& s : g->shapes)
                            EXPECT_FALSE(touches(m.apply(s.bounds()), fireCentre, kFireRadius))
                                << g->className << " under the fire button at shot frame " << shot;
                    }
                    // Puts the gun back at its first frame before the next weapon is picked.
                    gun->timeline->gotoAndStop(1);
                }
                // Without this count, a frame showing no weapon would skip every check above and
                // pass.
                EXPECT_EQ(shown, 1) << "frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace tenring
