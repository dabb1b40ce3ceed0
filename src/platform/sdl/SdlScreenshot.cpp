/*
 * Draws the stage in a hidden window and writes the picture to a PNG file. capture() has start()
 * set up video, window and renderer once, renders the stage, and passes the renderer to savePng(),
 * which reads the pixels back, encodes them into memory and only then opens the file. savePng()
 * needs just a renderer with a drawn frame, so it also works apart from the class. Each failure
 * ends the work with a message in error.
 */
#include "platform/sdl/SdlScreenshot.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/LateLibrary.h"
#include "platform/sdl/SdlRenderer.h"

namespace tenring {
namespace {

// The PNG is encoded into memory and then written to its file here, where every failed write,
// flush and close is seen: SDL_image's own file writing lets a full disk pass as success.
struct PngBytes {
    std::vector<uint8_t> data;
    size_t at = 0;
};

PngBytes& bytesOf(SDL_RWops* rw) {
    return *static_cast<PngBytes*>(rw->hidden.unknown.data1);
}

// The writer only borrows bytes, which must outlive it: closing frees the SDL_RWops and leaves the
// bytes to the caller.
SDL_RWops* memoryWriter(PngBytes& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) { return Sint64(bytesOf(self).data.size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        PngBytes& b = bytesOf(self);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(b.at)
                                                    : Sint64(b.data.size());
        // Compared this way round because base + offset could overflow. With 100 bytes and the
        // place at 40, a move of -50 from there is below -40 and fails. The place cannot pass the
        // end, so a write leaves no gap.
        if (offset < -base || offset > Sint64(b.data.size()) - base) return -1;
        b.at = size_t(base + offset);
        return Sint64(b.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* from, size_t size, size_t count) -> size_t {
        PngBytes& b = bytesOf(self);
        if (size == 0 || count > (SIZE_MAX - b.at) / size) return 0;
        const size_t n = size * count;
        // Grows only past the end: 8 bytes written at 96 of 100 make it 104, while at 50 they
        // overwrite and it stays 100.
        if (b.at + n > b.data.size()) b.data.resize(b.at + n);
        std::memcpy(b.data.data() + b.at, from, n);
        b.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool writeFile(const std::string& file, const std::vector<uint8_t>& data, std::string& error) {
    // Opening empties an existing file, so savePng() comes here only once the picture is encoded.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = std::string("cannot write the PNG: ") + std::strerror(errno);
        return false;
    }
    errno = 0;
    const bool wrote =
        std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
    // Kept now because fclose, which runs even after a failed write, may change errno.
    const int writeError = errno;
    const bool closed = std::fclose(f) == 0;
    if (wrote && closed) return true;
    error = std::string("cannot write the PNG: ") + std::strerror(wrote ? errno : writeError);
    return false;
}

}  // namespace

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
    // A row spans the whole output, however narrow the stage's area: with an output 1000 pixels
    // wide and an area of 640, rows lie 3000 bytes apart and the surface uses the first 1920 of
    // each.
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
    const auto encode =
        reinterpret_cast<decltype(&::IMG_SavePNG_RW)>(image.function("IMG_SavePNG_RW"));
    PngBytes png;
    // Without an encoder no writer is made, as nothing would close it; the 1 passed to encode has
    // SDL_image close it.
    SDL_RWops* into = encode ? memoryWriter(png) : nullptr;
    const bool encoded = into && encode(s, into, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        error = std::string("cannot make the PNG: ") + (encode ? SDL_GetError() : image.error());
        return false;
    }
    return writeFile(file, png.data, error);
}

SdlScreenshot::SdlScreenshot() = default;

SdlScreenshot::~SdlScreenshot() {
    // Taken down in reverse order, since draw_ was built on the renderer and the renderer on the
    // window. Video is shut down only if start() began it.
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
    // Video that is already running keeps its driver.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Offscreen whatever the environment says: screenshots never need a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        // Reset on failure too, so the override does not reach a later start of video elsewhere in
        // the program.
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
    // Presented only after the pixels are read: the back buffer cannot be relied on after a
    // present.
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace tenring
