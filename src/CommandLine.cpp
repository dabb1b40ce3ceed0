// The command line's options, their help texts and how they go together. The only file that
// includes the command-line library, whose headers are slow to compile.
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <random>

#include "platform/sdl/WindowSizeText.h"

namespace tenring {

// The options are bound by reference to the fields of `line`, so the parse itself fills them and a
// field whose option is absent keeps its default. CLI11 checks single values during the parse; how
// options go together is checked by hand afterwards, in an order that matters because --replay is
// turned into a script halfway through.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& line) {
    CLI::App app{"Tenring: a target-shooting game"};
    bool& headless = line.headless;
    HeadlessOptions& options = line.options;
    WindowOptions& window = line.window;
    app.add_flag("--headless", headless,
                 "Run without a window, on the game clock (for scripts and tests)");
    app.add_option("--store", options.storeFile,
                   "Keep the save in this file instead of the player's data folder");
    // The option's handle is kept so that, after the parse, its count tells a seed given by the
    // player from the default. Comparing values could not: someone may ask for the default seed
    // itself, and the window would then wrongly draw a random one.
    auto* seed = app.add_option(
        "--seed", options.seed,
        "Seed of the random numbers (the window draws a fresh one each launch, printed by --log; "
        "--headless uses 1)");
    app.add_flag("--left-handed", options.leftHanded,
                 "Start with the stick on the right and FIRE on the left, whatever the settings "
                 "say (the Controls page of the options panel keeps it for every start)");
    app.add_option("--settings", options.settingsFile,
                   "Keep the player's settings (left-handed play, the window's place) in this file "
                   "instead of $XDG_CONFIG_HOME/tenring/settings.json or the one named by "
                   "TENRING_SETTINGS; --headless reads settings only from a file named here");
    app.add_option("--script", options.script,
                   "Run this automation script (- for standard input); needs --headless");
    app.add_flag("--keep-going", options.keepGoing,
                 "Report every failed expect of the script and go on; end with a summary line");
    app.add_option("--junit", options.junitFile,
                   "Write the script's expects to this file as a JUnit XML report");
    // The folder's existence is checked during the parse, so a wrong path ends the run there with
    // status 2, before any screen is loaded.
    app.add_option("--layouts", options.layouts,
                   "Load the screens from this folder of layout files (checked as they load)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--record", window.recordFile,
                   "Play in the window and write the play to this file as a script that replays "
                   "it headless (the recording plays silently)");
    std::string& replayFile = line.replayFile;
    app.add_option("--replay", replayFile,
                   "Play this script in the window at real speed, on a save of its own: Space "
                   "pauses, Right steps a frame, F plays at double speed, Escape ends");
    app.add_flag("--fullscreen", window.fullscreen,
                 "Start in fullscreen (F11 or Alt+Enter toggles)");
    // This holds the raw text until it is split into width and height below. The parser keeps a
    // reference to it, so it has to live until the parse is over.
    std::string windowSize;
    app.add_option("--window", windowSize,
                   "Open the window at this size, e.g. 1334x750, centred, for this run only "
                   "(else where the last run left it, or the largest 16:9 size that fits)")
        ->check(CLI::Validator(
            [](std::string& v) {
                // A CLI11 validator accepts a value by returning an empty string; a text that is
                // not empty refuses it and becomes the error message.
                return isWindowSizeText(v)
                           ? std::string()
                           : "expected WIDTHxHEIGHT in pixels, e.g. 1334x750, not \"" + v + "\"";
            },
            "WxH"));
    app.add_option("--ads", window.ads,
                   "The window's advertising network: none (the default: no ad ever fills) or "
                   "simulated (a stand-in drawn over the game, granting coins)")
        ->check(CLI::IsMember({"none", "simulated"}));
    app.add_option(
        "--frames", window.limits.maxTicks,
        "Close the window after this many game frames (a replay also at its script's end)");
    app.add_option("--capture", window.limits.captureFile,
                   "Write the window's last frame to this PNG when it closes");
    app.add_flag(
        "--log", window.showLog,
        "Write the game's debug log on standard error (warnings and errors always go there)");
    // --version, like --help, leaves the parse by an exception whose exit code is 0, so it arrives
    // in the same catch as the real errors.
    app.set_version_flag("--version", "tenring " TENRING_VERSION, "Print the version and exit");
    app.footer(
        "The game's data (layouts.pack, sounds, fonts) is found beside the executable or in "
        "../share/tenring from it; the environment variable TENRING_DATA_DIR names another "
        "folder.\n\n"
        "Controls: tap or click, or play by keyboard or game controller alone.\n"
        "  Arrows/WASD, Tab, Shift+Tab (pad: d-pad, left stick)  move the focus over a screen\n"
        "  Enter, Space (pad: A)                                 press the focused control\n"
        "  Escape, Android back (pad: B, Back, Start)            back; in a level its menu\n"
        "  In a level: arrows/WASD or the left stick aim, Space, Enter, A or the right trigger\n"
        "  fire; hold Shift or a shoulder button for fine aim. F11 or Alt+Enter: fullscreen.\n"
        "The options panel's CONTROLS page lists them and sets left-handed play (the stick on the\n"
        "right, FIRE on the left), kept with the window's place in the player's settings file.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // This call prints the help, the version or the error message. CLI11 numbers its errors by
        // kind; here 0 stays 0 and every other code becomes 2, the status the checks below return
        // as well.
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
    }
    if (!window.recordFile.empty() && (headless || !replayFile.empty())) {
        std::cerr << "tenring: --record records a play in the window; it goes with neither "
                     "--headless nor --replay"
                  << std::endl;
        return 2;
    }
    // This has to run before the replay file is copied into `options.script`: after the copy,
    // every replay would look as if --script had been given too, and be refused.
    if (!replayFile.empty()) {
        if (headless || !options.script.empty() || !options.storeFile.empty()) {
            std::cerr << "tenring: --replay plays its script in the window on a save of its own; "
                         "it goes with neither --headless, --script nor --store"
                      << std::endl;
            return 2;
        }
        // From here on a replay is a script like another, and `options.script` alone no longer
        // tells which option named it.
        options.script = replayFile;
    }
    // The test of `replayFile` lets a replay through, whose script was set just above and which
    // plays in the window.
    if (!options.script.empty() && !headless && replayFile.empty()) {
        std::cerr << "tenring: --script needs --headless" << std::endl;
        return 2;
    }
    // The validator has already refused text of another form, so the split relies on an x being
    // there. For "1334x750" it is at index 4: the first four characters give the width 1334 and
    // those from index 5 the height 750. Without --window both fields keep their 0.
    if (!windowSize.empty()) {
        const size_t x = windowSize.find('x');
        window.width = std::stoi(windowSize.substr(0, x));
        window.height = std::stoi(windowSize.substr(x + 1));
    }
    // Each launch of the window plays a fresh game; a script or --seed replays one.
    if (!headless && replayFile.empty() && seed->count() == 0)
        options.seed = std::random_device{}();
    // A replay passes this check too, since its file is in `options.script` by now.
    if ((options.keepGoing || !options.junitFile.empty()) && options.script.empty()) {
        std::cerr << "tenring: --keep-going and --junit need a --script" << std::endl;
        return 2;
    }
    // No status means the run goes on with what `line` holds.
    return std::nullopt;
}

}  // namespace tenring
