#include "range/Aim.h"

#include <array>
#include <cmath>

#include "platform/Geometry.h"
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

void joystickStep(GameRoot& root) {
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
}

void parallax(GameRoot& root) {
    const DisplayObject& aim = root.obj("mcPlayer");
    DisplayObject& scene = root.obj("mc_rangeScene");
    scene.x = -aim.x / root.num_speed;
    scene.y = -aim.y / root.num_speed;
    DisplayObject& back = root.obj("backpic");
    back.x = -aim.x / root.num_speed2;
    back.y = -aim.y / root.num_speed2;
}

void keepInside(GameRoot& root, const Bounds& b) {
    DisplayObject& aim = root.obj("mcPlayer");
    if (aim.y < b.yMin) aim.y = b.yMin;
    if (aim.y > b.yMax) aim.y = b.yMax;
    if (aim.x < b.xMin) aim.x = b.xMin;
    if (aim.x > b.xMax) aim.x = b.xMax;
}

}  // namespace

void defineAimPieces(GameRoot& root) {
    root.defineHandler("on_mouseDown", [&root](const PointerInfo&) { root._isDragging = true; });
    root.defineHandler("on_mouseUp", [&root](const PointerInfo&) { root._isDragging = false; });
    root.defineHandler("on_mouseOut", [&root](const PointerInfo&) { root._isDragging = false; });
    root.defineHandler(range::Down, [&root](const PointerInfo& p) {
        DisplayObject& knob = root.obj("joystick.knob");
        knob.x = p.stageX;
        knob.y = p.stageY;
    });
    root.defineTask(range::on_enterFrame, [&root] { joystickStep(root); });
    root.defineTask(range::followMouse, "mcPlayer", [&root] { parallax(root); });
    for (const Bounds& b : kBounds)
        root.defineTask(b.task, "mcPlayer", [&root, &b] { keepInside(root, b); });
}

}  // namespace tenring
