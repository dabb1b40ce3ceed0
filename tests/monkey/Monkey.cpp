// The monkey: plays the headless game with random input for many frames, then reopens the save and
// decodes every row. Taps on the controls a screen shows and on random points, drags (the joystick
// among them), fire, jumps to every screen in turn, app notifications and ad events, all drawn
// from a generator of its own, seeded: the same seed plays the same run.
//
//   tenring_monkey [--seed N] [--frames N] [--layouts DIR]
//
// Without --seed it takes TENRING_MONKEY_SEED, else a fresh seed. The seed is printed before the
// run and again by a crash, a sanitizer report or an uncaught exception. Exit status: 0 the run
// and the save held, 1 a fault (named on standard error), 2 a bad command line.
#include <sqlite3.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ads/AdUnits.h"
#include "catalogue/Content.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/SoundFileLength.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/RecordSchema.h"
#include "shell/Game.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TENRING_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TENRING_MONKEY_ASAN 1
#endif
#if defined(TENRING_MONKEY_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tenring {
namespace {

// Written by a dying run: made before the run, so the handlers only write it.
std::string gDeathNote;

void sayHowToRerun() {
    if (!gDeathNote.empty()) (void)!write(STDERR_FILENO, gDeathNote.data(), gDeathNote.size());
}

void onDeadlySignal(int sig) {
    sayHowToRerun();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void armDeathNote(uint64_t seed, long frames) {
    gDeathNote = "\nmonkey: the run of seed " + std::to_string(seed) +
                 " died; it replays with: tenring_monkey --seed " + std::to_string(seed) +
                 " --frames " + std::to_string(frames) + "\n";
#if defined(TENRING_MONKEY_ASAN)
    // The sanitizers' reports (and their handling of a bad memory access) end here.
    __sanitizer_set_death_callback(sayHowToRerun);
#else
    std::signal(SIGSEGV, onDeadlySignal);
    std::signal(SIGBUS, onDeadlySignal);
    std::signal(SIGFPE, onDeadlySignal);
    std::signal(SIGILL, onDeadlySignal);
#endif
    std::signal(SIGABRT, onDeadlySignal);
    std::set_terminate([] {
        sayHowToRerun();
        std::abort();
    });
}

// A 64-bit FNV-1a digest of what the run did, so that two runs of one seed can be compared.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    }
};

// Everything of one headless run, set up as `tenring --headless` sets it up, on a save file.
struct Rig {
    Engine engine;
    HeadlessSound sound;
    HeadlessVibration vibration{true};
    std::unique_ptr<SqliteStoreOpener> stores;
    HeadlessAds ads;
    std::unique_ptr<Game> game;

    Rig(uint64_t seed, const std::filesystem::path& storeFile, const std::string& layoutDir)
        : engine(seed),
          sound(engine,
                [](const std::string& name) {
                    return soundFileLengthMs(soundFilePath(TENRING_SOUND_DIR, name));
                }),
          stores(SqliteStoreOpener::atFile(storeFile, engine.log())),
          ads(engine, ads::unitName) {
        engine.services().sound = &sound;
        engine.services().vibration = &vibration;
        engine.services().stores = stores.get();
        engine.services().ads = &ads;
        game = std::make_unique<Game>(engine, layoutDir, registerEveryScreen);
    }
};

class Monkey {
  public:
    // The monkey's draws come from a generator of its own, seeded apart from the game's.
    Monkey(Rig& rig, std::seed_seq& seed) : rig_(rig), root_(rig.game->root()), random_(seed) {
        for (const auto& label : rig.game->layouts().screenLabels())
            if (root_.hasScreen(label)) screens_.push_back(label);
        if (root_.hasScreen(GameRoot::kLaunch) &&
            std::find(screens_.begin(), screens_.end(), GameRoot::kLaunch) == screens_.end())
            screens_.push_back(GameRoot::kLaunch);
        std::shuffle(screens_.begin(), screens_.end(), random_);
    }

    // One frame: perhaps an action, then the tick.
    void frame() {
        if (--untilJump_ <= 0)
            jumpToNextScreen();
        else if (dragFrames_ > 0)
            continueDrag();
        else if (chance(0.15))
            act();
        rig_.engine.tick();
        shown_.insert(root_.screenLabel());
        digest_.add(root_.screenLabel());
        for (const auto& line : rig_.engine.log().drain()) digest_.add(line), ++logLines_;
        for (const auto& play : rig_.sound.drainPlays()) digest_.add(play), ++sounds_;
        for (const auto& call : rig_.ads.drainCalls()) digest_.add(call), ++adCalls_;
    }

    size_t screensVisited() const { return visited_; }
    size_t screensShown() const { return shown_.size(); }
    std::string tally() const {
        return std::to_string(logLines_) + " log lines, " + std::to_string(sounds_) + " sounds, " +
               std::to_string(adCalls_) + " ad calls";
    }
    size_t screenCount() const { return screens_.size(); }
    Digest& digest() { return digest_; }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Screens come in a shuffled cycle, so every screen is visited within each cycle.
    void jumpToNextScreen() {
        untilJump_ = 60 + pick(900);
        if (screens_.empty()) return;
        const std::string label = screens_[next_++ % screens_.size()];
        if (next_ % screens_.size() == 0) std::shuffle(screens_.begin(), screens_.end(), random_);
        ++visited_;
        rig_.engine.post([this, label] { root_.jump(label); });
    }

    void act() {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                tapAControl();
                break;
            case 3:
                tapAt(uniform(-50, 1384), uniform(-50, 800));
                break;
            case 4:
                startDrag(nullptr);
                break;
            case 5:
                startDrag(root_.find("joystick"));
                break;
            case 6:
                if (DisplayObject* fire = root_.find("Fbtn_mc")) tapOn(*fire);
                break;
            case 7:
                if (DisplayObject* aim = root_.find("mcPlayer")) {
                    aim->x = uniform(-1500, 1500);
                    aim->y = uniform(-1000, 1000);
                }
                break;
            case 8:
                appEvent();
                break;
            default:
                adEvent();
                break;
        }
    }

    // A shown object with a handler of its own: a control of this screen.
    void tapAControl() {
        std::vector<DisplayObject*> controls;
        forEachInTree(rig_.engine.stage(), [&controls](DisplayObject& o) {
            for (size_t e = 0; e < kPointerEventCount; ++e)
                if (!o.handlers(PointerEvent(e)).names().empty() && o.shown()) {
                    controls.push_back(&o);
                    return;
                }
        });
        if (controls.empty()) return;
        tapOn(*controls[size_t(pick(int(controls.size())))]);
    }

    void tapOn(DisplayObject& o) {
        const Rect b = o.stageBounds();
        tapAt(uniform(b.x, b.right()), uniform(b.y, b.bottom()));
    }

    void tapAt(double x, double y) {
        InputDispatcher& in = rig_.engine.input();
        rig_.engine.post([&in, x, y] {
            in.pointerDown(x, y);
            in.pointerUp(x, y);
        });
    }

    void startDrag(DisplayObject* from) {
        Point p{uniform(0, 1334), uniform(0, 750)};
        if (from) p = from->stageBounds().centre();
        dragAt_ = p;
        dragFrames_ = 1 + pick(40);
        InputDispatcher& in = rig_.engine.input();
        rig_.engine.post([&in, p] { in.pointerDown(p.x, p.y); });
    }

    void continueDrag() {
        dragAt_.x += uniform(-40, 40);
        dragAt_.y += uniform(-40, 40);
        const Point p = dragAt_;
        const bool last = --dragFrames_ == 0;
        InputDispatcher& in = rig_.engine.input();
        rig_.engine.post([&in, p, last] {
            in.pointerMove(p.x, p.y);
            if (last) in.pointerUp(p.x, p.y);
        });
    }

    void appEvent() {
        GameRoot& root = root_;
        if (chance(0.5))
            rig_.engine.post([&root] { root.deactivate(); });
        else
            rig_.engine.post([&root] { root.activate(); });
    }

    void adEvent() {
        switch (pick(6)) {
            case 0:
                rig_.ads.inject(AdEventInfo::received(chance(0.5)));
                break;
            case 1:
                rig_.ads.inject(
                    AdEventInfo::reward(chance(0.8) ? "coins" : "gems", double(pick(200))));
                break;
            case 2:
                rig_.ads.inject(AdEventInfo::started());
                break;
            case 3:
                rig_.ads.inject(AdEventInfo::closed());
                break;
            default:
                rig_.ads.setReady(chance(0.5));
                break;
        }
    }

    Rig& rig_;
    GameRoot& root_;
    std::mt19937_64 random_;
    std::vector<std::string> screens_;
    std::set<std::string> shown_;  // the screens the game was on at the end of a frame
    size_t next_ = 0, visited_ = 0, logLines_ = 0, sounds_ = 0, adCalls_ = 0;
    long untilJump_ = 1;
    int dragFrames_ = 0;
    Point dragAt_{};
    Digest digest_;
};

// Reopens the save and decodes every row; adds the rows to the digest. Returns the faults found.
std::vector<std::string> checkSave(const std::filesystem::path& file, Digest& digest) {
    std::vector<std::string> faults;
    DebugLog log;
    SqliteStore store(file, log);
    for (const auto& line : log.drain()) faults.push_back("reopening the save logged: " + line);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(store.connection(), "SELECT key, value FROM entries ORDER BY key", -1,
                           &rows, nullptr) != SQLITE_OK) {
        faults.push_back(std::string("the save has no readable entries: ") +
                         sqlite3_errmsg(store.connection()));
        return faults;
    }
    size_t count = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        ++count;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        const std::string key = k ? k : "", text = v ? v : "";
        digest.add(key);
        digest.add(text);
        const auto value = SqliteStore::decode(text);
        if (!value)
            faults.push_back("row \"" + key + "\" does not decode: " + text);
        else if (gameContent().records().findKey(key) && !std::holds_alternative<Record>(*value))
            faults.push_back("row \"" + key + "\" holds no record: " + text);
    }
    sqlite3_finalize(rows);
    for (const auto& key : store.keys())
        if (!store.read(key)) faults.push_back("key \"" + key + "\" is listed but reads absent");
    std::cout << "monkey: the save holds " << count << " rows" << std::endl;
    return faults;
}

int runMonkey(uint64_t seed, long frames, const std::string& layoutDir) {
    std::cout << "monkey: seed " << seed << ", " << frames
              << " frames (replay: tenring_monkey --seed " << seed << " --frames " << frames << ")"
              << std::endl;
    armDeathNote(seed, frames);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tenring-monkey-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path storeFile = folder / "game.sqlite";

    Digest digest;
    try {
        Rig rig(seed, storeFile, layoutDir);
        rig.game->start();
        std::seed_seq monkeySeed{uint32_t(seed), uint32_t(seed >> 32), 0x6d6f6e6bu};
        Monkey monkey(rig, monkeySeed);
        for (long i = 0; i < frames; ++i) monkey.frame();
        std::cout << "monkey: " << monkey.screensVisited() << " jumps over " << monkey.screenCount()
                  << " screens; the game was on " << monkey.screensShown() << " different screens; "
                  << monkey.tally() << std::endl;
        digest = monkey.digest();
    } catch (const std::exception& e) {
        std::cerr << "monkey: the game threw \"" << e.what() << "\"" << gDeathNote;
        return 1;
    }
    const auto faults = checkSave(storeFile, digest);
    for (const auto& f : faults) std::cerr << "monkey: " << f << std::endl;
    if (!faults.empty()) {
        std::cerr << "monkey: the save is kept at " << storeFile.string() << gDeathNote;
        return 1;
    }
    std::filesystem::remove_all(folder);
    std::cout << "monkey: digest " << std::hex << digest.h << std::dec << std::endl;
    return 0;
}

}  // namespace
}  // namespace tenring

int main(int argc, char** argv) {
    CLI::App app{"The monkey: random play of the headless game, then a check of the save"};
    uint64_t seed = 0;
    long frames = 100000;
    std::string layoutDir = std::string(TENRING_ASSET_DIR) + "/layouts";
    auto* seedOption = app.add_option("--seed", seed, "Seed of the run (default: fresh)");
    app.add_option("--frames", frames, "Frames to play")->check(CLI::NonNegativeNumber);
    app.add_option("--layouts", layoutDir, "The layouts to load")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (seedOption->count() == 0) {
        if (const char* env = std::getenv("TENRING_MONKEY_SEED"); env && *env)
            seed = std::strtoull(env, nullptr, 10);
        else
            seed = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    }
    return tenring::runMonkey(seed, frames, layoutDir);
}
