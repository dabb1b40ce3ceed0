#include <string>
#include <utility>
#include <vector>

#include "ads/GameAds.h"
#include "catalogue/CategoryRow.h"
#include "catalogue/TimedResultRow.h"
#include "engine/Timeline.h"
#include "levels/BestPlays.h"
#include "levels/DrillResults.h"
#include "levels/LevelSpec.h"
#include "levels/Levels.h"
#include "levels/PlayReview.h"
#include "range/DrillClock.h"
#include "range/PlayTrack.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

// The scene seen through the scope and the close-up through its lens, where the level says so.
constexpr std::pair<const char*, const char*> kSceneMask{"mc_rangeScene", "player2"};
constexpr std::pair<const char*, const char*> kCloseUpMask{"mc_rangeScene2", "targetmask1"};

std::vector<std::pair<const char*, const char*>> masksOf(const LevelSpec& spec) {
    std::vector<std::pair<const char*, const char*>> out;
    if (spec.sceneMask) out.push_back(kSceneMask);
    if (spec.closeUpMask) out.push_back(kCloseUpMask);
    return out;
}

// A level's screen made aside, masked as its entry masks it.
void dressLevelAhead(const std::string& label, DisplayObject& screen) {
    const LevelSpec* spec = findLevel(label);
    if (!spec) return;
    for (const auto& [object, mask] : masksOf(*spec)) {
        DisplayObject* o = screen.find(object);
        DisplayObject* m = screen.find(mask);
        if (o && m) o->setMask(m->shared_from_this());
    }
}

void wireJoystick(GameRoot& root) {
    root.wire("Joy_okvir", PointerEvent::Down, "on_mouseDown");
    root.wire("Joy_okvir", PointerEvent::Up, "on_mouseUp");
    root.wire("Joy_okvir", PointerEvent::Outside, "on_mouseOut");
}

void enterCategoryLevel(GameRoot& root, const LevelSpec& spec) {
    range::beginPlay(root, spec.label, category(spec.category).weaponClass);
    beginCapture(root, spec);
    range::setScreenTimed(root, spec.drill);
    // Hold; the rewarded video off the stage
    root.obj("rew1").x = kRewardHiddenX;
    // The equipped gun
    const Value weapon = root.saved.field("savedSNEquip", spec.weaponField);
    const double frame = weapon.asNumber();
    if (frame >= 1 && frame <= 3) {
        DisplayObject& gun = root.obj("gun1.GunChange1");
        if (gun.timeline) gun.timeline->gotoAndStop(int(frame));
    }
    // Results (a drill swaps the shot statistics instead), the select screen's unlock task
    // goes, joystick and aim, shot resolution after the tasks that look at the shot
    applyTasksOf(root, spec.label);
    wireJoystick(root);
    root.wire("Fbtn_mc.F_btn1", PointerEvent::Tap, spec.fireHandler);
    // The scope and the close-up
    for (const auto& [object, mask] : masksOf(spec)) root.obj(object).setMask(root.objPtr(mask));
    // The menu button and the finish panel
    root.wire("menu1", PointerEvent::Click, spec.menuHandler);
    root.wire("finish1.menuF1", PointerEvent::Click, spec.finishHandler);
    // A drill: a fresh clock at 0 beside the drill's best time and its medal times.
    if (spec.drill) {
        const TimedResultRow& drill = *findTimedResult(spec.label);
        range::enterDrill(root, drill.keys());
        showDrillBands(root, drill);
    }
    // The interstitial of the level's slot, last
    ads::levelEntry(root, spec.adSlot);
}

void enterBonusLevel(GameRoot& root, const LevelSpec& spec) {
    range::beginPlay(root, spec.label, 0);
    beginCapture(root, spec);
    range::setScreenTimed(root, root.find(range::kClock) != nullptr);
    root.obj("rew1").x = kRewardHiddenX;
    if (findTimedResult(spec.label)) root.timerCount2 = 0;  // the timed bonus level
    applyTasksOf(root, spec.label);
    wireJoystick(root);
    root.wire("Fbtn_mc.F_btn1", PointerEvent::Tap, spec.fireHandler);
    for (const auto& [object, mask] : masksOf(spec)) root.obj(object).setMask(root.objPtr(mask));
    root.wire("menu1", PointerEvent::Click, spec.menuHandler);
    root.wire("menu99.close1", PointerEvent::Click, spec.closeHandler);
    root.wire("finish1.menuF1", PointerEvent::Click, spec.finishHandler);
    // The levels against the clock: a fresh one at 0; the can table keeps a best time as well.
    if (const TimedResultRow* timed = findTimedResult(spec.label)) {
        range::enterDrill(root, timed->keys());
        showDrillBands(root, *timed);
    } else if (root.find(range::kClock)) {
        range::makeDrillClock(root);
    }
}

// Back to the category's select screen, the music resumed and the pending interstitial shown.
void returnToSelect(GameRoot& root, int number) {
    root.jump(category(number).selectScreen);
    root.cpuScore = 0;
    audio::levelExit(root);
    ads::showInterstitial(root);
}

}  // namespace

void registerLevels(GameRoot& root) {
    defineDrillResults(root);
    // A play left before its end is kept as left, whichever way the level was left.
    root.leavingScreen = [&root] {
        range::leavePlay(root);
        root.capture.reset();
    };
    definePlayReview(root);
    defineBestPlays(root);
    root.dressAhead = dressLevelAhead;
    for (const LevelSpec& spec : levelSpecs()) {
        if (spec.category == kBonusCategory)
            root.registerScreen(spec.label, [&root, &spec] { enterBonusLevel(root, spec); });
        else
            root.registerScreen(spec.label, [&root, &spec] { enterCategoryLevel(root, spec); });
    }
    // The level's menu button opens the options panel with its menu button in view.
    for (const CategoryRow& c : categories())
        root.defineHandler(c.menuHandler,
                           [&root](const PointerInfo&) { openOptionsPanel(root, true); });
    root.defineHandler("m2Clicke", [&root](const PointerInfo&) { openOptionsPanel(root, true); });
    root.defineHandler("m1Clicke", [&root](const PointerInfo&) {
        range::stopDrillClock(root);
        openOptionsPanel(root, true);
    });
    // Leaving through the options panel's menu button abandons the play.
    for (const CategoryRow& c : categories()) {
        root.defineHandler(c.exitHandler, [&root, &c](const PointerInfo&) {
            if (!root.find(range::kClock))
                root.engine.log().write("no timer");
            else
                range::stopDrillClock(root);
            root.obj("menu99").x = kOptionsHiddenX;
            returnToSelect(root, c.number);
        });
        root.defineHandler(c.finishHandler,
                           [&root, &c](const PointerInfo&) { returnToSelect(root, c.number); });
    }
    root.defineHandler("mfClick1e", [&root](const PointerInfo&) {
        root.jump("kateg5");
        root.cpuScore = 0;
    });
    // The timed bonus levels' extra close handler: the clock goes on and the start banner goes
    // away.
    root.defineHandler("c2Click", [&root](const PointerInfo&) {
        range::startDrillClock(root);
        root.obj("menu99").x = kOptionsHiddenX;
        range::hideStartBanner(root);
    });
}

}  // namespace tenring
