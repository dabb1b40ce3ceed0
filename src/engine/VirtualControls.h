#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/DisplayObject.h"
#include "engine/InputDispatcher.h"

namespace tenring {

// Keys and a gamepad driving the on-screen controls of a level the way a finger would.
//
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

    void setKey(Key k, bool held);
    // An analog stick, each axis in [-1, 1] (dead zone already applied); overridden by held keys.
    void setStick(double x, double y);
    // Taps the fire / menu button where the screen shows one that nothing covers; false otherwise.
    bool fire() { return tap(targets_.fireButton); }
    bool menu() { return tap(targets_.menuButton); }

    bool dragging() const { return dragging_; }
    // Ends our drag over the frame (a real press is about to take the pointer).
    void release();
    // Applies the held direction; called once a frame so that a drag starts when a level appears.
    void update();

  private:
    Point direction() const;
    bool tap(std::string_view path);

    Lookup find_;
    InputDispatcher& input_;
    Targets targets_;
    std::function<double()> travel_;
    bool keys_[4] = {false, false, false, false};
    double stickX_ = 0, stickY_ = 0;
    bool dragging_ = false;
    Point centre_{};
};

}  // namespace tenring
