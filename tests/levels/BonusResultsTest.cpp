// The bottle toss's result tasks on the range fixture: the best score and the medal steps, frame by
// frame, and the live display's medal icons.
#include "levels/BonusResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../range/RangeRig.h"
#include "catalogue/Content.h"
#include "engine/Timeline.h"
#include "levels/ResultTasks.h"

namespace tenring {
namespace {

using test::RangeRig;

// One row of the table: the saved state before the task, the score it runs with, and what must
// stand afterwards. The scores are FieldValues because the type counts as well as the value: the
// save can hold a text such as "0" or a number such as 2.0.
struct SaveCase {
    const char* what;
    FieldValue storedScore;
    const char* storedMedal;
    uint32_t score;
    FieldValue savedScore;  // score2e afterwards
    const char* savedMedal;
    std::vector<std::string> log;
    double badge;  // `finish1.new1` opacity afterwards
};

TEST(BonusResults, SaveScore2eKeepsTheBestScoreAndClimbsTheMedalOneStepAtATime) {
    // Medals start at 1, 3 and 5 points, and each step logs its own reward. A row may pass
    // several: 5 from "none" expects the bronze, silver and gold lines in that order. A stored
    // medal does not go down, so 1 point against a stored 7.0 and gold changes nothing.
    const SaveCase cases[] = {
        {"a fresh record and no point yet: nothing",
         std::string("0"),
         "none",
         0,
         std::string("0"),
         "none",
         {},
         0},
        {"the first point",
         std::string("0"),
         "none",
         1,
         1.0,
         "bronze",
         {"Score 1", "+25_bronze"},
         1},
        {"two points at bronze: a best, no step", 1.0, "bronze", 2, 2.0, "bronze", {"Score 1"}, 1},
        {"the third point earns silver",
         2.0,
         "bronze",
         3,
         3.0,
         "silver",
         {"Score 1", "+25_silver"},
         1},
        {"a jump to five climbs all three steps in one frame",
         std::string("0"),
         "none",
         5,
         5.0,
         "gold",
         {"Score 1", "+25_bronze", "+25_silver", "+50_gold"},
         1},
        {"a lower score after gold: nothing", 7.0, "gold", 1, 7.0, "gold", {}, 0},
        {"an equal score is no best", 3.0, "silver", 3, 3.0, "silver", {}, 0},
        {"a best stored as a text of digits compares as its number",
         std::string("4"),
         "silver",
         4,
         std::string("4"),
         "silver",
         {},
         0},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        RangeRig rig;
        rig.obj("finish1.new1").alpha = 0;
        rig.root->saved.copy("savedSN5") = Record{{"score2e", c.storedScore},
                                                  {"score3e", std::string("0")},
                                                  {"score4e", std::string("0")},
                                                  {"score5e", std::string("0")}};
        rig.root->saved.copy("savedMEDALe2") = Record{{"medal1", std::string(c.storedMedal)}};
        // Empties the log of whatever the setup wrote, so that the drain after the task holds the
        // task's lines alone.
        rig.engine.log().drain();
        rig.root->cpuScore = c.score;
        rig.runTask(saveScore2e);
        EXPECT_EQ(rig.engine.log().drain(), c.log);
        // The other fields are carried over.
        EXPECT_EQ(*rig.root->saved.copy("savedSN5"), (Record{{"score2e", c.savedScore},
                                                             {"score3e", std::string("0")},
                                                             {"score4e", std::string("0")},
                                                             {"score5e", std::string("0")}}));
        EXPECT_EQ(*rig.root->saved.copy("savedMEDALe2"),
                  (Record{{"medal1", std::string(c.savedMedal)}}));
        EXPECT_EQ(rig.obj("finish1.new1").alpha, c.badge);
        // The rig is new for each row, so levelU5 is present only if this run wrote it. The write
        // and the badge go together: both follow a beaten best, and an equal or lower score brings
        // neither.
        EXPECT_EQ(rig.store().read("levelU5").has_value(), c.badge == 1);
    }
}

TEST(BonusResults, CpuScore2eShowsTheScoreAndTheMedalIconOfItsBand) {
    struct IconCase {
        uint32_t score;
        double med1, med2, med3;
    };
    // Each row after the one before: score 0 leaves the icons alone.
    const IconCase cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}, {3, 0, 1, 0},
                              {4, 0, 1, 0}, {5, 0, 0, 1}, {9, 0, 0, 1}};
    // One rig serves all the rows, so an icon lit by one row stays until the task clears it: going
    // from 2 to 3 points must put med1 back to 0 as med2 goes to 1.
    RangeRig rig;
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.score);
        rig.root->cpuScore = c.score;
        rig.runTask(cpuScore2e);
        EXPECT_EQ(rig.obj("cpuScoreText").text->text, std::to_string(c.score));
        EXPECT_EQ(rig.obj("finish1.finalscore1").text->text, std::to_string(c.score));
        // At most one icon shows: 1 and 2 points light med1, 3 and 4 light med2, 5 and 9 light
        // med3.
        EXPECT_EQ(rig.obj("finish1.med1").alpha, c.med1);
        EXPECT_EQ(rig.obj("finish1.med2").alpha, c.med2);
        EXPECT_EQ(rig.obj("finish1.med3").alpha, c.med3);
    }
}

}  // namespace
}  // namespace tenring
