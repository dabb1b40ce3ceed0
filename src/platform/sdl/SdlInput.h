#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/DeviceControls.h"
#include "engine/InputDispatcher.h"

namespace tenring {

// Stage points of input events as SDL delivers them once the renderer has a logical size: mouse
// positions in stage units, touch positions normalised to the stage. Points in the letterbox bars
// are clamped to the stage's edge.
Point mouseToStage(double x, double y);
Point touchToStage(double nx, double ny);

// Turns SDL input events into the game's pointer input and its device-independent keys and pad
// (DeviceControls, which decides what they do). Every effect is queued with `post` (the engine's
// event queue), so it reaches the game between frames, one at a time.
// clang-format off
//   mouse                            -> the primary pointer (left button); mirrors of touches dropped
//   first finger down                -> the primary pointer until it lifts
//   further fingers                  -> down / up / click / tap on the object under them, pointer untouched
//   arrows and WASD, Tab, Shift, Enter, Space, Escape, Android's back  -> those keys
//   a game controller's buttons, left stick and right trigger          -> the pad
// clang-format on
class SdlInput {
  public:
    using Post = std::function<void(std::function<void()>)>;
    SdlInput(InputDispatcher& input, DeviceControls& controls, Post post);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (handled or deliberately dropped).
    bool handle(const SDL_Event& e);
    // Rumbles every pad that has a rumble of its own for `ms`; false when none has.
    bool rumble(int ms);
    // The pads open now (each is opened as it is plugged in, before or after the game starts).
    size_t pads() const { return pads_.size(); }

  private:
    InputDispatcher& input_;
    DeviceControls& controls_;
    Post post_;
    std::optional<SDL_FingerID> primaryFinger_;
    bool mouseDown_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

// App notifications from window focus and the mobile background events: a change to inactive or to
// active, reported once per change (losing focus and then entering the background is one change).
class SdlLifecycle {
  public:
    // True: became active; false: became inactive; nothing when the event changes nothing.
    std::optional<bool> translate(const SDL_Event& e);
    bool active() const { return active_; }

  private:
    bool active_ = true;
};

}  // namespace tenring
