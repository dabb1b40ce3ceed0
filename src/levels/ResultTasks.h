#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "levels/LevelSpec.h"

namespace tenring {

class GameRoot;

// The live score display of every paper-target level, and the two tasks of the scored bonus level.
inline constexpr const char* cpuScore1 = "cpuScore1";
inline constexpr const char* cpuScore2e = "cpuScore2e";
inline constexpr const char* saveScore2e = "saveScore2e";

// One medal step: above `above` points a level whose medal is still `from` earns `to`, announced by
// the `medalNotif1` label `label`, its bonus added to the medal record's `money1` where the row
// keeps one, and the line `log` written.
struct MedalStep {
    uint32_t above;
    const char* from;
    const char* to;
    const char* label;
    double bonus;
    const char* log;
};

// The medal steps of the paper-target levels: bronze above 29, silver above 59, gold above 89.
// clang-format off
inline constexpr MedalStep kPaperMedalSteps[] = {
    {29, "none", "bronze", "bronze1", 25, "+25_bronze"},
    {59, "bronze", "silver", "silver1", 25, "+25_silver"},
    {89, "silver", "gold", "gold1", 50, "+50_gold"},
};
// clang-format on

// A result task: where it keeps the best score and the medal, and the medal steps it climbs. The
// paper-target levels' (`saveScore1` ... `saveScore9d`) are derived from the level catalogue and
// the category rows; the bottle toss has a row of its own (its steps, no bonus in the medal
// record, its log line written before its record).
struct ResultTaskRow {
    std::string name;
    const LevelSpec* level;
    int category;
    std::string scoreKey, scoreField;  // the best score: record key, field
    std::string medalKey;              // the medal record
    std::string logText;               // written on a new best
    std::span<const MedalStep> medalSteps = kPaperMedalSteps;
    bool sumsBonuses = true;        // the medal record adds each step's bonus to `money1`
    bool logsBeforeSaving = false;  // a new best's log line comes before its record is written
};

// The 24 result tasks of the paper-target levels, in catalogue order.
std::span<const ResultTaskRow> resultTasks();
// The result task of a paper-target level; null for a drill or a bonus level.
const ResultTaskRow* resultTaskOf(const LevelSpec& level);

// One frame of keeping a best score and its medal: the one behaviour of every result task, the
// bottle toss's included.
void saveScore(GameRoot& root, const ResultTaskRow& row);
// Defines the result tasks and the score displays in the root by name.
void defineResultTasks(GameRoot& root);

}  // namespace tenring
