/*
 * Registers the commands and the one expression through which a script can reseed the random
 * numbers, move a mouse, press further fingers and store the layout setting. Each command is a
 * pair: a check that throws std::invalid_argument on a malformed line, and a run that parses the
 * same words again and hands them to the game. The runner checks a whole script before it runs the
 * first line, so the run halves index their arguments without counting them. They keep references
 * into the game, which must outlive the runner.
 */
#include "automation/RecordCommands.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "automation/LineArgs.h"
#include "automation/Runner.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "shell/Game.h"

namespace tenring {
namespace {

using Line = Runner::Line;

// A whole number written in full, read as an integer: a seed or a finger's id past 2^53 would not
// read back as itself through a double.
template <class Int>
Int wholeNumber(const std::string& w, const char* what) {
    Int v{};
    const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars skips no white space and stops at the first character it cannot use, so the end
    // pointer catches "12x", while ec catches a number too large for Int. An unsigned Int refuses
    // "-1" as well.
    if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size())
        throw std::invalid_argument(std::string("expected ") + what + ", got \"" + w + "\"");
    return v;
}

// Called for its throw alone; the numbers are dropped. The caller must have counted the words
// first, since both are indexed unchecked.
void stagePoint(const Line& l, size_t from) {
    Runner::parseNumber(l.args[from], "a stage x");
    Runner::parseNumber(l.args[from + 1], "a stage y");
}

double number(const std::string& w) {
    return Runner::parseNumber(w, "a number");
}

}  // namespace

void addRecordCommands(Runner& runner, Game& game) {
    Engine& engine = game.engine();
    DeviceControls& controls = game.controls();
    runner.addCommand("seed", {[](const Line& l) {
                                   takes(l, 1);
                                   wholeNumber<uint64_t>(l.args[0], "a seed (a whole number)");
                               },
                               [&engine](const Line& l) {
                                   engine.random().reseed(wholeNumber<uint64_t>(l.args[0], ""));
                               }});
    runner.addCommand("mouse-move", {[](const Line& l) { takes(l, 2), stagePoint(l, 0); },
                                     [&engine, &controls](const Line& l) {
                                         // Leaving before pointerUsed keeps the focus ring as it
                                         // is, too.
                                         if (controls.joystick().dragging()) return;
                                         controls.pointerUsed();
                                         engine.input().pointerMove(number(l.args[0]),
                                                                    number(l.args[1]));
                                     }});
    // Builds both finger commands; `down` is captured by value because the handler runs after this
    // call has returned.
    auto finger = [&runner, &engine](const char* name, bool down) {
        runner.addCommand(name, {[](const Line& l) {
                                     takes(l, 3);
                                     wholeNumber<int64_t>(l.args[0], "a finger id");
                                     stagePoint(l, 1);
                                 },
                                 [&engine, down](const Line& l) {
                                     const int64_t id = wholeNumber<int64_t>(l.args[0], "");
                                     const double x = number(l.args[1]), y = number(l.args[2]);
                                     down ? engine.input().touchDown(id, x, y)
                                          : engine.input().touchUp(id, x, y);
                                 }});
    };
    finger("touch-down", true);
    finger("touch-up", false);
    runner.addCommand(
        "setting", {[](const Line& l) {
                        if (l.args.size() != 2 || l.args[0] != "left-handed" ||
                            (l.args[1] != "yes" && l.args[1] != "no"))
                            throw std::invalid_argument("expected \"setting left-handed yes|no\"");
                    },
                    [&engine](const Line& l) {
                        // Looked up as the line runs, so a run without settings fails here and not
                        // at the check.
                        Settings* s = engine.services().settings;
                        if (!s) throw Runner::Failure("this run keeps no settings");
                        s->setLeftHanded(l.args[1] == "yes");
                    }});
    runner.addExpression(
        "left-handed",
        [](const std::vector<std::string>& w) {
            if (w.size() != 1) throw std::invalid_argument("\"left-handed\" takes no arguments");
        },
        [&engine](const std::vector<std::string>&) {
            const Settings* s = engine.services().settings;
            // Without settings the answer is false, not null.
            return Runner::Json(s && s->leftHandedThisRun());
        });
}

}  // namespace tenring
