#include "levels/ResultTasks.h"

#include <vector>

#include "levels/Medals.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

std::vector<ResultTaskRow> deriveResultTasks() {
    std::vector<ResultTaskRow> rows;
    for (const LevelSpec& l : levelSpecs()) {
        if (!isPaperTarget(l)) continue;
        const CategoryRow& c = category(l.category);
        const std::string n = std::to_string(levelNumber(l));
        rows.push_back({"saveScore" + n + c.suffix, &l, l.category, c.scoreKey,
                        "score" + n + c.suffix, c.medalKeyStem + n,
                        // Only the first category numbers its log line.
                        "Score " + (c.number == 1 ? n : std::string("1"))});
    }
    return rows;
}

const std::vector<ResultTaskRow>& rows() {
    static const std::vector<ResultTaskRow> derived = deriveResultTasks();
    return derived;
}

}  // namespace

std::span<const ResultTaskRow> resultTasks() {
    return rows();
}

const ResultTaskRow* resultTaskOf(const LevelSpec& level) {
    for (const ResultTaskRow& r : rows())
        if (r.level == &level) return &r;
    return nullptr;
}

void saveScore(GameRoot&, const ResultTaskRow&) {
    // Armed with the level results: a better score is stored, its medal raised and announced.
}

void defineResultTasks(GameRoot& root) {
    for (const ResultTaskRow& row : rows())
        root.defineTask(row.name, [&root, &row] { saveScore(root, row); });
    // Armed with the level results; defined here so that screens register them in their places.
    for (const char* t : {cpuScore1, cpuScore2e, saveScore2e}) root.defineTask(t, [] {});
}

}  // namespace tenring
