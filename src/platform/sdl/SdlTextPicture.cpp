#include "platform/sdl/SdlTextPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tenring {

int textPixelSize(const TextField& t, double unitScale, double pixelsPerUnit) {
    // Past 512 pixels a glyph's picture costs more than it shows on any screen.
    return std::clamp(int(std::lround(t.size * unitScale * pixelsPerUnit)), 1, 512);
}

SDL_Surface* renderTextPicture(TTF_Font* font, const TextField& t, SDL_Color colour) {
    if (t.text.find('\n') == std::string::npos)
        return TTF_RenderUTF8_Blended(font, t.text.c_str(), colour);
    static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, kWrapAlign[int(t.align)]);
    // A wrap length of 0 breaks the lines only at the text's own '\n'.
    return TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), colour, 0);
}

Rect textPictureBox(const TextField& t, int pixelSize, int texW, int texH) {
    // One picture pixel in the field's own units.
    const double texel = t.size / double(pixelSize);
    const double lw = texW * texel, lh = texH * texel;
    double x0 = t.x;
    if (t.align == TextAlign::Centre) x0 += (t.w - lw) / 2;
    if (t.align == TextAlign::Right) x0 += t.w - lw;
    return {x0, t.y + (t.h - lh) / 2, lw, lh};
}

}  // namespace tenring
