#include "automation/RangeCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "automation/Runner.h"
#include "engine/Focus.h"
#include "range/Aim.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

using Json = Runner::Json;

// The samples of the deepest-point search along the longer side of PATH's bounds: fine enough
// for the narrowest ring band, few enough that a script of many shots stays quick.
constexpr int kSamples = 160;

// Squared distances along a line: f holds the squared distances found so far (0 outside the
// shape, finite everywhere), d receives the lower envelope of the parabolas over them (the
// one-dimensional distance transform of Felzenszwalb and Huttenlocher).
void distancePass(const std::vector<double>& f, std::vector<double>& d) {
    const size_t n = f.size();
    std::vector<size_t> v(n);
    std::vector<double> z(n + 1);
    size_t k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    auto cross = [&](size_t q, size_t p) {
        const double dq = double(q), dp = double(p);
        return ((f[q] + dq * dq) - (f[p] + dp * dp)) / (2 * (dq - dp));
    };
    for (size_t q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        while (k > 0 && s <= z[k]) s = cross(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (size_t q = 0; q < n; ++q) {
        while (z[k + 1] < double(q)) ++k;
        const double dq = double(q) - double(v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distances to the nearest outside sample along a row whose two ends lie outside.
void rowDistances(std::vector<double>& row) {
    const double far = double(row.size()) * double(row.size());
    double run = far;
    for (double& c : row) c = c == 0 ? (run = 0) : (run = run + 1);
    run = far;
    for (auto it = row.rbegin(); it != row.rend(); ++it)
        *it = *it == 0 ? (run = 0) : std::min(*it, run = run + 1);
    for (double& c : row) c *= c;
}

// The stage point of the target's drawn shape farthest from every point outside it, on a grid of
// at most kSamples along the longer side (plus an outside border); nothing when no sample hits.
std::optional<Point> deepestPoint(const DisplayObject& target) {
    const Rect b = target.stageBounds();
    const double step = std::max(b.w, b.h) / kSamples;
    if (!(step > 0)) return std::nullopt;
    // One outside sample on every side, so the bounds' edge counts as an edge of the shape.
    const int cols = int(std::ceil(b.w / step)) + 3, rows = int(std::ceil(b.h / step)) + 3;
    auto at = [&](int i, int j) {
        return Point{b.x + (i - 1) * step + step / 2, b.y + (j - 1) * step + step / 2};
    };
    // 1 inside the shape, 0 outside; then squared distances in samples, along the rows and
    // then down the columns.
    std::vector<double> grid(size_t(cols) * size_t(rows), 0.0);
    bool any = false;
    for (int j = 1; j < rows - 1; ++j)
        for (int i = 1; i < cols - 1; ++i)
            if (target.hitTestPoint(at(i, j)))
                grid[size_t(j) * size_t(cols) + size_t(i)] = 1, any = true;
    if (!any) return std::nullopt;
    std::vector<double> line(static_cast<size_t>(cols)), out;
    for (int j = 0; j < rows; ++j) {
        auto first = grid.begin() + long(j) * cols;
        std::copy(first, first + cols, line.begin());
        rowDistances(line);
        std::copy(line.begin(), line.end(), first);
    }
    line.resize(size_t(rows));
    out.resize(size_t(rows));
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) line[size_t(j)] = grid[size_t(j) * size_t(cols) + size_t(i)];
        distancePass(line, out);
        for (int j = 0; j < rows; ++j) grid[size_t(j) * size_t(cols) + size_t(i)] = out[size_t(j)];
    }
    // Points within one sample of the deepest count as equally deep (the grid blurs depth by
    // about that much); of those, the first row by row from the top, left to right.
    double deepest = 0;
    for (double d : grid) deepest = std::max(deepest, d);
    const double level = std::sqrt(deepest) - 1;
    Point found{};
    for (int j = 0, done = 0; j < rows && !done; ++j)
        for (int i = 0; i < cols && !done; ++i)
            if (grid[size_t(j) * size_t(cols) + size_t(i)] > 0 &&
                std::sqrt(grid[size_t(j) * size_t(cols) + size_t(i)]) >= level)
                found = at(i, j), done = 1;
    return found;
}

// The stage point of the target's drawn shape nearest its bounds' centre, on a grid fine enough for
// a 10-ring: at most 401 points a side, each a distinct coordinate; nothing when no point hits.
std::optional<Point> nearestToCentre(const DisplayObject& target, const std::string& path) {
    const Rect b = target.stageBounds();
    const Point centre = b.centre();
    const double step = std::max(0.25, std::max(b.w, b.h) / 400.0);
    const double far =
        std::max({std::fabs(b.x), std::fabs(b.y), std::fabs(b.right()), std::fabs(b.bottom())});
    if (!std::isfinite(far) || !std::isfinite(step) ||
        far * std::numeric_limits<double>::epsilon() > step / 4)
        throw Runner::Failure("\"" + path +
                              "\" lies too far out to search for a point that takes a hit");
    const long columns = long((b.w + 1e-9) / step) + 1;
    const long rows = long((b.h + 1e-9) / step) + 1;
    double best = std::numeric_limits<double>::infinity();
    Point found{};
    for (long row = 0; row < rows; ++row) {
        for (long column = 0; column < columns; ++column) {
            const double x = b.x + double(column) * step;
            const double y = b.y + double(row) * step;
            const double d = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
            if (d < best && target.hitTestPoint({x, y})) best = d, found = {x, y};
        }
    }
    if (!std::isfinite(best)) return std::nullopt;
    return found;
}

// The scene and the backdrop drawn against the aim by the game's parallax, those the screen shows.
void followAim(GameRoot& root, const DisplayObject& aim) {
    const Point at{aim.x, aim.y};
    for (auto [layer, divisor] :
         {std::pair{"mc_rangeScene", root.num_speed}, std::pair{"backpic", root.num_speed2}})
        if (DisplayObject* o = root.find(layer)) {
            const Point p = range::parallaxOf(at, divisor);
            o->x = p.x, o->y = p.y;
        }
}

using PointSearch = std::optional<Point> (*)(const DisplayObject& target, const std::string& path);

// The aim moved so that the crosshair lies on the point of PATH that `search` finds, as the
// game's parallax draws the scene before the search and after the move.
void aimOntoPointOf(GameRoot& root, const char* command, const std::string& path,
                    PointSearch search) {
    DisplayObject* aim = root.find("mcPlayer");
    DisplayObject* cross = root.find("player2");
    DisplayObject* target = root.find(path);
    if (!aim || !cross)
        throw Runner::Failure(std::string(command) +
                              " needs \"mcPlayer\" and \"player2\" on this screen");
    if (!target) throw Runner::Failure("no object \"" + path + "\" on this screen");
    followAim(root, *aim);
    const std::optional<Point> found = search(*target, path);
    if (!found) throw Runner::Failure("\"" + path + "\" has no point that takes a hit");
    const Point moved =
        range::aimOnto({aim->x, aim->y}, cross->localToStage({0, 0}), *found, root.num_speed);
    aim->x = moved.x;
    aim->y = moved.y;
    followAim(root, *aim);
}

void aimInto(GameRoot& root, const std::string& path) {
    aimOntoPointOf(root, "aim-into", path, [](const DisplayObject& target, const std::string&) {
        return deepestPoint(target);
    });
}

size_t holeIndex(const std::string& word) {
    const double n = Runner::parseNumber(word, "a hole number from 0");
    if (n < 0 || n != std::floor(n) || n > 1e9)
        throw std::invalid_argument("expected a hole number from 0, got \"" + word + "\"");
    return size_t(n);
}

Json holeOf(const GameRoot& root, size_t n) {
    if (n >= root.holes.size())
        throw Runner::Failure("no hole " + std::to_string(n) + ": root.holes has " +
                              std::to_string(root.holes.size()));
    const auto decal = root.holes[n].lock();
    if (!decal || !decal->parent()) return nullptr;
    return Json{{"parent", screenPath(*decal->parent())},
                {"x", decal->x},
                {"y", decal->y},
                {"width", decal->width()},
                {"height", decal->height()}};
}

}  // namespace

void addRangeCommands(Runner& runner, GameRoot& root) {
    runner.addCommand("aim-at", {[](const Runner::Line& l) {
                                     if (l.args.size() != 1)
                                         throw std::invalid_argument("\"aim-at\" takes 1 argument");
                                 },
                                 [&root](const Runner::Line& l) {
                                     aimOntoPointOf(root, "aim-at", l.args[0], nearestToCentre);
                                 }});
    runner.addCommand("aim-into",
                      {[](const Runner::Line& l) {
                           if (l.args.size() != 1)
                               throw std::invalid_argument("\"aim-into\" takes 1 argument");
                       },
                       [&root](const Runner::Line& l) { aimInto(root, l.args[0]); }});
    // One whole shot as a player fires it: aim into PATH, a tap on the fire button, one frame.
    runner.addCommand("shoot", {[](const Runner::Line& l) {
                                    if (l.args.size() != 1)
                                        throw std::invalid_argument("\"shoot\" takes 1 argument");
                                },
                                [&root](const Runner::Line& l) {
                                    aimInto(root, l.args[0]);
                                    const DisplayObject* button = root.find("Fbtn_mc.F_btn1");
                                    if (!button)
                                        throw Runner::Failure("no fire button on this screen");
                                    const Point c = button->stageBounds().centre();
                                    root.engine.input().pointerDown(c.x, c.y);
                                    root.engine.input().pointerUp(c.x, c.y);
                                    root.engine.tick();
                                }});
    runner.addExpression(
        "hole",
        [](const std::vector<std::string>& w) {
            if (w.size() != 2) throw std::invalid_argument("expected \"hole N\"");
            holeIndex(w[1]);
        },
        [&root](const std::vector<std::string>& w) { return holeOf(root, holeIndex(w[1])); });
}

}  // namespace tenring
