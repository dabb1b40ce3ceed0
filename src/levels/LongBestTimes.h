#pragma once

namespace tenring {

class KeyValueStore;

// A best time kept while the clock's text still began again after an hour: its milliseconds say
// an hour or more, its text a shorter time (1 h 0 min 5 s as 00:05.0), so it would stand as a
// record over any real time. Such a pair gets the text 59:59.9 and keeps its milliseconds, so the
// next real time of its level is a record again. Pairs that agree are left as they are.
void capWrappedBestTimes(KeyValueStore& store);

}  // namespace tenring
