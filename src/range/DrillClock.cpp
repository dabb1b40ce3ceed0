#include "range/DrillClock.h"

#include <cstdio>

#include "engine/Timers.h"
#include "profile/SaveRecord.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

// The best time shown while the drill has none stored.
constexpr const char* kNoBestTime = "--:--.-";

void onTick(GameRoot& root) {
    root.timerCount += int32_t(kClockPeriodMs);
    const std::string text = toTimeCode(root.timerCount);
    root.obj("timer1.timer_txt").setText(text);
    root.obj("finish1.finaltime1").setText(text);
}

}  // namespace

std::string toTimeCode(int32_t ms) {
    // The text has no hours: past its last minute it would start again at 00:00.0 and read, and
    // compare, as a time shorter than a real one.
    if (ms > kLongestShownMs) return kLongestTimeCode;
    // Whole tenths first, so that the three numbers come from one count and never disagree.
    const int32_t tenths = ms / 100;
    const int32_t seconds = tenths / 10;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d.%d", int((seconds / 60) % 60), int(seconds % 60),
                  int(tenths % 10));
    return out;
}

void makeDrillClock(GameRoot& root) {
    Timers& timers = root.engine.timers();
    if (root.drillTimer) timers.destroy(*root.drillTimer);
    root.drillTimer = timers.create(kClockPeriodMs, [&root] { onTick(root); });
    root.timerCount = 0;
}

void enterDrill(GameRoot& root, const TimeKeys& keys) {
    makeDrillClock(root);
    const Value best = readPlainText(root.openStore(), keys.textKey);
    root.obj("timer1.best_txt").setText(best.isSet() ? best.asText() : kNoBestTime);
}

void startDrillClock(GameRoot& root) {
    if (root.drillTimer) root.engine.timers().start(*root.drillTimer, root.engine.nowMs());
}

void stopDrillClock(GameRoot& root) {
    if (root.drillTimer) root.engine.timers().stop(*root.drillTimer);
}

void hideStartBanner(GameRoot& root) {
    root.obj(kBanner).y = kBannerHiddenY;
}

void setScreenTimed(GameRoot& root, bool timed) {
    root.timedScreen = timed ? root.screenLabel() : std::string();
}

bool drillAwaitsStart(GameRoot& root) {
    const bool timed = !root.timedScreen.empty() && root.timedScreen == root.screenLabel();
    if (!timed) return false;
    return !root.drillTimer || !root.engine.timers().running(*root.drillTimer);
}

void defineDrillClock(GameRoot& root) {
    root.defineHandler("tm1Click", [&root](const PointerInfo&) {
        startDrillClock(root);
        hideStartBanner(root);
    });
    // The banner wires its button when it is made, before its screen is shown.
    root.engine.bindFrameAction(kBannerClass, 1, "wireStart", [&root](DisplayObject& banner) {
        if (DisplayObject* button = banner.child("timestart1"))
            button->handlers(PointerEvent::Tap).add("tm1Click", root.handler("tm1Click"));
    });
    root.exposeField("timerCount", [&root] { return nlohmann::json(root.timerCount); });
}

}  // namespace tenring::range
