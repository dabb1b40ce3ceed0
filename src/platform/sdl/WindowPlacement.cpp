#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

namespace tenring {
namespace {

// What must stay on a display for the player to grab the window and drag it back.
constexpr int kGrabW = 100, kGrabH = 50;

}  // namespace

PixelRect centred(const PixelRect& usable, int w, int h) {
    return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

PixelRect fitWindow(const PixelRect& usable, int frameW, int frameH) {
    const int roomW = std::max(16, usable.w - frameW);
    const int roomH = std::max(9, usable.h - frameH);
    // As wide as the room allows unless that is too tall; the other side rounded to a pixel.
    int w = roomW, h = (roomW * 9 + 8) / 16;
    if (h > roomH) h = roomH, w = (roomH * 16 + 4) / 9;
    w = std::min(w, roomW), h = std::min(h, roomH);
    const PixelRect c = centred(usable, w + frameW, h + frameH);
    return {c.x + frameW / 2, c.y + frameH, w, h};
}

bool onSomeDisplay(const PixelRect& window, const std::vector<PixelRect>& displays) {
    for (const PixelRect& d : displays) {
        const int left = std::max(window.x, d.x), right = std::min(window.x + window.w, d.x + d.w);
        const int top = std::max(window.y, d.y), bottom = std::min(window.y + window.h, d.y + d.h);
        const bool topOn = window.y >= d.y && window.y <= d.y + d.h - kGrabH;
        if (topOn && right - left >= kGrabW && bottom - top >= kGrabH) return true;
    }
    return false;
}

}  // namespace tenring
