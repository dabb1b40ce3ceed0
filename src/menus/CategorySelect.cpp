/*
 * Runs the category select screen. Registration defines the click handlers, the exposed tallies,
 * the coin text task and the entry action of "lmenu"; each entry then wires the buttons to
 * handlers by name, recounts the tallies, shows the stars and hides the locks that have been
 * earned. Both halves share `statsCompletedA`: registration sizes it, entry fills it and the
 * exposed fields read it.
 */
#include <string>

#include "engine/Timeline.h"
#include "levels/Medals.h"
#include "menus/ClickJump.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "profile/Coins.h"
#include "profile/SaveRecord.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

constexpr double kCategoryUnlockMs = 15000;

void enterCategorySelect(GameRoot& root) {
    // The shared controls
    root.obj("rew1").x = kRewardShownX;
    root.obj("menu99.Mmenu1").x = kMenuButtonX;
    // No level in play
    root.cpuScore = 0;
    // The options panel's level exits
    unwireLevelExits(root);
    // The controls
    for (const CategoryRow& c : categories())
        root.wire(c.selectButton, PointerEvent::Click, c.selectHandler);
    root.wireClicks({{"unlockS2", "unlockS2Click"},
                     {"unlockS3", "unlockS3Click"},
                     {"back1a", "back1aClick"},
                     {"menu1a", "menu1aClick"},
                     {"bonusRange1", "bonusRange1Click"}});
    // Statistics, coins and the range
    applyTasksOf(root, "lmenu");
    // Stars by each category's completion
    for (const CategoryRow& c : categories()) {
        // Counted again at each entry, so medals won since the last visit show; `at` throws if
        // registration has not sized the vector.
        root.statsCompletedA.at(c.index) = uint32_t(completionTally(root, c));
        showStars(root, c.menuStarStem, int(root.statsCompletedA[c.index]));
    }
    // Locks: a category opens when the drill ending the one before it took 15 s or less
    KeyValueStore& store = root.openStore();
    // The preceding row is found at index - 1, so the first row must have an empty lock. A best
    // time of 15000 ms opens the next category, 15001 does not.
    for (const CategoryRow& c : categories())
        if (!c.lock.empty() && readPlainText(store, categories()[c.index - 1].level10->keys().msKey)
                                   .atMost(Value(kCategoryUnlockMs)))
            root.obj(c.lock).visible = false;
}

}  // namespace

// Ten gold medals at 10 points each give 100, the most a ten-level category can reach.
int completionTally(GameRoot& root, const CategoryRow& c) {
    int tally = 0;
    for (int level = 1; level <= c.levels; ++level)
        tally += completionPoints(levelMedal(root, c, level));
    return tally;
}

void registerCategorySelect(GameRoot& root) {
    // The handlers keep a reference to the row, so the rows must outlive them.
    for (const CategoryRow& c : categories())
        root.defineHandler(c.selectHandler, [&root, &c](const PointerInfo&) {
            jumpWithClick(root, c.selectScreen);
        });
    root.defineHandler("back1aClick",
                       [&root](const PointerInfo&) { jumpWithClick(root, "gmenu"); });
    root.defineHandler("menu1aClick",
                       [&root](const PointerInfo&) { jumpWithClick(root, "gmenu"); });
    // The way into the bonus range.
    root.defineHandler("bonusRange1Click",
                       [&root](const PointerInfo&) { jumpWithClick(root, "kateg5"); });
    for (const CategoryRow& c : categories()) {
        if (c.lock.empty()) continue;
        const std::string lock = c.lock;
        // The entry action wires `unlockS2Click` and `unlockS3Click` by literal name, so another
        // lock needs its own line there too.
        root.defineHandler(lock + "Click", [&root, lock](const PointerInfo&) {
            DisplayObject& o = root.obj(lock);
            if (o.timeline) o.timeline->play();
            audio::cue(root, "Lock1");
        });
    }
    // One slot per category, zero until the first entry, so the fields exposed below can be read
    // before the screen is visited.
    root.statsCompletedA.assign(categories().size(), 0);
    for (const CategoryRow& c : categories())
        root.exposeField(c.menuTally, [&root, &c] { return root.statsCompletedA[c.index]; });
    root.defineTask(moneyRefresh2,
                    [&root] { coins::show(root.obj(coins::kBalanceText), root.saved); });
    root.registerScreen("lmenu", [&root] { enterCategorySelect(root); });
}

}  // namespace tenring
