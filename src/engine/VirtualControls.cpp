/*
 * Turns keys and a stick into a pointer drag on the joystick frame, and a tap into pointer events
 * on a looked-up object. Stick, fine mode and step() feed update(), which presses at the frame's
 * centre, moves by the direction, and lifts once the direction is zero. setKey() only records the
 * key; step() must follow for it to count.
 */
#include "engine/VirtualControls.h"

#include <algorithm>
#include <cmath>

namespace tenring {
namespace {

bool within(const DisplayObject* inner, const DisplayObject* outer) {
    for (const DisplayObject* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

}  // namespace

VirtualControls::VirtualControls(Lookup find, InputDispatcher& input, Targets targets)
    : find_(std::move(find)), input_(input), targets_(std::move(targets)) {}

void VirtualControls::setKey(Key k, bool held) {
    KeyState& s = keys_[int(k)];
    // Remembers a key pressed and let go between two steps, so the next step still counts one
    // frame of push.
    if (held && !s.held) s.pressed = true;
    s.held = held;
}

void VirtualControls::releaseKeys() {
    for (KeyState& s : keys_) s = {};
    update();
}

void VirtualControls::setFine(bool fine) {
    fine_ = fine;
    update();
}

void VirtualControls::step() {
    for (KeyState& s : keys_) {
        // The push grows by one frame a step up to kRampFrames, and drops to 0 at once on letting
        // go.
        s.frames = s.held || s.pressed ? std::min(s.frames + 1, kRampFrames) : 0;
        s.pressed = false;
    }
    update();
}

void VirtualControls::setStick(double x, double y) {
    stickX_ = std::clamp(x, -1.0, 1.0);
    stickY_ = std::clamp(y, -1.0, 1.0);
    update();
}

Point VirtualControls::direction() const {
    auto push = [this](Key k) { return double(keys_[int(k)].frames) / kRampFrames; };
    const double kx = push(Key::Right) - push(Key::Left);
    const double ky = push(Key::Down) - push(Key::Up);
    const double scale = fine_ ? 0.5 : 1;
    Point d{stickX_, stickY_};
    // Keys override the stick unless they cancel out. Right and Down at full push give (1, 1),
    // shortened below to about (0.71, 0.71), or half that in fine mode.
    if (kx != 0 || ky != 0) d = {kx, ky};
    // A diagonal reaches no farther than a straight push.
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 1) d = {d.x / len, d.y / len};
    return {d.x * scale, d.y * scale};
}

void VirtualControls::update() {
    const Point dir = direction();
    if (dir.x == 0 && dir.y == 0) {
        release();
        return;
    }
    DisplayObject* frame = find_(targets_.joystickFrame);
    if (!dragging_) {
        // A drag does not begin while the dispatcher already has a press; a later update tries
        // again.
        if (input_.pressed() || !frame || !frame->shown()) return;
        centre_ = frame->stageBounds().centre();
        input_.pointerDown(centre_.x, centre_.y);
        dragging_ = true;
    }
    double travel = travel_ ? travel_() : 0;
    // Without a positive travel, half the frame's shorter side serves: a 200 by 160 frame gives
    // 80, so a push of 0.5 moves 40.
    if (!(travel > 0) && frame) {
        const Rect b = frame->stageBounds();
        travel = std::min(b.w, b.h) / 2;
    }
    input_.pointerMove(centre_.x + dir.x * travel, centre_.y + dir.y * travel);
}

void VirtualControls::release() {
    if (!dragging_) return;
    // Cleared before the pointer goes up, so a nested call cannot lift it twice.
    dragging_ = false;
    const DisplayObject* frame = find_(targets_.joystickFrame);
    const Point p = frame ? frame->stageBounds().centre() : centre_;
    input_.pointerUp(p.x, p.y);
}

bool VirtualControls::tap(std::string_view path) {
    DisplayObject* target = find_(path);
    if (!target || !target->shown()) return false;
    const Point p = target->stageBounds().centre();
    // A finger at the centre would reach whatever lies on top there: nothing when it is covered.
    DisplayObject* hit = input_.pick(p);
    if (hit && !within(hit, target)) return false;
    DisplayObject* at = hit ? hit : target;
    // Keeps the object alive through all four events, as a handler may drop the last other
    // reference to it.
    auto hold = at->shared_from_this();
    for (PointerEvent e :
         {PointerEvent::Down, PointerEvent::Up, PointerEvent::Click, PointerEvent::Tap})
        input_.deliver(at, e, p);
    return true;
}

}  // namespace tenring
