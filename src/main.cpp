// Tenring: picks the window or the headless backend from the command line, then runs the loop.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <memory>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "CommandLine.h"
#include "ads/AdUnits.h"
#include "automation/HeadlessRun.h"
#include "automation/ScriptRecorder.h"
#include "automation/WatchCommands.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/sdl/NoDisplay.h"
#include "platform/sdl/QuietAlsa.h"
#include "platform/sdl/RwopsFiles.h"
#include "platform/sdl/SdlHaptic.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLog.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlReplay.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/simulated/NoFillAdNetwork.h"
#include "platform/simulated/SimulatedAdNetwork.h"
#include "platform/sqlite/SqliteStore.h"
#include "shell/Game.h"

namespace {

#if defined(__EMSCRIPTEN__)
// A page runs on one thread: what the desktop does beside the opening window waits for it.
constexpr auto kBeside = std::launch::deferred;
#else
constexpr auto kBeside = std::launch::async;
#endif

using tenring::WindowOptions;

// The settings file: --settings FILE, else TENRING_SETTINGS, else the player's configuration
// folder.
std::filesystem::path settingsFile(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TENRING_SETTINGS"); env && *env) return env;
    return tenring::Settings::defaultFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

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

// Without any display SDL would fall back to a window nobody sees (after a display server's
// library has complained on the terminal); SDL_VIDEODRIVER names one explicitly (kmsdrm).
bool noDisplay() {
#if defined(__EMSCRIPTEN__)
    return false;  // the page's canvas
#else
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || std::getenv("DISPLAY") ||
        std::getenv("WAYLAND_DISPLAY"))
        return false;
    std::cerr << "tenring: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                 "unset); --headless runs without one"
              << std::endl;
    return true;
#endif
}

// The game's window, where the last run left it unless --window gives a size; null, with the exit
// status, when it cannot open (2: no display).
std::unique_ptr<tenring::SdlWindow> openWindow(const WindowOptions& w,
                                               std::optional<tenring::WindowPlace> remembered,
                                               int& status,
                                               std::function<void(int, int)> opened = {}) {
    try {
        tenring::SdlWindowOptions wo;
        wo.opened = std::move(opened);
        wo.fullscreen = w.fullscreen;
        wo.width = w.width;
        wo.height = w.height;
        wo.remembered = remembered;
        wo.iconFile = w.iconFile;
        return std::make_unique<tenring::SdlWindow>(wo);
    } catch (const tenring::NoDisplay& e) {
        std::cerr << "tenring: " << e.what() << std::endl;
        status = 2;
    } catch (const std::exception& e) {
        std::cerr << "tenring: " << e.what() << std::endl;
        status = 1;
    }
    return nullptr;
}

#if !defined(__EMSCRIPTEN__)
// Plays the level's kept best play in the window, in a game of its own, and comes back: the
// playback's keys (Space/P pause, Right/. a step, F double speed) steer it; Escape, the close
// control, a pad's B or Back leave it, and it leaves by itself a moment after its end.
void watchInWindow(tenring::SdlWindow& window, tenring::Engine& player, tenring::GameRoot& root,
                   const std::string& level, const tenring::HeadlessOptions& o) {
    using namespace tenring;
    const std::optional<BestPlay> play = keptBestPlay(root, level);
    if (!play) return;
    std::unique_ptr<WatchedPlay> watched;
    try {
        watched = std::make_unique<WatchedPlay>(
            *play, WatchedPlay::Setup{o.layouts, o.soundFolder, o.files});
    } catch (const LayoutError& e) {
        std::cerr << e.what() << std::endl;
        return;
    }
    {
        SdlReplay pace(window, "watching the best play");
        pace.leaveOn(watched->closeBounds());
        for (;;) {
            watched->deliverDue();
            if (watched->state() != WatchedPlay::State::Playing) break;
            if (!pace.step(watched->engine()) || !watched->afterStep()) break;
        }
        // The end stays a moment; a play that no longer replays says so until the player leaves.
        constexpr int kEndShownMs = 2500, kMismatchShownMs = 15000;
        if (!pace.ended())
            pace.holdFor(watched->engine(), watched->state() == WatchedPlay::State::Mismatch
                                                ? kMismatchShownMs
                                                : kEndShownMs);
        pace.giveBackReleases();
    }
    SDL_SetWindowTitle(window.window(), "Tenring");
    window.drawAbove(&player.above());
    window.redrawNext();
}
#endif

int runWindow(const tenring::HeadlessOptions& o, const WindowOptions& w) {
    using namespace tenring;
    if (noDisplay()) return 2;
    // The recording is opened first: a file that cannot be written is a bad command line.
    std::ofstream recordOut;
    if (!w.recordFile.empty()) {
        recordOut.open(w.recordFile, std::ios::binary | std::ios::trunc);
        if (!recordOut) {
            std::cerr << "tenring: " << w.recordFile << ": cannot write the recording" << std::endl;
            return 2;
        }
    }
    Engine engine(o.seed);
    // Before the first line: the store and the sound write theirs as they start.
    routeLogToSdl(engine.log(), w.showLog);
    if (w.showLog) std::cerr << "tenring: random seed " << o.seed << std::endl;
    Settings settings(settingsFile(o.settingsFile));
    if (!settings.problem().empty())
        std::cerr << "tenring: " << settings.problem()
                  << "; the default settings hold, and the file is kept until a setting changes"
                  << std::endl;
    if (o.leftHanded) settings.startLeftHanded(true);
    engine.services().settings = &settings;
    SdlHaptic haptic;
    // A pad's own rumble first, whichever pad is plugged in when the shot is fired.
    SdlInput* pads = nullptr;
    haptic.preferPads([&pads](int ms) { return pads && pads->rumble(ms); });
    // Notices come from the save's opening, on the main menu: the window stands by then.
    std::unique_ptr<SdlWindow> window;
    auto stores = openStores(o.storeFile, engine.log());
    stores->setNotice([&window](const std::string& message) {
        if (window) window->notify(message);
    });
#if defined(__EMSCRIPTEN__)
    // The page asked the browser for the save's lock before the game started: another tab of
    // the game holds it when it was refused. Each commit is copied into the browser's storage
    // (kept once the page says the copy is done).
    stores->setHeldElsewhere(EM_ASM_INT({ return Module.tenringSaveHeldElsewhere ? 1 : 0; }) != 0);
#endif
    // The game's side of the start, up to its launch screen standing, while SDL opens the window
    // and its renderer (most of the time to the first frame): the layouts load, the screens
    // register, the services come, and the launch screen's entry runs. The window's side touches
    // none of it until this is done.
    std::future<void> opening;
    // The launch screen's texts are made while SDL makes the renderer, for the stage's scale in
    // the window as it opened (0 when it did not open).
    std::promise<double> stageScale;
    std::future<double> stageScaleKnown = stageScale.get_future();
    bool scaleTold = false;
    auto tellScale = [&](double scale) {
        if (!std::exchange(scaleTold, true)) stageScale.set_value(scale);
    };
    struct Started {
        std::unique_ptr<SdlSound> sound;
        std::unique_ptr<HeadlessSound> quietSound;
        HeadlessVibration notedVibration{true};
        std::unique_ptr<Game> game;  // gone before the services it uses
        std::unique_ptr<AdsSdk> adNetwork;
        std::unique_ptr<SdlRenderer::TextsAhead> texts;
    };
    SDL_GetTicks64();  // the sound's clock starts here, not on the other thread beside SDL's start
    auto building = std::async(kBeside, [&]() -> std::unique_ptr<Started> {
        auto started = std::make_unique<Started>();
        started->game = std::make_unique<Game>(engine, o.layouts, registerEveryScreen, *o.files);
#if defined(__GLIBC__)
        // What loading left free (the pack's bytes read for its checksum, or a JSON parse's
        // scratch) goes back to the system before the first frame needs its share.
        malloc_trim(0);
#endif
#if defined(__EMSCRIPTEN__)
        // The page's sound starts at once, silent until the player's first tap lets the browser
        // play.
        constexpr SoundDevice kDevice = SoundDevice::OpenNow;
#else
        constexpr SoundDevice kDevice = SoundDevice::OpenLater;
#endif
        // The menu music is read from its file as it plays instead of decoded whole at start.
        started->sound =
            std::make_unique<SdlSound>(engine, o.soundFolder, std::function<double()>{},
                                       std::set<std::string>{"menumusic1"}, kDevice);
#if !defined(__EMSCRIPTEN__)
        // The sound library loads once the first frame is presented (see below), and the device
        // opens at the first tick after the load. Until then the sound is silent, on the clock;
        // what played meanwhile is heard from where it stands.
        engine.addEventSource([&opening, sound = started->sound.get()](double) {
            if (!opening.valid() ||
                opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            opening.get();
            sound->openDevice();
        });
#else
        engine.addEventSource([s = stores.get(), copied = std::uint64_t(0)](double) mutable {
            if (s->commits() == copied) return;
            copied = s->commits();
            EM_ASM({ Module.tenringSaveChanged(); });
        });
#endif
        engine.addEventSource(
            [s = stores.get()](double) { s->onFrame(tenring::SqliteStoreOpener::realMs()); });
        engine.services().sound = started->sound.get();
        engine.services().vibration = haptic.supported() ? &haptic : nullptr;
        engine.services().stores = stores.get();
        // A recorded play is silent, its sound on the game clock as a headless replay's is, so
        // the positions and completions the game reads fall on the same steps; vibrations are
        // only noted.
        if (recordOut.is_open()) {
            started->quietSound = std::make_unique<HeadlessSound>(
                engine, shippedSoundLengths(o.soundFolder, *o.files));
            engine.services().sound = started->quietSound.get();
            engine.services().vibration = &started->notedVibration;
        }
        // No advertising SDK serves the desktop: a network that never fills, so no advert shows
        // and no reward comes; --ads simulated draws our own stand-in over the game.
        if (w.ads == "simulated") {
            SimulatedAdNetwork::Settings adSettings;
            adSettings.rewardAmount = ads::simulatedRewardAmount();
            started->adNetwork = std::make_unique<SimulatedAdNetwork>(
                engine, started->game->root().overlayLayer(), adSettings);
        } else {
            started->adNetwork = std::make_unique<NoFillAdNetwork>(engine);
        }
        engine.services().ads = started->adNetwork.get();
        started->game->start();
#if !defined(__EMSCRIPTEN__)
        if (const double scale = stageScaleKnown.get(); scale > 0)
            started->texts = SdlRenderer::makeAhead(engine.stage(), scale);
#endif
        return started;
    });
    int failed = 0;
    window = openWindow(w, settings.window(), failed, [&](int width, int height) {
        // As the renderer's logical size letterboxes the stage.
        tellScale(std::min(width / kStageWidth, height / kStageHeight));
    });
    tellScale(0);
    if (!window) return failed;
    // A layout that cannot be read, at start or on entering a screen, ends the game; what was
    // saved is in the store, closed as this returns.
    std::unique_ptr<Started> started;
    try {
        started = building.get();
        window->renderer().useAhead(std::move(started->texts));
    } catch (const LayoutError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
#if defined(__EMSCRIPTEN__)
    // The page hears of the first frame shown (for its loading text, and the browser test).
    haptic.open();
    window->afterFirstFrame([] {
        EM_ASM({
            if (Module.tenringFirstFrame) Module.tenringFirstFrame();
        });
    });
#else
    // The audio device opens once the first frame is presented (opened beside the first frame, it
    // held that frame up), after the sound library's probing is quieted on a thread of its own.
    // The haptic device is looked for then too.
    window->afterFirstFrame([&opening, &haptic] {
        haptic.open();
        opening = std::async(std::launch::async, [] {
#if defined(__GLIBC__)
            // The text pictures made ahead were let go by the first frame: their thread's share
            // of the heap goes back to the system.
            malloc_trim(0);
#endif
            quietAlsaProbing();
        });
    });
#endif
    Game* const game = started->game.get();
    GameRoot& root = game->root();
    AdsSdk* const adNetwork = started->adNetwork.get();

    // A recording starts from the seed and the save as they stand, and notes every input and ad
    // event from here on.
    std::unique_ptr<ScriptRecorder> recorder;
    // Input reaches the game at once, between steps, as a script's commands do: a level's play
    // then replays from what it kept of it (its best play), as a recording does.
    SdlInput::Post post = [&engine](std::function<void()> fn) { engine.deliverNow(fn); };
    if (recordOut.is_open()) {
        recorder = std::make_unique<ScriptRecorder>(
            engine, recordOut,
            ScriptRecorder::Hooks{[ads = adNetwork] { return ads->rewardedVideoReady(); },
                                  [shown = dynamic_cast<SimulatedAdNetwork*>(adNetwork)] {
                                      return shown && shown->shownAd() != nullptr;
                                  }});
        engine.random().reseed(o.seed);
        recorder->begin(o.seed, stores->open("game"));
        adNetwork->watchDeliveries(
            [r = recorder.get()](const AdEventInfo& info) { r->adEvent(info); });
    }
    // The keys and a gamepad go to the game's controls, which move the focus, aim and fire.
    SdlInput input(engine.input(), game->controls(), post);
    input.noteInput([&root, r = recorder.get()](const std::string& line) {
        root.noteInput(line);
        if (r) r->input(line);
    });
#if defined(__EMSCRIPTEN__)
    root.offersWatch = false;
#else
    root.watchBest = [&window, &engine, &root, &o](const std::string& level) {
        watchInWindow(*window, engine, root, level, o);
    };
#endif
    pads = &input;
    window->drawAbove(&engine.above());
    SdlLifecycle lifecycle;
    auto onEvent = [&](const SDL_Event& e) {
        if (auto active = lifecycle.translate(e)) {
            const bool on = *active;
            post([&root, on, r = recorder.get()] {
                root.noteInput(on ? "app activate" : "app deactivate");
                if (r) r->app(on);
                on ? root.activate() : root.deactivate();
            });
            return;
        }
        input.handle(e);
    };
    const WindowPlace opened = window->place();
    int rc = 0;
    try {
        // The texts of the screens the player may go to next are made while this one shows.
        // Not before the first frame is shown: it would wait for them.
        auto ahead = [&, simulated = dynamic_cast<SimulatedAdNetwork*>(adNetwork)] {
            // Past the launch screen a level is a few taps away: its ambience is decoded now.
            if (!root.screenLabel().empty()) started->sound->decodeAhead();
            if (window->presents() > 0 &&
                !game->buildScreenAhead(
                    [&](const std::string&, DisplayObject& s) { window->renderer().prepare(s); }) &&
                simulated)
                simulated->buildAdAhead([&](DisplayObject& ad) { window->renderer().prepare(ad); });
        };
        rc = window->run(engine, onEvent, ahead, w.limits);
        if (recorder) recorder->end(root.screenLabel());
    } catch (const LayoutError& e) {
        std::cerr << e.what() << std::endl;
        rc = 2;
    }
    pads = nullptr;
    // Remembered for the next run when the player moved, sized or toggled it (a size asked for on
    // the command line is for its run only).
    if (w.width <= 0 && window->place() != opened) {
        settings.setWindow(window->place());
        if (!settings.writeError().empty())
            std::cerr << "tenring: " << settings.writeError() << std::endl;
    }
    return rc;
}

// Plays a script in the window at real speed, on the headless services: the save is the script's
// own, a temporary store filled by its `store` lines.
int runReplay(tenring::HeadlessOptions o, const WindowOptions& w) {
    using namespace tenring;
    if (noDisplay()) return 2;
    int failed = 0;
    const std::unique_ptr<SdlWindow> window = openWindow(w, std::nullopt, failed);
    if (!window) return failed;
    SdlReplay replay(*window);
    if (w.limits.maxTicks >= 0) replay.stopAfter(w.limits.maxTicks);
    o.tick = [&replay](Engine& engine) { return replay.step(engine); };
    o.atEnd = [&replay](Engine& engine) { replay.hold(engine); };
    o.screenshot = [&window](DisplayObject& stage, const std::string& file, std::string& error) {
        return window->capture(stage, file, error);
    };
    return runHeadless(o, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    tenring::CommandLine line;
    if (const auto status = tenring::parseCommandLine(argc, argv, line)) return *status;
    const bool headless = line.headless;
    tenring::HeadlessOptions& options = line.options;
    WindowOptions& window = line.window;
    const std::string& replayFile = line.replayFile;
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
    // Both runs read the pack and the sounds through SDL_RWops: the binary links SDL anyway, and
    // every headless scenario then reads them as the window does on every platform.
    static const tenring::RwopsFiles files;
    options.files = &files;
    window.iconFile = (data->root / "tenring.bmp").string();
    tenring::SdlRenderer::useFonts(data->font(false).string(), data->font(true).string());
    int rc = 0;
    if (!replayFile.empty()) {
        rc = runReplay(options, window);
    } else if (headless) {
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
