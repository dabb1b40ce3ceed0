/*
 * Adds the script's access to kept best plays: a command that replays one in a separate
 * WatchedPlay, and expressions that read the last replay's outcome or the kept play itself. The
 * command and the game's own watchBest hook share one closure, so both leave their result in the
 * same JSON value. That value is shared by pointer because the closures outlive the call that
 * registers them.
 */
#include "automation/WatchCommands.h"

#include <cmath>
#include <stdexcept>

#include "automation/LineArgs.h"
#include "automation/Runner.h"
#include "engine/Engine.h"
#include "shell/Game.h"

namespace tenring {
namespace {

using Json = Runner::Json;

// Playing leaves the switch and is reported as "watching", the state of a replay stopped by its
// step limit.
const char* stateName(WatchedPlay::State s) {
    switch (s) {
        case WatchedPlay::State::Finished:
            return "finished";
        case WatchedPlay::State::Mismatch:
            return "mismatch";
        case WatchedPlay::State::Playing:
            break;
    }
    return "watching";
}

// Copies the results out as JSON, since the watched play is destroyed when the watch returns.
Json outcome(const WatchedPlay& w) {
    return Json{{"level", w.play().level},
                {"state", stateName(w.state())},
                {"steps", w.stepsRun()},
                {"shots", w.shotsSeen()},
                {"message", w.message()}};
}

}  // namespace

// The history gives a pair: the play's id first, its encoded text second. No store, no history, no
// kept row and a text that does not decode all end as nullopt; the decoder's fault text is
// dropped.
std::optional<BestPlay> keptBestPlay(GameRoot& root, const std::string& level) {
    KeyValueStore* store = root.store();
    PlayHistory* history = store ? store->history() : nullptr;
    const auto kept = history ? history->bestPlay(level) : std::nullopt;
    if (!kept) return std::nullopt;
    std::string fault;
    return BestPlay::decode(kept->second, fault);
}

void addWatchCommands(Runner& runner, Game& game, const WatchedPlay::Setup& setup,
                      StageShot screenshot) {
    GameRoot& root = game.root();
    // Starts as JSON null, which is what "watched" answers before a replay has been made.
    auto last = std::make_shared<Json>(nullptr);
    // Watches to the end, or for `steps` steps; the frame written to `file` as it stands.
    auto watch = [&root, setup, screenshot, last](const std::string& level, long steps,
                                                  const std::string& file) {
        const std::optional<BestPlay> play = keptBestPlay(root, level);
        // Thrown before the last outcome is touched, so "watched" still answers for the previous
        // replay.
        if (!play) throw Runner::Failure("no kept best play of " + level);
        WatchedPlay w(*play, setup);
        // A negative limit means no limit. With steps = 3 the loop steps for n = 0, 1 and 2; with
        // 0 it takes no step, and the frame shows the level as entered. A step that returns false
        // ends the loop early.
        for (long n = 0; (steps < 0 || n < steps) && w.step(); ++n) {
        }
        *last = outcome(w);
        // The outcome is already stored by now, so a screenshot that fails still leaves it
        // readable.
        if (file.empty()) return;
        // This text stands when there is no screenshot function; one that fails can replace it
        // with its own message.
        std::string error = "screenshots need the window backend";
        if (!screenshot || !screenshot(w.engine().stage(), file, error))
            throw Runner::Failure("screenshot " + file + ": " + error);
    };
    // An empty file name means no screenshot. A level without a kept play throws Runner::Failure
    // to whoever calls the hook.
    root.watchBest = [watch](const std::string& level) { watch(level, -1, {}); };
    runner.addCommand(
        "watch-best",
        {[](const Runner::Line& l) {
             if (l.args.empty() || l.args.size() > 3)
                 throw std::invalid_argument("expected \"watch-best LEVEL [STEPS [FILE]]\"");
             checkLevel(l.args[0]);
             if (l.args.size() > 1) {
                 const double n = Runner::parseNumber(l.args[1], "a step count");
                 // Refuses negatives and fractions (2.5 differs from its floor, 2). The upper
                 // bound keeps the later cast within a 32-bit long.
                 if (n < 0 || n != std::floor(n) || n > 1e9)
                     throw std::invalid_argument("expected a step count, got \"" + l.args[1] +
                                                 "\"");
             }
         },
         [watch](const Runner::Line& l) {
             watch(l.args[0], l.args.size() > 1 ? long(std::stod(l.args[1])) : -1,
                   l.args.size() > 2 ? l.args[2] : std::string());
         }});
    runner.addExpression(
        "watched",
        [](const std::vector<std::string>& w) {
            if (w.size() != 1) throw std::invalid_argument("\"watched\" takes no arguments");
        },
        [last](const std::vector<std::string>&) { return *last; });
    runner.addExpression(
        "best-play",
        [](const std::vector<std::string>& w) {
            if (w.size() != 2) throw std::invalid_argument("expected \"best-play LEVEL\"");
            checkLevel(w[1]);
        },
        [&root](const std::vector<std::string>& w) {
            // Looks the row up itself instead of calling keptBestPlay, because the answer includes
            // the history id, which that function does not return.
            KeyValueStore* store = root.store();
            PlayHistory* history = store ? store->history() : nullptr;
            const auto kept = history ? history->bestPlay(w[1]) : std::nullopt;
            std::string fault;
            const auto play = kept ? BestPlay::decode(kept->second, fault) : std::nullopt;
            if (!play) return Json(nullptr);
            return Json{{"play", kept->first},          {"score", play->score},
                        {"time", play->timeMs},         {"steps", play->steps},
                        {"inputs", play->input.size()}, {"shots", play->checkpoints.size()}};
        });
}

}  // namespace tenring
