// Start-up as a whole process: the game from exec to its first presented frame (it closes after
// one game frame, `--frames 1`, on a fresh save) beside SDL alone opening a window and a renderer
// and presenting once (bare_sdl_window). The two run in turns, so a slow spell of the machine
// weighs on both; the ratio is the figure to read. Peak memory is that of the largest child.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the command to its end; its wall time in seconds, or a negative value when it failed.
double runSeconds(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void BM_StartupGameBesideBareSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "offscreen",
           1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    dir /= "tenring-startup-";
    dir += std::to_string(getpid());
    std::filesystem::create_directories(dir);
    double game = 0, bare = 0;
    int n = 0;
    for (auto _ : state) {
        std::filesystem::path store = dir;
        store /= std::to_string(n);
        store += ".sqlite";
        const double g = runSeconds({TENRING_EXE, "--frames", "1", "--store", store.string()});
        const double b = runSeconds({BARE_SDL_WINDOW});
        if (g < 0 || b < 0) {
            state.SkipWithError("a start-up run failed");
            break;
        }
        state.SetIterationTime(g);
        game += g, bare += b, ++n;
    }
    std::filesystem::remove_all(dir);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    if (n > 0) {
        state.counters["game_ms"] = game / n * 1000;
        state.counters["bare_ms"] = bare / n * 1000;
        state.counters["game_per_bare"] = game / bare;
    }
    state.counters["peak_child_rss_MB"] = double(children.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupGameBesideBareSdl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
