#include "levels/BonusResults.h"

#include <string>

#include "catalogue/TimedResultRow.h"
#include "engine/Timeline.h"
#include "levels/DrillResults.h"
#include "levels/LevelEnd.h"
#include "levels/Medals.h"
#include "levels/PlayReview.h"
#include "levels/ResultTasks.h"
#include "profile/SaveRecord.h"
#include "range/DrillClock.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"

namespace tenring {
namespace {

constexpr const char* kCanTable = "lev1e";  // the bonus range's level against the clock
constexpr const char* kIcons[] = {"finish1.med1", "finish1.med2", "finish1.med3"};

// From `from` points on the panel shows this icon and hides the lower ones.
struct IconBand {
    uint32_t from;
    int icon;  // 0 bronze, 1 silver, 2 gold
};
constexpr IconBand kIconBands[] = {{5, 2}, {3, 1}, {1, 0}};

// The bottle toss's medal steps: bronze from the first point, silver above 2, gold above 4, none
// of them with a bonus.
// clang-format off
constexpr MedalStep kBottleMedalSteps[] = {
    {0, "none", "bronze", "bronze1", 0, "+25_bronze"},
    {2, "bronze", "silver", "silver1", 0, "+25_silver"},
    {4, "silver", "gold", "gold1", 0, "+50_gold"},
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

void bottleCounterEnd(GameRoot& root) {
    root.obj("finish1").y = kPanelShownY;
    finishPlay(root, int(root.cpuScore));
    if (Timeline* t = root.obj("mc_rangeScene.in1").timeline.get()) t->gotoAndStop(1);
}

void timedEnd(GameRoot& root, DisplayObject& counter) {
    if (counter.timeline) counter.timeline->stop();
    range::stopDrillClock(root);
    root.obj("finish1").y = kPanelShownY;
    finishPlay(root, 0);
}

// The can table's end: its time recorded as a drill's, then the medal of the time shown without
// playing it, each higher icon hiding the lower ones; no coins, and `cash1` is left as it is.
void canTableResult(GameRoot& root, DisplayObject& counter, const TimedResultRow& canTable) {
    recordDrillTime(root, counter, canTable);
    const Medal medal = medalOfTime(Value(*root.timerCount2), canTable.bands);
    if (medal != Medal::None) showMedalIcon(root, int(medal) - 1);
}

}  // namespace

// The bottle toss keeps its best score in levelU5 and only a medal in levelMe2, and logs a new best
// before writing it.
const ResultTaskRow& bottleResultTask() {
    static const ResultTaskRow row{
        saveScore2e, findLevel("lev2e"), kBonusCategory,    "levelU5", "score2e",
        "levelMe2",  "Score 1",          kBottleMedalSteps, false,     true};
    return row;
}

void defineBonusResults(GameRoot& root) {
    root.defineTask(cpuScore2e, [&root] { showBottleScore(root); });
    root.defineTask(saveScore2e, [&root] { saveScore(root, bottleResultTask()); });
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
