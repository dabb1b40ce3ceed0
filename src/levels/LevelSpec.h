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
    const char* resultTasks[2];  // null entries when none
    const char* statsTask;       // null when none
    const char* menuHandler;
    const char* finishHandler;
    const char* closeHandler;  // bonus range only
    int adSlot;                // 0: none
    bool sceneMask;
    bool closeUpMask;
};

constexpr int kBonusCategory = 4;

std::span<const LevelSpec> levelSpecs();
const LevelSpec* findLevel(std::string_view label);

}  // namespace tenring
