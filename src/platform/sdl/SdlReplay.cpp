#include "platform/sdl/SdlReplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace tenring {

SdlReplay::SdlReplay(SdlWindow& window) : window_(window) {
    retitle("replay");
}

void SdlReplay::retitle(const char* state) {
    SDL_SetWindowTitle(window_.window(), (std::string("Tenring (") + state + ")").c_str());
}

bool SdlReplay::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) ended_ = true;
        if (window_.handleWindowEvent(e) || e.type != SDL_KEYDOWN || e.key.repeat) continue;
        switch (e.key.keysym.sym) {
            case SDLK_SPACE:
            case SDLK_p:
                paused_ = !paused_;
                clockSet_ = false;
                break;
            case SDLK_RIGHT:
            case SDLK_PERIOD:
                paused_ = true;
                stepOnce_ = true;
                break;
            case SDLK_f:
                fast_ = !fast_;
                clockSet_ = false;
                break;
            case SDLK_ESCAPE:
                ended_ = true;
                break;
            default:
                break;
        }
        retitle(paused_ ? "replay, paused" : fast_ ? "replay, double speed" : "replay");
    }
    return !ended_;
}

void SdlReplay::show(Engine& engine) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 refresh = SDL_GetPerformanceFrequency() / kFramesPerSecond;
    // At double speed every other step is shown: a present waits for the display's refresh.
    if (now - shownAt_ < refresh * 9 / 10) return;
    if (window_.presentIfChanged(engine.stage())) shownAt_ = now;
}

bool SdlReplay::step(Engine& engine) {
    window_.drawAbove(&engine.above());
    if (stepsLeft_ == 0) return false;
    if (stepsLeft_ > 0) --stepsLeft_;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    for (;;) {
        if (!poll()) return false;
        if (stepOnce_) {
            stepOnce_ = false;
            break;
        }
        if (!paused_) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const Uint64 period = freq / (kFramesPerSecond * (fast_ ? 2 : 1));
            // After a stall (a dragged window) the pace starts again from now instead of racing.
            if (!clockSet_ || now > due_ + 5 * period) {
                due_ = now;
                clockSet_ = true;
            }
            if (now >= due_) {
                due_ += period;
                break;
            }
            show(engine);
            SDL_Delay(Uint32(std::max<Uint64>(1, (due_ - now) * 1000 / freq)));
            continue;
        }
        show(engine);
        SDL_Delay(10);
    }
    engine.tick();
    show(engine);
    return true;
}

void SdlReplay::hold(Engine& engine) {
    window_.drawAbove(&engine.above());
    if (ended_ || stepsLeft_ >= 0) return;
    retitle("replay ended");
    while (poll()) {
        if (window_.presentIfChanged(engine.stage())) shownAt_ = SDL_GetPerformanceCounter();
        SDL_Delay(15);
    }
}

}  // namespace tenring
