#pragma once
#include <string>
#include <string_view>

#include "catalogue/CategoryRow.h"
#include "catalogue/TimedResultRow.h"
#include "profile/Value.h"

namespace tenring {

class GameRoot;
class KeyValueStore;

enum class Medal { None, Bronze, Silver, Gold };

// The medal of a stored best time; an absent time, or one outside every band, earns none.
Medal medalOfTime(const Value& ms, const TimeBands& bands);
// The medal of a timed level by its stored best time (T2).
Medal timedMedal(KeyValueStore& store, const TimedResultRow& row);
// The medal of a stored medal text ("none", "bronze", "silver", "gold").
Medal medalOfText(const Value& text);
// Completion points of one level: bronze 3, silver 6, gold 10.
int completionPoints(Medal m);

// Shows the stars `star1<stem>` to `star3<stem>` that a completion tally earns (1, 36, 100).
void showStars(GameRoot& root, const std::string& stem, int tally);

// The copy name of a category level's medal record (`savedMEDAL`, `savedMEDAL2`, ...).
std::string medalCopy(const CategoryRow& c, int level);
// The medal of level 1..10 of a category: by its record, or for the drills by its best time.
Medal levelMedal(GameRoot& root, const CategoryRow& c, int level);

}  // namespace tenring
