#include "levels/ResultTasks.h"

#include <vector>

#include "engine/Timeline.h"
#include "levels/BonusResults.h"
#include "levels/LevelEnd.h"
#include "levels/Medals.h"
#include "profile/SaveRecord.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

std::vector<ResultTaskRow> deriveResultTasks() {
    std::vector<ResultTaskRow> rows;
    for (const LevelSpec& l : levelSpecs()) {
        if (!isPaperTarget(l)) continue;
        const CategoryRow& c = category(l.category);
        const std::string n = std::to_string(levelNumber(l));
        rows.push_back({l.resultTask, &l, l.category, c.scoreKey, "score" + n + c.suffix,
                        c.medalKeyStem + n,
                        // Only the first category numbers its log line.
                        "Score " + (c.number == 1 ? n : std::string("1"))});
    }
    return rows;
}

const std::vector<ResultTaskRow>& rows() {
    static const std::vector<ResultTaskRow> derived = deriveResultTasks();
    return derived;
}

// The preview of a play's worth on the still hidden panel, highest band first.
struct PreviewBand {
    uint32_t from;
    const char* shown;  // medal icon made visible; null below bronze
    const char* cash;   // `cash1` text
};
constexpr PreviewBand kPreviewBands[] = {
    {90, "med3", "100"},
    {60, "med2", "50"},
    {30, "med1", "25"},
    {0, nullptr, "0"},
};

}  // namespace

std::span<const ResultTaskRow> resultTasks() {
    return rows();
}

const ResultTaskRow* resultTaskOf(const LevelSpec& level) {
    for (const ResultTaskRow& r : rows())
        if (r.level == &level) return &r;
    return nullptr;
}

void showScore(GameRoot& root) {
    const std::string score = std::to_string(root.cpuScore);
    root.obj("cpuScoreText").setText(score);
    root.obj("finish1.finalscore1").setText(score);
    for (const PreviewBand& band : kPreviewBands) {
        if (root.cpuScore < band.from) continue;
        // A higher band's icon replaces the lower ones; below bronze they stay as they are.
        if (band.shown) {
            for (const char* icon : {"med1", "med2", "med3"})
                root.obj(std::string("finish1.") + icon).alpha = 0;
            root.obj(std::string("finish1.") + band.shown).alpha = 1;
        }
        root.obj("finish1.cash1").setText(band.cash);
        return;
    }
}

void saveScore(GameRoot& root, const ResultTaskRow& row) {
    KeyValueStore& store = root.openStore();
    const Value score(double(root.cpuScore));
    // A new best, the record's other fields carried over; a stored text "0" counts as 0, so a
    // first score above it is a new best
    const Value best = fieldOf(*root.saved.byKey(row.scoreKey), row.scoreField);
    if (root.cpuScore != 0 && score.greater(best)) {
        if (row.logsBeforeSaving) root.engine.log().write(row.logText);
        saveRecord(store, root.saved, row.scoreKey, {{row.scoreField, score.raw()}});
        root.obj("finish1.new1").alpha = 1;
        if (!row.logsBeforeSaving) root.engine.log().write(row.logText);
    }
    // Each medal step sees the record as the step before left it, so a jump climbs several
    for (const MedalStep& step : row.medalSteps) {
        const std::optional<Record>& medals = *root.saved.byKey(row.medalKey);
        if (root.cpuScore <= step.above || !fieldOf(medals, "medal1").equals(step.from)) continue;
        if (Timeline* t = root.obj("medalNotif1").timeline.get()) t->gotoAndPlay(step.label);
        Record changes = {{"medal1", std::string(step.to)}};
        if (row.sumsBonuses)
            changes.push_back(
                {"money1", fieldOf(medals, "money1").number().value_or(0) + step.bonus});
        saveRecord(store, root.saved, row.medalKey, changes);
        root.engine.log().write(step.log);
    }
}

void defineResultTasks(GameRoot& root) {
    for (const ResultTaskRow& row : rows())
        root.defineTask(row.name, [&root, &row] { saveScore(root, row); });
    root.defineTask(cpuScore1, [&root] { showScore(root); });
    defineBonusResults(root);
    defineLevelEnd(root);
}

}  // namespace tenring
