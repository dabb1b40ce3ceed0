#pragma once
#include <span>
#include <string>
#include <string_view>

namespace tenring {

// One row of the level catalogue: the pieces a level screen registers.
struct LevelSpec {
    std::string label;
    int category;  // 1, 2, 3, or 4 for the bonus range
    int number;    // within its category, 1 to 10
    bool drill;    // a timed plate drill
    std::string
        weaponField;  // field of `levelEqu1` picking the gun frame; empty in the bonus range
    const char* fireHandler;
    const char* boundsTask;
    const char* ringTask;  // null when none
    const char* resolver;
    const char* resultTasks[2];  // bonus range only
    std::string resultTask;      // a paper-target level's: keeps its best score and medal
    const char* statsTask;       // null when none
    std::string menuHandler;
    std::string finishHandler;
    const char* closeHandler;  // bonus range only
    int adSlot;                // 0: none
    bool sceneMask;
    bool closeUpMask;
};

constexpr int kBonusCategory = 4;

// A level of the paper ranges that is no drill: it scores on paper targets.
inline bool isPaperTarget(const LevelSpec& l) {
    return l.category != kBonusCategory && !l.drill;
}
// The level's number within its category, 1 to 10.
inline int levelNumber(const LevelSpec& l) {
    return l.number;
}

// The game's levels (Content.h).
std::span<const LevelSpec> levelSpecs();
const LevelSpec* findLevel(std::string_view label);

}  // namespace tenring
