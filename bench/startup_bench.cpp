// Start-up as a whole process: from exec to the first presented frame, for the game (on a fresh
// save, closing after one game frame, `--frames 1 --log`) beside its floor: plain SDL2 and SDL2_ttf
// drawing the game's own first frame (first_frame_floor), traced from the game as the bench's
// first step (first_frame_trace, preloaded). Each says "first frame presented" on standard error
// right after its first present; the time is taken when that line arrives, and again when the
// process has ended. They run in turns, the one to go first alternating, so a slow spell of the
// machine weighs on both; the ratios (medians of the ratios of each turn) are the figures to read.
// A second case holds the game on the launch screen for 3 s (180 frames) beside the floor holding
// its frame for 3 s with an audio device open, and compares peak resident memory.
//
// TENRING_BESIDE=/path/to/another/tenring runs that build of the game too, in the same turns
// (its counters start with "beside_"): a build of main beside this one, measured side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

Run run(const std::vector<std::string>& args, char** env = environ) {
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
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), env);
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

// The programs a turn runs, each in its own fresh state.
struct Turn {
    Run game, floor, beside;
};

bool failed(const Run& r, bool presents) {
    return r.exited < 0 || (presents && r.firstFrame < 0);
}

// The median over the turns of what `figure` makes of each.
template <class Figure>
double median(const std::vector<Turn>& turns, Figure figure) {
    std::vector<double> v;
    for (const Turn& t : turns) v.push_back(figure(t));
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A fresh save for each game run and the trace of the first frame, in a folder of its own that
// goes with the bench; SDL offscreen (unless the environment names a video driver) and the dummy
// sound device.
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
    std::string trace() const { return (dir_ / "first_frame.trace").string(); }

  private:
    std::filesystem::path dir_;
    int n_ = 0;
};

// The game's first frame written to the trace file by the game itself, with the tracer preloaded.
bool traceFirstFrame(const Saves& saves, std::string& store) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) vars.emplace_back(*e);
    vars.push_back(std::string("LD_PRELOAD=") + FIRST_FRAME_TRACE);
    vars.push_back("TENRING_FIRST_FRAME_TRACE=" + saves.trace());
    std::vector<char*> env;
    for (auto& v : vars) env.push_back(v.data());
    env.push_back(nullptr);
    const Run r =
        run({TENRING_EXE, "--window", "1334x750", "--frames", "1", "--log", "--store", store},
            env.data());
    return !failed(r, true) && std::filesystem::file_size(saves.trace()) > 0;
}

// Another build of the game to run in the same turns, when TENRING_BESIDE names one.
std::string besideExe() {
    const char* e = std::getenv("TENRING_BESIDE");
    return e && *e ? e : "";
}

// One turn: the game, the floor and the other build, the first of them taking turns.
template <class Args>
Turn turn(size_t n, const Args& gameArgs, const std::vector<std::string>& floorArgs,
          const std::string& beside) {
    Turn t;
    auto game = [&] { t.game = run(gameArgs(TENRING_EXE)); };
    auto floor = [&] { t.floor = run(floorArgs); };
    auto other = [&] {
        if (!beside.empty()) t.beside = run(gameArgs(beside.c_str()));
    };
    switch (n % 3) {
        case 0:
            game(), floor(), other();
            break;
        case 1:
            floor(), other(), game();
            break;
        default:
            other(), game(), floor();
            break;
    }
    return t;
}

void BM_StartupGameBesideItsFirstFrameFloor(benchmark::State& state) {
    Saves saves;
    std::string store = saves.next();
    if (!traceFirstFrame(saves, store)) {
        state.SkipWithError("the game's first frame could not be traced");
        return;
    }
    const std::string beside = besideExe();
    std::vector<Turn> turns;
    for (auto _ : state) {
        const Turn t = turn(
            turns.size(),
            [&](const char* exe) {
                return std::vector<std::string>{exe, "--window", "1334x750", "--frames",
                                                "1", "--log",    "--store",  saves.next()};
            },
            {FIRST_FRAME_FLOOR, saves.trace()}, beside);
        if (failed(t.game, true) || failed(t.floor, true) ||
            (!beside.empty() && failed(t.beside, true))) {
            state.SkipWithError("a start-up run failed or presented no frame");
            break;
        }
        state.SetIterationTime(t.game.firstFrame);
        turns.push_back(t);
    }
    auto ms = [&](double Run::*f, Run Turn::*who) {
        return median(turns, [&](const Turn& t) { return (t.*who).*f * 1000; });
    };
    auto ratio = [&](double Run::*f, Run Turn::*who) {
        return median(turns, [&](const Turn& t) { return (t.*who).*f / t.floor.*f; });
    };
    state.counters["game_first_ms"] = ms(&Run::firstFrame, &Turn::game);
    state.counters["floor_first_ms"] = ms(&Run::firstFrame, &Turn::floor);
    state.counters["first_per_floor"] = ratio(&Run::firstFrame, &Turn::game);
    state.counters["game_exit_ms"] = ms(&Run::exited, &Turn::game);
    state.counters["exit_per_floor"] = ratio(&Run::exited, &Turn::game);
    if (!beside.empty()) {
        state.counters["beside_first_ms"] = ms(&Run::firstFrame, &Turn::beside);
        state.counters["beside_first_per_floor"] = ratio(&Run::firstFrame, &Turn::beside);
    }
}
BENCHMARK(BM_StartupGameBesideItsFirstFrameFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

void BM_PeakMemoryThreeSecondsOnTheLaunchScreen(benchmark::State& state) {
    Saves saves;
    std::string store = saves.next();
    if (!traceFirstFrame(saves, store)) {
        state.SkipWithError("the game's first frame could not be traced");
        return;
    }
    const std::string beside = besideExe();
    std::vector<Turn> turns;
    for (auto _ : state) {
        const Turn t = turn(
            turns.size(),
            [&](const char* exe) {
                return std::vector<std::string>{exe,   "--window", "1334x750",  "--frames",
                                                "180", "--store",  saves.next()};
            },
            {FIRST_FRAME_FLOOR, saves.trace(), "--hold", "3000"}, beside);
        if (failed(t.game, false) || failed(t.floor, false) ||
            (!beside.empty() && failed(t.beside, false))) {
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
        return median(turns, [&](const Turn& t) { return (t.*who).peakMb - t.floor.peakMb; });
    };
    state.counters["game_peak_MiB"] = peak(&Turn::game);
    state.counters["floor_peak_MiB"] = peak(&Turn::floor);
    state.counters["game_minus_floor_MiB"] = over(&Turn::game);
    if (!beside.empty()) {
        state.counters["beside_peak_MiB"] = peak(&Turn::beside);
        state.counters["beside_minus_floor_MiB"] = over(&Turn::beside);
    }
}
BENCHMARK(BM_PeakMemoryThreeSecondsOnTheLaunchScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
