#pragma once
// Where a text field's glyphs land on the stage, measured with SDL_ttf the way the window renderer
// draws them: the font at the field's size times its scale on the stage times the display's pixels
// per stage unit, the rendered line laid out by the field's alignment and centred in its box.
#include <SDL_ttf.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/DisplayObject.h"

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
        const double unitScale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
        const int pixelSize = std::max(1, int(std::lround(t.size * unitScale * pixelsPerUnit)));
        TTF_Font* font = TTF_OpenFont(t.bold ? TENRING_FONT_BOLD : TENRING_FONT, pixelSize);
        if (!font) return std::nullopt;
        SDL_Surface* s = nullptr;
        const SDL_Color white{255, 255, 255, 255};
        if (t.text.find('\n') != std::string::npos) {
            static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                                 TTF_WRAPPED_ALIGN_RIGHT};
            TTF_SetFontWrappedAlign(font, kWrapAlign[int(t.align)]);
            s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), white, 0);
        } else {
            s = TTF_RenderUTF8_Blended(font, t.text.c_str(), white);
        }
        TTF_CloseFont(font);
        if (!s) return std::nullopt;
        std::optional<Rect> ink = inkedPixels(*s);
        const double texel = t.size / double(pixelSize);
        const double lw = s->w * texel, lh = s->h * texel;
        SDL_FreeSurface(s);
        if (!ink) return std::nullopt;
        double x0 = t.x;
        if (t.align == TextAlign::Centre) x0 += (t.w - lw) / 2;
        if (t.align == TextAlign::Right) x0 += t.w - lw;
        const double y0 = t.y + (t.h - lh) / 2;
        return m.apply(
            Rect{x0 + ink->x * texel, y0 + ink->y * texel, ink->w * texel, ink->h * texel});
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
