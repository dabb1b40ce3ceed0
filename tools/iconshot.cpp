// Draws the game's icon from its own art (the ten-ring target emblem of the layouts) with the
// game's renderer on SDL's offscreen driver, at every size a desktop asks for:
//   tenring_iconshot PACK THEME_FOLDER WINDOW_BMP SIZE...
// writes THEME_FOLDER/NxN/apps/tenring.png for each size (the hicolor theme's layout) and
// WINDOW_BMP (64 x 64), the window's icon.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Layout.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using tenring::DisplayObject;

constexpr int kBox = 128;          // the icon's square in layout units; the emblem is 120 across
constexpr int kSupersample = 512;  // every size is drawn at about this many pixels, then averaged

struct Rgba {
    std::vector<uint8_t> pixels;  // size x size x 4, straight alpha
    int size = 0;
};

// Draws `root` on an s x s offscreen window and reads it back as RGB, averaged down by `factor`.
std::vector<double> drawRgb(DisplayObject& root, int size, int factor, std::string& error) {
    const int s = size * factor;
    SDL_Window* window = SDL_CreateWindow("icon", 0, 0, s, s, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        window ? tenring::createSdlRenderer(window, tenring::preferredRenderDrivers(), false)
               : nullptr;
    std::vector<double> out;
    if (!r) {
        error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        return out;
    }
    SDL_RenderSetLogicalSize(r, kBox, kBox);
    {
        tenring::SdlRenderer draw(r);
        draw.render(root);
        std::vector<uint8_t> rgb(size_t(s) * size_t(s) * 3);
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), s * 3) != 0) {
            error = SDL_GetError();
        } else {
            out.assign(size_t(size) * size_t(size) * 3, 0.0);
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    for (int c = 0; c < 3; ++c)
                        out[(size_t(y / factor) * size + x / factor) * 3 + c] +=
                            rgb[(size_t(y) * s + x) * 3 + c] / (255.0 * factor * factor);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    return out;
}

// The renderer clears to black and keeps no alpha, so the icon is drawn over black and over white:
// where the two differ the art lets the background through.
bool drawIcon(DisplayObject& root, DisplayObject& white, int size, Rgba& icon, std::string& error) {
    const int factor = std::max(1, kSupersample / size);
    white.visible = false;
    const std::vector<double> onBlack = drawRgb(root, size, factor, error);
    white.visible = true;
    const std::vector<double> onWhite = drawRgb(root, size, factor, error);
    if (onBlack.empty() || onWhite.empty()) return false;
    icon.size = size;
    icon.pixels.assign(size_t(size) * size_t(size) * 4, 0);
    for (size_t i = 0; i < size_t(size) * size_t(size); ++i) {
        double a = 0;
        for (int c = 0; c < 3; ++c) a += 1.0 - (onWhite[i * 3 + c] - onBlack[i * 3 + c]);
        a = std::clamp(a / 3.0, 0.0, 1.0);
        for (int c = 0; c < 3; ++c)
            icon.pixels[i * 4 + c] = uint8_t(
                a > 0 ? std::lround(std::clamp(onBlack[i * 3 + c] / a, 0.0, 1.0) * 255) : 0);
        icon.pixels[i * 4 + 3] = uint8_t(std::lround(a * 255));
    }
    return true;
}

SDL_Surface* surfaceOf(Rgba& icon) {
    return SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.size, icon.size, 32,
                                              icon.size * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: tenring_iconshot PACK THEME_FOLDER WINDOW_BMP SIZE..." << std::endl;
        return 2;
    }
    const std::filesystem::path out = argv[2];
    tenring::LayoutLibrary layouts;
    try {
        layouts.loadPack(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    // No display is needed, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "tenring_iconshot: cannot start SDL's offscreen video: " << SDL_GetError()
                  << std::endl;
        return 1;
    }
    DisplayObject root;
    auto white = std::make_shared<DisplayObject>("white");
    tenring::Shape square;
    square.w = square.h = kBox;
    white->shapes.push_back(square);
    root.addChild(white);
    auto emblem = root.addChild(layouts.makeSymbol("TargetEmblem", nullptr, "emblem"));
    emblem->x = emblem->y = kBox / 2.0;
    emblem->scaleX = emblem->scaleY = kBox / 121.0;

    int rc = 0;
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    sizes.push_back(64);  // the window's
    for (size_t k = 0; k < sizes.size() && rc == 0; ++k) {
        const int size = sizes[k];
        const bool forWindow = k + 1 == sizes.size();
        Rgba icon;
        std::string error;
        if (size <= 0 || !drawIcon(root, *white, size, icon, error)) {
            std::cerr << "tenring_iconshot: cannot draw the " << size << " px icon: " << error
                      << std::endl;
            rc = 1;
            break;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file =
            forWindow ? std::filesystem::path(argv[3]) : out / name / "apps" / "tenring.png";
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = surfaceOf(icon);
        const int saved = !s          ? -1
                          : forWindow ? SDL_SaveBMP(s, file.c_str())
                                      : IMG_SavePNG(s, file.c_str());
        if (saved != 0) {
            std::cerr << "tenring_iconshot: cannot write " << file.string() << ": "
                      << SDL_GetError() << std::endl;
            rc = 1;
        }
        if (s) SDL_FreeSurface(s);
    }
    SDL_Quit();
    return rc;
}
