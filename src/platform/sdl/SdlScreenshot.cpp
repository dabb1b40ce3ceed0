#include "platform/sdl/SdlScreenshot.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/LateLibrary.h"
#include "platform/sdl/SdlRenderer.h"

namespace tenring {

bool savePng(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // The stage's area in output pixels; the buffer holds the whole output, so a rounding
    // difference with SDL's own viewport size cannot overrun it.
    const int w = std::clamp(int(std::lround(viewport.w * sx)), 1, std::max(outW, 1));
    const int h = std::clamp(int(std::lround(viewport.h * sy)), 1, std::max(outH, 1));
    std::vector<uint8_t> pixels(size_t(std::max(outW, 1)) * size_t(std::max(outH, 1)) * 3);
    const int pitch = std::max(outW, 1) * 3;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 24, pitch, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    // SDL_image is opened at the first picture written: few runs write one.
    static LateLibrary image(TENRING_IMAGE_LIBRARY);
    const auto savePngTo =
        reinterpret_cast<decltype(&::IMG_SavePNG)>(image.function("IMG_SavePNG"));
    const bool ok = savePngTo && savePngTo(s, file.c_str()) == 0;
    if (!ok)
        error =
            std::string("cannot write the PNG: ") + (savePngTo ? SDL_GetError() : image.error());
    SDL_FreeSurface(s);
    return ok;
}

SdlScreenshot::SdlScreenshot() = default;

SdlScreenshot::~SdlScreenshot() {
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlScreenshot::driver() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name;
}

bool SdlScreenshot::start(std::string& error) {
    if (renderer_) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Offscreen whatever the environment says: screenshots never need a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (rc != 0) {
            error = std::string("cannot start SDL's offscreen video: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
    }
    window_ = SDL_CreateWindow("Tenring", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               int(kStageWidth), int(kStageHeight), SDL_WINDOW_HIDDEN);
    if (!window_) {
        error = std::string("cannot make the offscreen window: ") + SDL_GetError();
        return false;
    }
    renderer_ = createSdlRenderer(window_, preferredRenderDrivers(), false);
    if (!renderer_) {
        error = std::string("no renderer for screenshots: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, int(kStageWidth), int(kStageHeight));
    draw_ = std::make_unique<SdlRenderer>(renderer_);
    return true;
}

bool SdlScreenshot::capture(DisplayObject& stage, const std::string& file, std::string& error) {
    if (!start(error)) return false;
    draw_->render(stage);
    const bool ok = savePng(renderer_, file, error);
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace tenring
