#pragma once
// Where a text field's glyphs land on the stage: the window renderer's own picture of the text, at
// the pixel size it would draw it for the field's scale on the stage and the display's density,
// placed in the field's box as the renderer places it.
#include <SDL_ttf.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/DisplayObject.h"
#include "platform/sdl/SdlTextPicture.h"

namespace tenring::test {

class TextInk {
  public:
    TextInk() { TTF_Init(); }
    ~TextInk() { TTF_Quit(); }
    TextInk(const TextInk&) = delete;
    TextInk& operator=(const TextInk&) = delete;

    // The stage rectangle holding every inked pixel of o's text at this display density; nothing
    // when the text is empty or the font cannot be opened.
    std::optional<Rect> onStage(const DisplayObject& o, double pixelsPerUnit) const {
        if (!o.text || o.text->text.empty()) return std::nullopt;
        const TextField& t = *o.text;
        const Matrix m = o.stageMatrix();
        const int pixelSize =
            textPixelSize(t, std::sqrt(std::abs(m.a * m.d - m.b * m.c)), pixelsPerUnit);
        TTF_Font* font = TTF_OpenFont(t.bold ? TENRING_FONT_BOLD : TENRING_FONT, pixelSize);
        if (!font) return std::nullopt;
        SDL_Surface* s = renderTextPicture(font, t, SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        if (!s) return std::nullopt;
        std::optional<Rect> ink = inkedPixels(*s);
        const Rect box = textPictureBox(t, pixelSize, s->w, s->h);
        const double texel = t.size / double(pixelSize);
        SDL_FreeSurface(s);
        if (!ink) return std::nullopt;
        return m.apply(
            Rect{box.x + ink->x * texel, box.y + ink->y * texel, ink->w * texel, ink->h * texel});
    }

  private:
    // The pixel rectangle of the surface's visibly inked pixels.
    static std::optional<Rect> inkedPixels(SDL_Surface& s) {
        SDL_LockSurface(&s);
        int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
        for (int y = 0; y < s.h; ++y) {
            const auto* row = static_cast<const Uint32*>(static_cast<const void*>(
                static_cast<const Uint8*>(s.pixels) + size_t(y) * size_t(s.pitch)));
            for (int x = 0; x < s.w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], s.format, &r, &g, &b, &a);
                if (a < 32) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        SDL_UnlockSurface(&s);
        if (x1 < 0) return std::nullopt;
        return Rect{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    }
};

}  // namespace tenring::test
