// Drawing cost on the offscreen OpenGL renderer: a busy scene (about 2,000 triangles, 30 texts, one
// mask), start-up to the first presented frame, and the peak resident memory of the process.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/Game.h"
#include "support/TestTree.h"

namespace tenring {
namespace {

using GlFinish = void (*)();

struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    GlFinish finish = nullptr;
    Offscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, int(kStageWidth), int(kStageHeight),
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window) renderer = createSdlRenderer(window, {"opengl"}, false);
        if (renderer) {
            SDL_RenderSetLogicalSize(renderer, int(kStageWidth), int(kStageHeight));
            finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
        }
    }
    ~Offscreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

using test::addGroup;

// A range: a gradient backdrop, 10 targets of three rings, 30 labels, and the scene seen through a
// round scope.
std::shared_ptr<DisplayObject> busyScene(size_t& triangles) {
    auto stage = std::make_shared<DisplayObject>("stage");
    auto scene = addGroup(*stage, "scene");
    Shape sky;
    sky.kind = ShapeKind::Rect;
    sky.w = kStageWidth, sky.h = kStageHeight;
    sky.fill.from = {43, 27, 61, 255};
    sky.fill.to = Color{242, 153, 74, 255};
    sky.fill.y2 = kStageHeight;
    scene->shapes.push_back(sky);
    for (int i = 0; i < 10; ++i) {
        auto target = addGroup(*scene, "target" + std::to_string(i));
        target->x = 140 + (i % 5) * 260, target->y = 220 + (i / 5) * 300;
        target->rotation = i * 7;
        for (int r = 0; r < 3; ++r) {
            Shape ring;
            ring.kind = ShapeKind::Ring;
            ring.r = 60 - r * 18, ring.r2 = 48 - r * 18;
            ring.fill.from = r % 2 ? Color{250, 240, 220, 255} : Color{30, 20, 20, 255};
            target->shapes.push_back(ring);
        }
    }
    for (int i = 0; i < 30; ++i) {
        auto label = addGroup(*stage, "label" + std::to_string(i));
        label->x = 20 + (i % 5) * 260, label->y = 20 + (i / 5) * 120;
        label->alpha = 0.9;
        label->setText("Score " + std::to_string(i * 10));
        label->text->size = 28;
    }
    auto scope = addGroup(*stage, "scope");
    scope->shapes.push_back(test::circleShape(667, 375, 300));
    scene->setMask(scope);

    triangles = 0;
    forEachInTree(*stage, [&](DisplayObject& o) {
        for (const auto& s : o.shapes) triangles += s.mesh().vertices.size() / 3;
    });
    return stage;
}

void BM_RenderBusyFrame(benchmark::State& state) {
    Offscreen off;
    if (!off.renderer || !off.finish) {
        state.SkipWithError("no OpenGL renderer on the offscreen driver");
        return;
    }
    size_t triangles = 0;
    auto stage = busyScene(triangles);
    SdlRenderer draw(off.renderer);
    draw.render(*stage);  // glyphs and targets made once, as in the game after the first frame
    off.finish();
    for (auto _ : state) {
        stage->child("scene")->x = double(state.iterations() % 7);
        draw.render(*stage);
        SDL_RenderFlush(off.renderer);
        off.finish();
    }
    state.counters["triangles"] = double(triangles);
    state.counters["peak_rss_MB"] = peakResidentMb();
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

// From nothing to the first frame of the launch screen on the screen: SDL, the window and
// renderer, the layouts, the game, one tick and one presented frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            Offscreen off;
            if (!off.renderer) {
                state.SkipWithError("no OpenGL renderer on the offscreen driver");
                return;
            }
            Engine engine;
            Game game(engine, std::string(TENRING_ASSET_DIR) + "/layouts");
            game.start();
            engine.tick();
            SdlRenderer draw(off.renderer);
            draw.render(engine.stage());
            SDL_RenderPresent(off.renderer);
            if (off.finish) off.finish();
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);
        }
    }
    state.counters["peak_rss_MB"] = peakResidentMb();
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tenring

BENCHMARK_MAIN();
