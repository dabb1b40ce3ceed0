#include "levels/BonusResults.h"

#include <string>

#include "catalogue/TimedResultRow.h"
#include "engine/Timeline.h"
#include "levels/DrillResults.h"
#include "levels/LevelEnd.h"
#include "levels/Medals.h"
#include "levels/ResultTasks.h"
#include "profile/SaveRecord.h"
#include "range/DrillClock.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"

namespace tenring {
namespace {

constexpr const char* kCanTable = "lev1e";  // the bonus range's level against the clock
constexpr const char* kScoreKey = "levelU5";
constexpr const char* kScoreField = "score2e";
constexpr const char* kMedalKey = "levelMe2";
constexpr const char* kIcons[] = {"finish1.med1", "finish1.med2", "finish1.med3"};

// From `from` points on the panel shows this icon and hides the lower ones.
struct IconBand {
    uint32_t from;
    int icon;  // 0 bronze, 1 silver, 2 gold
};
constexpr IconBand kIconBands[] = {{5, 2}, {3, 1}, {1, 0}};

// One medal step: above `above` points a level still at `from` earns `to`.
struct BottleMedalStep {
    uint32_t above;
    const char* from;
    const char* to;
    const char* label;  // of `medalNotif1`
    const char* log;
};
// clang-format off
constexpr BottleMedalStep kBottleMedalSteps[] = {
    {0, "none", "bronze", "bronze1", "+25_bronze"},
    {2, "bronze", "silver", "silver1", "+25_silver"},
    {4, "silver", "gold", "gold1", "+50_gold"},
};
// clang-format on

// Shows one medal icon (0 bronze, 1 silver, 2 gold) and hides the lower ones.
void showMedalIcon(GameRoot& root, int icon) {
    for (int i = icon; i >= 0; --i) root.obj(kIcons[i]).alpha = i == icon ? 1 : 0;
}

void showBottleScore(GameRoot& root) {
    const std::string score = std::to_string(root.cpuScore);
    root.obj("cpuScoreText").setText(score);
    root.obj("finish1.finalscore1").setText(score);
    for (const IconBand& band : kIconBands) {
        if (root.cpuScore < band.from) continue;
        showMedalIcon(root, band.icon);
        return;
    }
}

void saveBottleScore(GameRoot& root) {
    KeyValueStore& store = root.openStore();
    const Value score(double(root.cpuScore));
    // 1. a new best; a fresh record's text "0" is no score at all
    const Value best = fieldOf(*root.saved.byKey(kScoreKey), kScoreField);
    const bool noScoreYet = best.isText() && best.equals(Value("0"));
    if (root.cpuScore != 0 && (score.greater(best) || noScoreYet)) {
        root.engine.log().write("Score 1");
        saveRecord(store, root.saved, kScoreKey, {{kScoreField, score.raw()}});
        root.obj("finish1.new1").alpha = 1;
    }
    // 2 to 4. each step sees the medal as the step before left it, so a jump climbs several
    for (const BottleMedalStep& step : kBottleMedalSteps) {
        const Value medal = fieldOf(*root.saved.byKey(kMedalKey), "medal1");
        if (root.cpuScore <= step.above || !medal.equals(step.from)) continue;
        if (Timeline* t = root.obj("medalNotif1").timeline.get()) t->gotoAndPlay(step.label);
        saveRecord(store, root.saved, kMedalKey, {{"medal1", std::string(step.to)}});
        root.engine.log().write(step.log);
    }
}

void bottleCounterEnd(GameRoot& root) {
    root.obj("finish1").y = kPanelShownY;
    if (Timeline* t = root.obj("mc_rangeScene.in1").timeline.get()) t->gotoAndStop(1);
}

void timedEnd(GameRoot& root, DisplayObject& counter) {
    if (counter.timeline) counter.timeline->stop();
    range::stopDrillClock(root);
    root.obj("finish1").y = kPanelShownY;
}

// The can table's end: its time recorded as a drill's, then the medal of the time shown without
// playing it, each higher icon hiding the lower ones; no coins, and `cash1` is left as it is.
void canTableResult(GameRoot& root, DisplayObject& counter, const TimedResultRow& canTable) {
    recordDrillTime(root, counter, canTable);
    const Medal medal = medalOfTime(Value(*root.timerCount2), canTable.bands);
    if (medal != Medal::None) showMedalIcon(root, int(medal) - 1);
}

}  // namespace

void defineBonusResults(GameRoot& root) {
    root.defineTask(cpuScore2e, [&root] { showBottleScore(root); });
    root.defineTask(saveScore2e, [&root] { saveBottleScore(root); });
    Engine& e = root.engine;
    e.bindFrameAction(kBottleCounterClass, kBottleCounterEndFrame, "levelEnd",
                      [&root](DisplayObject&) { bottleCounterEnd(root); });
    e.bindFrameAction(kBonusScorePanel, 1, "hideMarks", hidePanelMarks);
    for (const BonusEndRow& end : kBonusEnds)
        e.bindFrameAction(end.counterClass, end.frames, "levelEnd",
                          [&root](DisplayObject& counter) { timedEnd(root, counter); });
    const TimedResultRow& canTable = *findTimedResult(kCanTable);
    e.bindFrameAction(
        canTable.resultClass, canTable.frames, "canTableResult",
        [&root, &canTable](DisplayObject& counter) { canTableResult(root, counter, canTable); });
}

}  // namespace tenring
