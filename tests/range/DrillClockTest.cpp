#include "range/DrillClock.h"

#include <gtest/gtest.h>

namespace tenring::range {
namespace {

TEST(DrillClock, TimeCodeShowsMinutesAndSecondsModuloSixtyAndTenths) {
    struct Case {
        int ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00.0"},       {100, "00:00.1"},     {12300, "00:12.3"},    {59900, "00:59.9"},
        {60000, "01:00.0"},   {65400, "01:05.4"},   {599900, "09:59.9"},   {3599900, "59:59.9"},
        {3600000, "00:00.0"}, {3723400, "02:03.4"}, {86400000, "00:00.0"}, {2147483600, "31:23.6"},
    };
    for (const Case& c : cases) EXPECT_EQ(toTimeCode(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace tenring::range
