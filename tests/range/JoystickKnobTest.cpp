#include <gtest/gtest.h>

#include <cmath>

#include "RangeRig.h"

namespace tenring {
namespace {

using test::RangeRig;

// The joystick's frame task running, a drag begun at (180, 560) and the pointer moved by (dx, dy).
void dragBy(RangeRig& r, double radius, double dx, double dy) {
    r.root->addTask("on_enterFrame");
    r.root->_radius = radius;
    r.root->_speedSensX = r.root->_speedSensY = 6;
    r.root->_startX = 180, r.root->_startY = 560;
    r.root->_isDragging = true;
    r.engine.input().pointerMove(180 + dx, 560 + dy);
    r.engine.tick();
}

// A press anywhere puts the knob at the pointer's stage coordinates; a press on another control
// (the fire button) leaves it drawn where it was, at the centre of its ring.
TEST(JoystickKnob, KeepsItsPositionButIsDrawnInsideTheRing) {
    RangeRig r;
    r.root->addStageDown("Down");
    r.root->addTask("on_enterFrame");
    r.engine.input().pointerDown(1150, 560);
    r.engine.input().pointerUp(1150, 560);
    r.engine.tick();
    DisplayObject& knob = r.obj("joystick.knob");
    EXPECT_DOUBLE_EQ(knob.x, 575);  // 1150, halved by the return step
    EXPECT_DOUBLE_EQ(knob.y, 560);
    const Point centre = r.obj("joystick").localToStage({0, 0});
    auto drawn = [&] {
        const Point p = knob.child("face")->localToStage({0, 0});
        return Point{p.x - centre.x, p.y - centre.y};
    };
    for (int f = 0; f < 30; ++f) {
        EXPECT_NEAR(drawn().x, 0, 1e-9) << "frame " << f;
        EXPECT_NEAR(drawn().y, 0, 1e-9) << "frame " << f;
        r.engine.tick();
    }
    EXPECT_DOUBLE_EQ(knob.y, 560);
}

// After a drag the knob is drawn gliding back to the centre with its travel.
TEST(JoystickKnob, GlidesBackAfterTheDrag) {
    RangeRig r;
    dragBy(r, 50, 200, 0);
    const Point centre = r.obj("joystick").localToStage({0, 0});
    auto drawnX = [&] { return r.obj("joystick.knob.face").localToStage({0, 0}).x - centre.x; };
    EXPECT_NEAR(drawnX(), 50, 1e-9);
    r.root->_isDragging = false;
    for (double expected : {25.0, 12.5, 6.25}) {
        r.engine.tick();
        EXPECT_NEAR(drawnX(), expected, 1e-9);
    }
}

// While dragging, the knob is drawn toward the pointer, its travel held to the ring.
TEST(JoystickKnob, FollowsTheDragTowardThePointer) {
    RangeRig r;
    dragBy(r, 90, 300, 400);                         // 500 away, down and to the right
    EXPECT_DOUBLE_EQ(r.obj("joystick.knob").x, 90);  // the joystick's own limit
    const Point p = r.obj("joystick.knob.face").localToStage({0, 0});
    EXPECT_NEAR(p.x - 180, 50 * 0.6, 0.6);  // 53 degrees, truncated from 53.13
    EXPECT_NEAR(p.y - 560, 50 * 0.8, 0.6);
}

}  // namespace
}  // namespace tenring
