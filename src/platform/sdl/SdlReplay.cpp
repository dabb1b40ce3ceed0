/*
 * Runs a script's game steps at a real-time pace while the viewer steers. Within the step limit,
 * step() loops: poll() turns waiting events into flags, then one engine tick passes once due_ is
 * reached or a single step was asked for, and show() presents it. hold() and holdFor() keep
 * polling too, so the playback can be ended there as well. Nothing here clears ended_ once it is
 * set.
 */
#include "platform/sdl/SdlReplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace tenring {
namespace {

// A click on the close control (the renderer's logical size makes the pointer's place a stage
// point), a pad's B or Back, or the device's back key.
bool leaves(const SDL_Event& e, Rect close) {
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
        return e.button.x >= close.x && e.button.x <= close.right() && e.button.y >= close.y &&
               e.button.y <= close.bottom();
    if (e.type == SDL_CONTROLLERBUTTONDOWN)
        return e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
               e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_AC_BACK;
}

}  // namespace

SdlReplay::SdlReplay(SdlWindow& window, std::string name)
    : window_(window), name_(std::move(name)) {
    retitle("");
}

void SdlReplay::retitle(const char* state) {
    SDL_SetWindowTitle(window_.window(), ("Tenring (" + name_ + state + ")").c_str());
}

bool SdlReplay::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) ended_ = true;
        if (leaveKeys_ && leaves(e, close_)) ended_ = true;
        // These releases are now out of the queue, so they are kept for giveBackReleases(); a key
        // first pressed during the playback is not.
        if (leaveKeys_ && e.type == SDL_KEYUP && heldAtStart_.count(e.key.keysym.scancode))
            releases_.push_back(e);
        if (window_.handleWindowEvent(e) || e.type != SDL_KEYDOWN || e.key.repeat) continue;
        switch (e.key.keysym.sym) {
            case SDLK_SPACE:
            case SDLK_p:
                paused_ = !paused_;
                // Time spent paused is not owed: otherwise a pause of a few periods would be
                // caught up in a burst.
                clockSet_ = false;
                break;
            case SDLK_RIGHT:
            case SDLK_PERIOD:
                paused_ = true;
                // A flag, not a count: two presses read in one poll() give one step.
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
        retitle(paused_ ? ", paused" : fast_ ? ", double speed" : "");
    }
    return !ended_;
}

void SdlReplay::show(Engine& engine) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The limit is nine tenths of a refresh, so a step that comes slightly early is still shown.
    // At double speed steps lie half a refresh apart: one is skipped and the next passes.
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
                // Counted from the due time, not from now, so lateness does not add up: with a
                // period of 20, a step due at 100 but run at 105 is followed by one due at 120.
                due_ += period;
                break;
            }
            show(engine);
            // due_ is later than now here, so the unsigned difference cannot wrap.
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
    retitle(" ended");
    while (poll()) {
        if (window_.presentIfChanged(engine.stage())) shownAt_ = SDL_GetPerformanceCounter();
        SDL_Delay(15);
    }
}

void SdlReplay::leaveOn(Rect close) {
    close_ = close;
    leaveKeys_ = true;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int i = 0; keys && i < count; ++i)
        if (keys[i]) heldAtStart_.insert(i);
}

void SdlReplay::giveBackReleases() {
    for (SDL_Event& e : releases_) SDL_PushEvent(&e);
    // Call this after the last poll(): a later one would take the same releases out again, as
    // heldAtStart_ still names their keys.
    releases_.clear();
}

void SdlReplay::holdFor(Engine& engine, int ms) {
    window_.drawAbove(&engine.above());
    const Uint64 until = SDL_GetTicks64() + Uint64(std::max(0, ms));
    while (poll() && SDL_GetTicks64() < until) {
        if (window_.presentIfChanged(engine.stage())) shownAt_ = SDL_GetPerformanceCounter();
        SDL_Delay(15);
    }
}

}  // namespace tenring
