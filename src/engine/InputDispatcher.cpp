#include "engine/InputDispatcher.h"

#include <vector>

#include "engine/Absent.h"

namespace tenring {
namespace {

DisplayObject* pickIn(DisplayObject& obj, Point p, bool isStage) {
    if (!obj.visible || obj.isMask) return nullptr;
    if (obj.childrenTakeTaps) {
        const auto& kids = obj.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (DisplayObject* t = pickIn(**it, p, false)) return t;
    }
    if (!isStage && obj.takesTaps && obj.hitTestPoint(p)) return &obj;
    return nullptr;
}

bool contains(const DisplayObject* outer, const DisplayObject* inner) {
    for (const DisplayObject* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

}  // namespace

bool onStage(Point p) {
    return p.x >= 0 && p.x <= kStageWidth && p.y >= 0 && p.y <= kStageHeight;
}

DisplayObject* InputDispatcher::pick(Point p) const {
    if (!onStage(p)) return nullptr;
    return pickIn(stage_, p, true);
}

void InputDispatcher::dispatch(DisplayObject* target, PointerEvent e, Point p,
                               const DisplayObject* stopAt) {
    if (!target) return;
    // Hold the chain alive: a handler may jump and discard the screen under us.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o && o != &stage_ && o != stopAt; o = o->parent())
        chain.push_back(o->shared_from_this());
    PointerInfo info{p.x, p.y, target};
    for (auto& o : chain) {
        o->handlers(e).forEach(
            [&](const std::string&, const Handler& h) { runGuarded([&] { h(info); }); });
    }
}

void InputDispatcher::pointerDown(double x, double y) {
    const Point p{x, y};
    pointer_ = p;
    if (!onStage(p)) return;
    down_ = true;
    DisplayObject* target = pick(p);
    // Kept alive for the stage handlers, which see it even when a down handler jumped away.
    std::shared_ptr<DisplayObject> hold = target ? target->shared_from_this() : nullptr;
    pressedOn_ = hold;
    dispatch(target, PointerEvent::Down, p);
    PointerInfo info{x, y, target};
    stageDown_.forEach([&](const std::string&, const Handler& h) { runGuarded([&] { h(info); }); });
}

void InputDispatcher::pointerMove(double x, double y) {
    pointer_ = {x, y};
}

void InputDispatcher::pointerUp(double x, double y) {
    const Point p{x, y};
    pointer_ = p;
    const bool wasDown = down_;
    down_ = false;
    auto pressed = pressedOn_.lock();
    pressedOn_.reset();
    release(wasDown ? pressed : nullptr, p);
}

void InputDispatcher::touchDown(int64_t id, double x, double y) {
    const Point p{x, y};
    DisplayObject* target = pick(p);
    touches_[id] = target ? target->weak_from_this() : std::weak_ptr<DisplayObject>{};
    dispatch(target, PointerEvent::Down, p);
}

void InputDispatcher::touchUp(int64_t id, double x, double y) {
    const auto it = touches_.find(id);
    if (it == touches_.end()) return;
    const auto pressed = it->second.lock();
    touches_.erase(it);
    release(pressed, {x, y});
}

void InputDispatcher::release(const std::shared_ptr<DisplayObject>& pressed, Point p) {
    DisplayObject* target = pick(p);
    std::shared_ptr<DisplayObject> hold = target ? target->shared_from_this() : nullptr;
    dispatch(target, PointerEvent::Up, p);
    if (!pressed) return;
    // The press's object may have been discarded by the up handlers (a jump).
    if (!contains(&stage_, pressed.get())) return;
    // Click and tap go to the innermost object holding both the press and the release; the release
    // is outside only for the pressed object and those of its ancestors below that one.
    DisplayObject* common = target && contains(&stage_, target) ? pressed.get() : nullptr;
    while (common && !contains(common, target)) common = common->parent();
    // Handlers below may jump and discard the common parent, which only the screen held.
    std::shared_ptr<DisplayObject> holdCommon = common ? common->shared_from_this() : nullptr;
    if (!target || !contains(pressed.get(), target))
        dispatch(pressed.get(), PointerEvent::Outside, p, common);
    if (!target || !contains(&stage_, target)) return;
    if (!common || common == &stage_ || !contains(&stage_, common)) return;
    dispatch(common, PointerEvent::Click, p);
    if (contains(&stage_, common)) dispatch(common, PointerEvent::Tap, p);
}

}  // namespace tenring
