/*
 * Plays timed rumbles, offering each to the pads first and falling back to the haptic device that
 * open() found.
 */
#include "platform/sdl/SdlHaptic.h"

#include <SDL.h>

namespace tenring {
namespace {

constexpr float kStrength = 0.8f;

}  // namespace

void SdlHaptic::open() {
    // A second call after a successful start does nothing; a failed start can be tried again.
    if (subsystem_ || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            haptic_ = h;
        else
            SDL_HapticClose(h);
    }
}

SdlHaptic::~SdlHaptic() {
    if (haptic_) SDL_HapticClose(haptic_);
    // Gives back only a start that succeeded, after the device is closed.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptic::vibrate(int ms) {
    if (ms <= 0) return;
    if (pads_ && pads_(ms)) return;
    if (!haptic_) return;
    if (SDL_HapticRumblePlay(haptic_, kStrength, Uint32(ms)) != 0)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Vibration failed: %s", SDL_GetError());
}

}  // namespace tenring
