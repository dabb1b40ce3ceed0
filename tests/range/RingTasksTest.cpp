#include "range/RingTasks.h"

#include <gtest/gtest.h>

#include <string>

#include "RangeRig.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

using test::RangeRig;

// The fixture's target stands at stage (667, 506) with the aim at (333, 294); ring k is the band
// from radius 100 - 10k to 110 - 10k, bod10 the disc of radius 10, bod0 the paper from 100 to 120.
TEST(RingTasks, TheFirstListedRingUnderTheShotScoresAndATenPlaysTheNotification) {
    struct Case {
        const char* task;
        double radius;  // of the shot, straight right of the centre
        unsigned points;
        const char* notified;  // null: none
    } cases[] = {
        {"metaBod1", 65, 4, nullptr},     {"metaBod2", 65, 0, nullptr},
        {"metaBod1", 5, 10, "hitNotif2"}, {"metaBod4", 5, 10, "hitNotif3"},
        {"metaBod3", 35, 0, nullptr},     {"metaBod3", 25, 8, nullptr},
        {"metaBod5", 35, 7, nullptr},     {"metaBod1", 110, 0, nullptr},  // bod0
        {"metaBod1", 90, 1, nullptr},  // on the edge of rings 1 and 2: the lower wins
        {"metaBod2", 60, 5, nullptr},     {"metaBod1", 300, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " at " + std::to_string(c.radius));
        RangeRig r;
        r.aimAtScenePoint(1000, 800);
        r.shotAt(667 + c.radius, 506);
        r.root->cpuScore = 3;
        r.runTask(c.task);
        EXPECT_EQ(r.root->cpuScore, 3 + c.points);
        const std::string notified = c.notified ? c.notified : "";
        EXPECT_EQ(r.obj("hitNotif2").timeline->playing(), notified == "hitNotif2");
        EXPECT_EQ(r.obj("hitNotif3").timeline->playing(), notified == "hitNotif3");
        // Looking moves nothing.
        EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 667 + c.radius);
    }
}

}  // namespace
}  // namespace tenring
