// Whether playing wears the game down: "lev1" played 1,000 times as a player plays it (the select
// screen's start button, ten shots at the 10, the finish panel's button back), on the headless
// runner's services and on the window build's. Reported side by side for each: what plays 901-1000
// cost against plays 1-100, and the heap each play leaves behind (the rules keep a play's twenty
// decals in the hole list, about 1 KB). Costs are this thread's processor time per play (the wall
// clock's ratio beside it).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "LevelRig.h"

namespace tenring {
namespace {

using bench::LevelRig;
using bench::Services;

constexpr int kPlays = 1000;
constexpr int kCompared = 100;  // the first and the last this many plays

size_t heapInUse() {
    return mallinfo2().uordblks;
}

struct Costs {
    double cpu = 0, wall = 0;
};

// Two games on the same services: one played 900 times first (untimed, its heap read after play
// 100 and play 900), then plays 901-1000 of it and plays 1-100 of a fresh one in turns, play by
// play, so that both halves of the ratio see the same spells of the machine.
void runPlays(benchmark::State& state, Services services) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto onSelectScreen = [](LevelRig& rig) {
            rig.root().jump("kateg1");
            for (int f = 0; f < 2; ++f) rig.engine.tick();
        };
        LevelRig old(services);
        onSelectScreen(old);
        size_t heapEarly = 0;
        for (int play = 1; play <= kPlays - kCompared; ++play) {
            old.playThrough();
            if (play == kCompared) heapEarly = heapInUse();
        }
        const size_t heapLate = heapInUse();
        LevelRig fresh(services);
        onSelectScreen(fresh);
        Costs early, late;
        auto timedPlay = [](LevelRig& rig, Costs& costs) {
            const auto wall0 = Clock::now();
            const double cpu0 = bench::threadCpuNs();
            rig.playThrough();
            costs.cpu += bench::threadCpuNs() - cpu0;
            costs.wall += std::chrono::duration<double, std::nano>(Clock::now() - wall0).count();
        };
        for (int play = 1; play <= kCompared; ++play) {
            timedPlay(fresh, early);
            timedPlay(old, late);
        }
        state.counters["early_play_ms"] = early.cpu / kCompared / 1e6;
        state.counters["late_play_ms"] = late.cpu / kCompared / 1e6;
        state.counters["late_over_early"] = late.cpu / early.cpu;
        state.counters["late_over_early_wall"] = late.wall / early.wall;
        state.counters["bytes_per_play"] =
            (double(heapLate) - double(heapEarly)) / double(kPlays - 2 * kCompared);
        state.counters["holes"] = double(old.root().holes.size());
    }
}

void BM_ThousandPlaysHeadless(benchmark::State& state) {
    runPlays(state, Services::Headless);
}
BENCHMARK(BM_ThousandPlaysHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThousandPlaysWindowServices(benchmark::State& state) {
    runPlays(state, Services::Window);
}
BENCHMARK(BM_ThousandPlaysWindowServices)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game alone, for scale: the save in memory and a sound that keeps nothing.
void BM_ThousandPlaysSilent(benchmark::State& state) {
    runPlays(state, Services::Silent);
}
BENCHMARK(BM_ThousandPlaysSilent)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenring

BENCHMARK_MAIN();
