/*
 * Turns script lines into key, pad button and pad axis input on the game's DeviceControls, and
 * reports the focused control. Each command has a check, which throws std::invalid_argument for a
 * wrong word count, name or value, and a run, which parses the same words again through the same
 * helpers and passes the result on. The registered closures hold a reference to the controls, so
 * the game must outlive their use by the runner.
 */
#include "automation/ControlCommands.h"

#include <stdexcept>
#include <string>

#include "automation/LineArgs.h"
#include "automation/Runner.h"
#include "engine/DeviceInput.h"
#include "shell/Game.h"

namespace tenring {
namespace {

using Json = Runner::Json;

Key keyArg(const std::string& w) {
    if (auto k = keyFromName(w)) return *k;
    throw std::invalid_argument(
        "unknown key \"" + w +
        "\" (up, down, left, right, tab, shift, enter, space, escape, back)");
}

PadButton buttonArg(const std::string& w) {
    if (auto b = padButtonFromName(w)) return *b;
    throw std::invalid_argument("unknown pad button \"" + w +
                                "\" (a, b, x, y, back, start, left-shoulder, right-shoulder, "
                                "dpad-up, dpad-down, dpad-left, dpad-right)");
}

PadAxis axisArg(const std::string& w) {
    if (auto a = padAxisFromName(w)) return *a;
    throw std::invalid_argument("unknown pad axis \"" + w + "\" (left-x, left-y, right-trigger)");
}

double axisValue(PadAxis a, const std::string& w) {
    const double v = Runner::parseNumber(w, "an axis value");
    // The trigger has no negative half: "left-x -0.5" is accepted, "right-trigger -0.5" is
    // refused. Values outside the range are rejected, not clamped.
    const double low = a == PadAxis::RightTrigger ? 0 : -1;
    if (v < low || v > 1)
        throw std::invalid_argument(std::string(padAxisName(a)) + " runs from " +
                                    (low < 0 ? "-1" : "0") + " to 1, got " + w);
    return v;
}

}  // namespace

void addControlCommands(Runner& runner, Game& game) {
    DeviceControls& c = game.controls();
    // Makes one command from two flags, so press, release and both share the same code. The inner
    // closure copies the flags because they end with this call.
    auto key = [&runner, &c](const char* name, bool down, bool up) {
        // The comma runs takes first, so the word count is verified before the first word is read.
        runner.addCommand(name, {[](const Runner::Line& l) { takes(l, 1), keyArg(l.args[0]); },
                                 [&c, down, up](const Runner::Line& l) {
                                     const Key k = keyArg(l.args[0]);
                                     // The press must precede the release: with both flags set,
                                     // one command delivers the two in turn.
                                     if (down) c.key(k, true);
                                     if (up) c.key(k, false);
                                 }});
    };
    key("key", true, true);
    key("key-down", true, false);
    key("key-up", false, true);
    // Same scheme as the keys, with button names in place of key names.
    auto pad = [&runner, &c](const char* name, bool down, bool up) {
        runner.addCommand(name, {[](const Runner::Line& l) { takes(l, 1), buttonArg(l.args[0]); },
                                 [&c, down, up](const Runner::Line& l) {
                                     const PadButton b = buttonArg(l.args[0]);
                                     if (down) c.pad(b, true);
                                     if (up) c.pad(b, false);
                                 }});
    };
    pad("pad", true, true);
    pad("pad-down", true, false);
    pad("pad-up", false, true);
    runner.addCommand("pad-axis", {[](const Runner::Line& l) {
                                       takes(l, 2);
                                       // Called only for what it throws; the value is dropped. The
                                       // axis is resolved first because the permitted range
                                       // depends on it.
                                       axisValue(axisArg(l.args[0]), l.args[1]);
                                   },
                                   [&c](const Runner::Line& l) {
                                       const PadAxis a = axisArg(l.args[0]);
                                       c.padAxis(a, axisValue(a, l.args[1]));
                                   }});
    runner.addExpression(
        "focus",
        [](const std::vector<std::string>& w) {
            if (w.size() != 1) throw std::invalid_argument("\"focus\" takes no arguments");
        },
        [&c](const std::vector<std::string>&) {
            const DisplayObject* f = c.focused();
            // No focused control gives JSON null, which a script can tell from a path.
            return f ? Json(screenPath(*f)) : Json(nullptr);
        });
}

}  // namespace tenring
