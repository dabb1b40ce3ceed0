/*
 * Feeds presses, moves and releases to an InputDispatcher and compares the exact list of events
 * that comes out. A Rig owns the stage and the dispatcher. Its listeners append to one shared
 * record, and take() hands that record over and empties it, so a check covers what happened since
 * the take before. The tests go from a plain tap through picking, bubbling and releases elsewhere
 * to a second touch point, a throwing handler and a handler that destroys the pressed objects.
 */
#include "engine/InputDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TestTree.h"
#include "engine/Absent.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::addBox;

// A stage whose objects write "name:event" for every event that reaches them.
struct Rig {
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>("stage");
    // Built from *stage, so it has to stay declared after stage: members are initialised in
    // declaration order.
    InputDispatcher input{*stage};
    Names seen;

    void listen(DisplayObject& o) {
        for (size_t e = 0; e < kPointerEventCount; ++e) {
            const auto ev = PointerEvent(e);
            // The name is copied into the handler, but the Rig is held by its plain address, so a
            // Rig must stay where it is while its handlers can run.
            o.handlers(ev).add("record", [this, name = o.name, ev](const PointerInfo& info) {
                // The target is added in brackets when its name differs from the listener's, so
                // "panel:down(ok)" is a press on ok that bubbled to panel. Objects in one test
                // need different names for this to show.
                seen.push_back(name + ":" + pointerEventName(ev) +
                               (info.target && info.target->name != name
                                    ? "(" + info.target->name + ")"
                                    : ""));
            });
        }
    }
    DisplayObject& listened(DisplayObject& parent, const std::string& name, double x, double y,
                            double w, double h) {
        auto& o = addBox(parent, name, x, y, w, h);
        listen(o);
        return o;
    }
    void tap(double x, double y) {
        input.pointerDown(x, y);
        input.pointerUp(x, y);
    }
    Names take() { return std::exchange(seen, {}); }
};

TEST(Input, PressAndReleaseOnOneObjectGiveDownUpClickTapInThatOrder) {
    Rig r;
    r.listened(*r.stage, "button", 100, 100, 100, 100);
    r.tap(150, 150);
    EXPECT_EQ(r.take(), (Names{"button:down", "button:up", "button:click", "button:tap"}));
}

// Both boxes cover the point (100, 100): bottom spans 0 to 200 and top, added after it, 50 to 150.
// Each case changes top alone and says which of the two then gets the tap.
TEST(Input, TheTopmostObjectThatTakesTapsIsTheTarget) {
    struct Case {
        const char* what;
        void (*setUp)(DisplayObject& top);
        const char* target;
    } cases[] = {
        {"top takes it", [](DisplayObject&) {}, "top"},
        {"alpha 0 still takes taps", [](DisplayObject& t) { t.alpha = 0; }, "top"},
        {"invisible is passed over", [](DisplayObject& t) { t.visible = false; }, "bottom"},
        {"take-no-taps is passed over", [](DisplayObject& t) { t.takesTaps = false; }, "bottom"},
    };
    for (const auto& c : cases) {
        Rig r;
        r.listened(*r.stage, "bottom", 0, 0, 200, 200);
        auto& top = r.listened(*r.stage, "top", 50, 50, 100, 100);
        c.setUp(top);
        r.tap(100, 100);
        const std::string t = c.target;
        // The lists must match exactly, so this also proves that the other box received nothing.
        EXPECT_EQ(r.take(), (Names{t + ":down", t + ":up", t + ":click", t + ":tap"})) << c.what;
    }
}

TEST(Input, ChildrenThatMayNotTakeTapsLeaveThemToTheParent) {
    Rig r;
    auto& button = r.listened(*r.stage, "button", 0, 0, 10, 10);
    r.listened(button, "label", 100, 100, 50, 50);
    // The label spans 100 to 150, well outside the button's own 10 by 10 box, so the tap at (120,
    // 120) can reach the button through the label's area alone.
    button.childrenTakeTaps = false;
    r.tap(120, 120);  // on the label: the parent's own drawn area includes its children
    EXPECT_EQ(r.take(), (Names{"button:down", "button:up", "button:click", "button:tap"}));
    EXPECT_EQ(r.input.pick({120, 120}), &button);
}

TEST(Input, EventsBubbleFromTheTargetThroughItsAncestors) {
    Rig r;
    auto& panel = r.listened(*r.stage, "panel", 0, 0, 300, 300);
    r.listened(panel, "ok", 10, 10, 50, 50);
    r.input.pointerDown(20, 20);
    // The target's own entry comes first, then its parent's. The stage is an ancestor too but has
    // no recorder here, so it adds no entry.
    EXPECT_EQ(r.take(), (Names{"ok:down", "panel:down(ok)"}));
    r.input.pointerUp(20, 20);
    EXPECT_EQ(r.take(), (Names{"ok:up", "panel:up(ok)", "ok:click", "panel:click(ok)", "ok:tap",
                               "panel:tap(ok)"}));
}

TEST(Input, ReleaseElsewhereGivesReleaseOutsideAndNoClick) {
    Rig r;
    r.listened(*r.stage, "joy", 0, 0, 100, 100);
    r.listened(*r.stage, "other", 500, 0, 100, 100);
    r.input.pointerDown(50, 50);
    r.input.pointerMove(300, 300);
    r.input.pointerUp(300, 300);  // on nothing
    // The move between press and release leaves no entry in the record.
    EXPECT_EQ(r.take(), (Names{"joy:down", "joy:outside"}));
    r.input.pointerDown(50, 50);
    r.input.pointerUp(550, 50);  // on another object: it gets the up, the pressed one outside
    EXPECT_EQ(r.take(), (Names{"joy:down", "other:up", "joy:outside"}));
    r.input.pointerDown(550, 50);
    r.input.pointerUp(2000, 50);  // off the stage
    EXPECT_EQ(r.take(), (Names{"other:down", "other:outside"}));
}

TEST(Input, ReleaseOnAnotherPartOfTheSameButtonIsAClickOnTheButton) {
    Rig r;
    auto& button = r.listened(*r.stage, "button", 0, 0, 0, 0);
    // Without shapes of its own the button can be hit through left or right alone, so the pressed
    // and released objects are its two parts.
    button.shapes.clear();
    r.listened(button, "left", 0, 0, 50, 50);
    r.listened(button, "right", 50, 0, 50, 50);
    r.input.pointerDown(25, 25);
    r.input.pointerUp(75, 25);
    // The release is outside the pressed part only, not the button that holds both parts; click
    // and tap go to the button.
    EXPECT_EQ(r.take(), (Names{"left:down", "button:down(left)", "right:up", "button:up(right)",
                               "left:outside", "button:click", "button:tap"}));
}

TEST(Input, APressAnywhereOnTheStageReachesTheStageHandlersAfterTheTarget) {
    Rig r;
    r.listened(*r.stage, "button", 0, 0, 100, 100);
    r.input.stageDown().add("Down", [&r](const PointerInfo& info) {
        r.seen.push_back(std::string("stage:down") +
                         (info.target ? "(" + info.target->name + ")" : ""));
    });
    r.input.pointerDown(50, 50);
    r.input.pointerUp(50, 50);
    // With no object under the point the handler still runs, but info.target is null, which gives
    // the plain "stage:down" at the end of the list.
    r.input.pointerDown(700, 500);  // on nothing
    r.input.pointerUp(700, 500);
    r.input.pointerDown(-5, 500);  // off the stage: nothing at all
    r.input.pointerUp(-5, 500);
    EXPECT_EQ(r.take(), (Names{"button:down", "stage:down(button)", "button:up", "button:click",
                               "button:tap", "stage:down"}));
}

// A second finger presses and releases by the pointer's rule while the first holds the joystick:
// the pointer, its press and the stage handlers stay the first finger's.
TEST(Input, ATouchPointBesidesThePointerPressesAndReleasesByThePointersRule) {
    Rig r;
    auto& button = r.listened(*r.stage, "button", 500, 0, 0, 0);
    button.shapes.clear();
    r.listened(button, "left", 0, 0, 50, 50);
    r.listened(button, "right", 50, 0, 50, 50);
    r.listened(*r.stage, "joy", 0, 0, 100, 100);
    int stageDowns = 0;
    r.input.stageDown().add("Down", [&stageDowns](const PointerInfo&) { ++stageDowns; });
    r.input.pointerDown(50, 50);
    r.input.pointerMove(60, 60);
    // Drops the joystick's own press from the record, so the checks below see the second finger's
    // events alone.
    r.take();

    // The button stands at x 500, so left spans 500 to 550 and right 550 to 600: x 525 is on left
    // and x 575 on right.
    r.input.touchDown(8, 525, 25);  // on the same object
    r.input.touchUp(8, 525, 25);
    EXPECT_EQ(r.take(),
              (Names{"left:down", "button:down(left)", "left:up", "button:up(left)", "left:click",
                     "button:click(left)", "left:tap", "button:tap(left)"}));
    r.input.touchDown(8, 525, 25);  // on another part of the same button
    r.input.touchUp(8, 575, 25);
    EXPECT_EQ(r.take(), (Names{"left:down", "button:down(left)", "right:up", "button:up(right)",
                               "left:outside", "button:click", "button:tap"}));
    // This finger presses the same joystick that the pointer is still holding, and its release
    // outside must not end the pointer's press.
    r.input.touchDown(9, 50, 50);  // elsewhere: the pressed object is released outside
    r.input.touchUp(9, 300, 300);
    EXPECT_EQ(r.take(), (Names{"joy:down", "joy:outside"}));
    r.input.touchUp(9, 50, 50);  // a touch point already lifted reaches nothing
    EXPECT_TRUE(r.take().empty());

    // Three touches went down since, yet the count stays at the pointer's single press, and the
    // pointer stays at x 60, where its last move left it.
    EXPECT_EQ(stageDowns, 1);
    EXPECT_TRUE(r.input.pressed());
    EXPECT_DOUBLE_EQ(r.input.pointer().x, 60);
    r.input.pointerUp(60, 60);
    EXPECT_EQ(r.take(), (Names{"joy:up", "joy:click", "joy:tap"}));
}

TEST(Input, AnAbsentObjectStopsOnlyThatHandler) {
    Rig r;
    auto& b = r.listened(*r.stage, "button", 0, 0, 100, 100);
    // Handlers of one event run in the order they were added: the recorder from listened() first,
    // then "stops", then "after". That is why "button:click" comes before "before" in the list.
    b.handlers(PointerEvent::Click).add("stops", [&r](const PointerInfo&) {
        r.seen.push_back("before");
        throw Absent("finish1");
    });
    b.handlers(PointerEvent::Click).add("after", [&r](const PointerInfo&) {
        r.seen.push_back("after");
    });
    r.tap(50, 50);
    EXPECT_EQ(r.take(),
              (Names{"button:down", "button:up", "button:click", "before", "after", "button:tap"}));
}

// The screen holding the pressed objects goes away inside a handler, as in a jump.
TEST(Input, AHandlerThatDiscardsTheScreenDuringAPressDoesNotCrash) {
    // The discarding handler sits on the button, and the points decide how the event gets there.
    // Pressing at x 25 and releasing at x 75 goes from left to right, so the click goes to the
    // button itself; with both at x 25 the click starts at left and bubbles up.
    struct Case {
        const char* what;
        PointerEvent discardOn;
        Point press, release;
    } cases[] = {
        {"click on the pressed object", PointerEvent::Click, {25, 25}, {25, 25}},
        {"click on the common parent", PointerEvent::Click, {25, 25}, {75, 25}},
        {"down", PointerEvent::Down, {25, 25}, {25, 25}},
        {"up", PointerEvent::Up, {25, 25}, {75, 25}},
        {"release outside", PointerEvent::Outside, {25, 25}, {400, 300}},
    };
    for (const auto& c : cases) {
        Rig r;
        auto screen = std::make_shared<DisplayObject>("screen");
        r.stage->addChild(screen);
        auto& button = r.listened(*screen, "button", 0, 0, 0, 0);
        button.shapes.clear();
        r.listened(button, "left", 0, 0, 50, 50);
        r.listened(button, "right", 50, 0, 50, 50);
        // Watches the screen without keeping it alive, so the test can tell when it is really
        // destroyed.
        std::weak_ptr<DisplayObject> gone = screen;
        // A stage handler that looks at the press's target after the target's handlers ran.
        r.input.stageDown().add("Down", [&r](const PointerInfo& info) {
            if (info.target) r.seen.push_back("stage:down(" + info.target->name + ")");
        });
        // Added after the recorder, so the event is written down before the jump. The stage and
        // the local variable both own the screen, and both must let go; the raw pointer has to be
        // read before the reset.
        button.handlers(c.discardOn).add("jump", [&r, &screen](const PointerInfo&) {
            r.stage->removeChild(screen.get());
            screen.reset();
        });
        // From here on button may refer to a destroyed object, so it must not be used again.
        r.input.pointerDown(c.press.x, c.press.y);
        r.input.pointerUp(c.release.x, c.release.y);
        // Expired means that no owner is left, the dispatcher included, once the release has been
        // handled.
        EXPECT_TRUE(gone.expired()) << c.what;
        const Names seen = r.take();
        // Stops the test here on an empty record, since back() on an empty vector is undefined.
        ASSERT_FALSE(seen.empty()) << c.what;
        // Nothing reaches an object after its screen went away, except the rest of the bubbling
        // of the event that discarded it.
        const std::string last = seen.back();
        // In the "up" case, for instance, the release on right would normally go on to left's
        // outside and the button's click; the last entry must still be an up.
        EXPECT_NE(last.find(pointerEventName(c.discardOn)), std::string::npos)
            << c.what << ": last event " << last;
    }
}

}  // namespace
}  // namespace tenring
