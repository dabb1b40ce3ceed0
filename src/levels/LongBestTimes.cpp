/*
 * Goes through the stored pairs of the timed results and rewrites the text of those whose
 * milliseconds and text disagree.
 */
#include "levels/LongBestTimes.h"

#include "catalogue/TimedResultRow.h"
#include "profile/SaveRecord.h"
#include "profile/Value.h"
#include "range/DrillClock.h"

namespace tenring {

void capWrappedBestTimes(KeyValueStore& store) {
    const Value longestText(range::kLongestTimeCode);
    const Value anHour(double(range::kLongestShownMs) + range::kClockPeriodMs);
    for (const TimedResultRow& row : timedResults()) {
        const TimeKeys& keys = row.keys();
        const Value text = readPlainText(store, keys.textKey);
        const Value ms = readPlainText(store, keys.msKey);
        // A capped pair no longer has the lesser text, so running this again changes nothing.
        if (ms.atLeast(anHour) && text.less(longestText))
            saveTimePair(store, keys, range::kLongestTimeCode, ms.asText());
    }
}

}  // namespace tenring
