#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/DisplayObject.h"

namespace tenring {

// Delivers the primary pointer's presses to the display tree.
//
// clang-format off
//   press on A, release on A   -> A: down, up, click, tap
//   press on A, release on B   -> A: down; B: up; A: outside; click and tap go to the nearest object
//                                 that holds both A and B, if any below the stage
//   press on nothing           -> only the stage-level down handlers
// clang-format on
// Every event bubbles from its target through the ancestors. Points outside the stage reach
// nothing.
class InputDispatcher {
  public:
    explicit InputDispatcher(DisplayObject& stage) : stage_(stage) {}

    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);

    // Delivers one event to an object, bubbling to its ancestors, without moving the primary
    // pointer or touching its press: a second touch point, or a key that taps a control.
    void deliver(DisplayObject* target, PointerEvent e, Point p) { dispatch(target, e, p); }

    // A touch point besides the primary pointer (a second finger), by its id: its press and
    // release reach the objects under it by the pointer's rule, without moving the pointer,
    // touching its press or reaching the stage-level down handlers.
    void touchDown(int64_t id, double x, double y);
    void touchUp(int64_t id, double x, double y);

    // The topmost object at a stage point that takes taps; null when none.
    DisplayObject* pick(Point stagePoint) const;

    Point pointer() const { return pointer_; }
    bool pressed() const { return down_; }
    HandlerList& stageDown() { return stageDown_; }

  private:
    // Delivers to the target and its ancestors, up to (not including) stopAt.
    void dispatch(DisplayObject* target, PointerEvent e, Point p,
                  const DisplayObject* stopAt = nullptr);

    // The release of a press at p: up to the object there, then release-outside, click and tap
    // by the rule above; `pressed` is what the press began on (null when nothing).
    void release(const std::shared_ptr<DisplayObject>& pressed, Point p);

    DisplayObject& stage_;
    std::weak_ptr<DisplayObject> pressedOn_;
    std::map<int64_t, std::weak_ptr<DisplayObject>> touches_;  // what each touch point pressed
    HandlerList stageDown_;
    Point pointer_{};
    bool down_ = false;
};

bool onStage(Point p);

}  // namespace tenring
