#pragma once
#include <span>
#include <string>
#include <vector>

#include "catalogue/LevelSpec.h"
#include "catalogue/TimedResultRow.h"

namespace tenring {

// One paper-range category as its screens use it: its screens, handlers, records and tallies.
struct CategoryRow {
    int number;              // 1, 2, 3
    size_t index;            // its slot in per-category state
    std::string suffix;      // "", "b", "d": labels, handlers, score fields, texts
    std::string timeSuffix;  // "", "b", "c": the drill-time texts of the select screen
    std::string selectScreen;
    std::string selectButton, selectHandler;  // on the category select
    std::string lock;           // the category select's lock over its button; empty: always open
    std::string exitHandler;    // the options panel's menu button inside its levels
    std::string menuHandler;    // its levels' menu button
    std::string finishHandler;  // its finish panel's button
    std::string unlockTask;     // opens the select screen's levels
    std::string starStem;       // its stars on its select screen ("star1aa")
    std::string menuStarStem;   // and on the category select ("star1a")
    std::string scoreKey, scoreCopy;          // the best scores
    std::string medalKeyStem, medalCopyStem;  // the medal records
    std::string tally,
        menuTally;  // the names of its completion slots (select screen, category select)
    int levels;     // its number of levels
    const TimedResultRow* level5;
    const TimedResultRow* level10;
    int weaponClass;
    std::vector<const char*> selectEndsBounds;  // the bounds tasks its select screen ends
    std::string rankTitle, rankPanel;           // earned by a medal on its sixth level
};

// The paper-range categories of the game, in order (Content.h).
std::span<const CategoryRow> categories();
const CategoryRow& category(int number);
// The select screen that shows the level's tile: its category's, or the bonus select "kateg5".
std::string selectScreenOf(const LevelSpec& level);

}  // namespace tenring
