// --window takes WIDTHxHEIGHT: two to five digits each, no leading zero, nothing around them.
#include <gtest/gtest.h>

#include "platform/sdl/WindowSizeText.h"

namespace tenring {
namespace {

TEST(WindowSizeText, TakesOnlyWidthByHeightInPixels) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"1334x750", true},  {"10x10", true},    {"99999x99999", true}, {"640x480", true},
        {"9x750", false},    {"1334x7", false},  {"100000x750", false}, {"0640x480", false},
        {"640x0480", false}, {"640X480", false}, {"640x480x2", false},  {"640x", false},
        {"x480", false},     {"", false},        {" 640x480", false},   {"640x480 ", false},
        {"-640x480", false}, {"64ax480", false}, {"640 x 480", false},  {"640480", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWindowSizeText(c.text), c.taken) << c.text;
}

}  // namespace
}  // namespace tenring
