// Tenring: picks the window or the headless backend from the command line, then runs the loop.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <memory>

#include "ads/AdUnits.h"
#include "automation/HeadlessRun.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/sdl/NoDisplay.h"
#include "platform/sdl/QuietAlsa.h"
#include "platform/sdl/SdlHaptic.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLog.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/simulated/SimulatedAdNetwork.h"
#include "platform/sqlite/SqliteStore.h"
#include "shell/Game.h"

namespace {

struct WindowOptions {
    bool fullscreen = false;
    bool showLog = false;  // the debug log on standard error
    std::string iconFile;  // the window's icon (a BMP of the data folder)
    tenring::SdlRunLimits limits;
};

// The save: --store FILE, or game.sqlite in the player's data folder.
std::unique_ptr<tenring::SqliteStoreOpener> openStores(const std::string& storeFile,
                                                       tenring::DebugLog& log) {
    if (!storeFile.empty()) return tenring::SqliteStoreOpener::atFile(storeFile, log);
    if (char* pref = SDL_GetPrefPath("Tenring", "Tenring")) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return tenring::SqliteStoreOpener::inFolder(folder, log);
    }
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                "no data folder (%s): this run's progress will not be kept", SDL_GetError());
    return tenring::SqliteStoreOpener::temporary(log);
}

int runWindow(const tenring::HeadlessOptions& o, const WindowOptions& w) {
    using namespace tenring;
    // Without any display SDL would fall back to a window nobody sees (after a display server's
    // library has complained on the terminal); SDL_VIDEODRIVER names one explicitly (kmsdrm).
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "tenring: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset); --headless runs without one"
                  << std::endl;
        return 2;
    }
    Engine engine(o.seed);
    // Before the first line: the store and the sound write theirs as they start.
    routeLogToSdl(engine.log(), w.showLog);
    // The layouts load and the screens register while SDL opens the window and its renderer.
    auto building = std::async(std::launch::async, [&engine, &o] {
        auto game = std::make_unique<Game>(engine, o.layouts, registerEveryScreen);
#if defined(__GLIBC__)
        // What loading left free (the pack's bytes read for its checksum, or a JSON parse's
        // scratch) goes back to the system before the first frame needs its share.
        malloc_trim(0);
#endif
        return game;
    });
    std::unique_ptr<SdlWindow> window;
    try {
        SdlWindowOptions wo;
        wo.fullscreen = w.fullscreen;
        wo.iconFile = w.iconFile;
        window = std::make_unique<SdlWindow>(wo);
    } catch (const NoDisplay& e) {
        std::cerr << "tenring: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tenring: " << e.what() << std::endl;
        return 1;
    }
    std::unique_ptr<Game> built;
    try {
        built = building.get();
    } catch (const LayoutError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
    // The menu music is read from its file as it plays instead of decoded whole at start.
    SdlSound sound(engine, o.soundFolder, {}, {"menumusic1"}, SoundDevice::OpenLater);
    // The sound library loads once the first frame is presented, on a thread of its own (loaded
    // beside the first frame it held that frame up), and the device opens at the first tick after
    // the load. Until then the sound is silent, on the clock; what played meanwhile is heard from
    // where it stands.
    std::future<void> opening;
    window->afterFirstFrame([&opening] {
        opening = std::async(std::launch::async, [] {
            quietAlsaProbing();
            mixerFunctions();
        });
    });
    engine.addEventSource([&opening, &sound](double) {
        if (!opening.valid() ||
            opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        opening.get();
        sound.openDevice();
    });
    SdlHaptic haptic;
    auto stores = openStores(o.storeFile, engine.log());
    stores->setNotice([&window](const std::string& message) { window->notify(message); });
    engine.addEventSource(
        [s = stores.get()](double) { s->onFrame(tenring::SqliteStoreOpener::realMs()); });
    engine.services().sound = &sound;
    engine.services().vibration = haptic.supported() ? &haptic : nullptr;
    engine.services().stores = stores.get();
    const std::unique_ptr<Game> game = std::move(built);  // gone before the services it uses
    GameRoot& root = game->root();
    // Our own ad network, drawn over the game, until a device SDK is plugged in.
    SimulatedAdNetwork::Settings adSettings;
    adSettings.rewardAmount = ads::simulatedRewardAmount();
    SimulatedAdNetwork adNetwork(engine, root.overlayLayer(), adSettings);
    engine.services().ads = &adNetwork;
    // A layout that cannot be read, at start or on entering a screen, ends the game; what was
    // saved is in the store, closed as this returns.
    try {
        game->start();
    } catch (const LayoutError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }

    // The keys and a gamepad go to the game's controls, which move the focus, aim and fire.
    SdlInput input(engine.input(), game->controls(),
                   [&engine](std::function<void()> fn) { engine.post(std::move(fn)); });
    window->drawAbove(&engine.above());
    SdlLifecycle lifecycle;
    auto onEvent = [&](const SDL_Event& e) {
        if (auto active = lifecycle.translate(e)) {
            const bool on = *active;
            engine.post([&root, on] { on ? root.activate() : root.deactivate(); });
            return;
        }
        input.handle(e);
    };
    try {
        // The texts of the screens the player may go to next are made while this one shows.
        // Not before the first frame is shown: it would wait for them.
        auto ahead = [&] {
            if (window->presents() > 0)
                game->buildScreenAhead(
                    [&](const std::string&, DisplayObject& s) { window->renderer().prepare(s); });
        };
        return window->run(engine, onEvent, ahead, w.limits);
    } catch (const LayoutError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tenring: a target-shooting game"};
    bool headless = false;
    tenring::HeadlessOptions options;
    WindowOptions window;
    app.add_flag("--headless", headless,
                 "Run without a window, on the game clock (for scripts and tests)");
    app.add_option("--store", options.storeFile,
                   "Keep the save in this file instead of the player's data folder");
    app.add_option("--seed", options.seed, "Seed of the random numbers");
    app.add_option("--script", options.script,
                   "Run this automation script (- for standard input); needs --headless");
    app.add_flag("--keep-going", options.keepGoing,
                 "Report every failed expect of the script and go on; end with a summary line");
    app.add_option("--junit", options.junitFile,
                   "Write the script's expects to this file as a JUnit XML report");
    app.add_option("--layouts", options.layouts,
                   "Load the screens from this folder of layout files (checked as they load)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--fullscreen", window.fullscreen,
                 "Start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--frames", window.limits.maxTicks,
                   "Close the window after this many game frames");
    app.add_option("--capture", window.limits.captureFile,
                   "Write the window's last frame to this PNG when it closes");
    app.add_flag(
        "--log", window.showLog,
        "Write the game's debug log on standard error (warnings and errors always go there)");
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
        "  fire; hold Shift or a shoulder button for fine aim. F11 or Alt+Enter: fullscreen.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
    }
    if (!options.script.empty() && !headless) {
        std::cerr << "tenring: --script needs --headless" << std::endl;
        return 2;
    }
    if ((options.keepGoing || !options.junitFile.empty()) && options.script.empty()) {
        std::cerr << "tenring: --keep-going and --junit need a --script" << std::endl;
        return 2;
    }
    char* base = SDL_GetBasePath();
    const std::filesystem::path exeFolder = base ? base : ".";
    SDL_free(base);
    const char* dataOverride = std::getenv("TENRING_DATA_DIR");
    std::string dataError;
    const auto data =
        tenring::findDataFolder(dataOverride ? dataOverride : "", exeFolder, dataError);
    if (!data) {
        std::cerr << "tenring: " << dataError << std::endl;
        return 2;
    }
    // The shipped screens, checked when the game was built, unless --layouts names a folder.
    if (options.layouts.empty()) options.layouts = data->layoutPack().string();
    options.soundFolder = data->sounds().string();
    window.iconFile = (data->root / "tenring.bmp").string();
    tenring::SdlRenderer::useFonts(data->font(false).string(), data->font(true).string());
    int rc = 0;
    if (headless) {
        // Screenshots of a headless run draw offscreen: SDL starts only when a script asks for one.
        std::unique_ptr<tenring::SdlScreenshot> shots;
        options.screenshot = [&shots](tenring::DisplayObject& stage, const std::string& file,
                                      std::string& error) {
            if (!shots) shots = std::make_unique<tenring::SdlScreenshot>();
            return shots->capture(stage, file, error);
        };
        rc = tenring::runHeadless(options, std::cout, std::cerr);
    } else {
        rc = runWindow(options, window);
    }
    SDL_Quit();
    return rc;
}
