#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../../support/TestTree.h"

namespace tenring {
namespace {

// A hidden stage-sized window on the offscreen driver with one renderer driver.
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Offscreen(const std::string& driver, int w = int(kStageWidth),
                       int h = int(kStageHeight)) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) renderer = createSdlRenderer(window, {driver}, false);
        if (renderer) SDL_RenderSetLogicalSize(renderer, int(kStageWidth), int(kStageHeight));
    }
    ~Offscreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Color pixel(int x, int y) const {
        Uint8 rgba[4] = {};
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    std::vector<uint32_t> frame() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        return px;
    }
};

using test::addGroup;
using test::rectShape;

// Blue backdrop; a red square seen through a round mask; a green rectangle clipped to its left
// half; white at half opacity; white bold text; a scaled and turned square.
std::shared_ptr<DisplayObject> fixtureScene() {
    auto stage = std::make_shared<DisplayObject>("stage");
    addGroup(*stage, "backdrop")->shapes.push_back(rectShape(0, 0, 1334, 750, {0, 0, 255, 255}));

    auto masked = addGroup(*stage, "masked");
    masked->shapes.push_back(rectShape(100, 100, 400, 400, {255, 0, 0, 255}));
    auto scope = addGroup(*stage, "scope");
    scope->shapes.push_back(test::circleShape(300, 300, 100));
    masked->setMask(scope);

    auto clipped = addGroup(*stage, "clipped");
    clipped->shapes.push_back(rectShape(600, 100, 300, 300, {0, 255, 0, 255}));
    clipped->clip = Rect{600, 100, 150, 300};

    auto faded = addGroup(*stage, "faded");
    faded->alpha = 0.5;
    addGroup(*faded, "inner")
        ->shapes.push_back(rectShape(1000, 100, 200, 200, {255, 255, 255, 255}));

    auto label = addGroup(*stage, "label");
    TextField t;
    t.text = "MMMM";
    t.size = 80;
    t.bold = true;
    t.x = 100, t.y = 550, t.w = 600, t.h = 120;
    label->text = t;

    auto turned = addGroup(*stage, "turned");
    turned->x = 1100, turned->y = 600, turned->rotation = 45, turned->scaleX = turned->scaleY = 2;
    turned->shapes.push_back(rectShape(-25, -25, 50, 50, {255, 255, 0, 255}));
    return stage;
}

void expectNear(SDL_Color got, SDL_Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
}

TEST(SdlRenderer, DrawsShapesMasksClipsAlphaAndTextOnEveryRendererItCanOpen) {
    int tried = 0;
    for (const char* driver : {"opengl", "opengles2", "software"}) {
        SCOPED_TRACE(driver);
        Offscreen off(driver);
        if (!off.renderer) continue;
        ++tried;
        auto stage = fixtureScene();
        SdlRenderer draw(off.renderer);
        EXPECT_EQ(draw.blendMasks(), std::string(driver) != "software");
        draw.render(*stage);

        const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
        expectNear(off.pixel(300, 300), red, "mask centre");
        expectNear(off.pixel(300, 210), red, "inside the mask's edge");
        expectNear(off.pixel(120, 120), blue, "masked-out corner of the square");
        expectNear(off.pixel(480, 300), blue, "masked-out side of the square");
        expectNear(off.pixel(650, 200), green, "inside the clip");
        expectNear(off.pixel(850, 200), blue, "clipped away");
        expectNear(off.pixel(1100, 200), SDL_Color{128, 128, 255, 255},
                   "half-opaque white over blue");
        expectNear(off.pixel(1100, 610), SDL_Color{255, 255, 0, 255}, "inside the turned square");
        expectNear(off.pixel(1100, 600 - 60), SDL_Color{255, 255, 0, 255},
                   "turned square's top corner");
        expectNear(off.pixel(1100 + 45, 600 - 45), blue, "outside the turned square's edge");

        int white = 0, whiteOutside = 0;
        for (int y = 540; y < 680; ++y)
            for (int x = 80; x < 760; ++x) {
                const SDL_Color c = off.pixel(x, y);
                const bool w = c.r > 200 && c.g > 200;
                (x < 100 || y < 550 || y >= 670 ? whiteOutside : white) += w;
            }
        EXPECT_GT(white, 4000) << "the text is drawn";
        EXPECT_EQ(whiteOutside, 0) << "and stays in its box";
        EXPECT_EQ(draw.cachedTexts(), 1u);
        draw.render(*stage);  // the same text again reuses its texture
        EXPECT_EQ(draw.cachedTexts(), 1u);
        draw.resetCaches();
        draw.render(*stage);
        expectNear(off.pixel(300, 300), red, "after a reset");
    }
    if (tried == 0) GTEST_SKIP() << "no renderer on the offscreen driver";
}

// What lies wholly off the stage is neither sent nor rendered (its texts not even made), what
// straddles an edge is drawn, and a mask pass over part of the stage gives the same pixels.
TEST(SdlRenderer, WhatLiesWhollyOffTheStageIsNotSent) {
    Offscreen off("opengl");
    if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
    auto stage = std::make_shared<DisplayObject>("stage");
    addGroup(*stage, "backdrop")->shapes.push_back(rectShape(0, 0, 1334, 750, {0, 0, 255, 255}));
    auto parked = addGroup(*stage, "parked");
    parked->x = -3000;
    for (int i = 0; i < 20; ++i)
        addGroup(*parked, "disc" + std::to_string(i))
            ->shapes.push_back(test::circleShape(100.0 * i, 100, 40));
    addGroup(*parked, "label")->setText("PARKED");
    auto edge = addGroup(*stage, "edge");
    edge->x = 1300;  // half of it on the stage
    edge->shapes.push_back(rectShape(0, 300, 68, 40, {255, 0, 0, 255}));
    SdlRenderer draw(off.renderer);
    draw.render(*stage);
    size_t shown = 0;
    for (const char* name : {"backdrop", "edge"})
        shown += stage->child(name)->shapes[0].mesh().vertices.size() / 3;
    EXPECT_EQ(draw.sentTriangles(), shown) << "the backdrop and the edge only";
    EXPECT_EQ(draw.cachedTexts(), 0u);
    const SDL_Color red = off.pixel(1320, 320);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 50);

    parked->x = 0;
    draw.render(*stage);
    EXPECT_GT(draw.sentTriangles(), shown);
    EXPECT_EQ(draw.cachedTexts(), 1u);
}

// A screen about to show: the pictures of its texts are made ahead at the sizes they are drawn
// at (on a window smaller than the stage, one text scaled up, one under a faded parent), so that
// its first frame makes none; a text that is not shown is not made.
TEST(SdlRenderer, TextsMadeAheadAreTheOnesTheFirstFrameDraws) {
    Offscreen off("opengl", 1000, 563);
    if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
    auto screen = std::make_shared<DisplayObject>("screen");
    addGroup(*screen, "title")->setText("READY");
    auto big = addGroup(*screen, "big");
    big->scaleX = big->scaleY = 2.5;
    big->x = 400;
    addGroup(*big, "score")->setText("100");
    auto faded = addGroup(*screen, "faded");
    faded->alpha = 0.5;
    faded->y = 500;
    addGroup(*faded, "coins")->setText("250");
    auto hidden = addGroup(*screen, "hidden");
    hidden->visible = false;
    hidden->setText("NOT SHOWN");
    // A smooth view's text is drawn on its finer grid, at that grid's size.
    auto view = addGroup(*screen, "view");
    view->smooth = true;
    view->x = 700, view->y = 300;
    view->scaleX = view->scaleY = 0.7;
    view->shapes.push_back(rectShape(0, 0, 300, 200, {110, 70, 40, 255}));
    addGroup(*view, "ring")->setText("8");
    SdlRenderer draw(off.renderer);
    draw.prepare(*screen);
    EXPECT_EQ(draw.cachedTexts(), 4u);
    auto stage = std::make_shared<DisplayObject>("stage");
    stage->addChild(screen);
    draw.render(*stage);
    EXPECT_EQ(draw.cachedTexts(), 4u) << "the first frame made pictures of its own";
}

// The pictures of a screen's texts made before the renderer stood, at the stage's scale in the
// window: the first frame draws them, and makes none of its own, pixel for pixel as a renderer
// that was handed none. Made at another scale, or for a text that changed since, they are not
// drawn.
TEST(SdlRenderer, TextsMadeBeforeTheRendererStoodDrawTheSameFrame) {
    Offscreen off("opengl", 1000, 563);
    if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
    const double scale = 1000 / kStageWidth;
    auto stage = std::make_shared<DisplayObject>("stage");
    addGroup(*stage, "backdrop")->shapes.push_back(rectShape(0, 0, 1334, 750, {30, 60, 90, 255}));
    addGroup(*stage, "title")->setText("READY");
    auto big = addGroup(*stage, "big");
    big->scaleX = big->scaleY = 2.5;
    big->x = 400;
    auto score = addGroup(*big, "score");
    score->setText("100");
    auto lines = addGroup(*stage, "lines");
    lines->y = 400;
    TextField two;
    two.text = "FIRST LINE\nSECOND";
    two.size = 40, two.bold = true, two.align = TextAlign::Centre;
    two.w = 600, two.h = 120;
    lines->text = two;
    auto parked = addGroup(*stage, "parked");
    parked->x = -3000;
    parked->setText("OFF THE STAGE");

    struct Case {
        const char* what;
        double madeAt;
        std::function<void()> afterMaking;
        bool drawsMadeAhead;
    };
    const Case cases[] = {
        {"made at the window's scale", scale, [] {}, true},
        {"made at another scale", 1.0, [] {}, false},
        {"a text changed since", scale, [&] { score->setText("99"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        score->setText("100");
        std::unique_ptr<SdlRenderer::TextsAhead> ahead = SdlRenderer::makeAhead(*stage, c.madeAt);
        c.afterMaking();
        SdlRenderer handed(off.renderer);
        handed.useAhead(std::move(ahead));
        handed.render(*stage);
        const std::vector<uint32_t> drawn = off.frame();
        EXPECT_EQ(handed.picturesMade() == 0, c.drawsMadeAhead) << handed.picturesMade();
        SdlRenderer fresh(off.renderer);
        fresh.render(*stage);
        EXPECT_GT(fresh.picturesMade(), 0u) << "the fixture holds: its texts are drawn";
        const std::vector<uint32_t> own = off.frame();
        size_t differ = 0;
        for (size_t i = 0; i < own.size(); ++i) differ += drawn[i] != own[i];
        EXPECT_EQ(differ, 0u);
    }
}

// Texts that share a texture go out together, yet a shape drawn between two of them still covers
// the first and lies under the second.
TEST(SdlRenderer, AShapeBetweenTwoLikeTextsLiesBetweenThem) {
    for (const char* driver : {"opengl", "software"}) {
        SCOPED_TRACE(driver);
        Offscreen off(driver);
        if (!off.renderer) continue;
        auto stage = std::make_shared<DisplayObject>("stage");
        addGroup(*stage, "backdrop")
            ->shapes.push_back(rectShape(0, 0, 1334, 750, {0, 0, 255, 255}));
        for (int i = 0; i < 3; ++i) {
            auto label = addGroup(*stage, "label" + std::to_string(i));
            label->x = 100 + 300 * i, label->y = 100;
            label->setText("MMM");
            label->text->size = 60;
            label->text->w = 250, label->text->h = 100;
            if (i == 1)
                addGroup(*stage, "cover")
                    ->shapes.push_back(rectShape(50, 50, 950, 200, {255, 0, 0, 255}));
        }
        SdlRenderer draw(off.renderer);
        draw.render(*stage);
        auto whiteIn = [&](int x0) {
            int n = 0;
            for (int y = 100; y < 200; y += 2)
                for (int x = x0; x < x0 + 250; x += 2) {
                    const SDL_Color c = off.pixel(x, y);
                    n += c.r > 200 && c.g > 200 && c.b > 200;
                }
            return n;
        };
        EXPECT_EQ(whiteIn(100), 0) << "the first text lies under the cover";
        EXPECT_EQ(whiteIn(400), 0) << "and the second";
        EXPECT_GT(whiteIn(700), 100) << "the third is drawn over it";
        EXPECT_EQ(draw.cachedTexts(), 1u);
    }
}

// Masked scenes made from a seed: shapes of every convex kind, turned, stretched, half off the
// stage, under a turned parent, one mask inside masked content.
struct MaskedScenes {
    std::mt19937 random;
    double u() { return std::uniform_real_distribution<double>(0, 1)(random); }
    uint8_t byte() { return uint8_t(u() * 255); }
    Shape shape(bool opaque) {
        static constexpr ShapeKind kKinds[] = {ShapeKind::Circle, ShapeKind::Ellipse,
                                               ShapeKind::Rect, ShapeKind::RoundRect};
        Shape s;
        s.kind = kKinds[size_t(u() * 4) % 4];
        s.x = u() * 200 - 150, s.y = u() * 200 - 150;
        s.w = 5 + u() * 400, s.h = 5 + u() * 400;
        s.r = s.kind == ShapeKind::RoundRect ? u() * 60 : 3 + u() * 300;
        s.fill.from = {byte(), byte(), byte(), opaque ? uint8_t(255) : uint8_t(128 + u() * 127)};
        if (!opaque && u() < 0.5) {
            s.fill.to = Color{byte(), 30, 200, 255};
            s.fill.x2 = 100, s.fill.y2 = 300;
        }
        return s;
    }
    void place(DisplayObject& o) {
        o.x = u() * 1600 - 130, o.y = u() * 1000 - 120;
        o.rotation = u() < 0.5 ? 0 : u() * 360;
        o.scaleX = u() < 0.4 ? 1 : 0.2 + u() * 2.5;
        o.scaleY = u() < 0.4 ? o.scaleX.get() : 0.2 + u() * 2.5;
    }
    void addShapes(DisplayObject& parent, int n) {
        for (int i = 0; i < n; ++i) {
            auto c = addGroup(parent, "s" + std::to_string(i));
            place(*c);
            c->shapes.push_back(shape(false));
        }
    }
    std::shared_ptr<DisplayObject> mask(DisplayObject& parent) {
        auto m = addGroup(parent, "mask");
        place(*m);
        m->shapes.push_back(shape(true));
        return m;
    }
    std::shared_ptr<DisplayObject> next() {
        auto stage = std::make_shared<DisplayObject>("stage");
        addGroup(*stage, "bg")->shapes.push_back(rectShape(0, 0, 1334, 750, {10, 80, 40, 255}));
        for (int i = 0; i < 3; ++i) {
            auto content = addGroup(*stage, "content" + std::to_string(i));
            addShapes(*content, 8);
            if (i == 0) {
                auto inner = addGroup(*content, "inner");
                addShapes(*inner, 4);
                inner->setMask(mask(*content));
            }
            auto holder = addGroup(*stage, "holder" + std::to_string(i));
            if (u() < 0.4) holder->rotation = u() * 90, holder->scaleX = 0.5 + u();
            content->setMask(mask(*holder));
        }
        return stage;
    }
};

// A mask of one opaque convex fill is drawn by clearing what lies outside it on the content, with
// no mask texture; it keeps exactly the pixels that the pass through a mask texture keeps (which
// a mask with a child still takes), at the stage's size and scaled.
TEST(SdlRenderer, AConvexMaskKeepsThePixelsOfAMaskPass) {
    for (const auto& [w, h] : {std::pair{1334, 750}, std::pair{1000, 563}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Offscreen off("opengl", w, h);
        if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
        SdlRenderer draw(off.renderer);
        MaskedScenes scenes{std::mt19937(uint32_t(w))};
        size_t passes = 0;
        for (int scene = 0; scene < 20; ++scene) {
            auto stage = scenes.next();
            draw.render(*stage);
            const size_t cleared = draw.maskTexturePasses();  // a sharply slanted one still passes
            const std::vector<uint32_t> kept = off.frame();
            forEachInTree(*stage, [](DisplayObject& o) {
                if (o.name == "mask") addGroup(o, "nothing");
            });
            draw.render(*stage);
            passes += draw.maskTexturePasses() - cleared;
            const std::vector<uint32_t> passed = off.frame();
            size_t differ = 0;
            for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != passed[i];
            EXPECT_EQ(differ, 0u) << "scene " << scene;
        }
        EXPECT_GT(passes, 30u) << "most of the 80 masks are cleared around";
    }
}

// A smooth object is drawn on a finer grid and brought down to the window: a ring line a third
// of a pixel wide reads whole all round (drawn plainly it breaks up), at least a pixel wide, and
// a square lands where the plain drawing puts it.
TEST(SdlRenderer, ASmoothObjectKeepsAHairlineWholeAndItsShapesInPlace) {
    for (const auto& [w, h] : {std::pair{1334, 750}, std::pair{2001, 1125}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Offscreen off("opengl", w, h);
        if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
        SdlRenderer draw(off.renderer);
        auto stage = std::make_shared<DisplayObject>("stage");
        addGroup(*stage, "paper")->shapes.push_back(rectShape(0, 0, 1334, 750));
        auto art = addGroup(*stage, "art");
        Shape line;
        line.kind = ShapeKind::Ring;
        line.x = 400, line.y = 375, line.r = 100.17, line.r2 = 99.83;
        line.fill.from = {0, 0, 0, 255};
        art->shapes.push_back(line);
        art->shapes.push_back(rectShape(800, 300, 40, 40, {0, 0, 0, 255}));
        const double px = double(w) / 1334;
        auto at = [&](double x, double y) { return off.pixel(int(x * px), int(y * px)); };
        // The angles, in whole degrees, at which no pixel across the line takes a quarter of its
        // ink (a line a pixel wide astride two pixels gives each half).
        auto broken = [&] {
            int count = 0;
            for (int deg = 0; deg < 360; ++deg) {
                const double a = deg * kPi / 180;
                int darkest = 255;
                for (double d = -1.5; d <= 1.5; d += 0.25)
                    darkest = std::min<int>(
                        darkest,
                        at(400 + (100 + d) * std::cos(a), 375 + (100 + d) * std::sin(a)).r);
                count += darkest > 192;
            }
            return count;
        };
        draw.render(*stage);
        const SDL_Color plainInside = at(820, 320), plainOutside = at(797, 320);
        EXPECT_GT(broken(), 30) << "the fixture holds: drawn plainly, the line breaks up";
        art->smooth = true;
        draw.render(*stage);
        EXPECT_EQ(broken(), 0);
        expectNear(at(820, 320), plainInside, "inside the square");
        expectNear(at(797, 320), plainOutside, "beside the square");
        expectNear(at(801, 320), {0, 0, 0, 255}, "just inside the square's edge");
    }
}

// A backdrop, a smooth view with a hairline ring, a text and a mark drawn over them seen through
// a round lens, and a panel parked off the stage.
struct LensScene {
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>("stage");
    std::shared_ptr<DisplayObject> view, ring, label, lens, panel, mark;
    LensScene() {
        addGroup(*stage, "backdrop")->shapes.push_back(rectShape(0, 0, 1334, 750, {0, 0, 90, 255}));
        view = addGroup(*stage, "view");
        view->smooth = true;
        view->shapes.push_back(rectShape(-2000, -2000, 6000, 6000, {110, 70, 40, 255}));
        ring = addGroup(*view, "ring");
        Shape line;
        line.kind = ShapeKind::Ring;
        line.x = 1000, line.y = 200, line.r = 60.2, line.r2 = 59.9;
        line.fill.from = {20, 20, 20, 255};
        ring->shapes.push_back(line);
        label = addGroup(*view, "label");
        label->x = 960, label->y = 170;
        label->setText("10");
        view->adornment = std::make_shared<DisplayObject>("over");
        mark = addGroup(*view->adornment, "mark");
        mark->x = 990, mark->y = 190;
        mark->shapes.push_back(test::circleShape(0, 0, 6, {250, 200, 60, 255}));
        lens = addGroup(*stage, "lens");
        lens->x = 1000, lens->y = 200;
        lens->shapes.push_back(test::circleShape(0, 0, 108));
        view->setMask(lens);
        panel = addGroup(*stage, "panel");
        panel->x = -3000;
        panel->shapes.push_back(rectShape(600, 100, 500, 300, {200, 160, 40, 230}));
    }
};

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t differ = a.size() != b.size() ? std::max(a.size(), b.size()) : 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) differ += a[i] != b[i];
    return differ;
}

// A smooth view seen through a round lens keeps its picture from frame to frame while nothing in
// it changes; whatever changes, in it, over it or about it (holes added over it or beneath it,
// the mark drawn over them moved), the frame is the one a renderer that never drew before gives,
// pixel for pixel (at the stage's size and scaled).
TEST(SdlRenderer, ASmoothViewKeptBetweenFramesGivesTheFreshPixels) {
    for (const auto& [w, h] : {std::pair{1334, 750}, std::pair{2001, 1125}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Offscreen off("opengl", w, h);
        if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
        LensScene scene;
        // Named one by one: the changes below capture them, which a structured binding cannot be
        // for every compiler the game builds with.
        auto &stage = scene.stage, &view = scene.view, &ring = scene.ring, &label = scene.label;
        auto &lens = scene.lens, &panel = scene.panel, &mark = scene.mark;
        // A hole on top of the view's own drawing, or beneath it.
        auto hole = [&](double x, double y, std::optional<size_t> at = std::nullopt) {
            auto h = std::make_shared<DisplayObject>("hole");
            h->x = x, h->y = y;
            h->shapes.push_back(test::circleShape(0, 0, 4, {10, 10, 10, 255}));
            h->shapes.push_back(test::circleShape(0, 0, 2, {200, 30, 30, 200}));
            at ? view->addChildAt(h, *at) : view->addChild(h);
        };

        SdlRenderer draw(off.renderer);
        draw.render(*stage);
        const std::vector<uint32_t> first = off.frame();
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"nothing", [] {}},
            {"a panel over it", [&] { panel->x = 0; }},
            {"the ring moved a little", [&] { ring->x = 0.3; }},
            {"the ring's colour",
             [&] {
                 ring->shapes[0].fill.from = {200, 20, 20, 255};
                 ring->touchContent();
             }},
            {"its text", [&] { label->setText("9"); }},
            {"the lens moved", [&] { lens->x = 1004; }},
            {"the view moved", [&] { view->y = 2; }},
            {"faded", [&] { view->alpha = 0.6; }},
            {"a hole over it all", [&] { hole(1020, 215); }},
            {"a second hole, over the first", [&] { hole(1021, 216); }},
            {"a hole and the mark moved to it",
             [&] {
                 hole(960, 240);
                 mark->x = 960, mark->y = 240;
             }},
            {"a hole half outside the lens", [&] { hole(1000, 307); }},
            {"a hole beneath the ring", [&] { hole(1000, 140, 1); }},
            {"the mark alone moved", [&] { mark->x = 1030; }},
            {"nothing again", [] {}},
        };
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            change();
            draw.render(*stage);
            const std::vector<uint32_t> kept = off.frame();
            SdlRenderer fresh(off.renderer);
            fresh.render(*stage);
            EXPECT_EQ(differingPixels(kept, off.frame()), 0u);
        }
        EXPECT_NE(off.frame(), first) << "the fixture holds: the changes show";
    }
}

// A screen with a smooth view, made aside while another shows and drawn where nothing shows
// (on a frame that presents nothing), leaves nothing of itself: the screen shown before it, and
// the one shown next, come out as a renderer that never drew gives them, whether the next one's
// view draws as the one made aside did (its picture is taken over) or not.
TEST(SdlRenderer, AScreenDrawnAheadLeavesTheFramesShownAsTheyWere) {
    Offscreen off("opengl");
    if (!off.renderer) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
    auto menu = std::make_shared<DisplayObject>("stage");
    addGroup(*menu, "backdrop")->shapes.push_back(rectShape(0, 0, 1334, 750, {30, 90, 30, 255}));
    addGroup(*menu, "title")->setText("MENU");
    // What the renderer drew last against what a fresh one draws of the same stage.
    auto differsFromFresh = [&](DisplayObject& stage) {
        const std::vector<uint32_t> drawn = off.frame();
        SdlRenderer fresh(off.renderer);
        fresh.render(stage);
        return differingPixels(drawn, off.frame());
    };
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "drawn the same" : "its ring another colour");
        SdlRenderer draw(off.renderer);
        draw.render(*menu);
        LensScene aside, shown;
        if (!same) {
            aside.ring->shapes[0].fill.from = {200, 20, 20, 255};
            aside.ring->touchContent();
        }
        draw.prepare(*aside.stage);
        draw.drawPrepared();
        draw.render(*menu);
        EXPECT_EQ(differsFromFresh(*menu), 0u) << "the screen before";
        for (int frame = 0; frame < 2; ++frame) {
            draw.render(*shown.stage);
            EXPECT_EQ(differsFromFresh(*shown.stage), 0u) << "the next screen, frame " << frame;
            shown.mark->x += 4;
        }
    }
}

}  // namespace
}  // namespace tenring
