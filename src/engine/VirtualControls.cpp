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
    keys_[int(k)] = held;
    update();
}

void VirtualControls::setStick(double x, double y) {
    stickX_ = std::clamp(x, -1.0, 1.0);
    stickY_ = std::clamp(y, -1.0, 1.0);
    update();
}

Point VirtualControls::direction() const {
    const double kx = double(keys_[int(Key::Right)]) - double(keys_[int(Key::Left)]);
    const double ky = double(keys_[int(Key::Down)]) - double(keys_[int(Key::Up)]);
    if (kx != 0 || ky != 0) {
        // Keys push fully: a diagonal reaches as far as a straight push.
        const double len = std::sqrt(kx * kx + ky * ky);
        return {kx / len, ky / len};
    }
    const double len = std::sqrt(stickX_ * stickX_ + stickY_ * stickY_);
    if (len > 1) return {stickX_ / len, stickY_ / len};
    return {stickX_, stickY_};
}

void VirtualControls::update() {
    const Point dir = direction();
    if (dir.x == 0 && dir.y == 0) {
        release();
        return;
    }
    DisplayObject* frame = find_(targets_.joystickFrame);
    if (!dragging_) {
        if (input_.pressed() || !frame || !frame->shown()) return;
        centre_ = frame->stageBounds().centre();
        input_.pointerDown(centre_.x, centre_.y);
        dragging_ = true;
    }
    double travel = travel_ ? travel_() : 0;
    if (!(travel > 0) && frame) {
        const Rect b = frame->stageBounds();
        travel = std::min(b.w, b.h) / 2;
    }
    input_.pointerMove(centre_.x + dir.x * travel, centre_.y + dir.y * travel);
}

void VirtualControls::release() {
    if (!dragging_) return;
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
    auto hold = at->shared_from_this();
    for (PointerEvent e :
         {PointerEvent::Down, PointerEvent::Up, PointerEvent::Click, PointerEvent::Tap})
        input_.deliver(at, e, p);
    return true;
}

}  // namespace tenring
