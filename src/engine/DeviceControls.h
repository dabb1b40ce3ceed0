#pragma once
#include <functional>
#include <string>

#include "engine/DeviceInput.h"
#include "engine/Focus.h"
#include "engine/VirtualControls.h"

namespace tenring {

// What the keys and a pad do on the screen shown now; the game says it screen by screen.
struct ControlPlan {
    bool aiming = false;  // they aim and fire (a level with no panel open); else they move a focus
    std::string scope;    // the panel the focus stays inside; empty: the whole screen
    std::string start;    // the control the focus starts on
    std::string back;     // the control Escape, B, Back and Android's back tap; empty: none
};

// The one path from keys and a gamepad into the game, whichever backend reports them.
//   key / pad                         aiming                    otherwise
//   arrows, d-pad, left stick         the joystick              focus to the previous / next
//   Tab, Shift+Tab                    -                         focus to the next / previous
//   Enter, Space, A                   the fire button           a tap on the focus
//   right trigger                     the fire button           -
//   Escape, Back, B, pad Back, Start  a tap on the plan's back control, where the screen has one
//   Shift, a shoulder                 fine aim: half the push   (Shift+Tab)
// While the ring is hidden (the mouse or a finger was used), the first focus key only shows it.
class DeviceControls {
  public:
    using Lookup = VirtualControls::Lookup;
    // The dead zone of a pad's stick, as a share of its travel.
    static constexpr double kDeadZone = 0.15;

    DeviceControls(Lookup find, DisplayObject& stage, DisplayObject& above, InputDispatcher& input,
                   VirtualControls::Targets targets);

    void setPlan(std::function<ControlPlan()> plan) { plan_ = std::move(plan); }
    void setTravel(std::function<double()> travel) { joystick_.setTravel(std::move(travel)); }

    void key(Key k, bool down);
    void pad(PadButton b, bool down);
    void padAxis(PadAxis a, double value);
    // The mouse or a finger is in use: the ring hides and a key-held drag lets go.
    void pointerUsed();
    // Once a frame, before the frame's tasks.
    void frame();

    // The focused control while the ring is drawn; null otherwise.
    DisplayObject* focused();
    VirtualControls& joystick() { return joystick_; }
    Focus& focus() { return focus_; }

  private:
    enum class Way { Previous, Next };
    ControlPlan plan() const { return plan_ ? plan_() : ControlPlan{}; }
    // Settles the focus for the plan; the scope it moves in, or null while aiming.
    const DisplayObject* settle(const ControlPlan& p);
    void direction(VirtualControls::Key k, bool down);
    void move(Way w);
    void activate();
    void back();
    void fine();
    void stick();
    Point stickPush() const;

    Lookup find_;
    DisplayObject& stage_;
    InputDispatcher& input_;
    VirtualControls joystick_;
    Focus focus_;
    std::function<ControlPlan()> plan_;
    bool shift_ = false, leftShoulder_ = false, rightShoulder_ = false;
    double leftX_ = 0, leftY_ = 0;
    int stickStep_ = 0;  // the stick's last focus step (-1, 0, 1), so a push moves once
    bool triggerHeld_ = false;
};

}  // namespace tenring
