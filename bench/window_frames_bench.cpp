// The worst frame of a window play against its median frame. Three runs, each a fresh game in a
// 1334 x 750 window played as a player plays it: the launch screen, the menus to the first
// category's select screen, "lev1" from its start button, ten shots at the 10, the finish panel
// and its button back to the select screen, where the interstitial shows until it closes by
// itself, and a moment after. Every frame is timed from its tick to its present (those that
// change nothing present nothing and are not counted). A run's figure is its worst frame after
// its first against its median frame; the benchmark reports the median of the three runs, the
// screens the worst frames were on, how much of a worst frame was its tick (the rest is drawing
// and presenting it), how many texts' pictures it made and how many the screens' first frames
// made; the same for three runs in turns with them in which the texts of the screens ahead are
// not made before they show (the counters named no_ahead_).
//
// A second benchmark plays three runs in which every frame shown is drawn and shown again at once,
// unchanged: what the second drawing costs is the picture alone (no text, upload or tick of its
// own), so a worst frame whose second drawing is as slow is a heavier picture, not work that could
// be done ahead.
//
// The window is on an X server: the one DISPLAY names, else an Xvfb the bench starts for itself
// (and ends), else SDL's offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LevelRig.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/simulated/SimulatedAdNetwork.h"

extern char** environ;

namespace tenring {
namespace {

// An X server of the bench's own when no display is set; ended with the bench.
class OwnXServer {
  public:
    OwnXServer() {
        if (std::getenv("DISPLAY") || std::getenv("SDL_VIDEODRIVER")) return;
        const int number = 200 + int(::getpid() % 500);
        const std::string display = ":" + std::to_string(number);
        const char* argv[] = {"Xvfb",        display.c_str(), "-screen", "0",
                              "1334x750x24", "-nolisten",     "tcp",     nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid_ = -1;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            return;
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // The next benchmark starts a server of its own rather than ask this gone one.
        unsetenv("DISPLAY");
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    bool own() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

struct Frame {
    double ms, tickMs;  // the whole frame, and its tick (the rest is drawing and presenting)
    std::string screen;
    long textsMade;      // texts whose picture the frame made
    double againMs = 0;  // the same picture drawn and shown again at once
};

// One run; the presented frames in order. `ahead`: as the game's window does, the texts of the
// screens the player may go to next and of the ads are made while a screen shows. `drawAgain`:
// each frame shown is drawn and shown a second time.
std::vector<Frame> playInAWindow(bool ahead, bool drawAgain = false) {
    SdlWindowOptions options;
    options.vsync = false;
    SdlWindow window(options);
    test::ShippedGame g;
    bench::SilentSound sound;
    g.start(sound);
    SimulatedAdNetwork ads(g.engine, g.root().overlayLayer(), {});
    g.engine.services().ads = &ads;
    window.drawAbove(&g.engine.above());
    std::vector<Frame> frames;
    using Clock = std::chrono::steady_clock;
    auto frame = [&] {
        using Ms = std::chrono::duration<double, std::milli>;
        const auto t0 = Clock::now();
        if (ahead && window.presents() > 0 &&
            !g.game->buildScreenAhead(
                [&](const std::string&, DisplayObject& s) { window.renderer().prepare(s); }))
            ads.buildAdAhead([&](DisplayObject& ad) { window.renderer().prepare(ad); });
        g.engine.tick();
        const auto t1 = Clock::now();
        const long textsBefore = long(window.renderer().cachedTexts());
        if (!window.presentIfChanged(g.engine.stage())) return;
        frames.push_back({Ms(Clock::now() - t0).count(), Ms(t1 - t0).count(),
                          g.root().screenLabel(),
                          std::max(0L, long(window.renderer().cachedTexts()) - textsBefore)});
        if (!drawAgain) return;
        const auto t2 = Clock::now();
        window.present(g.engine.stage());
        frames.back().againMs = Ms(Clock::now() - t2).count();
    };
    auto framesFor = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    // A tap as the window delivers one: the press and the release, each a handler of its own.
    auto tap = [&](const std::string& path) {
        const Point c = g.root().obj(path).stageBounds().centre();
        g.engine.post([&g, c] { g.engine.input().pointerDown(c.x, c.y); });
        g.engine.post([&g, c] { g.engine.input().pointerUp(c.x, c.y); });
        framesFor(20);
    };
    framesFor(30);
    for (const char* button : {"play1", "welcome1", "stage1", "kateg1", "start1"}) tap(button);
    if (g.root().screenLabel() != "lev1") throw std::runtime_error("the level did not start");
    for (int shot = 0; shot < 10; ++shot) {
        if (g.run("aim-into mc_rangeScene.mc_in.t1.bod10\n") != 0)
            throw std::runtime_error("bench: " + g.err.str());
        tap("Fbtn_mc.F_btn1");
    }
    for (int f = 0; f < 600 && g.root().obj("finish1").y != 375; ++f) frame();
    framesFor(30);
    tap("finish1.menuF1");
    for (int f = 0; f < 900 && ads.shownAd(); ++f) frame();
    framesFor(60);
    if (g.root().screenLabel() != "kateg1") throw std::runtime_error("the level did not end");
    g.engine.services().ads = &g.ads;
    return frames;
}

// What the runs of one kind gave.
struct Runs {
    std::vector<double> ratios, worst, worstTick, worstTexts, median, entryTexts;
    std::vector<double> worstAgain, medianAgain, againRatios, worstOfAgain;
    std::string screens;

    void add(const std::vector<Frame>& frames) {
        auto later = std::max_element(frames.begin() + 1, frames.end(),
                                      [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
        std::vector<double> ms;
        for (const Frame& f : frames) ms.push_back(f.ms);
        std::sort(ms.begin(), ms.end());
        const double mid = ms[ms.size() / 2];
        worst.push_back(later->ms);
        worstTick.push_back(later->tickMs);
        worstTexts.push_back(double(later->textsMade));
        median.push_back(mid);
        ratios.push_back(later->ms / mid);
        // The first frame of each screen after the launch screen's.
        double made = 0;
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i].screen != frames[i - 1].screen) made += double(frames[i].textsMade);
        entryTexts.push_back(made);
        screens += (screens.empty() ? "" : ", ") + later->screen;
        // The second drawings: the worst frame's, and their own worst after the first frame's
        // against their median.
        std::vector<double> again;
        for (const Frame& f : frames) again.push_back(f.againMs);
        const double againWorst = *std::max_element(again.begin() + 1, again.end());
        std::sort(again.begin(), again.end());
        worstAgain.push_back(later->againMs);
        medianAgain.push_back(again[again.size() / 2]);
        worstOfAgain.push_back(againWorst);
        againRatios.push_back(again[again.size() / 2] > 0 ? againWorst / again[again.size() / 2]
                                                          : 0);
    }
    static double mid(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void report(benchmark::State& state, const std::string& tag) const {
        state.counters[tag + "worst_ms"] = mid(worst);
        state.counters[tag + "worst_tick_ms"] = mid(worstTick);
        state.counters[tag + "worst_texts_made"] = mid(worstTexts);
        state.counters[tag + "median_ms"] = mid(median);
        state.counters[tag + "worst_per_median"] = mid(ratios);
        state.counters[tag + "entry_texts_made"] = mid(entryTexts);
    }
    void reportAgain(benchmark::State& state) const {
        state.counters["worst_drawn_again_ms"] = mid(worstAgain);
        state.counters["median_drawn_again_ms"] = mid(medianAgain);
        state.counters["worst_of_drawn_again_ms"] = mid(worstOfAgain);
        state.counters["drawn_again_worst_per_median"] = mid(againRatios);
    }
};

// Three runs with the texts ahead made and three without, in turns (the order swapped every run).
void BM_WorstWindowFrameBesideTheMedian(benchmark::State& state) {
    OwnXServer x;
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    Runs with, without;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            for (bool ahead : {run % 2 == 0, run % 2 != 0}) {
                std::vector<Frame> frames = playInAWindow(ahead);
                if (frames.size() < 3) {
                    state.SkipWithError("too few frames were presented");
                    return;
                }
                (ahead ? with : without).add(frames);
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetLabel("worst on " + with.screens + " / without: " + without.screens +
                   (x.own() ? " (own Xvfb)" : ""));
    with.report(state, "");
    without.report(state, "no_ahead_");
}
BENCHMARK(BM_WorstWindowFrameBesideTheMedian)->Iterations(1)->Unit(benchmark::kMillisecond);

// Three runs with the texts ahead made, every frame drawn and shown twice.
void BM_WorstWindowFrameDrawnAgain(benchmark::State& state) {
    OwnXServer x;
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    Runs runs;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            std::vector<Frame> frames = playInAWindow(true, true);
            if (frames.size() < 3) {
                state.SkipWithError("too few frames were presented");
                return;
            }
            runs.add(frames);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetLabel("worst on " + runs.screens + (x.own() ? " (own Xvfb)" : ""));
    runs.report(state, "");
    runs.reportAgain(state);
}
BENCHMARK(BM_WorstWindowFrameDrawnAgain)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenring

BENCHMARK_MAIN();
