#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/InputDispatcher.h"

namespace tenring {

// The keyboard and gamepad focus: one of the controls that a screen offers to a tap, drawn as a
// ring over it.
//
// A control takes the focus when it is drawn, answers a tap (has click or tap handlers) and some
// point of it is one the hit test gives to it: the topmost object there that takes taps is the
// control or lies inside it, with no other answering control in between. A control that a lock or
// a panel covers everywhere takes no focus. Controls come in reading order: rows from the top (a
// control whose centre lies within the first control of a row joins that row), each row from the
// left. Activating the focus is a press and release of the primary pointer at that point, so every
// handler, sound and stage-level handler runs as for a finger.
class Focus {
  public:
    // `above`: the layer drawn over the stage, outside its tree, where the ring lives.
    Focus(DisplayObject& stage, DisplayObject& above, InputDispatcher& input);

    // The focusable controls inside `scope` (the stage: the whole screen), in reading order.
    std::vector<DisplayObject*> controls(const DisplayObject& scope) const;
    // A stage point of `o` that a tap there gives to it; nothing when no point reaches it.
    std::optional<Point> reach(const DisplayObject& o) const;

    // Keeps the focus while it stays a control of `scope`; otherwise (a new screen, a panel opened
    // or closed) puts it on `start` when that is one, else on the first control.
    void settle(const DisplayObject& scope, const DisplayObject* start);
    // Steps through the controls of `scope` in reading order, wrapping round.
    void move(const DisplayObject& scope, int step);
    // Taps the focused control; false when nothing has the focus or it cannot be reached.
    bool activate();
    void clear();

    DisplayObject* focused() const { return current_.lock().get(); }
    // The ring is drawn while a key or pad is in use; the mouse or a finger hides it.
    void setRingShown(bool shown);
    bool ringShown() const { return ringShown_; }
    // Puts the ring around the focused control as it stands now.
    void updateRing();

  private:
    bool answers(const DisplayObject& o) const;

    DisplayObject& stage_;
    InputDispatcher& input_;
    std::shared_ptr<DisplayObject> ring_;
    std::weak_ptr<DisplayObject> current_;
    const DisplayObject* scope_ = nullptr;
    std::weak_ptr<const DisplayObject> scopeAlive_;
    bool ringShown_ = true;
    Rect ringAt_{};
};

// The path of an object from the top of its screen, below the stage and the layer that holds it
// ("finish1.menuF1", "menu99.close1").
std::string screenPath(const DisplayObject& o);

}  // namespace tenring
