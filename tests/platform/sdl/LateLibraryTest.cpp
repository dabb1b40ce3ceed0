/*
 * Checks that a library opened at run time reports a missing file or function by its return values
 * and error text.
 */
#include "platform/sdl/LateLibrary.h"

#include <gtest/gtest.h>

namespace tenring {
namespace {

TEST(LateLibrary, AMissingLibraryOrFunctionIsReportedNotFatal) {
    LateLibrary missing("libtenring-not-installed.so.0");
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.error().empty());
    // Asking an unopened library for a function is allowed and gives null.
    EXPECT_EQ(missing.function("IMG_SavePNG"), nullptr);

    LateLibrary image(TENRING_IMAGE_LIBRARY);
    ASSERT_TRUE(image.open()) << image.error();
    EXPECT_NE(image.function("IMG_SavePNG"), nullptr);
    EXPECT_EQ(image.function("IMG_NoSuchFunction"), nullptr);
    EXPECT_NE(image.error().find("IMG_NoSuchFunction"), std::string::npos);
}

}  // namespace
}  // namespace tenring
