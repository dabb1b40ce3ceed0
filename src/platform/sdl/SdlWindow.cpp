#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/FixedStep.h"
#include "platform/sdl/NoDisplay.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/WindowPlacement.h"

namespace tenring {
namespace {

PixelRect usableBounds(int display) {
    SDL_Rect r{0, 0, int(kStageWidth), int(kStageHeight)};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
    return {r.x, r.y, r.w, r.h};
}

// The window's first place and size, by the rules of SdlWindowOptions: worked out before the
// window is made, on the first display, with the window manager's frame not yet known.
PixelRect firstPlace(const SdlWindowOptions& o) {
    const PixelRect usable = usableBounds(0);
    if (o.width > 0 && o.height > 0) return centred(usable, o.width, o.height);
    if (o.remembered) {
        const PixelRect r{o.remembered->x, o.remembered->y, o.remembered->width,
                          o.remembered->height};
        std::vector<PixelRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) displays.push_back(usableBounds(i));
        if (onSomeDisplay(r, displays)) return r;
    }
    return fitWindow(usable, 0, 0);
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowOptions& o) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // mirrors are dropped by the input layer
    // Game controllers join after the first frame: looking for them (udev, every input and HID
    // device) held the first frame up, and pads plugged in already arrive as added then.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // SDL ends its search at its hidden drivers when no display answers: a player would wait for
    // a window that never shows.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool hidden =
        driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
    if (hidden && !(asked && std::strstr(asked, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplay(
            "no display answered (is DISPLAY or WAYLAND_DISPLAY right?); --headless "
            "runs without one");
    }
    // Opened hidden and shown once it stands where it belongs.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
#if defined(__EMSCRIPTEN__)
    const PixelRect at{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), int(kStageWidth),
                       int(kStageHeight)};
#else
    // Made at its place at once: a hidden window resized afterwards tells the renderer nothing
    // under X11, and the stage stayed 1334 x 750 in the top-left corner of a larger window.
    const PixelRect at = firstPlace(o);
#endif
    window_ = SDL_CreateWindow("Tenring", at.x, at.y, at.w, at.h, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    if (o.opened) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        o.opened(w, h);
    }
    renderer_ = createSdlRenderer(window_, preferredRenderDrivers(), o.vsync);
    if (!renderer_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no renderer for the window: " + why);
    }
    SDL_RenderSetLogicalSize(renderer_, int(kStageWidth), int(kStageHeight));
    SDL_SetWindowMinimumSize(window_, 320, 180);
#if defined(__EMSCRIPTEN__)
    // The page sizes the canvas (the whole browser window, by its style) and goes full screen at
    // the first tap; a size set here would be stretched to the page's.
    (void)firstPlace;
    windowed_ = {0, 0, int(kStageWidth), int(kStageHeight), false};
#else
    windowed_ = {at.x, at.y, at.w, at.h, false};
    const bool full = o.fullscreen || (o.width <= 0 && o.remembered && o.remembered->fullscreen);
    if (full) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
#endif
    SDL_ShowWindow(window_);
    if (!o.iconFile.empty()) {
        // A BMP, which SDL reads itself: the picture library is not loaded at start.
        if (SDL_Surface* icon = SDL_LoadBMP(o.iconFile.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "no window icon: %s", SDL_GetError());
        }
    }
    draw_ = std::make_unique<SdlRenderer>(renderer_);
}

SdlWindow::~SdlWindow() {
    draw_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowPlace SdlWindow::place() const {
    WindowPlace p = windowed_;
    p.fullscreen = fullscreen();
    return p;
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::handleWindowEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                if (!e.key.repeat) toggleFullscreen();
                redraw_ = true;
                return true;
            }
            return false;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures' contents (or the textures) are gone: make them again on the next frame.
            draw_->resetCaches();
            redraw_ = true;
            return true;
        case SDL_WINDOWEVENT:
            // Out of fullscreen and not maximised, the place to open at next time.
            if ((e.window.event == SDL_WINDOWEVENT_MOVED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                !(SDL_GetWindowFlags(window_) &
                  (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
                SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
                SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
            }
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            return false;
        default:
            return false;
    }
}

void SdlWindow::notify(const std::string& message) {
    SDL_Log("%s", message.c_str());
    notices_.push_back(message);
}

void SdlWindow::present(DisplayObject& stage) {
    // Drawn right before it is shown: the back buffer presented is never one left undrawn.
    draw_->render(stage, above_);
    SDL_RenderPresent(renderer_);
    const bool first = presents_ == 0;
    if (first)
        SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "first frame presented, %u ms after SDL started",
                     unsigned(SDL_GetTicks()));
    shownAt_ = DisplayChanges::count();
    redraw_ = false;
    ++presents_;
    if (first) controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (first && afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
}

bool SdlWindow::presentIfChanged(DisplayObject& stage) {
    if (!redraw_ && shownAt_ == DisplayChanges::count()) {
        // A frame with nothing to show has time for the drawing prepared ahead.
        draw_->drawPrepared();
        return false;
    }
    present(stage);
    return true;
}

bool SdlWindow::capture(DisplayObject& stage, const std::string& file, std::string& error) {
    draw_->render(stage, above_);
    return savePng(renderer_, file, error);
}

// The loop's state between two of its turns.
struct SdlWindow::Loop {
    SdlWindow& window;
    Engine& engine;
    const std::function<void(const SDL_Event&)>& onEvent;
    const std::function<void()>& beforeTick;
    const SdlRunLimits& limits;
    FixedStep clock{1.0 / kFramesPerSecond};
    double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = 0;
    long ticks = 0;
    int status = 0;
};

int SdlWindow::run(Engine& engine, const std::function<void(const SDL_Event&)>& onEvent,
                   const std::function<void()>& beforeTick, const SdlRunLimits& limits) {
    Loop loop{*this, engine, onEvent, beforeTick, limits};
    // The first tick is due at once: the window shows the game as soon as it opens.
    loop.last = SDL_GetPerformanceCounter() - Uint64(std::ceil(loop.freq / kFramesPerSecond));
#if defined(__EMSCRIPTEN__)
    // The browser calls each turn from its own frame clock; the page goes on for as long as it is
    // open, so this never returns. Handing the loop over unwinds the stack that holds it and the
    // objects of the game's run, and the unwinding gives that stack back: the page takes it again
    // once the unwinding is over (web/page.js), so they stay where they are.
    EM_ASM({ Module.tenringKeepStack = stackSave(); });
    emscripten_set_main_loop_arg(
        [](void* p) {
            Loop& l = *static_cast<Loop*>(p);
            l.window.turn(l);
        },
        &loop, 0, 1);
#endif
    while (!quit_) {
        turn(loop);
        if (loop.status != 0) return loop.status;
        // Sleep until the next tick is due (rounded up: waking early would only loop again). A
        // vsync wait inside the present already took its share of the time.
        const Uint64 after = SDL_GetPerformanceCounter();
        const double left = loop.clock.untilNext() - double(after - loop.last) / loop.freq;
        if (left > 0 && !quit_) SDL_Delay(Uint32(std::ceil(left * 1000.0)));
    }
    // Gone from the screen at once; closing the sound device and the renderer takes a while.
    SDL_HideWindow(window_);
    return 0;
}

void SdlWindow::turn(Loop& loop) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handleWindowEvent(e) && loop.onEvent) loop.onEvent(e);
    const Uint64 now = SDL_GetPerformanceCounter();
    const int steps = loop.clock.advance(double(now - loop.last) / loop.freq);
    loop.last = now;
    for (int i = 0; i < steps && !quit_; ++i) {
        if (loop.beforeTick) loop.beforeTick();
        loop.engine.tick();
        if (loop.limits.maxTicks >= 0 && ++loop.ticks >= loop.limits.maxTicks) quit_ = true;
    }
    if (quit_ && !loop.limits.captureFile.empty()) {
        std::string error;
        if (!capture(loop.engine.stage(), loop.limits.captureFile, error)) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "capture %s: %s",
                         loop.limits.captureFile.c_str(), error.c_str());
            loop.status = 1;
            return;
        }
    }
    // One frame per tick at most; a window event that spoilt the picture redraws it at once.
    if (steps > 0 || redraw_) presentIfChanged(loop.engine.stage());
    // Shown from the loop, never from inside a save: the box waits for the player.
    for (const std::string& message : std::exchange(notices_, {})) {
        showNotice(message);
        redraw_ = true;
    }
}

void SdlWindow::showNotice(const std::string& message) {
#if defined(__EMSCRIPTEN__)
    // A box would stop the page: the page shows it in a bar of its own over the game.
    EM_ASM(
        {
            if (Module.tenringNotice) Module.tenringNotice(UTF8ToString($0));
        },
        message.c_str());
#else
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Tenring", message.c_str(), window_);
#endif
}

}  // namespace tenring
