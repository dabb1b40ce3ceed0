#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tenring {
namespace {

TEST(WindowPlacement, LargestSixteenByNineThatFitsCentred) {
    struct Case {
        PixelRect usable;
        int frameW, frameH;
        PixelRect window;
    };
    const Case cases[] = {
        // a 1280-wide screen under a 32 px panel: the width decides
        {{0, 32, 1280, 992}, 0, 0, {0, 168, 1280, 720}},
        // a wide screen: the height decides
        {{0, 0, 2560, 1040}, 0, 0, {355, 0, 1849, 1040}},
        // exactly 16:9
        {{0, 0, 1920, 1080}, 0, 0, {0, 0, 1920, 1080}},
        // a second display to the right; a frame of 2 px sides and a 30 px title bar
        {{1920, 0, 1366, 738}, 4, 30, {1973, 30, 1259, 708}},
    };
    for (const Case& c : cases) {
        const PixelRect got = fitWindow(c.usable, c.frameW, c.frameH);
        EXPECT_EQ(got, c.window) << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

TEST(WindowPlacement, RememberedWindowMustStillBeGrabbable) {
    const std::vector<PixelRect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_TRUE(onSomeDisplay({100, 100, 1334, 750}, displays));
    EXPECT_TRUE(onSomeDisplay({2000, 50, 1334, 750}, displays));     // on the second display
    EXPECT_TRUE(onSomeDisplay({1800, 100, 1334, 750}, displays));    // across both
    EXPECT_FALSE(onSomeDisplay({4000, 100, 1334, 750}, displays));   // a display that is gone
    EXPECT_FALSE(onSomeDisplay({100, -400, 1334, 750}, displays));   // title bar above the top
    EXPECT_FALSE(onSomeDisplay({-1300, 100, 1334, 750}, displays));  // 34 px left on the left
}

}  // namespace
}  // namespace tenring
