#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
}  // namespace tenring
