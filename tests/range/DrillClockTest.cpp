#include "range/DrillClock.h"

#include <gtest/gtest.h>

namespace tenring::range {
namespace {

// From an hour on the text stays at its longest time: it never starts again at 00:00.0.
TEST(DrillClock, TimeCodeShowsMinutesSecondsAndTenthsUpTo59m59s9) {
    struct Case {
        int ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00.0"},       {100, "00:00.1"},     {12300, "00:12.3"},    {59900, "00:59.9"},
        {60000, "01:00.0"},   {65400, "01:05.4"},   {599900, "09:59.9"},   {3599900, "59:59.9"},
        {3600000, "59:59.9"}, {3605000, "59:59.9"}, {86400000, "59:59.9"}, {2147483600, "59:59.9"},
    };
    for (const Case& c : cases) EXPECT_EQ(toTimeCode(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace tenring::range
