#include <array>
#include <memory>
#include <string>

#include "ads/GameAds.h"
#include "levels/BestPlays.h"
#include "levels/HistoryPage.h"
#include "levels/Levels.h"
#include "levels/Medals.h"
#include "levels/RankTitle.h"
#include "profile/Coins.h"
#include "profile/SaveRecord.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

constexpr double kBronzeScore = 29;      // a best score above this opens the next level
constexpr double kDrillOpensMs = 15000;  // the level-5 drill opens level 6 at this time or less

std::string levelLabel(const CategoryRow& c, int level) {
    return "lev" + std::to_string(level) + c.suffix;
}
std::string startHandler(const CategoryRow& c, int level) {
    return std::string("s") + std::to_string(level) + "Click" + c.suffix;
}
std::string button(int level) {
    return "start" + std::to_string(level);
}
std::string scoreField(const CategoryRow& c, int level) {
    return "score" + std::to_string(level) + c.suffix;
}

void showTimes(GameRoot& root, const CategoryRow& c, const TimedResultRow& drill,
               const char* stem) {
    KeyValueStore& store = root.openStore();
    const Value text = readPlainText(store, drill.keys().textKey);
    const std::string suffix = std::string(stem) + c.timeSuffix;
    if (!text.isSet()) {
        root.obj("timer_txt" + suffix).setText("00.00.0");
        root.obj("timer_numb" + suffix).setText("0");
    } else {
        root.obj("timer_txt" + suffix).setText(text.asText());
        root.obj("timer_numb" + suffix).setText(readPlainText(store, drill.keys().msKey).asText());
    }
}

void enterLevelSelect(GameRoot& root, const CategoryRow& c) {
    addHistoryTiles(root);
    addWatchTiles(root);
    // The rewarded video in view; the ambience stops
    root.obj("rew1").x = kRewardShownX;
    audio::stopAmbience(root);
    // The options panel leaves a level of this category; the options button
    root.wire("menu99.Mmenu1", PointerEvent::Click, c.exitHandler);
    root.wire("opti1", PointerEvent::Click, "opti1Click");
    // Rank; no interstitial listener outside the levels
    refreshRankTitle(root);
    ads::unsubscribeInterstitial(root);
    // The level's tasks
    removeTasksOf(root, c.selectScreen);
    // Coins
    coins::show(root.obj(coins::kBalanceText), root.saved);
    // Best scores
    for (int level = 1; level <= 9; ++level) {
        if (level == 5) continue;
        const Value best = root.saved.field(c.scoreCopy, scoreField(c, level));
        root.obj("score_txt" + std::to_string(level) + c.suffix).setText(best.asText() + " pts");
    }
    // Only level 1 answers until the unlock task opens the others
    root.wire(button(1), PointerEvent::Click, startHandler(c, 1));
    root.obj(button(1) + ".startIN1").alpha = 0;  // the first level is always open
    for (int level = 2; level <= c.levels; ++level) {
        root.unwire(button(level), PointerEvent::Click, startHandler(c, level));
        root.obj(button(level) + ".startIN1").alpha = 1;
    }
    // Statistics and unlocks
    addTasksOf(root, c.selectScreen);
    // Drill times
    showTimes(root, c, *c.level5, "4");
    showTimes(root, c, *c.level10, "3");
    // Navigation and information
    root.wireClicks({{"back1a", "back1aClick"},
                     {"menu1a", "menu1aClick"},
                     {"info1", "i1Click"},
                     {"info1a", "i1aClick"}});
    // Medals and the completion tally
    for (int level = 1; level <= c.levels; ++level)
        for (const char* m : {".med1", ".med2", ".med3"})
            root.obj(button(level) + m).visible = false;
    int tally = 0;
    for (int level = 1; level <= c.levels; ++level) {
        const Medal medal = levelMedal(root, c, level);
        static const char* const icons[] = {nullptr, ".med1", ".med2", ".med3"};
        if (medal != Medal::None) root.obj(button(level) + icons[int(medal)]).visible = true;
        tally += completionPoints(medal);
    }
    root.statsCompleted.at(c.index) = uint32_t(tally);
    // Completion text
    root.obj("Completed" + std::to_string(c.number))
        .setText("Completed: " + std::to_string(tally) + "%");
    // Stars
    showStars(root, c.starStem, tally);
}

// The levels the unlock task has opened on the screen it last ran on. That screen is known by
// the first button opened there: a screen entry makes new buttons, so what was opened is
// forgotten with the old ones.
struct OpenedLevels {
    std::array<bool, 11> opened{};
    std::string firstPath;
    std::weak_ptr<DisplayObject> first;
};

// Opens each level whose predecessor is done: its lock goes clear and its start handler is wired.
// A level opened before on the same screen is passed over (its lock and handler stay as the task
// left them), so a frame on a screen at rest costs one lookup.
void unlockTask(GameRoot& root, const CategoryRow& c, OpenedLevels& done) {
    if (!done.firstPath.empty()) {
        const DisplayObject* const shown = root.find(done.firstPath);
        if (!shown || done.first.lock().get() != shown) done = OpenedLevels{};
    }
    for (int level = 2; level <= c.levels; ++level) {
        if (done.opened[level]) continue;
        bool open;
        if (level == 6)
            open = readPlainText(root.openStore(), c.level5->keys().msKey)
                       .atMost(Value(kDrillOpensMs));
        else
            open = root.saved.field(c.scoreCopy, scoreField(c, level - 1))
                       .greater(Value(kBronzeScore));
        if (!open) continue;
        root.obj(button(level) + ".startIN1").alpha = 0;
        root.wire(button(level), PointerEvent::Click, startHandler(c, level));
        done.opened[level] = true;
        if (done.firstPath.empty()) {
            done.firstPath = button(level);
            done.first = root.obj(done.firstPath).shared_from_this();
        }
    }
}

void enterBonusSelect(GameRoot& root) {
    addHistoryTiles(root);
    addWatchTiles(root);
    root.obj("rew1").x = kRewardBonusX;
    root.unwire("menu99.close1", PointerEvent::Click, "c2Click");
    applyTasksOf(root, "kateg5");
    coins::show(root.obj(coins::kBalanceText), root.saved, coins::Label::Bare);
    root.wireClicks({{"back1a", "back1aClick"}, {"menu1a", "menu1aClick"}});
    for (int i = 1; i <= 4; ++i)
        root.wire(button(i), PointerEvent::Click, std::string("s") + std::to_string(i) + "Clicke");
    for (int level = 1; level <= 4; ++level)
        for (const char* m : {".med1", ".med2", ".med3"})
            root.obj(button(level) + m).visible = false;
    static const char* const icons[] = {nullptr, ".med1", ".med2", ".med3"};
    const Medal first = timedMedal(root.openStore(), *findTimedResult("lev1e"));
    if (first != Medal::None) root.obj(std::string("start1") + icons[int(first)]).visible = true;
    const Medal second = medalOfText(root.saved.field("savedMEDALe2", "medal1"));
    if (second != Medal::None) root.obj(std::string("start2") + icons[int(second)]).visible = true;
}

}  // namespace

void registerLevelSelects(GameRoot& root) {
    root.statsCompleted.assign(categories().size(), 0);
    for (const CategoryRow& c : categories()) {
        root.exposeField(c.tally, [&root, &c] { return root.statsCompleted[c.index]; });
        root.registerScreen(c.selectScreen, [&root, &c] { enterLevelSelect(root, c); });
        auto opened = std::make_shared<OpenedLevels>();
        root.defineTask(c.unlockTask, [&root, &c, opened] { unlockTask(root, c, *opened); });
        for (int level = 1; level <= c.levels; ++level) {
            const std::string label = levelLabel(c, level);
            root.defineHandler(startHandler(c, level), [&root, label](const PointerInfo&) {
                root.jump(label);
                audio::levelStart(root);
            });
        }
    }
    for (int level = 1; level <= 4; ++level) {
        const std::string label = "lev" + std::to_string(level) + "e";
        root.defineHandler(std::string("s") + std::to_string(level) + "Clicke",
                           [&root, label](const PointerInfo&) { root.jump(label); });
    }
    root.defineHandler("i1Click", [&root](const PointerInfo&) {
        audio::click(root);
        showPanel(root.obj("info1a"));
    });
    root.defineHandler("i1aClick", [&root](const PointerInfo&) {
        hidePanel(root.obj("info1a"));
        audio::click(root);
    });
    root.registerScreen("kateg5", [&root] { enterBonusSelect(root); });
    defineHistoryPage(root);
}

}  // namespace tenring
