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

// One turn: the game, then the bare window, then the bare window that draws.
struct Turn {
    Run game, bare, drawn;
};

Turn turn(const std::vector<std::string>& game) {
    return {run(game), run({BARE_SDL_WINDOW}), run({BARE_SDL_WINDOW, "--draw"})};
}

// The median over the turns of what `figure` makes of each.
template <class Figure>
double median(const std::vector<Turn>& turns, Figure figure) {
    std::vector<double> v;
    for (const Turn& t : turns) v.push_back(figure(t));
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A fresh save for each game run, in a folder of its own that goes with the bench; SDL offscreen
// (unless the environment names a video driver) and without a sound device.
class Saves {
  public:
    Saves() {
        dir_ = std::filesystem::temp_directory_path();
        dir_ /= "tenring-startup-" + std::to_string(getpid());
        std::filesystem::create_directories(dir_);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
    std::vector<Turn> turns;
    for (auto _ : state) {
        const Turn t = turn({TENRING_EXE, "--window", "1334x750", "--frames", "1", "--log",
                             "--store", saves.next()});
        if (t.game.firstFrame < 0 || t.game.exited < 0 || t.bare.firstFrame < 0 ||
            t.bare.exited < 0 || t.drawn.firstFrame < 0 || t.drawn.exited < 0) {
            state.SkipWithError("a start-up run failed or presented no frame");
            break;
        }
        state.SetIterationTime(t.game.firstFrame);
        turns.push_back(t);
    }
    auto ms = [&](double Run::*f, Run Turn::*who) {
        return median(turns, [&](const Turn& t) { return (t.*who).*f * 1000; });
    };
    auto ratio = [&](double Run::*f, Run Turn::*over) {
        return median(turns, [&](const Turn& t) { return t.game.*f / (t.*over).*f; });
    };
    state.counters["game_first_ms"] = ms(&Run::firstFrame, &Turn::game);
    state.counters["bare_first_ms"] = ms(&Run::firstFrame, &Turn::bare);
    state.counters["drawn_first_ms"] = ms(&Run::firstFrame, &Turn::drawn);
    state.counters["first_per_bare"] = ratio(&Run::firstFrame, &Turn::bare);
    state.counters["first_per_drawn"] = ratio(&Run::firstFrame, &Turn::drawn);
    state.counters["game_exit_ms"] = ms(&Run::exited, &Turn::game);
    state.counters["exit_per_bare"] = ratio(&Run::exited, &Turn::bare);
}
BENCHMARK(BM_StartupGameBesideBareSdl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_PeakMemoryThreeSecondsOnTheLaunchScreen(benchmark::State& state) {
    Saves saves;
    std::vector<Turn> turns;
    for (auto _ : state) {
        const Turn t =
            turn({TENRING_EXE, "--window", "1334x750", "--frames", "180", "--store", saves.next()});
        if (t.game.exited < 0 || t.bare.exited < 0 || t.drawn.exited < 0) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(t.game.exited);
        turns.push_back(t);
    }
    auto peak = [&](Run Turn::*who) {
        return median(turns, [&](const Turn& t) { return (t.*who).peakMb; });
    };
    auto over = [&](Run Turn::*who) {
        return median(turns, [&](const Turn& t) { return t.game.peakMb - (t.*who).peakMb; });
    };
    state.counters["game_peak_MiB"] = peak(&Turn::game);
    state.counters["bare_peak_MiB"] = peak(&Turn::bare);
    state.counters["drawn_peak_MiB"] = peak(&Turn::drawn);
    state.counters["game_minus_bare_MiB"] = over(&Turn::bare);
    state.counters["game_minus_drawn_MiB"] = over(&Turn::drawn);
}
BENCHMARK(BM_PeakMemoryThreeSecondsOnTheLaunchScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
