#include <string>

#include "ads/GameAds.h"
#include "levels/Levels.h"
#include "levels/ResultTasks.h"
#include "menus/MainMenu.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "platform/Sound.h"
#include "range/Aim.h"
#include "range/DrillResolvers.h"
#include "range/FireHandlers.h"
#include "range/PaperResolvers.h"
#include "range/RingTasks.h"
#include "range/ShotTasks.h"
#include "shell/Audio.h"
#include "shell/Game.h"

namespace tenring {
namespace {

void addLaunchResolvers(GameRoot& root) {
    for (const auto& r : range::kPaperResolvers) root.addTask(r.name);
    for (const auto& r : range::kDrillResolvers) root.addTask(r.name);
    for (const auto& r : range::kRingTasks) root.addTask(r.name);
}

// Start-up: the launch screen's entry action.
void enterLaunch(GameRoot& root) {
    // 1, 2. app handlers, menu music, ambience channel
    audio::startUp(root);
    // 3. vibration
    root.vibe = root.engine.services().vibration && root.engine.services().vibration->supported();
    // 4. the joystick at rest; hold
    root._startX = root._startY = root._xSpeed = 0;
    root._tension = 0.5;
    root._isDragging = false;
    // 5. the shot point is practically a point
    DisplayObject& bullet = root.obj("Bullet");
    bullet.setWidth(0.1);
    bullet.setHeight(0.1);
    // 6. taps reach the fire button in touch-point mode: our input always delivers them.
    // 7. the play button
    root.wire("play1", PointerEvent::Click, "p1Click");
    // 8. the joystick's reference point, taken once
    const DisplayObject& joystick = root.obj("joystick");
    root._startX = joystick.x;
    root._startY = joystick.y;
    // 9. the joystick frame
    root.wire("Joy_okvir", PointerEvent::Down, "on_mouseDown");
    root.wire("Joy_okvir", PointerEvent::Up, "on_mouseUp");
    root.wire("Joy_okvir", PointerEvent::Outside, "on_mouseOut");
    // 10. aim tasks and the pointer-down handler
    root.addTask("on_enterFrame");
    root.num_speed = 1;
    root.num_speed2 = 1.5;
    for (const char* t : {"followMouse", "followKeep", "followKeep2", "followKeepB1"})
        root.addTask(t);
    root.addStageDown("Down");
    // 11. every fire handler on the fire button, in order
    for (const auto& h : range::kFireHandlers)
        if (range::isCategoryFireHandler(h)) root.wire("Fbtn_mc.F_btn1", PointerEvent::Tap, h.name);
    // 12. holes
    root.addTask(range::arrayFrame);
    root.holes.clear();
    // 13. resolvers, then ring tasks
    addLaunchResolvers(root);
    // 14. advertising
    ads::startUp(root);
}

}  // namespace

void registerShellScreens(GameRoot& root) {
    defineAimPieces(root);
    defineShotPieces(root);
    defineResultTasks(root);
    defineOptionsPanel(root);
    ads::defineAdHandlers(root);
    root.defineHandler("p1Click", [&root](const PointerInfo&) {
        audio::click(root);
        root.jump("gmenu");
    });
    root.registerScreen(GameRoot::kLaunch, [&root] { enterLaunch(root); });
    registerMainMenu(root);
    registerCategorySelect(root);
    registerLevelSelects(root);
    registerLevels(root);
    registerArmory(root);
    // The shared controls: the options panel and the rewarded-video button.
    if (root.layouts.hasSymbol("OptionsPanel")) root.addShared("menu99", "OptionsPanel");
    if (root.layouts.hasSymbol("RewardButton")) root.addShared("rew1", "RewardButton");
}

}  // namespace tenring
