#pragma once
#include <optional>
#include <span>
#include <string>

#include "engine/Geometry.h"
#include "engine/PlayHistory.h"

namespace tenring::range {

// A shot group measured the way shooters measure one, in the face's units (the face's centre at
// (0, 0), ten units a ring, y down).
struct GroupFigures {
    int holes = 0;
    double extremeSpread = 0;  // the widest centre-to-centre distance between two holes
    double meanRadius = 0;     // the mean distance of the holes from the group's centre
    Point centre;              // the mean point of impact
    double offset = 0;         // the centre's distance from the middle of the 10
};

// The face's units a ring, and the millimetres a face unit is on the ISSF 25 m precision and
// 50 m pistol target (ten rings of 25 mm steps, the 10 ring 50 mm across): the face of the same
// ring count the figures are told on.
inline constexpr double kUnitsPerRing = 10;
inline constexpr double kMillimetresPerUnit = 2.5;
// A group whose centre lies closer than this to the middle of the 10 is centred.
inline constexpr double kCentredWithin = 5;

// Nothing for no holes.
std::optional<GroupFigures> groupFigures(std::span<const Point> holes);
// The holes a play left on the face: its shots that struck the card.
std::optional<GroupFigures> groupOf(const PlayRecord& play);

// Where the group sits and what would centre it, in a line: "Your group sits 1.5 rings low and
// left: aim a little up and right"; "Your group is centred on the 10: keep your aim".
std::string groupAdvice(const GroupFigures& g);
// A size in rings and millimetres: "2.5 rings (62.5 mm)".
std::string ringsAndMillimetres(double units);

}  // namespace tenring::range
