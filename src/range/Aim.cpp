#include "range/Aim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/Geometry.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

// The rectangle a bounds task keeps the aim in.
struct Bounds {
    const char* task;
    double yMin, yMax, xMin, xMax;
};

constexpr std::array<Bounds, 3> kBounds = {{
    {range::followKeep, 100, 670, 80, 800},
    {range::followKeep2, 0, 700, 60, 1200},
    {range::followKeepB1, 50, 1350, 50, 1300},
}};

// One aim step along an axis; a divisor of 0 or less moves nothing.
double step(double travel, int divisor) {
    return divisor > 0 ? travel / divisor : 0.0;
}

// How far from the joystick's centre the knob is drawn at most: there its face meets the ring.
constexpr double kKnobDrawnTravel = 50;

// The travel the face was last drawn at, for the face it was drawn on.
struct DrawnKnob {
    std::weak_ptr<DisplayObject> face;
    double travel = 0;
};

// The knob's position is the joystick's rule: the step sets its x, its travel along the direction
// the joystick points, and a press anywhere puts it at the pointer's stage coordinates. Only its
// drawing, a child `face`, keeps to the ring: the face shows the travel along the pointing
// direction, at most to the ring's edge, and never the y that a press elsewhere left behind.
// Without a drag the face only glides back toward the centre: a press on another control (the
// fire button) moves the knob's x far out, and the face stays where it was instead of jumping to
// the ring's edge. A knob drawn by its own shapes has them moved into that child first.
void drawKnobInRing(DisplayObject& knob, bool dragging, DrawnKnob& drawn) {
    DisplayObject* face = knob.child("face");
    if (!face) {
        auto made = std::make_shared<DisplayObject>("face");
        made->shapes = std::move(knob.shapes);
        made->takesTaps = false;
        knob.shapes.clear();
        knob.touchContent();
        face = knob.addChildAt(made, 0).get();
    }
    if (drawn.face.lock().get() != face) drawn = {face->weak_from_this(), 0};
    double travel = std::clamp(double(knob.x), -kKnobDrawnTravel, kKnobDrawnTravel);
    if (!dragging)
        travel = std::copysign(std::min(std::abs(travel), std::abs(drawn.travel)), knob.x);
    drawn.travel = travel;
    // From the knob's point back to the drawn one, turned into the knob's coordinates.
    Matrix turn = knob.localMatrix();
    turn.tx = turn.ty = 0;
    const Point back = turn.inverse().apply(Point{travel - knob.x, -knob.y});
    face->x = back.x;
    face->y = back.y;
}

void joystickStep(GameRoot& root, DrawnKnob& drawn) {
    DisplayObject& joystick = root.obj("joystick");
    DisplayObject& knob = root.obj("joystick.knob");
    if (root._isDragging) {
        DisplayObject& aim = root.obj("mcPlayer");
        const Point pointer = root.engine.input().pointer();
        const double degrees =
            std::atan2(pointer.y - root._startY, pointer.x - root._startX) * 180.0 / kPi;
        root._angle = int32_t(std::trunc(degrees));
        joystick.rotation = root._angle;
        knob.rotation = -root._angle;
        knob.x = joystick.stageToLocal(pointer).x;
        if (knob.x > root._radius) knob.x = root._radius;
        const double rad = root._angle * kPi / 180.0;
        aim.y += step(std::sin(rad) * knob.x, root._speedSensY);
        aim.x += step(std::cos(rad) * knob.x, root._speedSensX);
    } else {
        root._xSpeed = -knob.x * root._tension;
        knob.x += root._xSpeed;
    }
    drawKnobInRing(knob, root._isDragging, drawn);
}

void moveTo(DisplayObject& o, Point p) {
    o.x = p.x;
    o.y = p.y;
}

void parallax(GameRoot& root) {
    const DisplayObject& aim = root.obj("mcPlayer");
    const Point at{aim.x, aim.y};
    moveTo(root.obj("mc_rangeScene"), range::parallaxOf(at, root.num_speed));
    moveTo(root.obj("backpic"), range::parallaxOf(at, root.num_speed2));
}

void keepInside(GameRoot& root, const Bounds& b) {
    DisplayObject& aim = root.obj("mcPlayer");
    if (aim.y < b.yMin) aim.y = b.yMin;
    if (aim.y > b.yMax) aim.y = b.yMax;
    if (aim.x < b.xMin) aim.x = b.xMin;
    if (aim.x > b.xMax) aim.x = b.xMax;
}

}  // namespace

Point range::parallaxOf(Point aim, double divisor) {
    return {-aim.x / divisor, -aim.y / divisor};
}

Point range::aimOnto(Point aim, Point crosshair, Point target, double sceneDivisor) {
    return {aim.x + (target.x - crosshair.x) * sceneDivisor,
            aim.y + (target.y - crosshair.y) * sceneDivisor};
}

void defineAimPieces(GameRoot& root) {
    root.defineHandler("on_mouseDown", [&root](const PointerInfo&) { root._isDragging = true; });
    root.defineHandler("on_mouseUp", [&root](const PointerInfo&) { root._isDragging = false; });
    root.defineHandler("on_mouseOut", [&root](const PointerInfo&) { root._isDragging = false; });
    root.defineHandler(range::Down, [&root](const PointerInfo& p) {
        DisplayObject& knob = root.obj("joystick.knob");
        knob.x = p.stageX;
        knob.y = p.stageY;
    });
    // The joystick step keeps how it last drew the knob, for its own root only.
    root.defineTask(range::on_enterFrame,
                    [&root, drawn = std::make_shared<DrawnKnob>()] { joystickStep(root, *drawn); });
    root.defineTask(range::followMouse, "mcPlayer", [&root] { parallax(root); });
    for (const Bounds& b : kBounds)
        root.defineTask(b.task, "mcPlayer", [&root, &b] { keepInside(root, b); });
}

}  // namespace tenring
