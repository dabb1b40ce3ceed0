/*
 * Checks three answers a Shape gives about the same geometry: whether a point lies in it, its
 * bounding box, and the triangles that fill it. Small helpers build shapes from plain numbers, and
 * the concave outlines below serve several tests. The mesh test for polygons also asks contains()
 * about each triangle, so it relies on the point test being right and can fail when that one does.
 */
#include "engine/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenring {
namespace {

// What the numbers mean depends on the kind. For Rect, RoundRect and Ellipse, x and y are the top
// left corner of a w by h box, so an ellipse of 0, 0, 200, 100 has its centre at (100, 50). For
// Circle and Ring they are the centre, with r the outer radius and r2 the ring's inner one.
// Polygon takes its outline from points.
Shape make(ShapeKind kind, double x, double y, double w, double h, double r = 0, double r2 = 0,
           std::vector<Point> points = {}) {
    Shape s;
    s.kind = kind;
    s.x = x, s.y = y, s.w = w, s.h = h, s.r = r, s.r2 = r2;
    s.points = std::move(points);
    return s;
}

// The stroke's width is what gives a line an area to hit: a point counts up to half of it from a
// segment, so width 10 reaches 5 to each side.
Shape line(std::vector<Point> points, double width) {
    Shape s = make(ShapeKind::Line, 0, 0, 0, 0, 0, 0, std::move(points));
    s.stroke = Stroke{{0, 0, 0, 255}, width};
    return s;
}

// An L: the square 0..100 without its top right quarter.
const std::vector<Point> kL = {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}};
// A U whose centroid lies in the gap between its arms.
const std::vector<Point> kU = {{0, 0},  {20, 0},  {20, 80},   {80, 80},
                               {80, 0}, {100, 0}, {100, 100}, {0, 100}};
// A T whose centroid lies inside it but does not see its whole outline.
const std::vector<Point> kT = {{0, 0},    {100, 0},  {100, 20}, {60, 20},
                               {60, 100}, {40, 100}, {40, 20},  {0, 20}};

TEST(Shape, PointInShapeForEveryKind) {
    const Shape rect = make(ShapeKind::Rect, 10, 20, 100, 50);
    const Shape round = make(ShapeKind::RoundRect, 0, 0, 100, 60, 20);
    const Shape circle = make(ShapeKind::Circle, 50, 50, 0, 0, 30);
    const Shape ring = make(ShapeKind::Ring, 0, 0, 0, 0, 40, 20);
    const Shape ellipse = make(ShapeKind::Ellipse, 0, 0, 200, 100);
    const Shape lShape = make(ShapeKind::Polygon, 0, 0, 0, 0, 0, 0, kL);
    const Shape bent = line({{0, 0}, {100, 0}, {100, 100}}, 10);
    // The cases hold references, so the shapes are named locals that outlive the table. Points sit
    // close to each limit. In the rounded rectangle the corner arc has its centre at (20, 20) and
    // radius 20: (2, 2) is about 25.5 away and outside, (7, 7) about 18.4 and inside. The ring's
    // (10, 10) is about 14.1 from the centre, short of the inner radius 20. The line's (104, 50)
    // is 4 from the second segment, within 5.
    struct Case {
        const char* what;
        const Shape& shape;
        Point p;
        bool inside;
    } cases[] = {
        {"rect centre", rect, {60, 45}, true},
        {"rect corner counts", rect, {10, 20}, true},
        {"rect far edge counts", rect, {110, 70}, true},
        {"rect just right", rect, {110.01, 45}, false},
        {"rect above", rect, {60, 19.99}, false},
        {"roundrect centre", round, {50, 30}, true},
        {"roundrect cut corner", round, {2, 2}, false},
        {"roundrect straight top edge", round, {50, 0.5}, true},
        {"roundrect inside the corner arc", round, {7, 7}, true},
        {"roundrect beyond the box", round, {101, 30}, false},
        {"circle centre", circle, {50, 50}, true},
        {"circle on the rim", circle, {80, 50}, true},
        {"circle box corner", circle, {75, 75}, false},
        {"ring band", ring, {30, 0}, true},
        {"ring outer rim", ring, {0, -40}, true},
        {"ring inner rim", ring, {20, 0}, true},
        {"ring hole", ring, {10, 10}, false},
        {"ring centre", ring, {0, 0}, false},
        {"ring outside", ring, {35, 35}, false},
        {"ellipse centre", ellipse, {100, 50}, true},
        {"ellipse wide end", ellipse, {199, 50}, true},
        {"ellipse box corner", ellipse, {190, 90}, false},
        {"ellipse near the top", ellipse, {100, 1}, true},
        {"polygon arm", lShape, {25, 25}, true},
        {"polygon foot", lShape, {75, 75}, true},
        {"polygon notch", lShape, {75, 25}, false},
        {"polygon outside", lShape, {-1, 50}, false},
        {"line on the first segment", bent, {50, 4}, true},
        {"line beside it", bent, {50, 6}, false},
        {"line round the corner", bent, {104, 50}, true},
        {"line inside the bend", bent, {50, 50}, false},
        {"line past its end", bent, {100, 106}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shape.contains(c.p), c.inside) << c.what;
}

TEST(Shape, DegenerateShapesContainNothing) {
    // The point lies on the flattened ellipse's own centre, where dividing by the zero half width
    // would give 0/0; the answer must be a plain false.
    EXPECT_FALSE(make(ShapeKind::Ellipse, 0, 0, 0, 50).contains({0, 25}));
    EXPECT_FALSE(make(ShapeKind::Polygon, 0, 0, 0, 0, 0, 0, {{0, 0}, {10, 10}}).contains({5, 5}));
}

TEST(Shape, BoundsIncludeHalfTheStroke) {
    Shape c = make(ShapeKind::Circle, 10, 10, 0, 0, 5);
    Rect b = c.bounds();
    EXPECT_DOUBLE_EQ(b.x, 5);
    EXPECT_DOUBLE_EQ(b.w, 10);
    c.stroke = Stroke{{0, 0, 0, 255}, 4};
    b = c.bounds();
    EXPECT_DOUBLE_EQ(b.x, 3);
    // Half of the stroke's 4 lies outside the rim on each side: the left edge moves from 5 to 3
    // and the width grows from 10 to 14.
    EXPECT_DOUBLE_EQ(b.w, 14);
    const Rect p = make(ShapeKind::Polygon, 0, 0, 0, 0, 0, 0, kU).bounds();
    EXPECT_DOUBLE_EQ(p.w, 100);
    EXPECT_DOUBLE_EQ(p.h, 100);
}

// Shoelace formula: j trails i by one and starts at the last point, so the closing edge is counted
// too. The sign of the sum depends on the direction of the outline, hence fabs. For kL the result
// is 10000 - 2500 = 7500.
double polygonArea(const std::vector<Point>& pts) {
    double a = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        a += (pts[j].x * pts[i].y - pts[i].x * pts[j].y);
    return std::fabs(a) / 2;
}

// The fill mesh must cover the polygon exactly: every triangle inside, areas adding up.
TEST(Shape, FillMeshOfConcavePolygonsCoversExactlyTheShape) {
    // A fan of triangles from the centroid would fail for kU and kT, so these outlines need a real
    // triangulation.
    for (const auto& pts : {kL, kU, kT}) {
        const Shape s = make(ShapeKind::Polygon, 0, 0, 0, 0, 0, 0, pts);
        const auto& v = s.mesh().vertices;
        ASSERT_FALSE(v.empty());
        ASSERT_EQ(v.size() % 3, 0u);
        double area = 0;
        for (size_t i = 0; i < v.size(); i += 3) {
            const Point a{v[i].x, v[i].y}, b{v[i + 1].x, v[i + 1].y}, c{v[i + 2].x, v[i + 2].y};
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            // The area sum alone could hide an overlap that makes up for a gap, and the centres
            // alone would not notice an uncovered part, so both are checked.
            const Point mid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
            EXPECT_TRUE(s.contains(mid))
                << "a triangle outside the shape at " << mid.x << "," << mid.y;
        }
        EXPECT_NEAR(area, polygonArea(pts), 1e-3);
    }
}

TEST(Shape, RingMeshLeavesTheHoleEmpty) {
    const Shape ring = make(ShapeKind::Ring, 0, 0, 0, 0, 40, 20);
    const auto& v = ring.mesh().vertices;
    ASSERT_FALSE(v.empty());
    for (size_t i = 0; i < v.size(); i += 3) {
        const double mx = (v[i].x + v[i + 1].x + v[i + 2].x) / 3;
        const double my = (v[i].y + v[i + 1].y + v[i + 2].y) / 3;
        // The inner rim has radius 20, and the limit of 19 leaves room for straight edges that cut
        // slightly inside the circle. A triangle spread evenly round the rim would have its centre
        // near 0 and fail.
        EXPECT_GT(std::hypot(mx, my), 19.0);
    }
}

}  // namespace
}  // namespace tenring
