#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "platform/sdl/SdlRunLimits.h"

namespace tenring {

class SdlRenderer;

// Where the window opens: at `width` x `height` centred when they are given; else where the last
// run left it (`remembered`, when it still lies on a display); else at the largest 16:9 size that
// fits the display's usable area, centred.
struct SdlWindowOptions {
    int width = 0, height = 0;
    std::optional<WindowPlace> remembered;
    bool vsync = true;
    bool fullscreen = false;
    std::string iconFile;  // a BMP shown as the window's icon; none when empty or unreadable
    // Told the window's size in pixels as soon as it stands, before its renderer is made (most of
    // the time to the first frame).
    std::function<void(int pixelWidth, int pixelHeight)> opened;
};

// The game window: title "Tenring", the 1334 x 750 stage letterboxed into any size, resizable,
// high-DPI, vsync; F11 and Alt+Enter toggle desktop fullscreen. Owns SDL's video subsystem.
class SdlWindow {
  public:
    // Throws NoDisplay when SDL finds no display (unless SDL_VIDEODRIVER asks for a hidden one),
    // std::runtime_error when the window cannot open.
    explicit SdlWindow(const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // Runs once, right after the first frame is presented.
    void afterFirstFrame(std::function<void()> fn) { afterFirstFrame_ = std::move(fn); }
    SdlRenderer& renderer() { return *draw_; }
    // A tree drawn over the stage in every frame (the focus ring); null for none.
    void drawAbove(DisplayObject* above) { above_ = above; }
    void toggleFullscreen();
    bool fullscreen() const;
    // Where the window stands and how large it is when not fullscreen, and whether it is now.
    WindowPlace place() const;

    // Window-level events: the fullscreen keys, render resets, close. True when consumed. Those
    // that spoil or resize what the window shows (expose, resize, fullscreen, a lost render target)
    // ask for a redraw.
    bool handleWindowEvent(const SDL_Event& e);

    // A message for the player from outside the game (the save store's notices): shown in a
    // message box between frames, and logged.
    void notify(const std::string& message);

    // Draws the stage and shows it.
    void present(DisplayObject& stage);
    // Draws and shows the stage when something drawn changed since the last frame shown, or the
    // window asked for a redraw. True when it presented.
    bool presentIfChanged(DisplayObject& stage);
    // The next presentIfChanged draws even an unchanged stage: the window showed another tree
    // in between (a watched play's).
    void redrawNext() { redraw_ = true; }
    // Frames drawn and presented so far.
    long presents() const { return presents_; }
    // Writes what the window shows now (the frame last drawn, before it is presented) to a PNG.
    bool capture(DisplayObject& stage, const std::string& file, std::string& error);

    // The fixed-step loop: poll events (the window's own first, then `onEvent`), run as many 60 Hz
    // ticks as real time asks (with `beforeTick` ahead of each), present at most once when a tick
    // ran (and only when the picture changed), then sleep until the next tick is due. Returns 0,
    // or 1 when the capture failed. In a browser the browser runs the turns, once per display
    // frame, and this never returns.
    int run(Engine& engine, const std::function<void(const SDL_Event&)>& onEvent,
            const std::function<void()>& beforeTick, const SdlRunLimits& limits = {});

  private:
    struct Loop;
    // One turn of the loop: the events, the ticks that are due, at most one frame, the notices.
    void turn(Loop& loop);
    void showNotice(const std::string& message);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    DisplayObject* above_ = nullptr;
    WindowPlace windowed_;  // the last place and size out of fullscreen
    bool quit_ = false;
    bool redraw_ = true;    // the window's contents are spoilt or were never drawn
    uint64_t shownAt_ = 0;  // the display's change count when the frame shown was drawn
    long presents_ = 0;
    bool controllers_ = false;  // the game controller subsystem, started after the first frame
    std::function<void()> afterFirstFrame_;
    std::vector<std::string> notices_;
};

}  // namespace tenring
