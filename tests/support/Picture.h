#pragma once
// A PNG's pixels as sRGB colours, and the contrast of two colours as the web's accessibility
// guidelines define it.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tenring::test {

struct Picture {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;
    SDL_Color at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Empty (0 x 0) when the file cannot be read.
inline Picture loadPicture(const std::string& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w, p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.px.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], 255});
    }
    SDL_FreeSurface(s);
    return p;
}

// Relative luminance of an sRGB colour, and the contrast ratio of two.
inline double luminance(SDL_Color c) {
    auto lin = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
inline double contrast(SDL_Color a, SDL_Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tenring::test
