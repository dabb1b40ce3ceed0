#pragma once
#include <span>
#include <string_view>

namespace tenring {

// One row of the level catalogue: the pieces a level screen registers.
struct LevelSpec {
    const char* label;
    int category;             // 1, 2, 3, or 4 for the bonus range
    bool drill;               // levels 5 and 10: timed plate drills
    const char* weaponField;  // field of `levelEqu1` picking the gun frame; null in the bonus range
    const char* fireHandler;
    const char* boundsTask;
    const char* ringTask;  // null when none
    const char* resolver;
    const char* resultTasks[2];  // bonus range only; a paper-target level's come from its category
    const char* statsTask;       // null when none
    const char* menuHandler;
    const char* finishHandler;
    const char* closeHandler;  // bonus range only
    int adSlot;                // 0: none
    bool sceneMask;
    bool closeUpMask;
};

constexpr int kBonusCategory = 4;
constexpr int kPaperTargetLevels = 24;

// A level of the three categories that is no drill: it scores on paper targets.
constexpr bool isPaperTarget(const LevelSpec& l) {
    return l.category != kBonusCategory && !l.drill;
}
// The level's number within its category, 1 to 10, from its label ("lev10b" is 10).
int levelNumber(const LevelSpec& l);

std::span<const LevelSpec> levelSpecs();
const LevelSpec* findLevel(std::string_view label);

}  // namespace tenring
