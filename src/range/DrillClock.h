#pragma once
#include <cstdint>
#include <string>

namespace tenring {

class GameRoot;
struct TimeKeys;

namespace range {

// The clock `timer1` of a timed level: a repeating 100 ms timer that adds 100 to `timerCount` on
// each tick and writes the time to `timer1.timer_txt` and `finish1.finaltime1`; the start banner
// `timebanner1`, whose button `timestart1` starts it.
inline constexpr const char* kClock = "timer1";
inline constexpr const char* kClockClass = "timer1_165";
inline constexpr const char* kBanner = "timebanner1";
inline constexpr const char* kBannerClass = "Symbol40copy2_169";
inline constexpr double kClockPeriodMs = 100;
inline constexpr double kBannerHiddenY = -1500;

// The longest time the clock's text can show; from an hour on it stays there.
inline constexpr int32_t kLongestShownMs = 3599900;
inline constexpr const char* kLongestTimeCode = "59:59.9";

// The clock's text of a count of milliseconds: "MM:SS.t", pure elapsed time (0.1 s reads
// 00:00.1, 65.4 s reads 01:05.4); an hour or more reads 59:59.9, so a text never shows a time
// shorter than the count.
std::string toTimeCode(int32_t ms);

// The clock of a timed level's entry, made afresh: stopped, at 0 (an earlier play's goes).
void makeDrillClock(GameRoot& root);
// A drill screen's entry: a fresh clock, and the drill's best time on screen (`timer1.best_txt`).
void enterDrill(GameRoot& root, const TimeKeys& keys);
void startDrillClock(GameRoot& root);
void stopDrillClock(GameRoot& root);
// The start banner moved out of view, once the clock runs.
void hideStartBanner(GameRoot& root);
// A level's entry tells, before anything else, whether its screen runs against the clock (a plate
// drill, or a bonus level with a clock); other screens never are.
void setScreenTimed(GameRoot& root, bool timed);
// Whether the current screen is timed and its clock has not started: it takes no shot then.
bool drillAwaitsStart(GameRoot& root);

// `tm1Click`, wired by the banner on its first frame, and `timerCount` for the automation.
void defineDrillClock(GameRoot& root);

}  // namespace range
}  // namespace tenring
