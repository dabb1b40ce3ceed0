/*
 * Answers script expressions about the plays kept in the save. Each evaluation reads the level's
 * history afresh, turns every play into JSON, and then narrows the list by play number and field.
 * Bad words throw std::invalid_argument in the check step, while a number or field that finds
 * nothing gives null. The evaluation step relies on that check for a known level.
 */
#include "automation/HistoryCommands.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/LineArgs.h"
#include "automation/Runner.h"
#include "catalogue/LevelSpec.h"
#include "range/ShotGroup.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

using Json = Runner::Json;

long playIndex(const std::string& word) {
    const double n = Runner::parseNumber(word, "a play number");
    // Only whole numbers from -1 up pass: "1.5" and "-2" are refused.
    if (n != std::floor(n) || n < -1)
        throw std::invalid_argument("no play number \"" + word + "\"");
    return long(n);
}

// A missing store and a store without history both read as no plays.
std::vector<PlayRecord> playsOf(GameRoot& root, const std::string& level) {
    KeyValueStore* store = root.store();
    PlayHistory* history = store ? store->history() : nullptr;
    return history ? history->plays(level) : std::vector<PlayRecord>{};
}

// As the review page tells it: one decimal.
double shown(double v) {
    const double r = std::round(v * 10) / 10;
    // For example -0.04 rounds to -0.0, which equals 0 and is returned as plain 0.
    return r == 0 ? 0 : r;  // no "-0"
}

Json groupJson(const PlayRecord& play) {
    const std::optional<range::GroupFigures> g = range::groupOf(play);
    if (!g) return nullptr;
    // Distances come in face units; these two lambdas give the same figure in rings and in
    // millimetres, rounded only after conversion.
    const auto rings = [](double units) { return shown(units / range::kUnitsPerRing); };
    const auto mm = [](double units) { return shown(units * range::kMillimetresPerUnit); };
    return Json{{"holes", g->holes},
                {"spread", rings(g->extremeSpread)},
                {"spreadMm", mm(g->extremeSpread)},
                {"meanRadius", rings(g->meanRadius)},
                {"meanRadiusMm", mm(g->meanRadius)},
                {"centreX", rings(g->centre.x)},
                {"centreY", rings(g->centre.y)},
                {"offset", rings(g->offset)},
                {"offsetMm", mm(g->offset)},
                {"advice", range::groupAdvice(*g)}};
}

Json playJson(const PlayRecord& p) {
    // Starts as an array so that a play without shots gives [] and not null.
    Json shots = Json::array();
    for (const PlayShot& s : p.shots)
        shots.push_back(Json::array({shown(s.at.x), shown(s.at.y), s.value}));
    return {{"id", p.id},
            {"finished", p.finished},
            {"score", p.score},
            {"time", p.timeMs},
            {"shots", shots}};
}

// "N.FIELD": the play's number and the field asked for (empty: the whole play).
std::string indexPart(const std::string& word) {
    // The dot after the number; a leading "-" and digits come first.
    const size_t dot = word.find('.', word.rfind('-', 0) == 0 ? 1 : 0);
    // "-1.score" gives "-1"; without a dot the whole word is the number.
    return word.substr(0, dot);
}
std::string fieldPart(const std::string& word) {
    const size_t dot = word.find('.');
    // Everything after the first dot is one field name: "0.shots.3" asks for a field "shots.3",
    // which does not exist, so the result is null.
    return dot == std::string::npos ? std::string() : word.substr(dot + 1);
}

// The N-th entry of a list (from 0; -1 the last), or a field of an object; null where there is
// none. An empty word picks the whole value.
Json pick(const Json& from, const std::string& word) {
    if (word.empty()) return from;
    if (from.is_array()) {
        const long n = playIndex(word);
        // With three plays -1 becomes 2; with none it stays -1 and fails the bounds test below.
        const long at = n < 0 ? long(from.size()) - 1 : n;
        return at >= 0 && at < long(from.size()) ? from[size_t(at)] : Json(nullptr);
    }
    // A null from an earlier pick is no object, so a field of a play past the end is null too.
    return from.is_object() && from.contains(word) ? from[word] : Json(nullptr);
}

}  // namespace

void addHistoryCommands(Runner& runner, GameRoot& root) {
    runner.addExpression(
        "plays",
        [](const std::vector<std::string>& w) {
            if (w.size() < 2 || w.size() > 3)
                throw std::invalid_argument(
                    "expected \"plays LEVEL\" or \"plays LEVEL N[.FIELD]\"");
            checkLevel(w[1]);
            // Called for its exception only; the number is parsed again on evaluation.
            if (w.size() > 2) playIndex(indexPart(w[2]));
        },
        [&root](const std::vector<std::string>& w) -> Json {
            Json out = Json::array();
            for (const PlayRecord& p : playsOf(root, w[1])) out.push_back(playJson(p));
            if (w.size() == 2) return out;
            // The inner pick chooses the play, the outer one its field.
            return pick(pick(out, indexPart(w[2])), fieldPart(w[2]));
        });
    runner.addExpression(
        "group",
        [](const std::vector<std::string>& w) {
            if (w.size() != 3) throw std::invalid_argument("expected \"group LEVEL N[.FIELD]\"");
            checkLevel(w[1]);
            playIndex(indexPart(w[2]));
        },
        [&root](const std::vector<std::string>& w) -> Json {
            Json groups = Json::array();
            // A range without a face has no group.
            const bool paper = isPaperTarget(*findLevel(w[1]));
            // Every play gets an entry, null where it has no group, so N means the same play here
            // as in `plays`.
            for (const PlayRecord& p : playsOf(root, w[1]))
                groups.push_back(paper ? groupJson(p) : Json(nullptr));
            return pick(pick(groups, indexPart(w[2])), fieldPart(w[2]));
        });
}

}  // namespace tenring
