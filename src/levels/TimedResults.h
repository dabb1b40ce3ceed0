#pragma once
#include <array>

#include "profile/RecordSchema.h"
#include "range/BonusResolvers.h"
#include "range/DrillResolvers.h"

namespace tenring {

// A timed level's medal bands in milliseconds: gold at most `gold`, silver above `silverFrom` up
// to `silverTo`, bronze above `bronzeFrom` up to `bronzeTo`; any other time earns none.
struct TimeBands {
    double gold, silverFrom, silverTo, bronzeFrom, bronzeTo;
};

// One timed result: the six plate drills and the bonus range's timed level.
struct TimedResultRow {
    const char* screen;
    const char* resolver;
    range::PlateLayout layout;
    const char* plateCounter;
    const char* resultClass;  // the plate counter's class, whose last frame runs the result
    int frames, plates;
    TimeBands bands;
    bool paysCoins;   // and sets `cash1`
    bool playsMedal;  // or only shows it
    // The best time's two keys (clock text T1, milliseconds T2), as the save schema names them.
    const TimeKeys& keys() const { return *findTimeKeys(screen); }
};

// screen, resolver, layout, plate counter, result class, frames, plates, bands (gold, silver
// from/to, bronze from/to), pays coins, plays its medal
// clang-format off
inline constexpr TimedResultRow lev5{"lev5", range::moveBulletBulletL5.name, range::PlateLayout::PlateRow, "brojac3", "Symbol25copy4_174", 8, 7, {8000, 8000, 12000, 12000, 15000}, true, true};
inline constexpr TimedResultRow lev10{"lev10", range::moveBulletBulletL10.name, range::PlateLayout::PlatesOnStands, "brojac2", "Symbol25copy3_199", 7, 6, {9000, 9000, 12000, 12000, 15000}, true, true};
inline constexpr TimedResultRow lev5b{"lev5b", range::moveBulletBulletL5b.name, range::PlateLayout::PlateRow, "brojac3", "Symbol25copy5_225", 8, 7, {8000, 8000, 12000, 12000, 15000}, true, true};
inline constexpr TimedResultRow lev10b{"lev10b", range::moveBulletBulletL10b.name, range::PlateLayout::PlatesOnStands, "brojac2", "Symbol25copy6_244", 7, 6, {9000, 9000, 12000, 12000, 15000}, true, true};
inline constexpr TimedResultRow lev5d{"lev5d", range::moveBulletBulletL5b.name, range::PlateLayout::PlateRow, "brojac3", "Symbol25copy7_265", 8, 7, {8000, 8000, 12000, 12000, 15000}, true, true};
inline constexpr TimedResultRow lev10d{"lev10d", range::moveBulletBulletL10b.name, range::PlateLayout::PlatesOnStands, "brojac2", "Symbol25copy8_284", 7, 6, {12000, 12000, 15000, 15000, 20000}, true, true};
inline constexpr TimedResultRow lev1e{"lev1e", range::moveBulletBulletB1.name, range::PlateLayout::CansAndBottles, "brojac2", "Symbol25copy_309", 10, 9, {11000, 12000, 15000, 15000, 20000}, false, false};
// clang-format on

inline constexpr std::array<TimedResultRow, 7> kTimedResults = {lev5,  lev10,  lev5b, lev10b,
                                                                lev5d, lev10d, lev1e};
static_assert(kTimedResults.size() == 7, "six plate drills and the bonus range's timed level");

// The timed result of a screen; null for a level without a clock.
const TimedResultRow* findTimedResult(const char* screen);

}  // namespace tenring
