#pragma once
#include <vector>

namespace tenring {

// A rectangle of desktop pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 16:9 window whose content and frame (`frameW`, `frameH`: the window manager's
// borders, split evenly left and right, and its title bar on top) fit inside `usable`, centred in
// it; the content's rectangle.
PixelRect fitWindow(const PixelRect& usable, int frameW = 0, int frameH = 0);

// The window `size` centred in `usable`.
PixelRect centred(const PixelRect& usable, int w, int h);

// Whether a remembered window can still be seen and grabbed on one of `displays`: its top edge
// lies on a display and enough of it overlaps that display. A window left on a screen that is gone
// is placed afresh.
bool onSomeDisplay(const PixelRect& window, const std::vector<PixelRect>& displays);

}  // namespace tenring
