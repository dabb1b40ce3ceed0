/*
 * Value types for points, upright boxes and affine transforms in stage units, with y growing
 * downward. Box tests count the edges as inside, so boxes that only touch do overlap.
 * BoundsBuilder collects points into a box, which Matrix uses to enclose a transformed rectangle.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace tenring {

constexpr double kStageWidth = 1334;
constexpr double kStageHeight = 750;
constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool empty() const { return w <= 0 && h <= 0; }
    bool contains(Point p) const {
        return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
    }
    bool overlaps(const Rect& o) const {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    Point centre() const { return {x + w / 2, y + h / 2}; }
};

// Grows a bounding box to cover points.
struct BoundsBuilder {
    // Starts inside out, so the first point sets all four limits and any() is false until then.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    void add(Point p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    void add(const Rect& r) {
        add(Point{r.x, r.y});
        add(Point{r.right(), r.bottom()});
    }
    bool any() const { return minX <= maxX; }
    Rect rect() const { return any() ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{}; }
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. A positive angle turns clockwise on screen: at 90
    // degrees (1, 0) goes to about (0, 1), which is down.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        const double r = rotationDeg * kPi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    Matrix operator*(const Matrix& m) const {  // this after m
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Matrix inverse() const {
        const double det = a * d - b * c;
        // An object scaled to nothing has no inverse; the zero matrix sends every point to the
        // origin instead of dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation can make any corner the outermost, so all four are needed. A 10 by 10 square turned
    // by 45 degrees gives a box about 14.1 wide.
    Rect apply(const Rect& r) const {
        BoundsBuilder bb;
        bb.add(apply(Point{r.x, r.y}));
        bb.add(apply(Point{r.right(), r.y}));
        bb.add(apply(Point{r.x, r.bottom()}));
        bb.add(apply(Point{r.right(), r.bottom()}));
        return bb.rect();
    }
};

}  // namespace tenring
