/*
 * Defines the game's content as constant tables that refer to one another: clocks belong to
 * drills, levels to categories, and categories to record sets. Handlers, resolvers and many tasks
 * are given by the names the range code declares, so most rows follow a rename there, while
 * screens, menu handlers and save keys are plain strings that must match their users by spelling.
 * One catalogue object gathers categories, record sets and weapons as spans, and Content derives
 * its rows from it. Weapon values and classes count from 1, and each class needs a weapon of value
 * 1, because a new save equips that one.
 */
#include "catalogue/Catalogue.h"
#include "range/Aim.h"
#include "range/BonusResolvers.h"
#include "range/DrillResolvers.h"
#include "range/FireHandlers.h"
#include "range/PaperResolvers.h"
#include "range/RingTasks.h"
#include "range/ShotTasks.h"

namespace tenring {
namespace {

using range::PlateLayout;

// plate layout, plate counter, result class, frames, plates, bands (gold, silver from/to, bronze
// from/to), pays coins, plays its medal, time text key, milliseconds key, statistics task
// clang-format off
constexpr TimedDef lev5{PlateLayout::PlateRow, "brojac3", "Symbol25copy4_174", 8, 7, {8000, 8000, 12000, 12000, 15000}, true, true, "levelT1a", "levelT2a", range::stats1b};
// As in the other rows, frames is plates plus one; the result runs on the last frame of the
// counter's class, so the two numbers belong together. The bands join without a gap here: 9000 ms
// is gold, 9001 silver, 12000 still silver, 12001 bronze, and 15001 earns nothing.
constexpr TimedDef lev10{PlateLayout::PlatesOnStands, "brojac2", "Symbol25copy3_199", 7, 6, {9000, 9000, 12000, 12000, 15000}, true, true, "levelT1a2", "levelT2a2", range::stats1c};
// Same plates and bands as the first category's fifth level. The result class and the two keys
// differ, which keeps the best times of the two levels apart.
constexpr TimedDef lev5b{PlateLayout::PlateRow, "brojac3", "Symbol25copy5_225", 8, 7, {8000, 8000, 12000, 12000, 15000}, true, true, "levelT1b", "levelT2b", range::stats1b};
// The keys of a tenth level are those of the fifth with a 2 at the end: "levelT1b" becomes
// "levelT1b2". Two levels sharing a key would share one best time.
constexpr TimedDef lev10b{PlateLayout::PlatesOnStands, "brojac2", "Symbol25copy6_244", 7, 6, {9000, 9000, 12000, 12000, 15000}, true, true, "levelT1b2", "levelT2b2", range::stats1c};
// The third category's labels end in "d" but its time keys use "c", in line with the timeSuffix of
// its category row.
constexpr TimedDef lev5d{PlateLayout::PlateRow, "brojac3", "Symbol25copy7_265", 8, 7, {8000, 8000, 12000, 12000, 15000}, true, true, "levelT1c", "levelT2c", range::stats1b};
// The only tenth level with wider bands: 13000 ms is silver here but bronze on the other two.
constexpr TimedDef lev10d{PlateLayout::PlatesOnStands, "brojac2", "Symbol25copy8_284", 7, 6, {12000, 12000, 15000, 15000, 20000}, true, true, "levelT1c2", "levelT2c2", range::stats1c};
// This level belongs to the bonus range: it pays no coins, shows its medal without playing it and
// names no statistics task. Its keys carry no category letter.
constexpr TimedDef lev1e{PlateLayout::CansAndBottles, "brojac2", "Symbol25copy_309", 10, 9, {11000, 12000, 15000, 15000, 20000}, false, false, "levelT1", "levelT2", nullptr};
// clang-format on

// A level that scores on paper targets, and a plate drill.
constexpr LevelDef paper(int n, const char* fire, const char* resolver, const char* ring) {
    // The clock stays null, and that is what makes Content list the level among the paper targets
    // and give it a "saveScore" task. Bounds task, scene mask and menu handler stay unset too, so
    // they come from the category.
    return {.number = n, .fireHandler = fire, .resolver = resolver, .ringTask = ring};
}
constexpr LevelDef drill(int n, const char* fire, const char* resolver, const TimedDef* clock) {
    // The clock must not be null, or Content would take the level for a paper target that has no
    // ring task. The resolver is passed apart from the clock, so two drills can share a resolver
    // and still keep separate times and bands.
    return {.number = n, .fireHandler = fire, .resolver = resolver, .timed = clock};
}

// number, fire handler, resolver, ring task or the clock
// clang-format off
const LevelDef kLevels1[] = {
    paper(1, range::rpClick.name, range::moveBulletBullet.name, range::metaBod1.name),
    paper(2, range::rpClick.name, range::moveBulletBullet2.name, range::metaBod2.name),
    paper(3, range::rpClick.name, range::moveBulletBullet3.name, range::metaBod3.name),
    paper(4, range::rpClick.name, range::moveBulletBullet4.name, range::metaBod4.name),
    drill(5, range::rpClick.name, range::moveBulletBulletL5.name, &lev5),
    paper(6, range::rpClick.name, range::moveBulletBullet4.name, range::metaBod1.name),
    paper(7, range::rpClick.name, range::moveBulletBullet5.name, range::metaBod2.name),
    paper(8, range::rpBClick.name, range::moveBulletBullet6.name, range::metaBod3.name),
    paper(9, range::rpClick.name, range::moveBulletBullet7.name, range::metaBod4.name),
    drill(10, range::rpClick.name, range::moveBulletBulletL10.name, &lev10),
};
// Content looks up levels 5 and 10 of each paper range by label for the category row's timed
// results, so the drills have to keep these numbers. The number also picks the ad slot and the
// score field, and the record set for this category covers 1 to 10; an eleventh level would need a
// longer record set as well.
const LevelDef kLevels2[] = {
    paper(1, range::rClick.name, range::moveBulletBulletSa1.name, range::metaBod1.name),
    paper(2, range::rClick.name, range::moveBulletBulletSa2.name, range::metaBod2.name),
    paper(3, range::rClick.name, range::moveBulletBulletSa3.name, range::metaBod3.name),
    paper(4, range::rClick.name, range::moveBulletBulletSa4.name, range::metaBod5.name),
    drill(5, range::rClick.name, range::moveBulletBulletL5b.name, &lev5b),
    paper(6, range::rBClick.name, range::moveBulletBulletSa6.name, range::metaBod1.name),
    paper(7, range::rClick.name, range::moveBulletBulletSa7.name, range::metaBod2.name),
    paper(8, range::rClick.name, range::moveBulletBulletSa8.name, range::metaBod3.name),
    paper(9, range::rClick.name, range::moveBulletBulletSa9.name, range::metaBod5.name),
    drill(10, range::rClick.name, range::moveBulletBulletL10b.name, &lev10b),
};
// The third category's drills use the second's resolvers; their times have keys of their own.
const LevelDef kLevels3[] = {
    paper(1, range::r2Click.name, range::moveBulletBulletS1.name, range::metaBod1.name),
    paper(2, range::r2BClick.name, range::moveBulletBulletS2.name, range::metaBod2.name),
    paper(3, range::r2Click.name, range::moveBulletBulletS3.name, range::metaBod3.name),
    paper(4, range::r2Click.name, range::moveBulletBulletS4.name, range::metaBod5.name),
    drill(5, range::r2Click.name, range::moveBulletBulletL5b.name, &lev5d),
    paper(6, range::r2Click.name, range::moveBulletBulletS6.name, range::metaBod1.name),
    paper(7, range::r2Click.name, range::moveBulletBulletS7.name, range::metaBod2.name),
    paper(8, range::r2CClick.name, range::moveBulletBulletS8.name, range::metaBod3.name),
    paper(9, range::r2Click.name, range::moveBulletBulletS9.name, range::metaBod5.name),
    drill(10, range::r2Click.name, range::moveBulletBulletL10b.name, &lev10d),
};
// These rows are written out in full because they override what a paper level inherits: the
// category row has no bounds task or menu handler. Only the second level names result tasks, and
// only the fourth sees its scene through the mask. Designated initialisers have to follow the
// field order of LevelDef, so a new field goes in at its declared place.
const LevelDef kBonusLevels[] = {
    {.number = 1, .fireHandler = range::rB2Click.name, .resolver = range::moveBulletBulletB1.name, .timed = &lev1e, .boundsTask = range::followKeepB1, .sceneMask = false, .menuHandler = "m1Clicke", .closeHandler = "c2Click"},
    {.number = 2, .fireHandler = range::rB2Click.name, .resolver = range::moveBulletBulletB2.name, .boundsTask = range::followKeepB1, .sceneMask = false, .menuHandler = "m2Clicke", .closeHandler = "c1Click", .resultTasks = {"cpuScore2e", "saveScore2e"}},
    {.number = 3, .fireHandler = range::rB2Click.name, .resolver = range::moveBulletBulletB3.name, .boundsTask = range::followKeep, .sceneMask = false, .menuHandler = "m1Clicke", .closeHandler = "c2Click"},
    {.number = 4, .fireHandler = range::rB4Click.name, .resolver = range::moveBulletBulletB4.name, .boundsTask = range::followKeep2, .sceneMask = true, .menuHandler = "m1Clicke", .closeHandler = "c2Click"},
};
// clang-format on

// The first category's score record is always rewritten with five more fields that never get a
// value, so a rewritten record holds them as absent fields.
constexpr const char* kScoreExtras1[] = {"score11", "score12", "score13", "score14", "score15"};

// score key, copy, field suffix, first and last score field, log line, extras, medal key stem,
// medal copy stem, medal records, medals hold `money1`
// clang-format off
constexpr RecordSetDef kRecordSets[] = {
    {"levelU1", "savedSN", "", 1, 10, "New game save created1", kScoreExtras1, "levelM", "savedMEDAL", 10, true},
    {"levelU2", "savedSN2", "b", 1, 10, "New game save created2", {}, "levelMb", "savedMEDALb", 10, true},
    // Created with the others and never written or read.
    {"levelU3", "savedSN3", "c", 1, 10, "New game save created3", {}, "levelMc", "savedMEDALc", 10, true},
    {"levelU4", "savedSN4", "d", 1, 10, "New game save created4", {}, "levelMd", "savedMEDALd", 10, true},
    {"levelU5", "savedSN5", "e", 2, 5, nullptr, {}, "levelMe", "savedMEDALe", 5, false},
};
// clang-format on

constexpr const RecordSetDef& kRecords1 = kRecordSets[0];
// These names pick record sets by position, so a set inserted or moved in the table above means
// changing the indices here; otherwise a category would read and write another family's keys.
constexpr const RecordSetDef& kRecords2 = kRecordSets[1];
// Index 3, not 2: the third category keeps its scores under "levelU4", and the set at index 2
// belongs to no category.
constexpr const RecordSetDef& kRecords3 = kRecordSets[3];
// Content makes no category row for the bonus range and so does not follow this reference; the
// records still reach the save schema, which is built from the whole table. Their score fields run
// from "score2e" to "score5e", and their five medal records hold no money field.
constexpr const RecordSetDef& kBonusRecords = kRecordSets[4];

// clang-format off
const CategoryDef kCategories[] = {
    {.number = 1, .kind = RangeKind::PaperRange, .suffix = "", .timeSuffix = "", .weaponClass = 1, .selectScreen = "kateg1", .finishHandler = "mfClick1", .records = &kRecords1, .levels = kLevels1,
     .selectButton = "kateg1", .selectHandler = "kateg1Click", .lock = nullptr, .menuStarStem = "a", .menuTally = "statsCompleted1a", .starStem = "aa", .tally = "statsCompleted1",
     .exitHandler = "Mm1Click", .menuHandler = "m1Click", .unlockTask = "Uscore1", .boundsTask = range::followKeep, .sceneMask = false,
     .selectEndsBounds = {range::followKeep}, .rankTitle = " Advanced", .rankPanel = "LVL: Advanced"},
    {.number = 2, .kind = RangeKind::PaperRange, .suffix = "b", .timeSuffix = "b", .weaponClass = 2, .selectScreen = "kateg2", .finishHandler = "mfClick1b", .records = &kRecords2, .levels = kLevels2,
     .selectButton = "kateg2", .selectHandler = "kateg2Click", .lock = "unlockS2", .menuStarStem = "b", .menuTally = "statsCompleted2a", .starStem = "bb", .tally = "statsCompleted2",
     .exitHandler = "Mm2Click", .menuHandler = "m1Clickb", .unlockTask = "Uscore1b", .boundsTask = range::followKeep2, .sceneMask = true,
     .selectEndsBounds = {range::followKeep, range::followKeep2}, .rankTitle = "Expert", .rankPanel = "LVL: Expert"},
    // The third category's select screen is "kateg4" and its records `levelU4`, `levelMd<n>`.
    {.number = 3, .kind = RangeKind::PaperRange, .suffix = "d", .timeSuffix = "c", .weaponClass = 3, .selectScreen = "kateg4", .finishHandler = "mfClick1d", .records = &kRecords3, .levels = kLevels3,
     .selectButton = "kateg3", .selectHandler = "kateg3Click", .lock = "unlockS3", .menuStarStem = "c", .menuTally = "statsCompleted3a", .starStem = "cc", .tally = "statsCompleted3",
     .exitHandler = "Mm4Click", .menuHandler = "m1Clickd", .unlockTask = "Uscore1d", .boundsTask = range::followKeep2, .sceneMask = true,
     .selectEndsBounds = {range::followKeep2}, .rankTitle = "Master", .rankPanel = "LVL: Master"},
    {.number = 4, .kind = RangeKind::BonusRange, .suffix = "e", .timeSuffix = "", .weaponClass = 0, .selectScreen = "kateg5", .finishHandler = "mfClick1e", .records = &kBonusRecords, .levels = kBonusLevels, .selectEndsResultsOf = 3},
};

// number, class, value, price, unlock field, lock picture, sound, picture
constexpr WeaponDef kWeapons[] = {
    {1, 1, 1, 0, nullptr, nullptr, "ass1", 1},
    {2, 1, 2, 1200, "unlock2", "locked2", "ass2", 2},
    {3, 1, 3, 2500, "unlock3", "locked3", "ass3", 3},
    // Free, yet its unlock field is created and carried with the others.
    {4, 2, 1, 0, "unlock4", nullptr, "ap1", 1},
    {5, 2, 2, 1400, "unlock5", "locked5", "ap2", 2},
    {6, 2, 3, 2000, "unlock6", "locked6", "ap3", 3},
    {7, 3, 1, 0, nullptr, nullptr, "am1", 1},
    {8, 3, 2, 1600, "unlock8", "locked8", "am2", 2},
    {9, 3, 3, 2800, "unlock9", "locked9", "am3", 3},
};
// clang-format on

const Catalogue kGame{kCategories, kRecordSets, kWeapons};

}  // namespace

// Hands out the one catalogue by reference. Its spans point at the arrays above, which last as
// long as the program, so a Content may keep the reference and its rows may keep the strings
// without copying them.
const Catalogue& gameCatalogue() {
    return kGame;
}

}  // namespace tenring
