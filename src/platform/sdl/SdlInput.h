#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/InputDispatcher.h"
#include "engine/VirtualControls.h"

namespace tenring {

// Stage points of input events as SDL delivers them once the renderer has a logical size: mouse
// positions in stage units, touch positions normalised to the stage. Points in the letterbox bars
// are clamped to the stage's edge.
Point mouseToStage(double x, double y);
Point touchToStage(double nx, double ny);

// Turns SDL input events into the game's pointer input and virtual controls. Every effect is queued
// with `post` (the engine's event queue), so it reaches the game between frames, one at a time.
// clang-format off
//   mouse                            -> the primary pointer (left button); mirrors of touches dropped
//   first finger down                -> the primary pointer until it lifts
//   further fingers                  -> down / up / click / tap on the object under them, pointer untouched
//   arrows, WASD, left stick         -> the joystick (VirtualControls)
//   Space, Enter, A, right trigger   -> the fire button
//   Escape, Start                    -> the level's menu button
// clang-format on
class SdlInput {
  public:
    using Post = std::function<void(std::function<void()>)>;
    SdlInput(InputDispatcher& input, VirtualControls& controls, Post post);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (handled or deliberately dropped).
    bool handle(const SDL_Event& e);

  private:
    void stick();

    InputDispatcher& input_;
    VirtualControls& controls_;
    Post post_;
    std::optional<SDL_FingerID> primaryFinger_;
    bool mouseDown_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    int leftX_ = 0, leftY_ = 0;
    bool triggerHeld_ = false;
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
