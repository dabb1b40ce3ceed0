#include "engine/ChannelClock.h"

#include <gtest/gtest.h>

namespace tenring {
namespace {

// One play at a time: where it stands and whether its last loop is over, ms after the play.
TEST(ChannelClock, PositionsLoopBackToTheStartAndEndAfterTheLastLoop) {
    struct Case {
        const char* what;
        double start, length;
        int loops;
        double after, position;
        bool ended;
    } cases[] = {
        {"at the play", 1200, 6000, 2, 0, 1200, false},
        {"in the first pass", 1200, 6000, 2, 1000, 2200, false},
        {"back at the start", 1200, 6000, 2, 4800, 1200, false},
        {"in the third pass", 1200, 6000, 2, 10000, 1600, false},
        {"after three passes", 1200, 6000, 2, 14400, 6000, true},
        {"played once, over", 0, 500, 0, 500, 500, true},
        {"a negative start plays from 0", -50, 500, 0, 100, 100, false},
        {"negative loops play once", 0, 500, -3, 600, 500, true},
        {"a start past the end", 800, 500, 0, 0, 500, true},
        {"a start at the end", 500, 500, 3, 0, 500, true},
        {"unknown length, at the play", 0, 0, 0, 0, 0, true},
        {"unknown length, later", 250, 0, 999, 40000, 0, true},
    };
    for (const auto& c : cases) {
        const ChannelClock clock(c.start, c.length, c.loops, 1000);
        EXPECT_NEAR(clock.position(1000 + c.after), c.position, 1e-9) << c.what;
        EXPECT_EQ(clock.ended(1000 + c.after), c.ended) << c.what;
    }
}

TEST(ChannelClock, AStoppedPlayKeepsItsPlaceAndNeverEnds) {
    ChannelClock clock(0, 6000, 999, 0);
    clock.stop(1500);
    EXPECT_TRUE(clock.stopped());
    EXPECT_EQ(clock.position(1e9), 1500);
    EXPECT_FALSE(clock.ended(1e9));
    clock.stop(3000);  // a stop of a stopped play does nothing
    EXPECT_EQ(clock.position(3000), 1500);

    ChannelClock over(0, 500, 0, 0);
    over.stop(2000);  // stopped after its end: it stays at the end
    EXPECT_EQ(over.position(5000), 500);
}

}  // namespace
}  // namespace tenring
