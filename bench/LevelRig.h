#pragma once
// The shipped game in "lev1" with every task of a paper-target level registered, on one of three
// sets of services, driven the way a player drives it: taps on the fire button with the crosshair
// on the target's 10, and whole plays from the select screen's start button to the finish panel's
// button back.
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "TimedStores.h"
#include "engine/Engine.h"
#include "engine/Sound.h"
#include "engine/SoundFileLength.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sqlite/SqliteStore.h"
#include "support/ShippedGame.h"

namespace tenring::bench {

// This thread's processor time in ns: on a shared machine the wall clock also counts the turns
// other programs take, which swamps the differences these benches look for.
inline double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// A device mixer seen from the game: a one-shot starts and is the device's business from then on.
class SilentSound : public Sound {
  public:
    ChannelId play(const std::string&, double, int) override { return ++plays; }
    double position(ChannelId) const override { return 0; }
    bool playing(ChannelId) const override { return false; }
    std::string soundOf(ChannelId) const override { return {}; }
    void stop(ChannelId) override {}
    void onComplete(ChannelId, std::function<void()>) override {}
    void setVolume(double v) override { volume_ = v; }
    double volume() const override { return volume_; }
    double lengthMs(const std::string&) const override { return 0; }
    int plays = 0;

  private:
    double volume_ = 1;
};

enum class Services {
    Silent,    // the save in memory, a sound that keeps nothing: the game logic alone
    Headless,  // the headless runner's: its recording sound, the save in SQLite
    Window,    // the window build's: its mixer backend on the game clock (no device), SQLite
};

inline const char* nameOf(Services s) {
    return s == Services::Silent ? "silent" : s == Services::Headless ? "headless" : "window";
}

// Where a bench keeps its save: on tmpfs, so the figure is the store's work and not the disk's, or
// on the disk the bench itself lies on (its build folder), where every commit waits for the disk.
enum class SaveOn { Tmpfs, Disk };

inline std::filesystem::path scratchBase(SaveOn on) {
    if (on == SaveOn::Disk) return std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
}

// A fresh save file, removed after.
class ScratchSave {
  public:
    explicit ScratchSave(const std::string& tag, SaveOn on = SaveOn::Tmpfs) {
        static int serial = 0;
        const std::filesystem::path base = scratchBase(on);
        dir_ = base / ("tenring-bench-" + std::to_string(::getpid()) + "-" + tag + "-" +
                       std::to_string(++serial));
        std::filesystem::create_directories(dir_);
    }
    ~ScratchSave() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;
    std::filesystem::path file() const { return dir_ / "game.sqlite"; }

  private:
    std::filesystem::path dir_;
};

struct LevelRig {
    test::ShippedGame g;
    Engine& engine = g.engine;
    Services services;
    ScratchSave save;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<SqliteStoreOpener> sqlite;
    std::unique_ptr<TimedStores> timed;  // with Timing::Stores: the stopwatch around the save
    double aimX = 0, aimY = 0;           // the crosshair on the target's 10
    int shotsInPlay = 0;

    enum class Timing { None, Stores };
    explicit LevelRig(Services s, SaveOn on = SaveOn::Tmpfs, Timing timing = Timing::None)
        : services(s), save(nameOf(s), on) {
        const std::string dir = TENRING_SOUND_DIR;
        if (s == Services::Silent)
            sound = std::make_unique<SilentSound>();
        else if (s == Services::Headless)
            sound = std::make_unique<HeadlessSound>(engine, [dir](const std::string& name) {
                return soundFileLengthMs(soundFilePath(dir, name));
            });
        else
            sound = std::make_unique<SdlSound>(
                engine, dir, [this] { return engine.nowMs(); }, std::set<std::string>{"menumusic1"},
                SoundDevice::OpenLater);
        g.start(*sound);
        if (s != Services::Silent) {
            sqlite = SqliteStoreOpener::atFile(save.file(), engine.log());
            engine.addEventSource([st = sqlite.get()](double nowMs) { st->onFrame(nowMs); });
            engine.services().stores = sqlite.get();
            if (timing == Timing::Stores) {
                timed = std::make_unique<TimedStores>(*sqlite);
                engine.services().stores = timed.get();
            }
        }
        script(
            "tap play1\ntap welcome1\ntap stage1\ntap kateg1\nframes 2\ntap start1\n"
            "aim-into mc_rangeScene.mc_in.t1.bod10\n");
        aimX = root().obj("mcPlayer").x;
        aimY = root().obj("mcPlayer").y;
        drain();
    }
    GameRoot& root() { return g.root(); }
    void script(const std::string& text) {
        if (g.run(text) != 0) throw std::runtime_error("bench set-up: " + g.err.str());
    }
    // What the headless services record for the runner, read as a script would read it.
    void drain() {
        g.vibration.drain();
        engine.log().drain();
        g.ads.drainCalls();
        if (auto* h = dynamic_cast<HeadlessSound*>(sound.get())) h->drainPlays();
    }
    void tap(const char* path) {
        const Point c = root().obj(path).stageBounds().centre();
        engine.input().pointerDown(c.x, c.y);
        engine.input().pointerUp(c.x, c.y);
    }
    // A new play without the select screen's buttons: back to it and into the level again.
    void newPlay() {
        root().jump("kateg1");
        root().jump("lev1");
        root().cpuScore = 0;
        shotsInPlay = 0;
        drain();
    }
    // A tap on the fire button with the aim on the target: the next frame resolves the shot.
    void fire() {
        root().obj("mcPlayer").x = aimX;
        root().obj("mcPlayer").y = aimY;
        tap("Fbtn_mc.F_btn1");
        ++shotsInPlay;
    }
    // Ten shots, each with the frames until the shake has settled.
    void wholePlay() {
        newPlay();
        for (int shot = 0; shot < 10; ++shot) {
            fire();
            for (int f = 0; f < 20; ++f) engine.tick();
        }
    }
    // A play as the player makes it, from the select screen and back to it: the start button
    // (the ambience starts, the menu music stops), ten shots, the finish panel's button (the
    // ambience stops, the menu music resumes). Starts and ends on "kateg1".
    void playThrough() {
        tap("start1");
        engine.tick();
        if (root().screenLabel() != "lev1") throw std::runtime_error("the level did not start");
        shotsInPlay = 0;
        for (int shot = 0; shot < 10; ++shot) {
            fire();
            for (int f = 0; f < 20; ++f) engine.tick();
        }
        for (int f = 0; f < 600 && root().obj("finish1").y != 375; ++f) engine.tick();
        tap("finish1.menuF1");
        engine.tick();
        if (root().screenLabel() != "kateg1") throw std::runtime_error("the level did not end");
        engine.tick();
        drain();
    }
};

}  // namespace tenring::bench
