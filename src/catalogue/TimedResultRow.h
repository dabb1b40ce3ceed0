#pragma once
#include <span>
#include <string>

#include "catalogue/Catalogue.h"
#include "profile/RecordSchema.h"

namespace tenring {

// One timed result: the plate drills and the bonus range's timed level, each its clock's
// definition on its screen.
struct TimedResultRow : TimedDef {
    std::string screen;
    const char* resolver;
    // The best time's two keys (clock text T1, milliseconds T2), as the save names them.
    TimeKeys timeKeys;
    const TimeKeys& keys() const { return timeKeys; }
};

// The game's timed results (Content.h): the drills category by category, then the bonus range's.
std::span<const TimedResultRow> timedResults();
// The timed result of a screen; null for a level without a clock.
const TimedResultRow* findTimedResult(std::string_view screen);

}  // namespace tenring
