#include "automation/HeadlessRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tenring {
namespace {

TEST(HeadlessRun, ABrokenLayoutFolderIsRefusedNamingTheFileAndThePath) {
    HeadlessOptions o;
    o.layoutDir = std::string(TENRING_TEST_FIXTURES) + "/layouts-bad";
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    const std::string msg = err.str();
    EXPECT_NE(msg.find(o.layoutDir + "/"), std::string::npos) << msg;
    EXPECT_NE(msg.find(".json: /"), std::string::npos) << msg;
}

TEST(HeadlessRun, AMissingScriptIsABadCommandLine) {
    HeadlessOptions o;
    o.layoutDir = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = std::string(TENRING_TEST_FIXTURES) + "/no-such-script.txt";
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find("no-such-script.txt"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tenring
