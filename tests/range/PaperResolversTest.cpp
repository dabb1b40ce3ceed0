#include "range/PaperResolvers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeRig.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::RangeRig;

// One resolver's member row and its kick set's first values, as the rules give them: hole size,
// decal position, recoil x for a draw of 0, and the scene's scale when the shake starts (the
// tween's first size over the scene's natural size).
struct ResolverCase {
    const char* name;
    double hole, x, y;
    double recoilX;
    double scaleX, scaleY;
};

// The aim that puts the scene point (sceneX, sceneY) under the shot at stage (x, y), the scene
// drawn at the negated aim.
void aimForShot(RangeRig& r, const ResolverCase& c, double sceneX, double sceneY) {
    r.obj("mcPlayer").x = sceneX - c.x;
    r.obj("mcPlayer").y = sceneY - c.y;
    r.obj("mc_rangeScene").x = -r.obj("mcPlayer").x;
    r.obj("mc_rangeScene").y = -r.obj("mcPlayer").y;
    r.shotAt(c.x, c.y);
}

TEST(PaperResolvers, AHitOnTheTargetPunchesTwoHolesWhereTheShotWasThenKicksAndParks) {
    // clang-format off
    const ResolverCase cases[] = {
        // resolver               H    X    Y    recoil x  width shake      height shake
        {"moveBulletBullet",      7,   667, 506, 6,        2170.0 / 2200, 1490.0 / 1462.5},
        {"moveBulletBullet4",     3,   667, 506, 6,        2170.0 / 2200, 1490.0 / 1462.5},
        {"moveBulletBullet6",     2,   663, 506, 6,        2170.0 / 2200, 1490.0 / 1462.5},
        {"moveBulletBullet8L13",  2.5, 675, 514, 6,        2170.0 / 2200, 1490.0 / 1462.5},
        {"moveBulletBulletSa6",   3,   675, 375, 10,       4500.0 / 3872, 3000.0 / 2592},
        {"moveBulletBulletS8",    0.7, 655, 375, 10,       4500.0 / 3872, 3000.0 / 2592},
    };
    // clang-format on
    for (const ResolverCase& c : cases) {
        SCOPED_TRACE(c.name);
        RangeRig r;
        aimForShot(r, c, 1030, 790);
        const double aimX = r.obj("mcPlayer").x, aimY = r.obj("mcPlayer").y;
        r.engine.random().queue({0, 0});
        r.runTask(c.name);

        ASSERT_EQ(r.root->holes.size(), 2u);
        for (const char* parent : {"mc_rangeScene", "mc_rangeScene2"}) {
            SCOPED_TRACE(parent);
            const auto& decal = *r.obj(parent).children().back();
            EXPECT_EQ(decal.name, "hole");
            EXPECT_DOUBLE_EQ(decal.x, aimX + c.x);  // the aim from before the kick
            EXPECT_DOUBLE_EQ(decal.y, aimY + c.y);
            EXPECT_NEAR(decal.width(), c.hole, 1e-9);
            EXPECT_NEAR(decal.height(), c.hole, 1e-9);
        }
        EXPECT_EQ(r.root->holes[0].lock().get(), r.obj("mc_rangeScene").children().back().get());
        EXPECT_DOUBLE_EQ(r.obj("mcPlayer").x, aimX + c.recoilX);
        EXPECT_DOUBLE_EQ(r.obj("mcPlayer").y, aimY - 30);
        EXPECT_NEAR(r.obj("mc_rangeScene").scaleX, c.scaleX, 1e-12);
        EXPECT_NEAR(r.obj("mc_rangeScene").scaleY, c.scaleY, 1e-12);
        EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 3970);
        EXPECT_DOUBLE_EQ(r.obj("Bullet").y, 3552);
        EXPECT_EQ(r.engine.log().drain(), Names{"Hit Occurs2"});
        // Parked: the next frames do nothing more.
        r.runTask(c.name);
        EXPECT_EQ(r.root->holes.size(), 2u);
        EXPECT_TRUE(r.engine.log().drain().empty());
    }
}

TEST(PaperResolvers, BesideTheTargetTheSceneKicksLessAndOffTheSceneNothingHappens) {
    RangeRig r;
    r.aimAtScenePoint(1000, 800);
    const double aimX = r.obj("mcPlayer").x, aimY = r.obj("mcPlayer").y;
    r.shotAt(100, 100);  // on the ground of the scene
    r.engine.random().queue({0, 0});
    r.runTask("moveBulletBullet");
    EXPECT_TRUE(r.root->holes.empty());
    EXPECT_EQ(r.engine.log().drain(), Names{"Hit Occurs"});
    EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 3970);
    EXPECT_DOUBLE_EQ(r.obj("mcPlayer").x, aimX + 6);
    EXPECT_DOUBLE_EQ(r.obj("mcPlayer").y, aimY - 20);
    EXPECT_NEAR(r.obj("mc_rangeScene").width(), 2170, 1e-9);

    // The scene spans stage x -333 to 1867 here: a point right of it stays and waits.
    r.shotAt(1900, 100);
    r.runTask("moveBulletBullet");
    EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 1900);
    EXPECT_TRUE(r.engine.log().drain().empty());
}

TEST(PaperResolvers, RecoilDrawsXThenYFreshForEveryShot) {
    RangeRig r;
    r.aimAtScenePoint(1000, 800);
    r.shotAt(667, 506);
    r.engine.random().queue({0.5, 0.25});
    r.runTask("moveBulletBullet");
    EXPECT_DOUBLE_EQ(r.obj("mcPlayer").x, 333 + 7);   // ceil(0.5 x 2) + 6
    EXPECT_DOUBLE_EQ(r.obj("mcPlayer").y, 294 - 55);  // ceil(0.25 x 100) + 30
    RangeRig b;
    b.aimAtScenePoint(1000, 800);
    b.shotAt(667, 506);
    b.engine.random().queue({0.999, 0.999});
    b.runTask("moveBulletBulletSa1");
    EXPECT_DOUBLE_EQ(b.obj("mcPlayer").x, 333 + 60);
    EXPECT_DOUBLE_EQ(b.obj("mcPlayer").y, 294 - 130);
}

// The shake settles on the scene's natural size, decals and all, and a new shot restarts it.
TEST(PaperResolvers, TheSceneIsBackAtScaleOneAfterAShakeWithHolesInIt) {
    RangeRig r;
    for (int shot = 0; shot < 3; ++shot) {
        r.aimAtScenePoint(1000 + 15 * shot, 800);
        r.shotAt(667, 506);
        r.runTask("moveBulletBullet");
        EXPECT_NEAR(r.obj("mc_rangeScene").width(), 2170, 1e-9);  // from the first value again
        for (int f = 0; f < 5; ++f) r.engine.tick();
    }
    for (int f = 0; f < 30; ++f) r.engine.tick();
    EXPECT_EQ(r.root->holes.size(), 6u);
    EXPECT_DOUBLE_EQ(r.obj("mc_rangeScene").scaleX, 1);
    EXPECT_DOUBLE_EQ(r.obj("mc_rangeScene").scaleY, 1);
}

TEST(PaperResolvers, TheHoleListOutlivesTheScreenButNotItsDecals) {
    RangeRig r;
    r.aimAtScenePoint(1000, 800);
    r.shotAt(667, 506);
    r.runTask("moveBulletBullet");
    ASSERT_FALSE(r.root->holes[1].expired());
    r.root->jump("elsewhere");
    EXPECT_EQ(r.root->holes.size(), 2u);
    EXPECT_EQ(r.root->field("holes"), 2);
    for (const auto& h : r.root->holes) EXPECT_TRUE(h.expired());
    r.runTask("arrayFrame");  // visits the dead entries and changes nothing
    EXPECT_EQ(r.root->holes.size(), 2u);
}

}  // namespace
}  // namespace tenring
