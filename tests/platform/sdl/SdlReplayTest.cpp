#include "platform/sdl/SdlReplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace tenring {
namespace {

void press(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
}

// A window on the offscreen driver; null where there is none.
std::unique_ptr<SdlWindow> offscreenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        SdlWindowOptions o;
        o.vsync = false;
        return std::make_unique<SdlWindow>(o);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The watcher steers the playback: "." steps one frame and holds, F doubles the speed, Space goes
// on, and closing the window ends the replay without another step.
TEST(SdlReplay, TheKeysStepPauseSpeedUpAndEndThePlayback) {
    const std::unique_ptr<SdlWindow> window = offscreenWindow();
    if (!window) GTEST_SKIP() << "no offscreen window";
    Engine engine;
    SdlReplay replay(*window);
    press(SDLK_PERIOD);
    ASSERT_TRUE(replay.step(engine));
    EXPECT_TRUE(replay.paused());
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window->window())), "Tenring (replay, paused)");
    press(SDLK_RIGHT);  // paused, only a step key moves it on
    ASSERT_TRUE(replay.step(engine));
    EXPECT_EQ(engine.frame(), 2u);
    press(SDLK_f);
    press(SDLK_SPACE);
    ASSERT_TRUE(replay.step(engine));
    EXPECT_FALSE(replay.paused());
    EXPECT_TRUE(replay.fast());
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window->window())), "Tenring (replay, double speed)");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(replay.step(engine));
    replay.hold(engine);  // ended: returns at once
    EXPECT_EQ(engine.frame(), 3u);
}

// A playback inside the game (a watched best play) also ends on a click on its close control, a
// pad's B or Back and the device's back key; a click elsewhere or another pad button does not.
TEST(SdlReplay, APlaybackInsideTheGameEndsOnItsCloseControlAndThePadsBack) {
    const std::unique_ptr<SdlWindow> window = offscreenWindow();
    if (!window) GTEST_SKIP() << "no offscreen window";
    auto click = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        return e;
    };
    auto pad = [](Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        return e;
    };
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    const struct {
        const char* name;
        SDL_Event event;
        bool ends;
    } cases[] = {
        {"a click on the close control", click(920, 30), true},
        {"a click beside it", click(900, 30), false},
        {"the pad's B", pad(SDL_CONTROLLER_BUTTON_B), true},
        {"the pad's Back", pad(SDL_CONTROLLER_BUTTON_BACK), true},
        {"the pad's A", pad(SDL_CONTROLLER_BUTTON_A), false},
        {"the device's back key", back, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SdlReplay replay(*window, "watching");
        replay.leaveOn({915, 12, 40, 40});
        SDL_Event e = c.event;
        SDL_PushEvent(&e);
        EXPECT_EQ(replay.step(engine), !c.ends);
        EXPECT_EQ(replay.ended(), c.ends);
    }
}

}  // namespace
}  // namespace tenring
