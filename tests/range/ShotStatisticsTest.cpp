#include "range/ShotStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeRig.h"
#include "catalogue/Content.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::RangeRig;

Record stored(RangeRig& r) {
    auto v = r.store().read("levelSt1");
    return v ? std::get<Record>(*v) : Record{};
}

// The target's centre is at stage (667, 506); `stat1` covers the rings (radius 100), `bod0` the
// paper from 100 to 120. The scene's ground ends at scene y 1400, stage y 1106, and only a post
// at its right edge reaches down to the bottom of its bounds.
TEST(ShotStatistics, AHitOnStat1AMissElsewhereOnTheSceneAndNothingOffItsDrawnShape) {
    struct Case {
        const char* where;
        double x, y;
        Record after;  // the whole record, rewritten
        Names log;
        int flushes;
    } cases[] = {
        {"ring 10", 667, 506, {{"SF1", 1.0}, {"SM1", 0.0}}, {"hit"}, 1},
        {"ring 1", 667 + 95, 506, {{"SF1", 1.0}, {"SM1", 0.0}}, {"hit"}, 1},
        {"bod0", 667 + 110, 506, {{"SF1", 0.0}, {"SM1", 1.0}}, {"miss"}, 1},
        {"ground", 100, 100, {{"SF1", 0.0}, {"SM1", 1.0}}, {"miss"}, 1},
        {"inside the box, on no drawn part", 100, 1120, {}, {}, 0},
        {"parked", 3970, 3552, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RangeRig r;
        r.aimAtScenePoint(1000, 800);
        r.shotAt(c.x, c.y);
        r.runTask("stats1a");
        EXPECT_EQ(stored(r), c.after);
        EXPECT_EQ(r.root->saved.copy("savedSNstats"),
                  c.after.empty() ? Record({{"SF1", 0.0}, {"SM1", 0.0}}) : c.after);
        EXPECT_EQ(r.engine.log().drain(), c.log);
        EXPECT_EQ(r.memoryStore().flushes, c.flushes);
        EXPECT_DOUBLE_EQ(r.obj("Bullet").x, c.x);  // it only looks
    }
}

TEST(ShotStatistics, CountsGrowFromTheRecordAnAbsentCountFromNothing) {
    RangeRig r;
    r.root->saved.copy("savedSNstats") = Record{{"SF1", std::string("7")}};
    r.aimAtScenePoint(1000, 800);
    r.shotAt(100, 100);
    r.runTask("stats1a");
    r.shotAt(667, 506);
    r.runTask("stats1a");
    EXPECT_EQ(stored(r), (Record{{"SF1", 8.0}, {"SM1", 1.0}}));
    EXPECT_EQ(r.memoryStore().flushes, 2);
}

TEST(ShotStatistics, AScreenWithoutASceneCountsNothingAndMissesNothing) {
    RangeRig r;
    r.root->jump("elsewhere");
    r.runTask("stats1a");
    EXPECT_TRUE(stored(r).empty());
}

}  // namespace
}  // namespace tenring
