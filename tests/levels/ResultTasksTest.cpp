/*
 * Checks the table that ties each paper-target level to its save task, store keys and log text.
 * resultTaskOf finds a level's row, or gives null for a level outside the table.
 */
#include "levels/ResultTasks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tenring {
namespace {

TEST(ResultTasks, OnePerPaperTargetLevelWithItsKeysAndLogText) {
    ASSERT_EQ(resultTasks().size(), 24u);
    struct Case {
        const char* level;
        const char* task;
        const char* scoreKey;
        const char* field;
        const char* medalKey;
        const char* log;
    };
    // The medal keys and log texts don't follow the level's name by one rule: lev6b has the medal
    // key levelMb6, and it logs "Score 1" where lev7 logs "Score 7".
    const Case cases[] = {
        {"lev1", "saveScore1", "levelU1", "score1", "levelM1", "Score 1"},
        {"lev7", "saveScore7", "levelU1", "score7", "levelM7", "Score 7"},
        {"lev9", "saveScore9", "levelU1", "score9", "levelM9", "Score 9"},
        {"lev6b", "saveScore6b", "levelU2", "score6b", "levelMb6", "Score 1"},
        {"lev9d", "saveScore9d", "levelU4", "score9d", "levelMd9", "Score 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const ResultTaskRow* r = resultTaskOf(*findLevel(c.level));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, c.task);
        EXPECT_EQ(r->scoreKey, c.scoreKey);
        EXPECT_EQ(r->scoreField, c.field);
        EXPECT_EQ(r->medalKey, c.medalKey);
        EXPECT_EQ(r->logText, c.log);
    }
    for (const char* l : {"lev5", "lev10d", "lev2e"})
        EXPECT_EQ(resultTaskOf(*findLevel(l)), nullptr);
    // A set drops duplicates, so 24 names from 24 rows means no two rows share a task.
    std::set<std::string> names;
    for (const ResultTaskRow& r : resultTasks()) names.insert(r.name);
    EXPECT_EQ(names.size(), 24u);
}

}  // namespace
}  // namespace tenring
