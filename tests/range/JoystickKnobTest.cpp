#include <gtest/gtest.h>

#include <cmath>

#include "RangeRig.h"

namespace tenring {
namespace {

using test::RangeRig;

// A press anywhere puts the knob at the pointer's stage coordinates; it is drawn in its ring.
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
    const Point drawn = knob.child("face")->localToStage({0, 0});
    const Point centre = r.obj("joystick").localToStage({0, 0});
    EXPECT_NEAR(std::hypot(drawn.x - centre.x, drawn.y - centre.y), 50, 1e-9);
    for (int f = 0; f < 30; ++f) r.engine.tick();
    EXPECT_LT(std::hypot(knob.child("face")->localToStage({0, 0}).x - centre.x,
                         knob.child("face")->localToStage({0, 0}).y - centre.y),
              50.0 + 1e-9);
}

}  // namespace
}  // namespace tenring
