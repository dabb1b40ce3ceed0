#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tenring {
namespace {

double top53(uint64_t draw) {
    return double(draw >> 11) * 0x1.0p-53;
}

// The engine's outputs are fixed by the standard (the 10000th from the default seed 5489 is
// 9981545732273789042), so these values hold with every standard library.
TEST(Random, TheSameSeedGivesTheSameKnownNumbersEverywhere) {
    Random r(1);
    EXPECT_EQ(r.uniform(), top53(2469588189546311528ull));  // 0.13387664401253263
    EXPECT_EQ(r.uniform(), top53(2516265689700432462ull));  // 0.13640703636619722
    EXPECT_EQ(r.uniform(), top53(8323445853463659930ull));  // 0.45121490384453811

    Random standard(5489);
    for (int i = 1; i < 10000; ++i) standard.uniform();
    EXPECT_EQ(standard.uniform(), top53(9981545732273789042ull));

    r.reseed(1);
    EXPECT_EQ(r.uniform(), top53(2469588189546311528ull)) << "a reseed starts over";
    EXPECT_LT(top53(~uint64_t(0)), 1.0) << "the largest draw stays below 1";
}

// A state taken mid-run, queued values in front included, goes on with the same numbers in
// another generator; a text that is no state changes nothing.
TEST(Random, AStateTakenMidRunGoesOnWithTheSameNumbersElsewhere) {
    Random r(7);
    for (int i = 0; i < 100; ++i) r.uniform();
    r.queue({0.25, 0.1234567890123456789});
    const std::string state = r.state();
    Random other(1);
    ASSERT_TRUE(other.restore(state));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(other.uniform(), r.uniform()) << "draw " << i;

    Random kept(3);
    const double next = Random(3).uniform();
    for (const char* bad : {"", "12 34", "not a state", "1 2 3"})
        EXPECT_FALSE(kept.restore(bad)) << bad;
    EXPECT_FALSE(kept.restore(state + " 0.5")) << "a state with more after it";
    EXPECT_EQ(kept.uniform(), next) << "a refused state leaves the generator as it was";
}

}  // namespace
}  // namespace tenring
