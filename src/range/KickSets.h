#pragma once
#include <array>

namespace tenring {

class GameRoot;

namespace range {

// A random kick of ceil(u × scale) + base, u a fresh draw in [0, 1).
struct Draw {
    double scale, base;
};
// A property tweened from -> to over 0.3 s with back ease-out.
struct Span {
    double from, to;
};
// The recoil and the shake one resolved shot gives.
struct Kick {
    Draw recoilX;
    Draw recoilYHit;   // after a target, plate or stand hit
    Draw recoilYMiss;  // after a shot on the scene beside every target
    Span width, height;
};

enum class KickSetId { A, B };

// One of the two kick sets of the paper targets and the plate drills.
struct KickSetRow {
    const char* name;
    Kick kick;
};

// kick set, recoil x, recoil y after a hit, recoil y after a miss, width tween, height tween
// clang-format off
inline constexpr std::array<KickSetRow, 2> kKickSets = {{
    {"A", {{2, 6}, {100, 30}, {60, 20}, {2170, 2200}, {1490, 1462.5}}},
    {"B", {{50, 10}, {100, 30}, {60, 20}, {4500, 3872}, {3000, 2592}}},
}};
// clang-format on
static_assert(kKickSets.size() == 2, "kick sets A and B");

constexpr const Kick& kickOf(KickSetId id) {
    return kKickSets[id == KickSetId::A ? 0 : 1].kick;
}

// Kicks the aim and shakes the scene after one resolved shot: the one behaviour of every kick.
void kick(GameRoot& root, const Kick& k, bool hit);

}  // namespace range
}  // namespace tenring
