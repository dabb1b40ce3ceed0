#include "range/ShotGroup.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tenring::range {
namespace {

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A side of the group is named when it carries at least this share of the offset: a group
// mostly low reads "low", one off on the slant "low and left".
constexpr double kNamedShare = 0.4;
// Beyond this many rings off, the aim moves more than "a little".
constexpr double kLittleRings = 2;

}  // namespace

std::optional<GroupFigures> groupFigures(std::span<const Point> holes) {
    if (holes.empty()) return std::nullopt;
    GroupFigures g;
    g.holes = int(holes.size());
    for (const Point& p : holes) g.centre.x += p.x, g.centre.y += p.y;
    g.centre.x /= double(holes.size());
    g.centre.y /= double(holes.size());
    for (size_t i = 0; i < holes.size(); ++i) {
        g.meanRadius += std::hypot(holes[i].x - g.centre.x, holes[i].y - g.centre.y);
        for (size_t j = i + 1; j < holes.size(); ++j)
            g.extremeSpread = std::max(
                g.extremeSpread, std::hypot(holes[i].x - holes[j].x, holes[i].y - holes[j].y));
    }
    g.meanRadius /= double(holes.size());
    g.offset = std::hypot(g.centre.x, g.centre.y);
    return g;
}

std::optional<GroupFigures> groupOf(const PlayRecord& play) {
    std::vector<Point> holes;
    for (const PlayShot& s : play.shots)
        if (s.value != PlayShot::kMissed) holes.push_back(s.at);
    return groupFigures(holes);
}

std::string ringsAndMillimetres(double units) {
    const std::string rings = oneDecimal(units / kUnitsPerRing);
    return rings + (rings == "1.0" ? " ring (" : " rings (") +
           oneDecimal(units * kMillimetresPerUnit) + " mm)";
}

std::string groupAdvice(const GroupFigures& g) {
    if (g.offset < kCentredWithin) return "Your group is centred on the 10: keep your aim";
    const double dx = g.centre.x, dy = g.centre.y;
    std::string where, fix;
    auto side = [&](double d, const char* plus, const char* minus, const char* plusFix,
                    const char* minusFix) {
        if (std::abs(d) < kNamedShare * g.offset) return;
        if (!where.empty()) where += " and ", fix += " and ";
        where += d > 0 ? plus : minus;
        fix += d > 0 ? plusFix : minusFix;
    };
    side(dy, "low", "high", "up", "down");  // y grows downwards on the face
    side(dx, "right", "left", "left", "right");
    const std::string rings = oneDecimal(g.offset / kUnitsPerRing);
    return "Your group sits " + rings + (rings == "1.0" ? " ring " : " rings ") + where + ": aim " +
           (g.offset / kUnitsPerRing < kLittleRings ? "a little " : "") + fix;
}

}  // namespace tenring::range
