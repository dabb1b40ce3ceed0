// Start-up as a whole process: from exec to the first presented frame, for the game (on a fresh
// save, closing after one game frame, `--frames 1 --log`) beside SDL alone opening a window and a
// renderer and presenting once (bare_sdl_window), and beside SDL doing the same with the least of
// a picture drawn first (bare_sdl_window --draw). Each says "first frame presented" on standard
// error right after its first present; the time is taken when that line arrives, and again when
// the process has ended. They run in turns, so a slow spell of the machine weighs on all; the
// ratios (medians of the ratios of each turn) are the figures to read. A second case holds the
// game on the launch screen for 3 s (180 frames) and compares peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double firstFrame = -1;  // seconds from the spawn to the line, or negative when it never came
    double exited = -1;      // seconds to the end of the process, negative when it failed
    double peakMb = 0;       // peak resident memory
};

Run run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&io, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&io, pipeFds[0]);
    const auto start = std::chrono::steady_clock::now();
    auto since = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    close(pipeFds[1]);
    Run r;
    if (rc != 0) {
        close(pipeFds[0]);
        return r;
    }
    const std::string marker = "first frame presented";
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
        if (r.firstFrame >= 0) continue;
        seen.append(buf, size_t(n));
        if (seen.find(marker) != std::string::npos)
            r.firstFrame = since();
        else if (seen.size() > marker.size())
            seen.erase(0, seen.size() - marker.size());
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) r.exited = since();
    r.peakMb = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Series {
    std::vector<double> game, bare, drawn;
    void add(double g, double b, double d) {
        game.push_back(g), bare.push_back(b), drawn.push_back(d);
    }
    std::vector<double> ratio(const std::vector<double>& over) const {
        std::vector<double> out;
        for (size_t i = 0; i < game.size(); ++i) out.push_back(game[i] / over[i]);
        return out;
    }
};

// A fresh save for each game run, in a folder of its own that goes with the bench.
class Saves {
  public:
    Saves() {
        dir_ = std::filesystem::temp_directory_path();
        dir_ /= "tenring-startup-" + std::to_string(getpid());
        std::filesystem::create_directories(dir_);
        setenv("SDL_VIDEODRIVER",
               getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~Saves() { std::filesystem::remove_all(dir_); }
    std::string next() { return (dir_ / (std::to_string(n_++) + ".sqlite")).string(); }

  private:
    std::filesystem::path dir_;
    int n_ = 0;
};

void BM_StartupGameBesideBareSdl(benchmark::State& state) {
    Saves saves;
    Series first, exit;
    for (auto _ : state) {
        const Run g = run({TENRING_EXE, "--frames", "1", "--log", "--store", saves.next()});
        const Run b = run({BARE_SDL_WINDOW});
        const Run d = run({BARE_SDL_WINDOW, "--draw"});
        if (g.firstFrame < 0 || g.exited < 0 || b.firstFrame < 0 || b.exited < 0 ||
            d.firstFrame < 0 || d.exited < 0) {
            state.SkipWithError("a start-up run failed or presented no frame");
            break;
        }
        state.SetIterationTime(g.firstFrame);
        first.add(g.firstFrame, b.firstFrame, d.firstFrame);
        exit.add(g.exited, b.exited, d.exited);
    }
    state.counters["game_first_ms"] = median(first.game) * 1000;
    state.counters["bare_first_ms"] = median(first.bare) * 1000;
    state.counters["drawn_first_ms"] = median(first.drawn) * 1000;
    state.counters["first_per_bare"] = median(first.ratio(first.bare));
    state.counters["first_per_drawn"] = median(first.ratio(first.drawn));
    state.counters["game_exit_ms"] = median(exit.game) * 1000;
    state.counters["exit_per_bare"] = median(exit.ratio(exit.bare));
}
BENCHMARK(BM_StartupGameBesideBareSdl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_PeakMemoryThreeSecondsOnTheLaunchScreen(benchmark::State& state) {
    Saves saves;
    Series peak;
    for (auto _ : state) {
        const Run g = run({TENRING_EXE, "--frames", "180", "--store", saves.next()});
        const Run b = run({BARE_SDL_WINDOW});
        const Run d = run({BARE_SDL_WINDOW, "--draw"});
        if (g.exited < 0 || b.exited < 0 || d.exited < 0) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(g.exited);
        peak.add(g.peakMb, b.peakMb, d.peakMb);
    }
    state.counters["game_peak_MiB"] = median(peak.game);
    state.counters["bare_peak_MiB"] = median(peak.bare);
    state.counters["drawn_peak_MiB"] = median(peak.drawn);
    std::vector<double> overBare, overDrawn;
    for (size_t i = 0; i < peak.game.size(); ++i) {
        overBare.push_back(peak.game[i] - peak.bare[i]);
        overDrawn.push_back(peak.game[i] - peak.drawn[i]);
    }
    state.counters["game_minus_bare_MiB"] = median(overBare);
    state.counters["game_minus_drawn_MiB"] = median(overDrawn);
}
BENCHMARK(BM_PeakMemoryThreeSecondsOnTheLaunchScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
