#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace tenring {

enum class TextAlign { Left, Centre, Right };

// A text field's content and look. The box (x, y, w, h) is in the owner's coordinates; the text is
// aligned horizontally inside it and centred vertically. Glyphs come from the window backend.
struct TextField {
    std::string text;
    Color color{255, 255, 255, 255};
    double size = 24;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    double x = 0, y = 0, w = 200, h = 30;

    Rect box() const { return {x, y, w, h}; }
};

}  // namespace tenring
