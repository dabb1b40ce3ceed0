/*
 * Builds, for each screen label, two lists of task names: those the screen ends and those it
 * registers. Small helpers turn the family tables and the content's levels into lists of pieces,
 * one function per kind of screen joins these into a rule, and the function at the end stores the
 * rules under their labels. No task is started or ended here. The rules lean on each other: what
 * one screen adds has to be in the list that a later screen removes.
 */
#include "game/ScreenTaskRules.h"

#include <string>
#include <vector>

#include "catalogue/Content.h"
#include "levels/ResultTasks.h"
#include "menus/Menus.h"
#include "range/Aim.h"
#include "range/BonusResolvers.h"
#include "range/DrillResolvers.h"
#include "range/PaperResolvers.h"
#include "range/RingTasks.h"
#include "range/ShotTasks.h"
#include "shell/GameRoot.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

using Pieces = std::vector<TaskPiece>;

// Appends a copy of the pieces. The two lists must be different objects, because a vector can't
// insert a range of its own elements.
Pieces& operator+=(Pieces& out, const Pieces& more) {
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Keeps the order of the names and leaves the other members of each piece at their defaults.
// Callers test names that may be null before passing them.
Pieces tasks(std::initializer_list<const char*> names) {
    Pieces out;
    for (const char* n : names) out.push_back({n});
    return out;
}

// The aim tasks with the given bounds tasks, the pointer-down handler and the decal walk: what a
// level registers ahead of its ring task and resolver, and what the other screens end.
Pieces aimAndDecals(Pieces bounds) {
    Pieces out = tasks({range::on_enterFrame, range::followMouse});
    out += bounds;
    // Only this piece sets the second member, which marks it as the pointer-down handler among the
    // plain tasks.
    out.push_back({range::Down, true});
    out += tasks({range::arrayFrame});
    return out;
}

// For the launch screen, the main menu and the bonus select. The category select names
// `followKeep` alone, and a level registers just its own bounds task.
const Pieces kAllBounds = tasks({range::followKeep, range::followKeep2, range::followKeepB1});

// --- groups, from the family tables ---

template <class Rows, class Keep>
Pieces named(const Rows& rows, Keep keep) {
    // Pieces come out in table order, which becomes their order in the rule.
    Pieces out;
    for (const auto& r : rows)
        if (keep(r)) out.push_back({r.name});
    return out;
}
template <class Rows>
Pieces named(const Rows& rows) {
    return named(rows, [](const auto&) { return true; });
}

Pieces paperResolvers(int category) {
    return named(range::kPaperResolvers,
                 [category](const range::PaperResolverRow& r) { return r.category == category; });
}

// The drill resolvers that the category's levels register.
Pieces drillResolvers(const Content& content, int category) {
    // Gathered from the levels, not from the drill table, so a resolver that no level of this
    // category uses is left out. Levels may share one: two drills with the same resolver give a
    // single piece, at the place of the first.
    Pieces out;
    for (const LevelSpec& l : content.levels())
        if (l.category == category && l.drill) {
            bool seen = false;
            for (const TaskPiece& p : out) seen = seen || p.name == l.resolver;
            if (!seen) out.push_back({l.resolver});
        }
    return out;
}

Pieces resultTasksOf(const Content& content, int category) {
    // One piece per paper-target level, in level order and without the duplicate test that the
    // drill resolvers have.
    Pieces out;
    for (const LevelSpec& l : content.levels())
        if (l.category == category && isPaperTarget(l)) out.push_back({l.resultTask});
    return out;
}

// Each level select adds its own category's unlock task, so the menus above end those of all
// categories, whichever select screen was left.
Pieces unlockTasks(const Content& content) {
    Pieces out;
    for (const CategoryRow& c : content.categories()) out.push_back({c.unlockTask});
    return out;
}

// --- the rows ---

TaskRule launchRule() {
    // The launch screen only adds: `removes` stays empty.
    TaskRule r;
    r.adds = aimAndDecals(kAllBounds);
    r.adds += named(range::kPaperResolvers);
    r.adds += named(range::kDrillResolvers);
    r.adds += named(range::kRingTasks);
    return r;
}

TaskRule mainMenuRule(const Content& content) {
    // Ends the same groups that the launch rule adds, plus what select screens and levels may have
    // left. A family added to the launch rule needs its line here as well, or the main menu won't
    // end it.
    TaskRule r;
    r.removes = tasks({range::stats1a});
    r.removes += aimAndDecals(kAllBounds);
    r.removes += named(range::kPaperResolvers);
    r.removes += named(range::kDrillResolvers);
    r.removes += tasks({range::moveBulletBulletB1.name});  // the only bonus resolver it ends
    r.removes += named(range::kRingTasks);
    r.removes += unlockTasks(content);
    r.adds = tasks({Strelica1, moneyRefresh1});
    return r;
}

// Of the range it ends only what the first category's levels leave standing, and `metaBod1`.
TaskRule categorySelectRule(const Content& content) {
    // The money tasks are handed on: the main menu adds `moneyRefresh1`, this screen ends it and
    // adds `moneyRefresh2`, and the level selects end that one. The content must have at least one
    // category, since `front()` is taken unchecked.
    TaskRule r;
    r.removes = tasks({range::stats1b, moneyRefresh1});
    r.removes += aimAndDecals(tasks({range::followKeep}));
    r.removes += paperResolvers(content.categories().front().number);
    r.removes += tasks({range::metaBod1.name});
    r.removes += unlockTasks(content);
    r.adds = tasks({range::stats1a, moneyRefresh2});
    return r;
}

// The bounds tasks each select screen ends: the third ends `followKeep2` but not `followKeep`.
Pieces boundsEndedBy(const CategoryRow& c) {
    Pieces out;
    for (const char* b : c.selectEndsBounds) out.push_back({b});
    return out;
}

TaskRule levelSelectRule(const Content& content, const CategoryRow& c) {
    // Undoes what this category's levels add, including the swap a drill makes when it ends
    // `stats1a` in favour of its own stats task.
    TaskRule r;
    r.removes = aimAndDecals(boundsEndedBy(c));
    r.removes += paperResolvers(c.number);
    r.removes += drillResolvers(content, c.number);
    r.removes += named(range::kRingTasks);
    r.removes += resultTasksOf(content, c.number);
    r.removes += tasks({cpuScore1, moneyRefresh2, range::stats1b, range::stats1c});
    r.adds = tasks({range::stats1a, c.unlockTask.c_str()});
    return r;
}

// The bonus select also ends the third category's result tasks.
TaskRule bonusSelectRule(const Content& content) {
    TaskRule r;
    r.removes = aimAndDecals(kAllBounds);
    r.removes += named(range::kBonusResolvers);
    r.removes += tasks({range::metaBod1.name});
    r.removes += resultTasksOf(content, content.bonusSelectEndsResultsOf());
    r.removes += tasks({saveScore2e, cpuScore2e, moneyRefresh1, moneyRefresh2});
    return r;
}

TaskRule levelRule(const Content& content, const LevelSpec& l) {
    TaskRule r;
    // Bonus levels are left out because their select screen registers no unlock task.
    if (l.category != kBonusCategory)
        r.removes = tasks({content.category(l.category).unlockTask.c_str()});
    // The paper test comes first, so a level that also had a drill would still be treated as a
    // paper target. Such a level ends up with `cpuScore1`, its result task, `on_enterFrame`,
    // `followMouse`, its bounds task, `Down`, `arrayFrame`, its ring task if it has one, and its
    // resolver last.
    if (isPaperTarget(l)) {
        r.adds = tasks({cpuScore1, l.resultTask.c_str()});
    } else if (l.drill) {
        r.removes += tasks({range::stats1a});
        r.adds = tasks({l.statsTask});
    } else {
        // Unused slots of the array are null and are skipped.
        for (const char* t : l.resultTasks)
            if (t) r.adds.push_back({t});
    }
    r.adds += aimAndDecals(tasks({l.boundsTask}));
    if (l.ringTask) r.adds += tasks({l.ringTask});
    r.adds += tasks({l.resolver});
    return r;
}

}  // namespace

void setScreenTaskRules(TaskRules& rules, const Content& content) {
    rules.set(GameRoot::kLaunch, launchRule());
    rules.set("gmenu", mainMenuRule(content));
    rules.set("lmenu", categorySelectRule(content));
    for (const CategoryRow& c : content.categories())
        rules.set(c.selectScreen, levelSelectRule(content, c));
    rules.set(content.bonusSelectScreen(), bonusSelectRule(content));
    for (const LevelSpec& l : content.levels()) rules.set(l.label, levelRule(content, l));
}

}  // namespace tenring
