#include "engine/AbsentLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenring {
namespace {

// A task that misses the same objects on every frame of a long run leaves one entry for each.
TEST(AbsentLog, EachMissedPathOnceInTheOrderOfItsFirstMissUntilRead) {
    AbsentLog log;
    for (int frame = 0; frame < 10000; ++frame) {
        log.note("money_txt");
        if (frame % 7 == 3) log.note("menu99.strelica1");
    }
    log.note("money_txt");
    EXPECT_EQ(log.drain(), (std::vector<std::string>{"money_txt", "menu99.strelica1"}));
    EXPECT_EQ(log.drain(), std::vector<std::string>{}) << "a read clears it";
    log.note("menu99.strelica1");
    EXPECT_EQ(log.drain(), std::vector<std::string>{"menu99.strelica1"})
        << "a path missed again after a read is written down again";
}

}  // namespace
}  // namespace tenring
