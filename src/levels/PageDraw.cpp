/*
 * Builds the display objects, shapes and clock text that the pages are drawn from. addShapes and
 * addText attach a new child to the parent and return it, while the shape functions only return a
 * value, which the caller has to put into an object's shapes.
 */
#include "levels/PageDraw.h"

#include <cstdio>

namespace tenring::page {

DisplayObject& addShapes(DisplayObject& parent, const std::string& name) {
    auto o = std::make_shared<DisplayObject>(name);
    o->takesTaps = o->childrenTakeTaps = false;
    parent.addChild(o);
    // The local pointer ends here, so the reference relies on the parent keeping the child.
    return *o;
}

DisplayObject& addText(DisplayObject& parent, const std::string& text, Rect box, double size,
                       Color color, TextAlign align, bool bold) {
    DisplayObject& o = addShapes(parent, "text");
    TextField t;
    t.text = text;
    t.size = size;
    t.color = color;
    t.align = align;
    t.bold = bold;
    t.x = box.x, t.y = box.y, t.w = box.w, t.h = box.h;
    o.text = t;
    return o;
}

Shape rect(Rect r, Color fill) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.x = r.x, s.y = r.y, s.w = r.w, s.h = r.h;
    s.fill.from = fill;
    return s;
}

Shape roundRect(Rect r, double radius, Color fill, std::optional<Stroke> stroke) {
    Shape s = rect(r, fill);
    s.kind = ShapeKind::RoundRect;
    s.r = radius;
    s.stroke = stroke;
    return s;
}

Shape circle(Point c, double r, Color fill) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.x = c.x, s.y = c.y, s.r = r;
    s.fill.from = fill;
    return s;
}

Shape ring(Point c, double r, double r2, Color fill) {
    Shape s = circle(c, r, fill);
    s.kind = ShapeKind::Ring;
    // The inner radius: drawFace passes r + 0.25 and r - 0.25 for a band half a unit wide.
    s.r2 = r2;
    return s;
}

Shape line(Point a, Point b, double width, Color color) {
    Shape s;
    s.kind = ShapeKind::Line;
    s.points = {a, b};
    s.fill.none = true;
    s.stroke = Stroke{color, width};
    return s;
}

std::string clockText(int ms) {
    // Cuts to tenths without rounding, so 12399 ms gives 123 tenths and the text 00:12.3.
    const int tenths = ms / 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d.%d", (tenths / 600) % 60, (tenths / 10) % 60,
                  tenths % 10);
    return buf;
}

}  // namespace tenring::page
