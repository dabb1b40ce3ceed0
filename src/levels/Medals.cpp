/*
 * Turns stored results into medals, and medals into completion points. levelMedal chooses the
 * source by level: 5 and 10 go through timedMedal to the time bands, the others read a saved medal
 * text. Nothing is kept here between calls.
 */
#include "levels/Medals.h"

#include <array>
#include <stdexcept>

#include "profile/SaveRecord.h"
#include "shell/GameRoot.h"

namespace tenring {
Medal medalOfTime(const Value& ms, const TimeBands& b) {
    if (ms.atMost(Value(b.gold))) return Medal::Gold;
    // Lower bounds are exclusive and upper ones inclusive: a time equal to silverFrom is not
    // silver, one equal to silverTo is.
    if (ms.greater(Value(b.silverFrom)) && ms.atMost(Value(b.silverTo))) return Medal::Silver;
    if (ms.greater(Value(b.bronzeFrom)) && ms.atMost(Value(b.bronzeTo))) return Medal::Bronze;
    return Medal::None;
}

Medal medalOfText(const Value& text) {
    if (text.equals(Value("bronze"))) return Medal::Bronze;
    if (text.equals(Value("silver"))) return Medal::Silver;
    if (text.equals(Value("gold"))) return Medal::Gold;
    return Medal::None;
}

int completionPoints(Medal m) {
    switch (m) {
        case Medal::Bronze:
            return 3;
        case Medal::Silver:
            return 6;
        case Medal::Gold:
            return 10;
        case Medal::None:
            break;
    }
    return 0;
}

Medal timedMedal(KeyValueStore& store, const TimedResultRow& row) {
    return medalOfTime(readPlainText(store, row.keys().msKey), row.bands);
}

void showStars(GameRoot& root, const std::string& stem, int tally) {
    // Hiding all three first lets a lower tally take stars away again: 40 leaves two showing, 0
    // none.
    for (int i = 1; i <= 3; ++i) root.obj("star" + std::to_string(i) + stem).visible = false;
    if (tally >= 1) root.obj("star1" + stem).visible = true;
    if (tally >= 36) root.obj("star2" + stem).visible = true;
    if (tally >= 100) root.obj("star3" + stem).visible = true;
}

std::string medalCopy(const CategoryRow& c, int level) {
    // Level 1 has the bare stem, without a 1.
    return std::string(c.medalCopyStem) + (level == 1 ? "" : std::to_string(level));
}

Medal levelMedal(GameRoot& root, const CategoryRow& c, int level) {
    KeyValueStore& store = root.openStore();
    if (level == 5) return timedMedal(store, *c.level5);
    if (level == 10) return timedMedal(store, *c.level10);
    return medalOfText(root.saved.field(medalCopy(c, level), "medal1"));
}

}  // namespace tenring
