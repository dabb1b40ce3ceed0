/*
 * Keeps one SDL2_ttf font per weight, opening it at the first request and resizing it whenever
 * another size is asked for. A returned pointer is therefore the same font each time and changes
 * size with the next request.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>

#include <utility>

namespace tenring {
namespace {
// Held outside the objects, so the paths can be set before an SdlFonts is made.
std::string& fontFile(bool bold) {
    static std::string files[2];
    return files[bold ? 1 : 0];
}
}  // namespace

SdlFonts::SdlFonts() {
    TTF_Init();
}

SdlFonts::~SdlFonts() {
    // Fonts must be closed while SDL2_ttf is still running.
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    TTF_Quit();
}

void SdlFonts::useFiles(std::string regular, std::string bold) {
    fontFile(false) = std::move(regular);
    fontFile(true) = std::move(bold);
}

TTF_Font* SdlFonts::font(int pixelSize, bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    const char* file = fontFile(bold).c_str();
    if (!face.tried) {
        // Marked before the result is known, so a font that fails to open is warned about once.
        face.tried = true;
        face.font = TTF_OpenFont(file, pixelSize);
        face.size = pixelSize;
        if (!face.font)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "font %s: %s", file, TTF_GetError());
    }
    if (face.font && face.size != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "font %s at %d px: %s", file, pixelSize,
                        TTF_GetError());
            return nullptr;
        }
        face.size = pixelSize;
    }
    return face.font;
}

}  // namespace tenring
