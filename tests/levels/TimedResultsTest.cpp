/*
 * Checks the table of timed levels: the medal a time in milliseconds earns from a row's bands, the
 * save keys of a row, and the rows the categories point to. Rows are looked up by screen name.
 */
#include "catalogue/TimedResultRow.h"

#include <gtest/gtest.h>

#include "catalogue/CategoryRow.h"
#include "levels/Medals.h"
#include "profile/Value.h"

namespace tenring {
namespace {

TEST(TimedResults, MedalsByTheBandsOfEachTimedLevel) {
    struct Case {
        const char* screen;
        double ms;
        Medal medal;
    };
    // The bands belong to the level: 12000 is gold on lev10d but silver on lev10b. They can leave
    // a gap, as on lev1e, where 11000 is gold, 11500 nothing and 12100 silver.
    const Case cases[] = {
        {"lev5", 8000, Medal::Gold},     {"lev5", 8100, Medal::Silver},
        {"lev5", 15000, Medal::Bronze},  {"lev5", 15100, Medal::None},
        {"lev10", 9000, Medal::Gold},    {"lev10b", 12000, Medal::Silver},
        {"lev10d", 12000, Medal::Gold},  {"lev10d", 20000, Medal::Bronze},
        {"lev1e", 11000, Medal::Gold},   {"lev1e", 11500, Medal::None},
        {"lev1e", 12100, Medal::Silver}, {"lev1e", 20000, Medal::Bronze},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.ms));
        const TimedResultRow* row = findTimedResult(c.screen);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(medalOfTime(Value(c.ms), row->bands), c.medal);
    }
    // A Value that holds no time earns no medal.
    EXPECT_EQ(medalOfTime(Value(), findTimedResult("lev5")->bands), Medal::None);
}

TEST(TimedResults, KeysComeFromTheSaveAndOnlyTheBonusLevelPaysNothing) {
    EXPECT_STREQ(findTimedResult("lev10b")->keys().textKey, "levelT1b2");
    EXPECT_STREQ(findTimedResult("lev10b")->keys().msKey, "levelT2b2");
    EXPECT_STREQ(findTimedResult("lev1e")->keys().msKey, "levelT2");
    for (const TimedResultRow& r : timedResults()) {
        SCOPED_TRACE(r.screen);
        // The bonus level is recognised by address as the last row, so a row added after it would
        // break these checks.
        const bool bonus = &r == &timedResults().back();
        EXPECT_EQ(r.paysCoins, !bonus);
        EXPECT_EQ(r.playsMedal, !bonus);
        EXPECT_EQ(r.frames, r.plates + 1);
    }
    for (const CategoryRow& c : categories()) {
        EXPECT_EQ(findTimedResult(c.level5->screen)->screen, c.level5->screen);
        EXPECT_EQ(c.level10->plates, 6);
    }
}

}  // namespace
}  // namespace tenring
