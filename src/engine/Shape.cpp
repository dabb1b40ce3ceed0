/*
 * Answers hit tests and bounds for a shape and turns it into coloured triangles. mesh() takes a
 * polygon from outline(), fills it with fillFan() and adds the stroke with strokePath(); a ring is
 * built in mesh() itself as a band of quads. contains() tests the curves themselves, not the
 * polygon, so near a curved edge it can differ slightly from the triangles. The finished mesh
 * stays in mesh_ and is returned as it is while that is set, whatever happens to the fields.
 */
#include "engine/Shape.h"

#include <cmath>

namespace tenring {
namespace {

// Counts the edges crossed by a ray from p towards greater x; an odd count is inside. An edge
// counts when exactly one end has y > p.y, so a corner at the ray's height is not counted twice
// and a horizontal edge never reaches the division.
bool pointInPolygon(const std::vector<Point>& poly, Point p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Projects p on the line through a and b and holds t to 0..1, so the nearest point stays on the
// segment. A segment of no length gives the distance to a. For p (5, 3) and the segment (0, 0) to
// (4, 0), t is 20 / 16 = 1.25, held to 1, and the distance is sqrt(1 + 9), about 3.16.
double distToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

// Radius 5 gives 15, raised to 16; radius 100 gives 72; from 140 on it stays at 96.
int segmentsFor(double radius) {
    return std::clamp(int(radius * 0.6) + 12, 16, 96);
}

// The outline of a closed shape as a polygon (circle, ellipse and rounded corners approximated).
std::vector<Point> outline(const Shape& s) {
    std::vector<Point> pts;
    switch (s.kind) {
        case ShapeKind::Rect:
            pts = {{s.x, s.y}, {s.x + s.w, s.y}, {s.x + s.w, s.y + s.h}, {s.x, s.y + s.h}};
            break;
        case ShapeKind::RoundRect: {
            // Cut to half the shorter side, as in contains(), so that the corner arcs cannot
            // overlap.
            const double r = std::min({s.r, s.w / 2, s.h / 2});
            const int n = std::max(4, segmentsFor(r) / 4);
            const Point corners[4] = {{s.x + s.w - r, s.y + r},
                                      {s.x + s.w - r, s.y + s.h - r},
                                      {s.x + r, s.y + s.h - r},
                                      {s.x + r, s.y + r}};
            for (int c = 0; c < 4; ++c) {
                // With y down, the arcs run clockwise from the top right one, which sweeps -90 to
                // 0 degrees. Each includes both its ends, so the straight sides are the edges
                // between one arc and the next.
                const double start = -kPi / 2 + c * kPi / 2;
                for (int i = 0; i <= n; ++i) {
                    const double a = start + (kPi / 2) * i / n;
                    pts.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
                }
            }
            break;
        }
        case ShapeKind::Circle:
        case ShapeKind::Ellipse: {
            // x and y are a circle's centre, but the corner of an ellipse's box.
            const double cx = s.kind == ShapeKind::Circle ? s.x : s.x + s.w / 2;
            const double cy = s.kind == ShapeKind::Circle ? s.y : s.y + s.h / 2;
            const double rx = s.kind == ShapeKind::Circle ? s.r : s.w / 2;
            const double ry = s.kind == ShapeKind::Circle ? s.r : s.h / 2;
            const int n = segmentsFor(std::max(rx, ry));
            for (int i = 0; i < n; ++i) {
                const double a = 2 * kPi * i / n;
                pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
            }
            break;
        }
        case ShapeKind::Polygon:
        case ShapeKind::Line:
            pts = s.points;
            break;
        // Two separate edges do not fit one polygon, so this stays empty and mesh() handles rings.
        case ShapeKind::Ring:
            break;
    }
    return pts;
}

// Projects the point on the line from (x1, y1) to (x2, y2) and mixes by how far along it falls;
// beyond an end, that end's colour holds. A channel going from 0 to 200 is 50 at t = 0.25.
Color colourAt(const Fill& f, double x, double y) {
    if (!f.to) return f.from;
    const double dx = f.x2 - f.x1, dy = f.y2 - f.y1;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - f.x1) * dx + (y - f.y1) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
    return {mix(f.from.r, f.to->r), mix(f.from.g, f.to->g), mix(f.from.b, f.to->b),
            mix(f.from.a, f.to->a)};
}

void pushTri(Mesh& m, const Fill& f, Point a, Point b, Point c) {
    for (Point p : {a, b, c}) m.vertices.push_back({float(p.x), float(p.y), colourAt(f, p.x, p.y)});
}

// Twice the signed area of the triangle: the sign tells which way the path turns at a, and 0 means
// the three points lie on one line.
double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Sums over the edges, with j one point behind i. The sign is the winding: (0, 0), (1, 0), (1, 1),
// (0, 1) gives 1, and the reverse order gives -1.
double signedArea(const std::vector<Point>& pts) {
    double a = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        a += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    return a / 2;
}

// Multiplying by the area lets either winding pass; a straight corner gives 0 and passes too.
bool isConvex(const std::vector<Point>& pts) {
    const double turn = signedArea(pts);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        if (cross(a, b, c) * turn < 0) return false;
    }
    return true;
}

// Works for either winding. A point on an edge counts as inside, so fillFan() does not cut an ear
// that another corner touches.
bool inTriangle(Point p, Point a, Point b, Point c) {
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool someNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool somePositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(someNegative && somePositive);
}

// Convex outlines (every primitive but some polygons) fan from their centroid; a concave polygon is
// cut into ears: corners that turn the polygon's way with no other corner inside their triangle.
void fillFan(Mesh& m, const Fill& f, const std::vector<Point>& pts) {
    if (pts.size() < 3) return;
    if (!isConvex(pts)) {
        std::vector<Point> poly = pts;
        const double turn = signedArea(poly);
        while (poly.size() > 3) {
            bool clipped = false;
            for (size_t i = 0; i < poly.size() && !clipped; ++i) {
                const size_t n = poly.size();
                const Point a = poly[(i + n - 1) % n], b = poly[i], d = poly[(i + 1) % n];
                if (cross(a, b, d) * turn <= 0) continue;
                bool empty = true;
                for (size_t k = 0; k < n && empty; ++k) {
                    if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                    empty = !inTriangle(poly[k], a, b, d);
                }
                if (!empty) continue;
                pushTri(m, f, a, b, d);
                // Each pass removes one corner or ends the loop, so the cutting comes to an end.
                poly.erase(poly.begin() + long(i));
                clipped = true;
            }
            if (!clipped) break;  // a self-crossing outline: draw what was cut
        }
        if (poly.size() == 3) pushTri(m, f, poly[0], poly[1], poly[2]);
        return;
    }
    // The mean of the corners lies within a convex outline, so the triangles around it fill the
    // outline without overlapping.
    Point c{};
    for (Point p : pts) c.x += p.x, c.y += p.y;
    c.x /= double(pts.size());
    c.y /= double(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) pushTri(m, f, c, pts[i], pts[(i + 1) % pts.size()]);
}

void strokePath(Mesh& m, const Stroke& s, const std::vector<Point>& pts, bool closed) {
    Fill f;
    f.from = s.color;
    const size_t n = pts.size();
    if (n < 2) return;
    // A closed path has one more segment, from the last point back to the first, which the % n
    // below supplies.
    const size_t segs = closed ? n : n - 1;
    const double hw = s.width / 2;
    for (size_t i = 0; i < segs; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        // A repeated point has no direction, and dividing by its length would spoil the vertices.
        if (len == 0) continue;
        // Extend each segment by half the width so joints overlap instead of cracking.
        dx /= len, dy /= len;
        a = {a.x - dx * hw, a.y - dy * hw};
        b = {b.x + dx * hw, b.y + dy * hw};
        // The normal, half the stroke long. A segment from (0, 0) to (10, 0) with width 2 becomes
        // the rectangle from x = -1 to 11 and y = -1 to 1.
        const double nx = -dy * hw, ny = dx * hw;
        Point p1{a.x + nx, a.y + ny}, p2{b.x + nx, b.y + ny}, p3{b.x - nx, b.y - ny},
            p4{a.x - nx, a.y - ny};
        pushTri(m, f, p1, p2, p3);
        pushTri(m, f, p1, p3, p4);
    }
}

}  // namespace

bool Shape::contains(Point p) const {
    switch (kind) {
        case ShapeKind::Rect:
            return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
        case ShapeKind::Circle: {
            const double dx = p.x - x, dy = p.y - y;
            return dx * dx + dy * dy <= r * r;
        }
        case ShapeKind::Ring: {
            const double dx = p.x - x, dy = p.y - y, d2 = dx * dx + dy * dy;
            return d2 <= r * r && d2 >= r2 * r2;
        }
        case ShapeKind::Ellipse: {
            // An empty box would divide by zero below.
            if (w <= 0 || h <= 0) return false;
            const double nx = (p.x - (x + w / 2)) / (w / 2), ny = (p.y - (y + h / 2)) / (h / 2);
            return nx * nx + ny * ny <= 1;
        }
        case ShapeKind::RoundRect: {
            if (!(p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h)) return false;
            const double rr = std::min({r, w / 2, h / 2});
            // The nearest point to p in the box shrunk by rr on each side. Beside a straight edge
            // p is at most rr from it, so only the corners can fail the test. As rr is at most
            // half of each side, the bounds given to clamp stay in order.
            const double cx = std::clamp(p.x, x + rr, x + w - rr);
            const double cy = std::clamp(p.y, y + rr, y + h - rr);
            const double dx = p.x - cx, dy = p.y - cy;
            return dx * dx + dy * dy <= rr * rr;
        }
        case ShapeKind::Polygon:
            return points.size() >= 3 && pointInPolygon(points, p);
        case ShapeKind::Line: {
            // Without a stroke, a line is hit within half a unit.
            const double hw = stroke ? stroke->width / 2 : 0.5;
            for (size_t i = 0; i + 1 < points.size(); ++i)
                if (distToSegment(p, points[i], points[i + 1]) <= hw) return true;
            return false;
        }
    }
    return false;
}

Rect Shape::bounds() const {
    BoundsBuilder bb;
    switch (kind) {
        case ShapeKind::Rect:
        case ShapeKind::RoundRect:
        case ShapeKind::Ellipse:
            bb.add(Rect{x, y, w, h});
            break;
        case ShapeKind::Circle:
        case ShapeKind::Ring:
            bb.add(Rect{x - r, y - r, 2 * r, 2 * r});
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Line:
            for (Point p : points) bb.add(p);
            break;
    }
    Rect out = bb.rect();
    // A stroke is centred on the edge, so half its width lies outside; a shape without points has
    // nothing to widen.
    if (stroke && bb.any()) {
        const double hw = stroke->width / 2;
        out = {out.x - hw, out.y - hw, out.w + 2 * hw, out.h + 2 * hw};
    }
    return out;
}

const Mesh& Shape::mesh() const {
    if (mesh_) return *mesh_;
    auto m = std::make_shared<Mesh>();
    if (kind == ShapeKind::Ring) {
        const int n = segmentsFor(r);
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
            Point o0{x + r * std::cos(a0), y + r * std::sin(a0)},
                o1{x + r * std::cos(a1), y + r * std::sin(a1)};
            Point i0{x + r2 * std::cos(a0), y + r2 * std::sin(a0)},
                i1{x + r2 * std::cos(a1), y + r2 * std::sin(a1)};
            if (!fill.none) {
                // Two triangles make the quad between the outer and the inner arc.
                pushTri(*m, fill, o0, o1, i1);
                pushTri(*m, fill, o0, i1, i0);
            }
        }
        if (stroke) {
            Shape outer = *this, inner = *this;
            // outline() gives nothing for a ring, so each edge is stroked as a circle; an inner
            // radius of 0 has no edge.
            outer.kind = inner.kind = ShapeKind::Circle;
            inner.r = r2;
            strokePath(*m, *stroke, outline(outer), true);
            if (r2 > 0) strokePath(*m, *stroke, outline(inner), true);
        }
    } else {
        const auto pts = outline(*this);
        if (kind != ShapeKind::Line && !fill.none) fillFan(*m, fill, pts);
        if (stroke) strokePath(*m, *stroke, pts, kind != ShapeKind::Line);
    }
    mesh_ = std::move(m);
    return *mesh_;
}

}  // namespace tenring
