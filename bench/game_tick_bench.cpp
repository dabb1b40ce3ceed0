// Game logic per tick on the shipped screens: events, frame tasks, timelines and tweens of the
// whole game as it runs, with no drawing. The launch screen lists every range task while showing
// none of their objects; a level-select screen runs its unlock task; a third-category level runs
// a range.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "shell/Game.h"

namespace tenring {
namespace {

struct RunningGame {
    Engine engine;
    HeadlessSound sound{engine, [](const std::string&) { return 1000.0; }};
    MemoryStoreOpener stores;
    std::unique_ptr<Game> game;

    explicit RunningGame(const char* screen) {
        engine.services().sound = &sound;
        engine.services().stores = &stores;
        game = std::make_unique<Game>(engine, std::string(TENRING_ASSET_DIR) + "/layouts",
                                      registerEveryScreen);
        game->start();
        for (int i = 0; i < 10; ++i) engine.tick();  // the launch settles
        if (screen) {
            game->root().jump("gmenu");  // the main menu's entry loads the saved records
            for (int i = 0; i < 10; ++i) engine.tick();
            game->root().jump(screen);
        }
        for (int i = 0; i < 10; ++i) engine.tick();
    }
};

void runTicks(benchmark::State& state, const char* screen) {
    RunningGame g(screen);
    // The share of ticks after which the picture changed: the frames a window draws at rest.
    long changed = 0;
    uint64_t seen = DisplayChanges::count();
    for (auto _ : state) {
        g.engine.tick();
        if (DisplayChanges::count() != seen) ++changed, seen = DisplayChanges::count();
    }
    state.counters["tasks"] = double(g.game->root().tasks.size());
    state.counters["drawn_per_tick"] = double(changed) / double(state.iterations());
}

void BM_TickLaunch(benchmark::State& state) {
    runTicks(state, nullptr);
}
BENCHMARK(BM_TickLaunch)->Unit(benchmark::kMicrosecond);

void BM_TickMainMenu(benchmark::State& state) {
    runTicks(state, "gmenu");
}
BENCHMARK(BM_TickMainMenu)->Unit(benchmark::kMicrosecond);

void BM_TickLevelSelect(benchmark::State& state) {
    runTicks(state, "kateg1");
}
BENCHMARK(BM_TickLevelSelect)->Unit(benchmark::kMicrosecond);

void BM_TickThirdCategoryLevel(benchmark::State& state) {
    runTicks(state, "lev10d");
}
BENCHMARK(BM_TickThirdCategoryLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tenring

BENCHMARK_MAIN();
