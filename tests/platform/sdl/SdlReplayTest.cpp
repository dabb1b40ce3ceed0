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

// The watcher steers the playback: "." steps one frame and holds, F doubles the speed, Space goes
// on, and closing the window ends the replay without another step.
TEST(SdlReplay, TheKeysStepPauseSpeedUpAndEndThePlayback) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<SdlWindow> window;
    try {
        SdlWindowOptions o;
        o.vsync = false;
        window = std::make_unique<SdlWindow>(o);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no offscreen window";
    }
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

}  // namespace
}  // namespace tenring
