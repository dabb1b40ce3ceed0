#include <gtest/gtest.h>

#include <vector>

#include "range/ShotGroup.h"

namespace tenring::range {
namespace {

// Points are in face units: the middle of the 10 at (0, 0), ten units a ring, y down; the face
// of the same ring count is the ISSF 25 m precision pistol target, 2.5 mm a unit (its rings are
// 25 mm apart).
struct GroupCase {
    const char* name;
    std::vector<Point> holes;
    double spread, meanRadius;  // face units, worked out by hand below
    Point centre;
    const char* advice;
};

const GroupCase kCases[] = {
    // (0,0) and (30,40): 50 apart (a 3-4-5 triangle scaled by 10); the centre (15,20) lies 25
    // from each hole and 25 from the 10, low and right (20 down, 15 right).
    {"two holes",
     {{0, 0}, {30, 40}},
     50,
     25,
     {15, 20},
     "Your group sits 2.5 rings low and right: aim up and left"},
    // Four holes on the corners of a 20-unit square round the 10: the diagonal 20·√2 = 28.2843,
    // each corner 10·√2 = 14.1421 from the centre, which is the 10 itself.
    {"square round the 10",
     {{10, 10}, {10, -10}, {-10, 10}, {-10, -10}},
     28.2843,
     14.1421,
     {0, 0},
     "Your group is centred on the 10: keep your aim"},
    // (0,0), (6,0), (0,8): the widest pair is the hypotenuse, 10. The centre (2, 8/3) lies
    // √(4 + 64/9) = 3.3333, √(16 + 64/9) = 4.8074 and √(4 + 256/9) = 5.6960 from the holes:
    // mean 4.6122. It is 3.3 units (a third of a ring) off the 10: centred.
    {"triangle",
     {{0, 0}, {6, 0}, {0, 8}},
     10,
     4.6122,
     {2, 8.0 / 3},
     "Your group is centred on the 10: keep your aim"},
    // One hole 15 units straight down: no spread, no radius, a ring and a half low.
    {"one hole low", {{0, 15}}, 0, 0, {0, 15}, "Your group sits 1.5 rings low: aim a little up"},
    // (-12,8) and (-9,13): 3 across and 5 down, √34 = 5.8310 apart, each √(1.5² + 2.5²) =
    // 2.9155 from the centre (-10.5, 10.5), which is 10.5·√2 = 14.85 units off, low and left.
    {"low and left",
     {{-12, 8}, {-9, 13}},
     5.8310,
     2.9155,
     {-10.5, 10.5},
     "Your group sits 1.5 rings low and left: aim a little up and right"},
    // (30, 5) lies 30.4 off, nearly all of it to the right: the 5 down is under two fifths of it
    // and goes unnamed.
    {"right, a little low", {{30, 5}}, 0, 0, {30, 5}, "Your group sits 3.0 rings right: aim left"},
};

TEST(ShotGroup, FiguresOfHandWorkedShotSets) {
    for (const GroupCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<GroupFigures> g = groupFigures(c.holes);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->holes, int(c.holes.size()));
        EXPECT_NEAR(g->extremeSpread, c.spread, 1e-4);
        EXPECT_NEAR(g->meanRadius, c.meanRadius, 1e-4);
        EXPECT_NEAR(g->centre.x, c.centre.x, 1e-9);
        EXPECT_NEAR(g->centre.y, c.centre.y, 1e-9);
        EXPECT_EQ(groupAdvice(*g), c.advice);
    }
}

TEST(ShotGroup, SizesReadInRingsAndMillimetresOfTheStandardFace) {
    EXPECT_EQ(ringsAndMillimetres(50), "5.0 rings (125.0 mm)");
    EXPECT_EQ(ringsAndMillimetres(25), "2.5 rings (62.5 mm)");
    EXPECT_EQ(ringsAndMillimetres(10), "1.0 ring (25.0 mm)");
    EXPECT_EQ(ringsAndMillimetres(0), "0.0 rings (0.0 mm)");
}

TEST(ShotGroup, OnlyTheShotsOnTheCardMakeTheGroup) {
    EXPECT_FALSE(groupFigures({}));
    PlayRecord play;
    play.shots = {{{0, 0}, 10}, {{400, 0}, PlayShot::kMissed}, {{0, 30}, 7}};
    const std::optional<GroupFigures> g = groupOf(play);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->holes, 2);
    EXPECT_NEAR(g->extremeSpread, 30, 1e-9);
    play.shots = {{{400, 0}, PlayShot::kMissed}};
    EXPECT_FALSE(groupOf(play));
}

}  // namespace
}  // namespace tenring::range
