#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../../support/TestTree.h"

namespace tenring {
namespace {

std::unique_ptr<SdlWindow> offscreenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindowOptions o;
    o.vsync = false;
    try {
        return std::make_unique<SdlWindow>(o);
    } catch (const std::exception&) {
        return nullptr;
    }
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A frame is drawn and shown only when something drawn changed or the window's picture was spoilt.
TEST(SdlWindow, PresentsOnlyWhenThePictureChangedOrWasSpoilt) {
    auto window = offscreenWindow();
    if (!window) GTEST_SKIP() << "no offscreen window";
    DisplayObject stage("stage");
    auto& b = test::addBox(stage, "b", 10, 10, 50, 50);
    EXPECT_TRUE(window->presentIfChanged(stage));  // never drawn yet
    EXPECT_FALSE(window->presentIfChanged(stage));
    b.x = 20;
    EXPECT_TRUE(window->presentIfChanged(stage));
    b.x = 20;  // the same value again
    EXPECT_FALSE(window->presentIfChanged(stage));
    for (Uint8 spoilt : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED,
                         SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_RESTORED}) {
        window->handleWindowEvent(windowEvent(spoilt));
        EXPECT_TRUE(window->presentIfChanged(stage)) << int(spoilt);
        EXPECT_FALSE(window->presentIfChanged(stage)) << int(spoilt);
    }
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_TRUE(window->handleWindowEvent(reset));
    EXPECT_TRUE(window->presentIfChanged(stage));
    window->handleWindowEvent(windowEvent(SDL_WINDOWEVENT_MOVED));  // moving spoils nothing
    EXPECT_FALSE(window->presentIfChanged(stage));
    EXPECT_EQ(window->presents(), 7);
}

// The loop presents at most once per tick, and not at all while nothing changes.
TEST(SdlWindow, TheLoopPresentsAtMostOncePerTickAndRestsWhenNothingMoves) {
    auto window = offscreenWindow();
    if (!window) GTEST_SKIP() << "no offscreen window";
    Engine engine;
    auto& b = test::addBox(engine.stage(), "b", 10, 10, 50, 50);
    long ticks = 0;
    SdlRunLimits limits;
    limits.maxTicks = 20;
    // Moves on the first 5 ticks, then rests.
    window->run(
        engine, nullptr,
        [&] {
            if (++ticks <= 5) b.x += 1;
        },
        limits);
    EXPECT_EQ(ticks, 20);
    EXPECT_GE(window->presents(), 1);
    EXPECT_LE(window->presents(), 6);
}

}  // namespace
}  // namespace tenring
