#include "automation/HistoryCommands.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Runner.h"
#include "catalogue/LevelSpec.h"
#include "range/ShotGroup.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

using Json = Runner::Json;

void checkLevel(const std::string& word) {
    if (!findLevel(word)) throw std::invalid_argument("no level \"" + word + "\"");
}

long playIndex(const std::string& word) {
    const double n = Runner::parseNumber(word, "a play number");
    if (n != std::floor(n) || n < -1)
        throw std::invalid_argument("no play number \"" + word + "\"");
    return long(n);
}

std::vector<PlayRecord> playsOf(GameRoot& root, const std::string& level) {
    KeyValueStore* store = root.store();
    PlayHistory* history = store ? store->history() : nullptr;
    return history ? history->plays(level) : std::vector<PlayRecord>{};
}

// As the review page tells it: one decimal.
double shown(double v) {
    const double r = std::round(v * 10) / 10;
    return r == 0 ? 0 : r;  // no "-0"
}

Json groupJson(const PlayRecord& play) {
    const std::optional<range::GroupFigures> g = range::groupOf(play);
    if (!g) return nullptr;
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

}  // namespace

void addHistoryCommands(Runner& runner, GameRoot& root) {
    runner.addExpression(
        "plays",
        [](const std::vector<std::string>& w) {
            if (w.size() != 2) throw std::invalid_argument("expected \"plays LEVEL\"");
            checkLevel(w[1]);
        },
        [&root](const std::vector<std::string>& w) {
            Json out = Json::array();
            for (const PlayRecord& p : playsOf(root, w[1])) {
                Json shots = Json::array();
                for (const PlayShot& s : p.shots)
                    shots.push_back(Json::array({shown(s.at.x), shown(s.at.y), s.value}));
                out.push_back({{"id", p.id},
                               {"finished", p.finished},
                               {"score", p.score},
                               {"time", p.timeMs},
                               {"shots", shots}});
            }
            return out;
        });
    runner.addExpression(
        "group",
        [](const std::vector<std::string>& w) {
            if (w.size() != 3) throw std::invalid_argument("expected \"group LEVEL N\"");
            checkLevel(w[1]);
            playIndex(w[2]);
        },
        [&root](const std::vector<std::string>& w) -> Json {
            const std::vector<PlayRecord> plays = playsOf(root, w[1]);
            const long n = playIndex(w[2]);
            const long at = n < 0 ? long(plays.size()) - 1 : n;
            if (at < 0 || at >= long(plays.size())) return nullptr;
            const LevelSpec* level = findLevel(w[1]);
            if (!isPaperTarget(*level)) return nullptr;  // a range without a face has no group
            return groupJson(plays[size_t(at)]);
        });
}

}  // namespace tenring
