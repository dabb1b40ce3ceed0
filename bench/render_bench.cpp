// Drawing cost on the offscreen OpenGL renderer: a busy scene (about 2,000 triangles, 30 texts, one
// mask), the busiest shipped screen beside a plain SDL draw of the same, start-up to the first
// presented frame, and the peak resident memory of the process.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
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

// The shipped game on one of its screens, with no device but the screen.
struct ShippedGame {
    Engine engine;
    HeadlessSound sound{engine, [](const std::string&) { return 1000.0; }};
    MemoryStoreOpener stores;
    std::unique_ptr<Game> game;
    ShippedGame() {
        engine.services().sound = &sound;
        engine.services().stores = &stores;
        game = std::make_unique<Game>(engine, std::string(TENRING_ASSET_DIR) + "/layouts",
                                      registerEveryScreen);
        game->start();
        for (int i = 0; i < 10; ++i) engine.tick();
        show("gmenu");  // the main menu's entry loads the saved records the levels read
    }
    void show(const std::string& label) {
        game->root().jump(label);
        for (int i = 0; i < 10; ++i) engine.tick();
    }
};

// What a screen sends when drawn plainly: every shape's triangles on the stage, every text once
// as a texture on a quad at the size and opacity it is shown with, no mask passes, nothing left
// out for lying off the stage.
struct PlainFrame {
    std::vector<SDL_Vertex> triangles;
    struct Text {
        SDL_Texture* texture;
        SDL_FRect where;
    };
    std::vector<Text> texts;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    int masks = 0;

    TTF_Font* font(int pixelSize, bool bold) {
        TTF_Font*& f = fonts[{pixelSize, bold}];
        if (!f) f = TTF_OpenFont(bold ? TENRING_FONT_BOLD : TENRING_FONT, pixelSize);
        return f;
    }
    void collect(SDL_Renderer* r, DisplayObject& o, const Matrix& parent, double alpha) {
        if (!o.visible || o.isMask) return;
        const double a = alpha * o.alpha;
        if (a <= 0) return;
        const Matrix m = parent * o.localMatrix();
        if (o.mask()) ++masks;
        for (const Shape& s : o.shapes)
            for (const Vertex& v : s.mesh().vertices) {
                const Point p = m.apply(Point{v.x, v.y});
                triangles.push_back({{float(p.x), float(p.y)},
                                     {v.color.r, v.color.g, v.color.b, Uint8(v.color.a * a)},
                                     {0, 0}});
            }
        if (o.text && !o.text->text.empty()) {
            const TextField& t = *o.text;
            const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            const int size = std::clamp(int(std::lround(t.size * scale)), 1, 512);
            const SDL_Color c{t.color.r, t.color.g, t.color.b, 255};
            TTF_Font* f = font(size, t.bold);
            SDL_Surface* surf = !f ? nullptr
                                : t.text.find('\n') != std::string::npos
                                    ? TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), c, 0)
                                    : TTF_RenderUTF8_Blended(f, t.text.c_str(), c);
            if (surf) {
                const Point p = m.apply(Point{t.x, t.y});
                SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
                SDL_SetTextureAlphaMod(tex, Uint8(t.color.a * a));
                texts.push_back({tex, {float(p.x), float(p.y), float(surf->w), float(surf->h)}});
                SDL_FreeSurface(surf);
            }
        }
        for (const auto& c : o.children()) collect(r, *c, m, a);
    }
    void draw(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
        for (const Text& t : texts) SDL_RenderCopyF(r, t.texture, nullptr, &t.where);
    }
    ~PlainFrame() {
        for (const Text& t : texts) SDL_DestroyTexture(t.texture);
        for (const auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};

size_t trianglesOf(DisplayObject& stage) {
    size_t n = 0;
    forEachInTree(stage, [&](DisplayObject& o) {
        for (const auto& s : o.shapes) n += s.mesh().vertices.size() / 3;
    });
    return n;
}

// The busiest screen the game has (the third-category level with the most triangles), drawn by
// the game's renderer and, in turn within the same run, the same triangles and texts drawn
// plainly by SDL. game_per_plain is the figure to read.
void BM_RenderBusiestLevelBesidePlainSdl(benchmark::State& state) {
    Offscreen off;
    if (!off.renderer || !off.finish) {
        state.SkipWithError("no OpenGL renderer on the offscreen driver");
        return;
    }
    ShippedGame g;
    std::string busiest;
    size_t most = 0;
    for (int n = 1; n <= 10; ++n) {
        const std::string label = "lev" + std::to_string(n) + "d";
        g.show(label);
        if (const size_t t = trianglesOf(g.engine.stage()); t > most) most = t, busiest = label;
    }
    g.show(busiest);
    TTF_Init();
    PlainFrame plain;
    plain.collect(off.renderer, g.engine.stage(), Matrix{}, 1);
    SdlRenderer draw(off.renderer);
    draw.render(g.engine.stage());  // glyphs and targets made once, as after the first frame
    plain.draw(off.renderer);
    off.finish();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        draw.render(g.engine.stage());
        SDL_RenderFlush(off.renderer);
        off.finish();
        auto t1 = Clock::now();
        plain.draw(off.renderer);
        SDL_RenderFlush(off.renderer);
        off.finish();
        auto t2 = Clock::now();
        const double gs = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += gs;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(gs);
    }
    state.SetLabel(busiest);
    state.counters["triangles"] = double(plain.triangles.size() / 3);
    state.counters["sent_triangles"] = double(draw.sentTriangles());
    state.counters["texts"] = double(plain.texts.size());
    state.counters["masks"] = plain.masks;
    state.counters["mask_texture_passes"] = double(draw.maskTexturePasses());
    const double n = double(state.iterations());
    state.counters["game_ms"] = gameSeconds / n * 1000;
    state.counters["plain_ms"] = plainSeconds / n * 1000;
    state.counters["game_per_plain"] = gameSeconds / plainSeconds;
}
BENCHMARK(BM_RenderBusiestLevelBesidePlainSdl)->UseManualTime()->Unit(benchmark::kMillisecond);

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
            Game game(engine, std::string(TENRING_ASSET_DIR) + "/layouts", registerEveryScreen);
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
