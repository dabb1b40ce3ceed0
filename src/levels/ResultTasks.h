#pragma once
#include <span>
#include <string>

#include "levels/LevelSpec.h"

namespace tenring {

class GameRoot;

// The live score display of every paper-target level, and the two tasks of the scored bonus level.
inline constexpr const char* cpuScore1 = "cpuScore1";
inline constexpr const char* cpuScore2e = "cpuScore2e";
inline constexpr const char* saveScore2e = "saveScore2e";

// The result task of one paper-target level (`saveScore1` ... `saveScore9d`): where it keeps the
// best score and the medal. Derived from the level catalogue and the category rows.
struct ResultTaskRow {
    std::string name;
    const LevelSpec* level;
    int category;
    std::string scoreKey, scoreField;  // the best score: record key, field
    std::string medalKey;              // the medal record
    std::string logText;               // written on a new best
};

// The 24 result tasks, in catalogue order.
std::span<const ResultTaskRow> resultTasks();
// The result task of a paper-target level; null for a drill or a bonus level.
const ResultTaskRow* resultTaskOf(const LevelSpec& level);

// One frame of keeping a best score and its medal: the one behaviour of every result task.
void saveScore(GameRoot& root, const ResultTaskRow& row);
// Defines the result tasks and the score displays in the root by name.
void defineResultTasks(GameRoot& root);

}  // namespace tenring
