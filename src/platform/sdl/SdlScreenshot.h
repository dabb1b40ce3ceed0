#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/DisplayObject.h"

namespace tenring {

class SdlRenderer;

// Writes the pixels of a rendered frame to a PNG file; false with a message when it cannot.
bool savePng(SDL_Renderer* renderer, const std::string& file, std::string& error);

// Renders the stage to PNG files without a display: a hidden stage-sized window on SDL's offscreen
// video driver, drawn with OpenGL (software where OpenGL is missing), so the picture is the one the
// window shows. SDL is started on first use.
class SdlScreenshot {
  public:
    SdlScreenshot();
    ~SdlScreenshot();
    SdlScreenshot(const SdlScreenshot&) = delete;
    SdlScreenshot& operator=(const SdlScreenshot&) = delete;

    bool capture(DisplayObject& stage, const std::string& file, std::string& error);
    // The renderer's driver name, once started ("opengl", "software", ...).
    std::string driver() const;

  private:
    bool start(std::string& error);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
};

}  // namespace tenring
