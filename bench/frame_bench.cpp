// Cost of one display frame: about 60 frame tasks and 8 playing timelines on a small tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "shell/TaskList.h"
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

}  // namespace
}  // namespace tenring

BENCHMARK_MAIN();
