// Whether playing wears the game down: "lev1" played 1,000 times as a player plays it (the select
// screen's start button, ten shots at the 10, the finish panel's button back), on the headless
// runner's services and on the window build's. Reported side by side for each: what plays 901-1000
// cost against plays 1-100, and the heap each play leaves behind (the rules keep a play's two
// decals in the hole list, about 1 KB).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <vector>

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

void runPlays(benchmark::State& state, Services services) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        LevelRig rig(services);
        rig.root().jump("kateg1");
        for (int f = 0; f < 2; ++f) rig.engine.tick();
        std::vector<double> ns;
        ns.reserve(kPlays);
        size_t heapEarly = 0;
        for (int play = 1; play <= kPlays; ++play) {
            const auto t0 = Clock::now();
            rig.playThrough();
            ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
            if (play == kCompared) heapEarly = heapInUse();
        }
        const size_t heapLate = heapInUse();
        double early = 0, late = 0;
        for (int i = 0; i < kCompared; ++i)
            early += ns[size_t(i)], late += ns[size_t(kPlays - 1 - i)];
        state.counters["early_play_ms"] = early / kCompared / 1e6;
        state.counters["late_play_ms"] = late / kCompared / 1e6;
        state.counters["late_over_early"] = late / early;
        state.counters["bytes_per_play"] =
            (double(heapLate) - double(heapEarly)) / double(kPlays - kCompared);
        state.counters["holes"] = double(rig.root().holes.size());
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
