#pragma once
#include <array>
#include <cstdint>

#include "levels/TimedResults.h"
#include "shell/GameRoot.h"

namespace tenring {

// One category of levels: its screens, handlers, records and tallies.
struct CategoryRow {
    int number;              // 1, 2, 3
    const char* suffix;      // "", "b", "d": labels, handlers, score fields, texts
    const char* timeSuffix;  // "", "b", "c": the drill-time texts of the select screen
    const char* selectScreen;
    const char *selectButton, *selectHandler;  // on the category select
    const char* lock;           // the category select's lock over its button; null: always open
    const char* exitHandler;    // the options panel's menu button inside its levels
    const char* menuHandler;    // its levels' menu button
    const char* finishHandler;  // its finish panel's button
    const char* unlockTask;     // opens the select screen's levels
    const char* starStem;       // its stars on its select screen ("star1aa")
    const char* menuStarStem;   // and on the category select ("star1a")
    const char *scoreKey, *scoreCopy;          // the best scores
    const char *medalKeyStem, *medalCopyStem;  // the medal records
    const TimedResultRow* level5;
    const TimedResultRow* level10;
    uint32_t GameRoot::*tally;      // completion, set by its select screen
    uint32_t GameRoot::*menuTally;  // and by the category select
};

// clang-format off
inline constexpr std::array<CategoryRow, 3> kCategories = {{
    {1, "", "", "kateg1", "kateg1", "kateg1Click", nullptr, "Mm1Click", "m1Click", "mfClick1", "Uscore1", "aa", "a", "levelU1", "savedSN", "levelM", "savedMEDAL", &lev5, &lev10, &GameRoot::statsCompleted1, &GameRoot::statsCompleted1a},
    {2, "b", "b", "kateg2", "kateg2", "kateg2Click", "unlockS2", "Mm2Click", "m1Clickb", "mfClick1b", "Uscore1b", "bb", "b", "levelU2", "savedSN2", "levelMb", "savedMEDALb", &lev5b, &lev10b, &GameRoot::statsCompleted2, &GameRoot::statsCompleted2a},
    {3, "d", "c", "kateg4", "kateg3", "kateg3Click", "unlockS3", "Mm4Click", "m1Clickd", "mfClick1d", "Uscore1d", "cc", "c", "levelU4", "savedSN4", "levelMd", "savedMEDALd", &lev5d, &lev10d, &GameRoot::statsCompleted3, &GameRoot::statsCompleted3a},
}};
// clang-format on
static_assert(kCategories.size() == 3, "three weapon categories");

const CategoryRow& category(int number);  // 1, 2 or 3

}  // namespace tenring
