// Drawing cost on the offscreen OpenGL renderer: a busy scene (about 2,000 triangles, 30 texts, one
// mask), the busiest shipped screen beside a plain SDL draw of the same, start-up to the first
// presented frame, and the peak resident memory of the process.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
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

// Cutting drawing to a mask on the CPU, as a renderer without mask passes would: a polygon of
// vertices (position, colour and texture point carried along) cut to a convex one.
using Polygon = std::vector<SDL_Vertex>;
using Triangle = std::array<SDL_FPoint, 3>;

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixByte = [&](Uint8 x, Uint8 y) { return Uint8(std::lround(mix(float(x), float(y)))); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
             mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// The part of `subject` inside the triangle `clip`, edge by edge (Sutherland-Hodgman).
Polygon cutTo(const Polygon& subject, const Triangle& clip) {
    const float turn = (clip[1].x - clip[0].x) * (clip[2].y - clip[0].y) -
                       (clip[1].y - clip[0].y) * (clip[2].x - clip[0].x);
    if (turn == 0) return {};
    Polygon in = subject, out;
    for (int e = 0; e < 3 && !in.empty(); ++e) {
        const SDL_FPoint p = clip[size_t(e)], q = clip[size_t((e + 1) % 3)];
        auto side = [&](const SDL_Vertex& v) {
            return ((q.x - p.x) * (v.position.y - p.y) - (q.y - p.y) * (v.position.x - p.x)) *
                   (turn > 0 ? 1.0f : -1.0f);
        };
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const SDL_Vertex& a = in[i];
            const SDL_Vertex& b = in[(i + 1) % in.size()];
            const float sa = side(a), sb = side(b);
            if (sa >= 0) out.push_back(a);
            if ((sa >= 0) != (sb >= 0)) out.push_back(between(a, b, sa / (sa - sb)));
        }
        std::swap(in, out);
    }
    return in;
}

bool boxesMeet(const Polygon& a, const Triangle& b) {
    float ax0 = a[0].position.x, ax1 = ax0, ay0 = a[0].position.y, ay1 = ay0;
    for (const SDL_Vertex& v : a) {
        ax0 = std::min(ax0, v.position.x), ax1 = std::max(ax1, v.position.x);
        ay0 = std::min(ay0, v.position.y), ay1 = std::max(ay1, v.position.y);
    }
    const float bx0 = std::min({b[0].x, b[1].x, b[2].x}), bx1 = std::max({b[0].x, b[1].x, b[2].x});
    const float by0 = std::min({b[0].y, b[1].y, b[2].y}), by1 = std::max({b[0].y, b[1].y, b[2].y});
    return ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1;
}

// What a screen sends when drawn plainly: every shape's triangles on the stage, every text once
// as a texture on a quad at the size and opacity it is shown with, and what lies under a mask cut
// on the CPU to the mask's triangles (no mask passes); nothing left out for lying off the stage.
struct PlainFrame {
    std::vector<SDL_Vertex> triangles;
    struct Text {
        SDL_Texture* texture;
        SDL_FRect where;
        std::vector<SDL_Vertex> cut;  // under a mask: the quad's parts inside it
        bool masked = false;
    };
    std::vector<Text> texts;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    int masks = 0;
    // The triangles of each mask the object being collected lies under, outermost first.
    std::vector<std::vector<Triangle>> maskStack;

    TTF_Font* font(int pixelSize, bool bold) {
        TTF_Font*& f = fonts[{pixelSize, bold}];
        if (!f) f = TTF_OpenFont(bold ? TENRING_FONT_BOLD : TENRING_FONT, pixelSize);
        return f;
    }
    static std::vector<Triangle> maskTriangles(DisplayObject& mask) {
        std::vector<Triangle> out;
        forEachInTree(mask, [&](DisplayObject& o) {
            const Matrix m = o.stageMatrix();
            for (const Shape& s : o.shapes) {
                const auto& v = s.mesh().vertices;
                for (size_t i = 0; i + 2 < v.size(); i += 3) {
                    Triangle t;
                    for (size_t k = 0; k < 3; ++k) {
                        const Point p = m.apply(Point{v[i + k].x, v[i + k].y});
                        t[k] = {float(p.x), float(p.y)};
                    }
                    out.push_back(t);
                }
            }
        });
        return out;
    }
    // Appends the triangle, cut to every mask above it, as a triangle list.
    void emit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
              const SDL_Vertex& c) const {
        std::vector<Polygon> parts{{a, b, c}};
        for (const auto& mask : maskStack) {
            std::vector<Polygon> inside;
            for (const Polygon& part : parts)
                for (const Triangle& t : mask)
                    if (boxesMeet(part, t))
                        if (Polygon cut = cutTo(part, t); cut.size() >= 3)
                            inside.push_back(std::move(cut));
            parts = std::move(inside);
        }
        for (const Polygon& part : parts)
            for (size_t i = 1; i + 1 < part.size(); ++i) {
                out.push_back(part[0]);
                out.push_back(part[i]);
                out.push_back(part[i + 1]);
            }
    }
    void collect(SDL_Renderer* r, DisplayObject& o, const Matrix& parent, double alpha) {
        if (!o.visible || o.isMask) return;
        const double a = alpha * o.alpha;
        if (a <= 0) return;
        const Matrix m = parent * o.localMatrix();
        if (o.mask()) {
            ++masks;
            maskStack.push_back(maskTriangles(*o.mask()));
        }
        for (const Shape& s : o.shapes) {
            const auto& vs = s.mesh().vertices;
            for (size_t i = 0; i + 2 < vs.size(); i += 3) {
                SDL_Vertex v[3];
                for (size_t k = 0; k < 3; ++k) {
                    const Vertex& src = vs[i + k];
                    const Point p = m.apply(Point{src.x, src.y});
                    v[k] = {{float(p.x), float(p.y)},
                            {src.color.r, src.color.g, src.color.b, Uint8(src.color.a * a)},
                            {0, 0}};
                }
                emit(triangles, v[0], v[1], v[2]);
            }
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
                Text text{tex, {float(p.x), float(p.y), float(surf->w), float(surf->h)}, {}};
                if (!maskStack.empty()) {
                    const SDL_FRect& w = text.where;
                    const SDL_Color tint{255, 255, 255, 255};  // the texture's own opacity
                    const SDL_Vertex tl{{w.x, w.y}, tint, {0, 0}},
                        tr{{w.x + w.w, w.y}, tint, {1, 0}},
                        br{{w.x + w.w, w.y + w.h}, tint, {1, 1}},
                        bl{{w.x, w.y + w.h}, tint, {0, 1}};
                    emit(text.cut, tl, tr, br);
                    emit(text.cut, tl, br, bl);
                    text.masked = true;
                }
                texts.push_back(std::move(text));
                SDL_FreeSurface(surf);
            }
        }
        for (const auto& c : o.children()) collect(r, *c, m, a);
        if (o.mask()) maskStack.pop_back();
    }
    void draw(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
        for (const Text& t : texts) {
            if (!t.masked)
                SDL_RenderCopyF(r, t.texture, nullptr, &t.where);
            else if (!t.cut.empty())
                SDL_RenderGeometry(r, t.texture, t.cut.data(), int(t.cut.size()), nullptr, 0);
        }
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
// the game's renderer and, in turns within the same run (frame by frame, the order swapped every
// frame), the same triangles and texts drawn plainly by SDL with what lies under its mask cut to
// the mask on the CPU. game_per_plain (all frames) and game_per_plain_median (frame pairs) are the
// figures to read.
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
    auto timed = [&off](auto&& drawIt) {
        const auto t0 = Clock::now();
        drawIt();
        SDL_RenderFlush(off.renderer);
        off.finish();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto game = [&] { draw.render(g.engine.stage()); };
    auto plainly = [&] { plain.draw(off.renderer); };
    std::vector<double> ratios;
    bool gameFirst = true;
    for (auto _ : state) {
        double gs, ps;
        if (gameFirst) {
            gs = timed(game);
            ps = timed(plainly);
        } else {
            ps = timed(plainly);
            gs = timed(game);
        }
        gameFirst = !gameFirst;
        gameSeconds += gs;
        plainSeconds += ps;
        ratios.push_back(gs / ps);
        state.SetIterationTime(gs);
    }
    std::sort(ratios.begin(), ratios.end());
    state.SetLabel(busiest);
    state.counters["triangles"] = double(most);
    state.counters["plain_triangles"] = double(plain.triangles.size() / 3);
    state.counters["sent_triangles"] = double(draw.sentTriangles());
    state.counters["texts"] = double(plain.texts.size());
    state.counters["masks"] = plain.masks;
    state.counters["mask_texture_passes"] = double(draw.maskTexturePasses());
    const double n = double(state.iterations());
    state.counters["game_ms"] = gameSeconds / n * 1000;
    state.counters["plain_ms"] = plainSeconds / n * 1000;
    state.counters["game_per_plain"] = gameSeconds / plainSeconds;
    state.counters["game_per_plain_median"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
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
