#pragma once
#include <array>

#include "engine/Geometry.h"
#include "range/KickSets.h"

namespace tenring {

class GameRoot;

namespace range {

// The scenes of the timed levels: the drills' two and the bonus range's cans and bottles.
enum class PlateLayout { PlateRow, PlatesOnStands, CansAndBottles };

// One resolver of the plate drills.
struct DrillResolverRow {
    const char* name;
    PlateLayout layout;
    const char* plateCounter;  // advanced by each plate hit
    KickSetId kickSet;
    Draw recoilYMiss;             // after a scene hit; not always the set's
    double holeY;                 // stand decals at (aim.x + 667, aim.y + holeY); 0: no stands
    double holeSizes[6];          // of the stands `t1a` to `t6a`
    bool hitNotification = true;  // a plate hit plays `hitNotif1`
};

// name, layout, plate counter, kick set, recoil y after a scene hit, hole y offset, hole sizes
// clang-format off
inline constexpr DrillResolverRow moveBulletBulletL5{"moveBulletBulletL5", PlateLayout::PlateRow, "brojac3", KickSetId::A, {60, 20}, 0, {}};
inline constexpr DrillResolverRow moveBulletBulletL10{"moveBulletBulletL10", PlateLayout::PlatesOnStands, "brojac2", KickSetId::A, {60, 20}, 506, {9, 13, 7, 6, 3, 2}};
inline constexpr DrillResolverRow moveBulletBulletL5b{"moveBulletBulletL5b", PlateLayout::PlateRow, "brojac3", KickSetId::B, {100, 30}, 0, {}};
inline constexpr DrillResolverRow moveBulletBulletL10b{"moveBulletBulletL10b", PlateLayout::PlatesOnStands, "brojac2", KickSetId::B, {60, 20}, 375, {7, 6, 4, 6, 3, 2}};
// clang-format on

// In the order the launch screen registers them.
inline constexpr std::array<DrillResolverRow, 4> kDrillResolvers = {
    moveBulletBulletL5, moveBulletBulletL10, moveBulletBulletL5b, moveBulletBulletL10b};
static_assert(kDrillResolvers.size() == 4, "two drill layouts in two kick sets");

// One frame of a drill's shot resolution: the one behaviour of every drill resolver.
//   plate row:       t1 .. t7, then the scene;
//   plates on stands: t1b, t1a, t2b, t2a .. t6b, t6a, then the scene;
// the first match is the shot's, and it parks the shot point.
void resolveDrill(GameRoot& root, const DrillResolverRow& row);
// Whether a stage point lies on a plate of the layout that is still drawn.
bool onPlate(GameRoot& root, PlateLayout layout, Point shot);
// Defines every drill resolver in the root by its row's name, the drill clock and the drill's
// ammunition counter.
void defineDrillResolvers(GameRoot& root);

// The hit notification of a drill, played on every plate hit.
inline constexpr const char* kHitNotif = "hitNotif1";
// A drill's ammunition counter `brojac1`: it counts shots and never runs out.
inline constexpr const char* kDrillRoundsClass = "DrillRounds";

}  // namespace range
}  // namespace tenring
