#include "game/Launch.h"

#include "ads/GameAds.h"
#include "range/FireHandlers.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

// Start-up: the launch screen's entry action.
void enterLaunch(GameRoot& root) {
    // App handlers, menu music, ambience channel
    audio::startUp(root);
    // Vibration
    root.vibe = root.engine.services().vibration && root.engine.services().vibration->supported();
    // The joystick at rest; hold
    root._startX = root._startY = root._xSpeed = 0;
    root._tension = 0.5;
    root._isDragging = false;
    // The shot point is practically a point
    DisplayObject& bullet = root.obj("Bullet");
    bullet.setWidth(0.1);
    bullet.setHeight(0.1);
    // Taps reach the fire button in touch-point mode: our input always delivers them.
    // The play button
    root.wire("play1", PointerEvent::Click, "p1Click");
    // The joystick's reference point, taken once
    const DisplayObject& joystick = root.obj("joystick");
    root._startX = joystick.x;
    root._startY = joystick.y;
    // The joystick frame
    root.wire("Joy_okvir", PointerEvent::Down, "on_mouseDown");
    root.wire("Joy_okvir", PointerEvent::Up, "on_mouseUp");
    root.wire("Joy_okvir", PointerEvent::Outside, "on_mouseOut");
    // Aim tasks and the pointer-down handler, the decal walk, every resolver and ring
    // task, in order
    root.num_speed = 1;
    root.num_speed2 = 1.5;
    applyTasksOf(root, GameRoot::kLaunch);
    root.holes.clear();
    // Every fire handler of the three categories on the fire button, in order
    for (const auto& h : range::kFireHandlers)
        if (range::isCategoryFireHandler(h)) root.wire("Fbtn_mc.F_btn1", PointerEvent::Tap, h.name);
    // Advertising
    ads::startUp(root);
}

}  // namespace

void registerLaunch(GameRoot& root) {
    root.defineHandler("p1Click", [&root](const PointerInfo&) {
        audio::click(root);
        root.jump("gmenu");
    });
    root.registerScreen(GameRoot::kLaunch, [&root] { enterLaunch(root); });
}

}  // namespace tenring
