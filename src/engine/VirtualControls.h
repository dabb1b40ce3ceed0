#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/DisplayObject.h"
#include "engine/InputDispatcher.h"

namespace tenring {

// Keys and a gamepad driving the on-screen controls of a level the way a finger would.
//
// A held key ramps its push from rest to full over kRampFrames frames, so a tap nudges the aim and
// a hold sweeps it; a key pressed and let go between two frames still pushes for one frame. A
// pad's stick pushes in proportion to its deflection. Fine aim halves every push.
//   frames since the press   1      2      ...  15 and on
//   push of a held key       1/15   2/15   ...  1
// The joystick: while a direction is held, the primary pointer is pressed at the centre of the
// joystick frame's stage bounds and kept at centre + direction x travel; when no direction is held
// it is released over the frame. So the frame's own down/up handlers and the pointer positions the
// joystick step reads are the ones a dragging finger gives.
// clang-format off
//   held direction   real pointer pressed    ->  effect
//   none             -                       ->  release our drag, if any
//   some             no                      ->  press (once a frame is shown), move to the direction
//   some             yes, not by us          ->  wait: the finger owns the pointer
// clang-format on
// The fire and menu buttons are tapped without touching the pointer, so a held joystick stays held.
class VirtualControls {
  public:
    using Lookup = std::function<DisplayObject*(std::string_view path)>;
    enum class Key { Up, Down, Left, Right };
    // The paths, as the lookup takes them, of the controls the keys and the gamepad drive.
    struct Targets {
        std::string joystickFrame, fireButton, menuButton;
    };

    VirtualControls(Lookup find, InputDispatcher& input, Targets targets);

    // The joystick's travel in stage units; when unset or not positive, half the smaller side of
    // the frame's bounds.
    void setTravel(std::function<double()> travel) { travel_ = std::move(travel); }

    static constexpr int kRampFrames = 15;  // a quarter of a second

    void setKey(Key k, bool held);
    // Lets go of every key at once (the keys turn to moving a focus).
    void releaseKeys();
    // An analog stick, each axis in [-1, 1] (dead zone already applied); overridden by held keys.
    void setStick(double x, double y);
    void setFine(bool fine);
    // Taps the fire / menu button where the screen shows one that nothing covers; false otherwise.
    bool fire() { return tap(targets_.fireButton); }
    bool menu() { return tap(targets_.menuButton); }

    bool dragging() const { return dragging_; }
    // Ends our drag over the frame (a real press is about to take the pointer).
    void release();
    // Applies the held direction; called once a frame so that a drag starts when a level appears.
    void update();
    // Once a frame before the frame's tasks: the held keys' pushes grow one step, then update.
    void step();

  private:
    Point direction() const;
    bool tap(std::string_view path);

    Lookup find_;
    InputDispatcher& input_;
    Targets targets_;
    std::function<double()> travel_;
    struct KeyState {
        bool held = false;
        bool pressed = false;  // since the last step: a tap shorter than a frame still counts
        int frames = 0;        // steps pushed so far
    };
    KeyState keys_[4];
    bool fine_ = false;
    double stickX_ = 0, stickY_ = 0;
    bool dragging_ = false;
    Point centre_{};
};

}  // namespace tenring
