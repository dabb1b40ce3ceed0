/*
 * Checks the text accuracyText makes of hits and misses: the hits as a whole percent of both
 * together.
 */
#include <gtest/gtest.h>

#include "menus/MainMenu.h"

namespace tenring {
namespace {

TEST(Accuracy, WholePercentWithHalvesRoundedUp) {
    struct Case {
        double hits, misses;
        const char* text;
    };
    // No hits gives an empty text even with misses, while 1 hit in 202 rounds down to "0%" and 1
    // in 200, exactly 0.5, goes up to "1%".
    const Case cases[] = {
        {23, 17, "58%"},  // exactly 57.5: a floating-point quotient falls just below the half
        {1, 7, "13%"},   {1, 1, "50%"},  {1, 2, "33%"}, {2, 1, "67%"}, {3, 0, "100%"},
        {1, 199, "1%"},  {1, 201, "0%"}, {0, 5, ""},    {0, 0, ""},    {7, 193, "4%"},  // 3.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hits) + " " + std::to_string(c.misses));
        EXPECT_EQ(accuracyText(c.hits, c.misses), c.text);
    }
}

}  // namespace
}  // namespace tenring
