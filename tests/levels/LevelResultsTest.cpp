/*
 * Checks the two tasks that turn a paper-target score into display and save. cpuScore1 shows the
 * score with the cash and medal icon of its band; saveScore1 compares the score with the saved
 * best and medal, then writes what improved, logs it, lights the badge and plays the notification.
 * The saved state is held in the root's copies savedSN and savedMEDAL and written to the store, so
 * the tests set cpuScore, run a task and read the results from the copies, the store or the
 * display.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../range/RangeRig.h"
#include "catalogue/Content.h"
#include "engine/Timeline.h"
#include "levels/LevelSpec.h"
#include "levels/ResultTasks.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::RangeRig;

// An absent key reads as an empty record, which lets a test compare with Record{} to show that
// nothing was written.
Record stored(RangeRig& r, const std::string& key) {
    auto v = r.store().read(key);
    return v ? std::get<Record>(*v) : Record{};
}

double alpha(RangeRig& r, const std::string& path) {
    return r.obj(path).alpha;
}

TEST(LevelResults, TheLiveScoreAndThePanelsPreviewFollowTheScoreBands) {
    // The cash is the running total of the rewards, while the icon is the top medal only: 60 gives
    // "50" (25 + 25) and med2 alone. Each boundary is tried from both sides: 29 and 30, 59 and 60,
    // 89 and 90.
    struct Case {
        uint32_t score;
        const char* cash;
        double med1, med2, med3;
    } cases[] = {
        {0, "0", 0, 0, 0},   {29, "0", 0, 0, 0},  {30, "25", 1, 0, 0},  {59, "25", 1, 0, 0},
        {60, "50", 0, 1, 0}, {89, "50", 0, 1, 0}, {90, "100", 0, 0, 1}, {100, "100", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        RangeRig r;
        r.root->cpuScore = c.score;
        r.runTask(cpuScore1);
        EXPECT_EQ(r.obj("cpuScoreText").text->text, std::to_string(c.score));
        EXPECT_EQ(r.obj("finish1.finalscore1").text->text, std::to_string(c.score));
        EXPECT_EQ(r.obj("finish1.cash1").text->text, c.cash);
        EXPECT_EQ(alpha(r, "finish1.med1"), c.med1);
        EXPECT_EQ(alpha(r, "finish1.med2"), c.med2);
        EXPECT_EQ(alpha(r, "finish1.med3"), c.med3);
    }
}

// lev1's best score starts as the text "0", its medal at "none".
TEST(LevelResults, ABestScoreAndTheMedalStepsAreWrittenAsTheyAreEarned) {
    struct Case {
        const char* what;
        uint32_t score;
        FieldValue best;
        const char* medal;
        double money;
        Names log;
        FieldValue bestAfter;
        const char* medalAfter;
        double moneyAfter;
        const char* notification;  // the label medalNotif1 plays; null: none
        int flushes;
    } cases[] = {
        {"never scored",
         0,
         std::string("0"),
         "none",
         0,
         {},
         std::string("0"),
         "none",
         0,
         nullptr,
         0},
        {"first points", 4, std::string("0"), "none", 0, {"Score 1"}, 4.0, "none", 0, nullptr, 1},
        {"bronze",
         30,
         12.0,
         "none",
         0,
         {"Score 1", "+25_bronze"},
         30.0,
         "bronze",
         25,
         "bronze1",
         2},
        {"below the best, medal kept", 35, 40.0, "bronze", 25, {}, 40.0, "bronze", 25, nullptr, 0},
        {"silver over a bronze",
         65,
         70.0,
         "bronze",
         25,
         {"+25_silver"},
         70.0,
         "silver",
         50,
         "silver1",
         1},
        {"all three at once",
         95,
         std::string("0"),
         "none",
         0,
         {"Score 1", "+25_bronze", "+25_silver", "+50_gold"},
         95.0,
         "gold",
         100,
         "gold1",
         4},
        {"already gold", 100, 90.0, "gold", 100, {"Score 1"}, 100.0, "gold", 100, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RangeRig r;
        r.root->saved.copy("savedSN") = Record{{"score1", c.best}, {"score2", 44.0}};
        r.root->saved.copy("savedMEDAL") = Record{{"medal1", c.medal}, {"money1", c.money}};
        r.root->cpuScore = c.score;
        r.runTask("saveScore1");
        EXPECT_EQ(r.engine.log().drain(), c.log);
        // The raw value is compared so that the type counts: an unbeaten best stays the text "0",
        // a new one is stored as a number such as 4.0.
        EXPECT_EQ(fieldOf(r.root->saved.copy("savedSN"), "score1").raw(), c.bestAfter);
        EXPECT_EQ(fieldOf(r.root->saved.copy("savedMEDAL"), "medal1").asText(), c.medalAfter);
        EXPECT_EQ(fieldOf(r.root->saved.copy("savedMEDAL"), "money1").asNumber(), c.moneyAfter);
        // The badge marks a new best, not a new medal: 65 against a best of 70 earns silver and
        // leaves it hidden.
        EXPECT_EQ(alpha(r, "finish1.new1"), c.bestAfter == c.best ? 0 : 1);
        const Timeline& notif = *r.obj("medalNotif1").timeline;
        EXPECT_EQ(notif.playing(), c.notification != nullptr);
        if (c.notification) {
            // When several steps come at once, the highest one's label is left playing: 95 from
            // "none" ends on gold1.
            EXPECT_EQ(notif.currentLabel(), c.notification);
        }
        // There is one flush for each log line: 95 writes the best and three medal steps, four in
        // all.
        EXPECT_EQ(r.memoryStore().flushes, c.flushes);
        // Nothing more to write on the next frame.
        r.runTask("saveScore1");
        EXPECT_EQ(r.memoryStore().flushes, c.flushes);
    }
}

TEST(LevelResults, EveryRewriteCarriesTheOtherFieldsAndTheFirstCategorysAbsentExtras) {
    RangeRig r;
    // 12 beats the starting best but lies under bronze at 30, so the score record is rewritten and
    // the medal record is not.
    r.root->cpuScore = 12;
    r.runTask("saveScore1");
    const Record rec = stored(r, "levelU1");
    EXPECT_EQ(fieldOf(rec, "score1").raw(), FieldValue(12.0));
    EXPECT_EQ(fieldOf(rec, "score2").raw(), FieldValue(44.0));
    EXPECT_EQ(fieldOf(rec, "score5").raw(), FieldValue(std::string("0")));
    for (const char* extra : {"score11", "score12", "score13", "score14", "score15"}) {
        SCOPED_TRACE(extra);
        const auto it =
            std::find_if(rec.begin(), rec.end(), [&](const Field& f) { return f.name == extra; });
        // The field has to be in the record and hold Absentee; a record without it would stop the
        // test here.
        ASSERT_NE(it, rec.end());
        EXPECT_TRUE(std::holds_alternative<Absentee>(it->value));
    }
    EXPECT_EQ(stored(r, "levelM1"), Record{});  // no medal yet: the record is not written
}

}  // namespace
}  // namespace tenring
