/*
 * Turns key, button and axis reports into joystick and fire input while the plan is aiming, and
 * into focus moves and taps otherwise. The plan is asked for afresh as input arrives, so a press
 * means what the screen shown at that moment gives it. Outside aiming, settle() runs before the
 * focus is moved or tapped, because it brings the focus into the plan's scope. frame() repeats the
 * stick's push and the settling, so a change of screen takes effect even when no device reports
 * anything.
 */
#include "engine/DeviceControls.h"

#include <algorithm>
#include <cmath>

namespace tenring {
namespace {

// A stick moves the focus once past this push and again only after it came back inside the
// return; the trigger fires the same way.
constexpr double kStickStep = 0.5, kStickReturn = 0.3;
constexpr double kTriggerPress = 0.5, kTriggerRelease = 0.25;

}  // namespace

// find_ is declared before joystick_, so it takes its copy of the lookup before the parameter is
// moved into the joystick.
DeviceControls::DeviceControls(Lookup find, DisplayObject& stage, DisplayObject& above,
                               InputDispatcher& input, VirtualControls::Targets targets)
    : find_(find),
      stage_(stage),
      input_(input),
      joystick_(std::move(find), input, std::move(targets)),
      focus_(stage, above, input) {}

const DisplayObject* DeviceControls::settle(const ControlPlan& p) {
    if (p.aiming) {
        focus_.clear();
        focus_.updateRing();
        return nullptr;
    }
    // An empty scope, or one whose object is not found, falls back to the whole stage, so a null
    // result means aiming and nothing else.
    const DisplayObject* scope = p.scope.empty() ? &stage_ : find_(p.scope);
    if (!scope) scope = &stage_;
    focus_.settle(*scope, p.start.empty() ? nullptr : find_(p.start));
    focus_.updateRing();
    return scope;
}

DisplayObject* DeviceControls::focused() {
    settle(plan());
    return focus_.ringShown() ? focus_.focused() : nullptr;
}

void DeviceControls::frame() {
    const ControlPlan p = plan();
    // A direction key held as aiming ends must not keep pulling once a panel has the focus.
    if (!p.aiming) joystick_.releaseKeys();
    // The push comes from the stored axes, not from a new report, so a stick already held over
    // when aiming begins acts on the next frame. It is set before step(), which then works with
    // this frame's value.
    const Point push = p.aiming ? stickPush() : Point{};
    joystick_.setStick(push.x, push.y);
    joystick_.step();
    settle(p);
}

void DeviceControls::pointerUsed() {
    joystick_.release();
    focus_.setRingShown(false);
}

void DeviceControls::direction(VirtualControls::Key k, bool down) {
    const ControlPlan p = plan();
    // A release goes to the joystick even when not aiming: a key pressed in play and let go on a
    // panel would otherwise stay down there.
    if (p.aiming || !down) {
        joystick_.setKey(k, down && p.aiming);
        return;
    }
    using K = VirtualControls::Key;
    move(k == K::Up || k == K::Left ? Way::Previous : Way::Next);
}

void DeviceControls::move(Way w) {
    const DisplayObject* scope = settle(plan());
    if (!scope) return;
    if (!focus_.ringShown()) {
        focus_.setRingShown(true);
        return;
    }
    focus_.move(*scope, w == Way::Next ? 1 : -1);
    focus_.updateRing();
}

void DeviceControls::activate() {
    const ControlPlan p = plan();
    if (p.aiming) {
        joystick_.fire();
        return;
    }
    if (!settle(p)) return;
    if (!focus_.ringShown()) {
        focus_.setRingShown(true);
        return;
    }
    // Any drag the joystick holds ends before the focused control gets its tap.
    joystick_.release();
    focus_.activate();
}

void DeviceControls::back() {
    const ControlPlan p = plan();
    if (p.back.empty()) return;
    DisplayObject* target = find_(p.back);
    // A back control that exists but is not shown does nothing, and neither does one for which no
    // point to tap is found.
    if (!target || !target->shown()) return;
    const auto at = focus_.reach(*target);
    if (!at) return;
    if (p.aiming) {
        // In play the menu button is tapped without the pointer, so a held joystick stays held.
        auto hold = target->shared_from_this();
        // The object under the point is picked once, so all four events reach the same one even if
        // a handler for Down changes the display.
        DisplayObject* hit = input_.pick(*at);
        for (PointerEvent e :
             {PointerEvent::Down, PointerEvent::Up, PointerEvent::Click, PointerEvent::Tap})
            input_.deliver(hit, e, *at);
        return;
    }
    joystick_.release();
    input_.pointerDown(at->x, at->y);
    input_.pointerUp(at->x, at->y);
}

void DeviceControls::fine() {
    // Three separate flags, so letting go of one shoulder while Shift or the other shoulder is
    // down keeps the aim fine.
    joystick_.setFine(shift_ || leftShoulder_ || rightShoulder_);
}

void DeviceControls::key(Key k, bool down) {
    using VK = VirtualControls::Key;
    switch (k) {
        case Key::Up:
            return direction(VK::Up, down);
        case Key::Down:
            return direction(VK::Down, down);
        case Key::Left:
            return direction(VK::Left, down);
        case Key::Right:
            return direction(VK::Right, down);
        case Key::Shift:
            shift_ = down;
            return fine();
        case Key::Tab:
            if (down && !plan().aiming) move(shift_ ? Way::Previous : Way::Next);
            return;
        case Key::Enter:
        case Key::Space:
            if (down) activate();
            return;
        case Key::Escape:
        case Key::Back:
            if (down) back();
            return;
    }
}

void DeviceControls::pad(PadButton b, bool down) {
    using VK = VirtualControls::Key;
    switch (b) {
        case PadButton::DpadUp:
            return direction(VK::Up, down);
        case PadButton::DpadDown:
            return direction(VK::Down, down);
        case PadButton::DpadLeft:
            return direction(VK::Left, down);
        case PadButton::DpadRight:
            return direction(VK::Right, down);
        case PadButton::LeftShoulder:
            leftShoulder_ = down;
            return fine();
        case PadButton::RightShoulder:
            rightShoulder_ = down;
            return fine();
        case PadButton::A:
            if (down) activate();
            return;
        case PadButton::B:
        case PadButton::Back:
        case PadButton::Start:
            if (down) back();
            return;
        case PadButton::X:
        case PadButton::Y:
            return;
    }
}

void DeviceControls::padAxis(PadAxis a, double v) {
    // std::clamp passes a NaN through unchanged, and it would then stay in the stored axis and
    // spoil every push worked out from it.
    if (!std::isfinite(v)) return;
    if (a == PadAxis::RightTrigger) {
        // A squeeze fires once; the trigger must come back before it fires again.
        if (!triggerHeld_ && v >= kTriggerPress) {
            triggerHeld_ = true;
            // The squeeze is latched even when not aiming, so a trigger pulled on a panel and
            // still held when play resumes does not fire.
            if (plan().aiming) joystick_.fire();
        } else if (triggerHeld_ && v <= kTriggerRelease) {
            triggerHeld_ = false;
        }
        return;
    }
    (a == PadAxis::LeftX ? leftX_ : leftY_) = std::clamp(v, -1.0, 1.0);
    stick();
}

Point DeviceControls::stickPush() const {
    // A round dead zone; past it the push grows from 0 in proportion to the stick.
    const double len = std::hypot(leftX_, leftY_);
    // With a dead zone of 0.15, a stick at (0.575, 0) gives 0.425 / 0.85 = 0.5. A corner at (1, 1)
    // has length 1.41 and is capped to 1, giving about 0.71 on each axis.
    const double push = len <= kDeadZone ? 0 : std::min(1.0, (len - kDeadZone) / (1 - kDeadZone));
    // Leaves before the division below, since len is 0 for a centred stick.
    if (push == 0) return {};
    return {leftX_ / len * push, leftY_ / len * push};
}

void DeviceControls::stick() {
    const auto [x, y] = stickPush();
    if (plan().aiming) {
        stickStep_ = 0;
        joystick_.setStick(x, y);
        return;
    }
    joystick_.setStick(0, 0);
    // The axis pushed farther decides the way; one step per push.
    const double along = std::abs(x) >= std::abs(y) ? x : y;
    // The limits apply to the push after the dead zone: on one axis a step needs about 0.575 of
    // the stick's travel, and the next step waits until it falls below about 0.405.
    if (stickStep_ == 0 && std::abs(along) >= kStickStep) {
        stickStep_ = along > 0 ? 1 : -1;
        move(stickStep_ > 0 ? Way::Next : Way::Previous);
    } else if (stickStep_ != 0 && std::abs(along) < kStickReturn) {
        stickStep_ = 0;
    }
}

}  // namespace tenring
