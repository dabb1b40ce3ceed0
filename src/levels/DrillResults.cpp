#include "levels/DrillResults.h"

#include <string>

#include "catalogue/TimedResultRow.h"
#include "engine/Timeline.h"
#include "levels/LevelEnd.h"
#include "levels/Medals.h"
#include "levels/PlayReview.h"
#include "profile/Coins.h"
#include "profile/SaveRecord.h"
#include "range/DrillClock.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"

namespace tenring {
namespace {

// What each band shows and pays.
struct BandPay {
    Medal medal;
    const char* cash;
    const char* icon;  // null: no icon
    double coins;
};
constexpr BandPay kBandPays[] = {
    {Medal::None, "0", nullptr, 0},
    {Medal::Bronze, "25", "finish1.med1", 25},
    {Medal::Silver, "50", "finish1.med2", 50},
    {Medal::Gold, "100", "finish1.med3", 100},
};

const BandPay& bandPay(Medal m) {
    for (const BandPay& b : kBandPays)
        if (b.medal == m) return b;
    return kBandPays[0];
}

std::string textOf(GameRoot& root, const char* path) {
    const DisplayObject& o = root.obj(path);
    return o.text ? o.text->text : std::string();
}

}  // namespace

void recordDrillTime(GameRoot& root, DisplayObject& counter, const TimedResultRow& row) {
    // The counter rests here for good, the clock stops, the time panel shows
    if (counter.timeline) counter.timeline->stop();
    range::stopDrillClock(root);
    root.obj("finish1").y = kPanelShownY;
    // The count as text, and the time the bands read
    root.obj("timer_numb").setText(std::to_string(root.timerCount));
    root.timerCount2 = root.timerCount;
    // A record is a clock text before the stored one (the format has a fixed width, so text
    // order is time order; an equal time is none); an absent best always gives way
    KeyValueStore& store = root.openStore();
    const TimeKeys& keys = row.keys();
    const Value best = readPlainText(store, keys.textKey);
    if (best.isAbsent() || Value(textOf(root, "timer1.timer_txt")).less(best)) {
        root.engine.log().write("Hello!");
        saveTimePair(store, keys, textOf(root, "finish1.finaltime1"), textOf(root, "timer_numb"));
        root.obj("finish1.new1").alpha = 1;
        root.obj("timer1.best_txt").setText(textOf(root, "finish1.finaltime1"));
    }
    // Kept once the best time is decided: a new best keeps what replays it.
    finishPlay(root, 0);
}

namespace {

void drillResult(GameRoot& root, DisplayObject& counter, const TimedResultRow& row) {
    recordDrillTime(root, counter, row);
    // This play's band: its coin text, medal and the one payment
    const BandPay& pay = bandPay(medalOfTime(Value(*root.timerCount2), row.bands));
    root.obj("finish1.cash1").setText(pay.cash);
    if (pay.icon) {
        DisplayObject& icon = root.obj(pay.icon);
        icon.alpha = 1;
        if (icon.timeline) icon.timeline->play();
    }
    if (pay.coins > 0) coins::pay(root.openStore(), root.saved, pay.coins, root.engine.log());
}

// Seconds with their tenths: 8000 reads "8.0".
std::string seconds(double ms) {
    const int tenths = int(ms / 100);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

void showDrillBands(GameRoot& root, const TimedResultRow& row) {
    const TimeBands& b = row.bands;
    // A band that does not start where the faster one ends says where it starts: the can table's
    // silver begins above 12 s, and 11 to 12 s earns no medal.
    const std::string silver = b.silverFrom > b.gold
                                   ? seconds(b.silverFrom + 100) + "\u2013" + seconds(b.silverTo)
                                   : "\u2264 " + seconds(b.silverTo);
    const std::string text = "GOLD \u2264 " + seconds(b.gold) + " s    SILVER " + silver +
                             " s    BRONZE \u2264 " + seconds(b.bronzeTo) + " s";
    for (const char* path : {"timebanner1.bands", "finish1.bands"}) root.obj(path).setText(text);
}

void defineDrillResults(GameRoot& root) {
    for (const TimedResultRow& row : timedResults()) {
        // The bonus range's timed level ends by a result of its own.
        if (row.layout == range::PlateLayout::CansAndBottles) continue;
        root.engine.bindFrameAction(
            row.resultClass, row.frames, "drillResult",
            [&root, &row](DisplayObject& counter) { drillResult(root, counter, row); });
    }
    root.engine.bindFrameAction(kTimePanel, 1, "hideMarks", hidePanelMarks);
}

}  // namespace tenring
