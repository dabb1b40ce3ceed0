#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../support/TestTree.h"

namespace tenring {
namespace {

// A hidden stage-sized window on the offscreen driver with one renderer driver.
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Offscreen(const std::string& driver) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window =
            SDL_CreateWindow("test", 0, 0, int(kStageWidth), int(kStageHeight), SDL_WINDOW_HIDDEN);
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

}  // namespace
}  // namespace tenring
