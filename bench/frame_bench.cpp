// Cost of one display frame: about 60 frame tasks and 8 playing timelines on a small tree; and the
// busiest frame of a paper-target level, a shot resolved in it, fresh and after 1,000 plays, and on
// the real save and sound beside the save in memory and a silent sound; and the busiest frames of
// the plate drills.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "engine/Engine.h"
#include "engine/Timeline.h"
#include "range/Aim.h"
#include "shell/TaskList.h"
#include "support/ShippedGame.h"
#include "support/TestTree.h"

namespace tenring {
namespace {

using test::box;

// A scene like a level's: a range with targets, 8 animated counters and plates, some panels.
struct Scene {
    Engine engine;
    TaskList tasks;
    std::vector<std::shared_ptr<DisplayObject>> objects;
    int cues = 0;

    explicit Scene(int taskCount) {
        auto range = engine.stage().addChild(box("mc_rangeScene", 0, 0, 2000, 750));
        for (int i = 0; i < 16; ++i) {
            auto target =
                range->addChild(box("target" + std::to_string(i), 100.0 * i, 200, 60, 60));
            Shape ring;
            ring.kind = ShapeKind::Ring;
            ring.x = ring.y = 30, ring.r = 25, ring.r2 = 15;
            target->shapes.push_back(ring);
            objects.push_back(target);
        }
        auto def = std::make_shared<TimelineDef>();
        def->totalFrames = 24;
        def->autoplay = true;
        Keyframe a, b;
        a.frame = 1, a.x = 0, a.alpha = 1;
        b.frame = 24, b.x = 40, b.alpha = 0.2;
        def->keys["digit"] = {a, b};
        def->keys["shine"] = {a, b};
        engine.bindFrameAction("Counter", 12, "cue", [this](DisplayObject&) { ++cues; });
        for (int i = 0; i < 8; ++i) {
            auto counter = engine.stage().addChild(
                box("brojac" + std::to_string(i), 50.0 + 150 * i, 650, 100, 40));
            counter->className = "Counter";
            counter->addChild(box("digit", 0, 0, 20, 30));
            counter->addChild(box("shine", 0, 0, 100, 5));
            counter->timeline = std::make_unique<Timeline>(*counter, def, &engine);
            objects.push_back(counter);
        }
        auto player = engine.stage().addChild(box("mcPlayer", 667, 375, 10, 10));
        auto bullet = engine.stage().addChild(box("Bullet", -3000, -3000, 0.1, 0.1));
        objects.push_back(player);
        engine.setFrameTasks([this] { tasks.run(); });
        // Cheap bodies of the kinds the range runs: follow, scroll, bounds, hit tests, texts.
        for (int i = 0; i < taskCount; ++i) {
            const auto& obj = objects[size_t(i) % objects.size()];
            DisplayObject* o = obj.get();
            DisplayObject* p = player.get();
            DisplayObject* shot = bullet.get();
            DisplayObject* scene = range.get();
            const std::string name = "task" + std::to_string(i);
            switch (i % 4) {
                case 0:
                    tasks.add(name, [o] { o->x = o->x > 1334 ? 0 : o->x + 0.5; });
                    break;
                case 1:
                    tasks.add(name, [p, scene] { scene->x = -p->x / 1.5; });
                    break;
                case 2:
                    tasks.add(name, [o, shot] {
                        if (shot->hitTestObject(*o)) o->alpha = 0.5;
                    });
                    break;
                default:
                    tasks.add(name, [o, shot] {
                        if (o->hitTestPoint({shot->x, shot->y})) o->visible = !o->visible;
                    });
                    break;
            }
        }
    }
};

void BM_FrameTick(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.engine.tick();
    benchmark::DoNotOptimize(scene.cues);
    state.counters["tasks"] = double(scene.tasks.size());
}
BENCHMARK(BM_FrameTick)->Arg(60);

// The same frame with a press and release on a target delivered between frames.
void BM_FrameTickWithTap(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.engine.input().pointerDown(130, 230);
        scene.engine.input().pointerUp(130, 230);
        scene.engine.tick();
    }
}
BENCHMARK(BM_FrameTickWithTap)->Arg(60);

using bench::LevelRig;
using bench::Services;
using bench::SilentSound;

size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The busiest frame of a level: the tap delivered, then statistics (a write and a flush), the
// score display, a new best and its write, the aim, the decal walk, the ring and the resolver
// (two decals, recoil, shake), then the timelines the shot started and the shake's tweens. A
// play has ten such frames; a new play starts every ten (not timed).
void runShotFrames(benchmark::State& state, LevelRig& rig) {
    for (auto _ : state) {
        if (rig.shotsInPlay == 10) {
            state.PauseTiming();
            rig.newPlay();
            state.ResumeTiming();
        }
        rig.fire();
        rig.engine.tick();
    }
    state.counters["holes"] = double(rig.root().holes.size());
    state.counters["tasks"] = double(rig.root().tasks.size());
}

// A frame of the same level with no shot in it, for comparison.
void BM_LevelFrameQuiet(benchmark::State& state) {
    LevelRig rig(Services::Silent);
    for (auto _ : state) rig.engine.tick();
}
BENCHMARK(BM_LevelFrameQuiet);

void BM_LevelFrameWithAShot(benchmark::State& state) {
    LevelRig rig(Services::Silent);
    runShotFrames(state, rig);
}
BENCHMARK(BM_LevelFrameWithAShot);

// The same frame after 1,000 whole plays: 20,000 references in the hole list, the current scene
// holding only its own play's decals. Also the heap that each play leaves behind.
void BM_LevelFrameWithAShotAfter1000Plays(benchmark::State& state) {
    LevelRig rig(Services::Silent);
    rig.wholePlay();
    const size_t before = heapInUse();
    for (int play = 1; play < 1000; ++play) rig.wholePlay();
    rig.drain();
    const size_t after = heapInUse();
    rig.newPlay();
    runShotFrames(state, rig);
    state.counters["bytes_per_play"] = (double(after) - double(before)) / 999;
}
BENCHMARK(BM_LevelFrameWithAShotAfter1000Plays)->Iterations(2000);

// A shot on the services a player's game runs on beside the same shot with the save in memory and
// a sound that keeps nothing, in turns, shot by shot, so both see the same machine: the ratio is
// what the save's write-through and the sound's bookkeeping add to the game logic. Timed are the
// shot's frame (the tap delivered, statistics and their save, score, ring, resolver, sounds) and
// the whole shot: that frame and the 19 after it, in which its timelines and tweens run and
// whatever the services put off to a later frame is done; by this thread's processor time.
void runShotsInTurns(benchmark::State& state, Services real) {
    LevelRig rigs[2] = {LevelRig(Services::Silent), LevelRig(real)};
    double frameNs[2] = {0, 0}, wholeNs[2] = {0, 0};
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            LevelRig& rig = rigs[k];
            if (rig.shotsInPlay == 10) rig.newPlay();
            const double t0 = bench::threadCpuNs();
            rig.fire();
            rig.engine.tick();
            const double t1 = bench::threadCpuNs();
            for (int f = 0; f < 19; ++f) rig.engine.tick();
            frameNs[k] += t1 - t0;
            wholeNs[k] += bench::threadCpuNs() - t0;
        }
    }
    const double n = double(state.iterations());
    state.counters["silent_frame_us"] = frameNs[0] / n / 1000;
    state.counters["real_frame_us"] = frameNs[1] / n / 1000;
    state.counters["frame_ratio"] = frameNs[1] / frameNs[0];
    state.counters["silent_whole_us"] = wholeNs[0] / n / 1000;
    state.counters["real_whole_us"] = wholeNs[1] / n / 1000;
    state.counters["whole_ratio"] = wholeNs[1] / wholeNs[0];
}

void BM_ShotOnHeadlessServicesVsSilent(benchmark::State& state) {
    runShotsInTurns(state, Services::Headless);
}
BENCHMARK(BM_ShotOnHeadlessServicesVsSilent)->Iterations(3000);

void BM_ShotOnWindowServicesVsSilent(benchmark::State& state) {
    runShotsInTurns(state, Services::Window);
}
BENCHMARK(BM_ShotOnWindowServicesVsSilent)->Iterations(3000);

// A plate drill of the shipped game, its clock running: "lev5" (seven plates in a row, each hit
// playing the plate, its sign, the counter and the notification) or "lev10" (six plates on
// stands). The last plate's frame also runs the result: the time panel, the best time's two
// keys and the coins, each with its flush.
struct DrillRig {
    test::ShippedGame g;
    SilentSound sound;
    Engine& engine = g.engine;
    std::string label;
    std::vector<Point> aims;  // the crosshair deep inside each plate, in the order they are shot
    size_t next = 0;

    DrillRig(const std::string& drill, const std::vector<std::string>& plates) : label(drill) {
        g.start(sound);
        run("tap play1\ntap welcome1\ntap stage1\ntap kateg1\nframes 2\njump " + label + "\n");
        for (const auto& plate : plates) {
            run("aim-into mc_rangeScene.mc_in." + plate + "\n");
            aims.push_back({g.root().obj("mcPlayer").x, g.root().obj("mcPlayer").y});
        }
        newPlay();
    }
    void run(const std::string& text) {
        if (g.run(text) != 0) throw std::runtime_error("bench set-up: " + g.err.str());
    }
    void tap(const char* path) {
        const Point c = g.root().obj(path).stageBounds().centre();
        engine.input().pointerDown(c.x, c.y);
        engine.input().pointerUp(c.x, c.y);
    }
    // Back to the select screen and into the drill again, the clock started.
    void newPlay() {
        g.root().jump("kateg1");
        g.root().jump(label);
        tap("timebanner1.timestart1");
        engine.tick();
        next = 0;
        g.vibration.drain();
        engine.log().drain();
        g.ads.drainCalls();
    }
    // The aim on the next standing plate and a tap on the fire button.
    void fire() {
        const Point aim = aims[next++];
        DisplayObject& player = g.root().obj("mcPlayer");
        player.x = aim.x, player.y = aim.y;
        DisplayObject& scene = g.root().obj("mc_rangeScene");
        const Point drawn = range::parallaxOf(aim, g.root().num_speed);
        scene.x = drawn.x, scene.y = drawn.y;
        tap("Fbtn_mc.F_btn1");
    }
};

void runPlateFrames(benchmark::State& state, DrillRig& rig) {
    for (auto _ : state) {
        if (rig.next == rig.aims.size()) {
            state.PauseTiming();
            rig.newPlay();
            state.ResumeTiming();
        }
        rig.fire();
        rig.engine.tick();
    }
    state.counters["tasks"] = double(rig.g.root().tasks.size());
}

void BM_DrillFrameWithAPlateInARow(benchmark::State& state) {
    DrillRig rig("lev5", {"t1", "t2", "t3", "t4", "t5", "t6", "t7"});
    runPlateFrames(state, rig);
}
BENCHMARK(BM_DrillFrameWithAPlateInARow);

void BM_DrillFrameWithAPlateOnAStand(benchmark::State& state) {
    DrillRig rig("lev10", {"t1b", "t2b", "t3b", "t4b", "t5b", "t6b"});
    runPlateFrames(state, rig);
}
BENCHMARK(BM_DrillFrameWithAPlateOnAStand);

// Only the frame of the last plate, which also runs the drill's result.
void BM_DrillFrameThatEndsTheDrill(benchmark::State& state) {
    DrillRig rig("lev5", {"t1", "t2", "t3", "t4", "t5", "t6", "t7"});
    for (auto _ : state) {
        state.PauseTiming();
        rig.newPlay();
        for (int k = 0; k < 6; ++k) rig.fire(), rig.engine.tick();
        rig.fire();
        state.ResumeTiming();
        rig.engine.tick();
    }
    if (rig.g.root().obj("finish1").y != 375) state.SkipWithError("the drill did not end");
}
BENCHMARK(BM_DrillFrameThatEndsTheDrill)->Iterations(500);

}  // namespace
}  // namespace tenring

BENCHMARK_MAIN();
