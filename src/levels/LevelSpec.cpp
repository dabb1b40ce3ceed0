/*
 * Holds the fixed table of the 34 level rows and the ways to reach them. A row ties a level's
 * label to its category, to the handlers and tasks its screen uses, mostly by name, and to its
 * display flags. levelSpecs gives the whole table and findLevel one row by label; both point into
 * the same static storage and copy nothing. levelNumber works on the label alone and can be given
 * a row from either of them. The label's ending goes with the category: none for 1, b for 2, d for
 * 3 and e for 4.
 */
#include "levels/LevelSpec.h"

#include <algorithm>
#include <array>

#include "levels/Categories.h"
#include "levels/ResultTasks.h"
#include "range/Aim.h"
#include "range/BonusResolvers.h"
#include "range/DrillResolvers.h"
#include "range/FireHandlers.h"
#include "range/PaperResolvers.h"
#include "range/RingTasks.h"
#include "range/ShotTasks.h"

namespace tenring {
namespace {

// The index is one less than the category number in the rows below, so kCategories has to stay in
// category order. If it were reordered, the table would still compile, but the levels would take
// the menu and finish handlers of another category.
constexpr const CategoryRow& kC1 = kCategories[0];
// Serves the rows whose label ends in b, the drills lev5b and lev10b included, which stand further
// down the table than the other eight.
constexpr const CategoryRow& kC2 = kCategories[1];
// Category 4 has no such shorthand, as its rows spell out their handlers. They are not all alike:
// lev2e uses m2Clicke and c1Click where the other three use m1Clicke and c2Click. They are also
// the only rows with a close handler.
constexpr const CategoryRow& kC3 = kCategories[2];

// label, category, drill, weapon field, fire handler, bounds, ring task, resolver, bonus result tasks,
// statistics task, menu handler, finish handler, close handler, ad slot, scene mask, close-up mask
// clang-format off
constexpr std::array<LevelSpec, 34> kLevels = {{
    {"lev1", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod1.name, range::moveBulletBullet.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 1, false, true},
    {"lev2", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod2.name, range::moveBulletBullet2.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 2, false, true},
    {"lev3", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod3.name, range::moveBulletBullet3.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 3, false, true},
    {"lev4", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod4.name, range::moveBulletBullet4.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 4, false, true},
    {"lev6", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod1.name, range::moveBulletBullet4.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 6, false, true},
    {"lev7", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod2.name, range::moveBulletBullet5.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 7, false, true},
    {"lev8", 1, false, "equip1", range::rpBClick.name, range::followKeep, range::metaBod3.name, range::moveBulletBullet6.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 8, false, true},
    {"lev9", 1, false, "equip1", range::rpClick.name, range::followKeep, range::metaBod4.name, range::moveBulletBullet7.name, {nullptr, nullptr}, range::stats1a, kC1.menuHandler, kC1.finishHandler, nullptr, 9, false, true},
    {"lev1b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod1.name, range::moveBulletBulletSa1.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 1, true, true},
    {"lev2b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod2.name, range::moveBulletBulletSa2.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 2, true, true},
    {"lev3b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod3.name, range::moveBulletBulletSa3.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 3, true, true},
    {"lev4b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod5.name, range::moveBulletBulletSa4.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 4, true, true},
    {"lev6b", 2, false, "equip2", range::rBClick.name, range::followKeep2, range::metaBod1.name, range::moveBulletBulletSa6.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 6, true, true},
    {"lev7b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod2.name, range::moveBulletBulletSa7.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 7, true, true},
    {"lev8b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod3.name, range::moveBulletBulletSa8.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 8, true, true},
    {"lev9b", 2, false, "equip2", range::rClick.name, range::followKeep2, range::metaBod5.name, range::moveBulletBulletSa9.name, {nullptr, nullptr}, range::stats1a, kC2.menuHandler, kC2.finishHandler, nullptr, 9, true, true},
    {"lev1d", 3, false, "equip3", range::r2Click.name, range::followKeep2, range::metaBod1.name, range::moveBulletBulletS1.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 1, true, true},
    {"lev2d", 3, false, "equip3", range::r2BClick.name, range::followKeep2, range::metaBod2.name, range::moveBulletBulletS2.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 2, true, true},
    {"lev3d", 3, false, "equip3", range::r2Click.name, range::followKeep2, range::metaBod3.name, range::moveBulletBulletS3.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 3, true, true},
    {"lev4d", 3, false, "equip3", range::r2Click.name, range::followKeep2, range::metaBod5.name, range::moveBulletBulletS4.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 4, true, true},
    {"lev6d", 3, false, "equip3", range::r2Click.name, range::followKeep2, range::metaBod1.name, range::moveBulletBulletS6.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 6, true, true},
    {"lev7d", 3, false, "equip3", range::r2Click.name, range::followKeep2, range::metaBod2.name, range::moveBulletBulletS7.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 7, true, true},
    {"lev8d", 3, false, "equip3", range::r2CClick.name, range::followKeep2, range::metaBod3.name, range::moveBulletBulletS8.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 8, true, true},
    {"lev9d", 3, false, "equip3", range::r2Click.name, range::followKeep2, range::metaBod5.name, range::moveBulletBulletS9.name, {nullptr, nullptr}, range::stats1a, kC3.menuHandler, kC3.finishHandler, nullptr, 9, true, true},
    {"lev5", 1, true, "equip1", range::rpClick.name, range::followKeep, nullptr, range::moveBulletBulletL5.name, {nullptr, nullptr}, range::stats1b, kC1.menuHandler, kC1.finishHandler, nullptr, 5, false, false},
    {"lev10", 1, true, "equip1", range::rpClick.name, range::followKeep, nullptr, range::moveBulletBulletL10.name, {nullptr, nullptr}, range::stats1c, kC1.menuHandler, kC1.finishHandler, nullptr, 10, false, false},
    {"lev5b", 2, true, "equip2", range::rClick.name, range::followKeep2, nullptr, range::moveBulletBulletL5b.name, {nullptr, nullptr}, range::stats1b, kC2.menuHandler, kC2.finishHandler, nullptr, 5, true, false},
    {"lev10b", 2, true, "equip2", range::rClick.name, range::followKeep2, nullptr, range::moveBulletBulletL10b.name, {nullptr, nullptr}, range::stats1c, kC2.menuHandler, kC2.finishHandler, nullptr, 10, true, false},
    {"lev5d", 3, true, "equip3", range::r2Click.name, range::followKeep2, nullptr, range::moveBulletBulletL5b.name, {nullptr, nullptr}, range::stats1b, kC3.menuHandler, kC3.finishHandler, nullptr, 5, true, false},
    {"lev10d", 3, true, "equip3", range::r2Click.name, range::followKeep2, nullptr, range::moveBulletBulletL10b.name, {nullptr, nullptr}, range::stats1c, kC3.menuHandler, kC3.finishHandler, nullptr, 10, true, false},
    {"lev1e", 4, false, nullptr, range::rB2Click.name, range::followKeepB1, nullptr, range::moveBulletBulletB1.name, {nullptr, nullptr}, nullptr, "m1Clicke", "mfClick1e", "c2Click", 0, false, false},
    {"lev2e", 4, false, nullptr, range::rB2Click.name, range::followKeepB1, nullptr, range::moveBulletBulletB2.name, {cpuScore2e, saveScore2e}, nullptr, "m2Clicke", "mfClick1e", "c1Click", 0, false, false},
    {"lev3e", 4, false, nullptr, range::rB2Click.name, range::followKeep, nullptr, range::moveBulletBulletB3.name, {nullptr, nullptr}, nullptr, "m1Clicke", "mfClick1e", "c2Click", 0, false, false},
    {"lev4e", 4, false, nullptr, range::rB4Click.name, range::followKeep2, nullptr, range::moveBulletBulletB4.name, {nullptr, nullptr}, nullptr, "m1Clicke", "mfClick1e", "c2Click", 0, true, false},
}};
// clang-format on
static_assert(kLevels.size() == 34, "ten levels in each of three categories and four bonus levels");
// Eight paper-target levels in three categories make 24 rows; the 6 drills and 4 bonus levels
// bring the table to 34. The check runs at compile time and compares the total only, so the even
// split over the categories has to be kept by hand. When a paper-target level is added or removed,
// kPaperTargetLevels, the size of the array and the assertion above change with it.
static_assert(std::count_if(kLevels.begin(), kLevels.end(), isPaperTarget) == kPaperTargetLevels,
              "eight paper-target levels in each category, each with its result task");

}  // namespace

// The rows do not stand in level order, nor in one run for each category: first come the
// paper-target levels of categories 1 to 3, then the drills of all three, then the bonus levels. A
// caller that wants the ten levels of one category has to filter by category and cannot take a
// slice.
std::span<const LevelSpec> levelSpecs() {
    // The span takes its length from the array's type. The array is constant-initialised and lasts
    // for the whole program, so the view can be kept and can be asked for during static
    // initialisation too.
    return kLevels;
}

// Reads the number out of the label, since no other column of this table gives it for every row:
// the ad slot matches it in categories 1 to 3 but is 0 for the bonus levels.
int levelNumber(const LevelSpec& l) {
    // Stays 0 when no digit follows the prefix.
    int n = 0;
    // Skips the three letters "lev" without checking them, so a label must have at least three
    // characters. For "lev10b" the digit 1 gives 0 * 10 + 1 = 1, the digit 0 gives 1 * 10 + 0 =
    // 10, and the b ends the loop. In "lev4" the terminating zero ends it.
    for (const char* c = l.label + 3; *c >= '0' && *c <= '9'; ++c) n = n * 10 + (*c - '0');
    // The number does not identify a level without its category: "lev1", "lev1b", "lev1d" and
    // "lev1e" all give 1.
    return n;
}

// Compares whole labels, so "lev1" finds neither "lev10" nor "lev1b". The labels in the table are
// unique, and the first match is therefore the only one.
const LevelSpec* findLevel(std::string_view label) {
    // The loop variable has to be a reference, because its address is returned. With a copy the
    // pointer would dangle as soon as the function ended.
    for (const auto& l : kLevels)
        if (label == l.label) return &l;
    // An unknown or empty label ends here, so callers have to test the result. The review page
    // does so: without a row it sets no title and draws the scene map instead of the paper face.
    return nullptr;
}

}  // namespace tenring
