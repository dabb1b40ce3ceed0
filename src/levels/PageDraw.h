#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/DisplayObject.h"
#include "engine/PlayHistory.h"

namespace tenring::page {

// Drawing pieces of the review and History pages: plain display objects that take no taps.

inline constexpr Color kInk{255, 241, 214, 255};
inline constexpr Color kGold{255, 214, 92, 255};
inline constexpr Color kDim{200, 180, 160, 255};
inline constexpr Color kPanel{26, 15, 28, 214};
inline constexpr Color kEdge{214, 163, 62, 200};

DisplayObject& addText(DisplayObject& parent, const std::string& text, Rect box, double size,
                       Color color = kInk, TextAlign align = TextAlign::Left, bool bold = false);
// A child holding shapes only.
DisplayObject& addShapes(DisplayObject& parent, const std::string& name);
Shape rect(Rect r, Color fill);
Shape roundRect(Rect r, double radius, Color fill, std::optional<Stroke> stroke = std::nullopt);
Shape circle(Point c, double r, Color fill);
Shape ring(Point c, double r, double r2, Color fill);
Shape line(Point a, Point b, double width, Color color);

// A clock's text of a time: "00:12.3".
std::string clockText(int ms);

}  // namespace tenring::page
