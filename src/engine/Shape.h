#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace tenring {

enum class ShapeKind { Rect, RoundRect, Circle, Ring, Ellipse, Polygon, Line };

// Solid when `to` is absent; otherwise a linear gradient from `from` at (x1, y1) to `to` at (x2, y2),
// in the shape's coordinates.
struct Fill {
    Color from{255, 255, 255, 255};
    std::optional<Color> to;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool none = false;
};

struct Stroke {
    Color color{0, 0, 0, 255};
    double width = 1;
};

// One vertex of a tessellated mesh, in the owner's local coordinates.
struct Vertex {
    float x, y;
    Color color;
};

struct Mesh {
    std::vector<Vertex> vertices;  // triangle list
};

// A vector primitive drawn as part of an object's content.
// Rect/RoundRect: x, y, w, h (radius r). Circle: centre x, y, radius r. Ring: centre x, y, outer r,
// inner r2. Ellipse: the box x, y, w, h. Polygon: points (closed). Line: points (open), stroke only.
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    double x = 0, y = 0, w = 0, h = 0, r = 0, r2 = 0;
    std::vector<Point> points;
    Fill fill;
    std::optional<Stroke> stroke;

    bool contains(Point p) const;  // the filled area (and a line's stroke)
    Rect bounds() const;
    // Triangles of fill and stroke, built once and cached.
    const Mesh& mesh() const;

  private:
    mutable std::shared_ptr<Mesh> mesh_;
};

}  // namespace tenring
