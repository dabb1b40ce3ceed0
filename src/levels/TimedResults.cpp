/*
 * Looks up a timed level's constant row by screen name.
 */
#include "levels/TimedResults.h"

#include <string_view>

namespace tenring {

const TimedResultRow* findTimedResult(const char* screen) {
    // Compares text, not addresses; `screen` must not be null.
    for (const TimedResultRow& r : kTimedResults)
        if (std::string_view(screen) == r.screen) return &r;
    return nullptr;
}

}  // namespace tenring
