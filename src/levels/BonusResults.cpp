#include "levels/BonusResults.h"

#include <string>

#include "levels/ResultTasks.h"
#include "platform/Timeline.h"
#include "platform/Timers.h"
#include "profile/SaveRecord.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"

namespace tenring {
namespace {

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

void showBottleScore(GameRoot& root) {
    const std::string score = std::to_string(root.cpuScore);
    root.obj("cpuScoreText").setText(score);
    root.obj("finish1.finalscore1").setText(score);
    for (const IconBand& band : kIconBands) {
        if (root.cpuScore < band.from) continue;
        for (int i = 2; i >= 0; --i)
            if (i <= band.icon) root.obj(kIcons[i]).alpha = i == band.icon ? 1 : 0;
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

void timedEnd(GameRoot& root) {
    if (root.drillTimer) root.engine.timers().stop(*root.drillTimer);
    root.obj("finish1").y = kPanelShownY;
}

void hideScorePanelMarks(DisplayObject& panel) {
    for (const char* mark : {"new1", "med1", "med2", "med3"})
        if (DisplayObject* o = panel.child(mark)) o->alpha = 0;
}

}  // namespace

void defineBonusResults(GameRoot& root) {
    root.defineTask(cpuScore2e, [&root] { showBottleScore(root); });
    root.defineTask(saveScore2e, [&root] { saveBottleScore(root); });
    Engine& e = root.engine;
    e.bindFrameAction(kBottleCounterClass, kBottleCounterEndFrame, "levelEnd",
                      [&root](DisplayObject&) { bottleCounterEnd(root); });
    e.bindFrameAction(kBonusScorePanel, 1, "hideMarks", hideScorePanelMarks);
    for (const BonusEndRow& end : kBonusEnds)
        e.bindFrameAction(end.counterClass, end.frames, "levelEnd",
                          [&root](DisplayObject&) { timedEnd(root); });
}

}  // namespace tenring
