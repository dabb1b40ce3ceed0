#pragma once
#include <array>

#include "range/DrillResolvers.h"
#include "range/KickSets.h"

namespace tenring {

class GameRoot;

namespace range {

// One resolver of the bonus range. Its kick matches neither kick set, so the row carries its own.
struct BonusResolverRow {
    const char* name;
    Kick kick;
    double parkX;                     // the shot point parks at (parkX, 3552)
    const char* counter;              // advanced by a target hit; null: none
    const DrillResolverRow* asDrill;  // resolves as this drill resolver (no hit notification)
};

// name, recoil x / y after a hit / y after a miss / width tween / height tween, park x, counter,
// drill resolver it runs as
// clang-format off
inline constexpr BonusResolverRow moveBulletBulletB1{"moveBulletBulletB1", {{2, 6}, {100, 30}, {60, 20}, {3180, 3211.75}, {2180, 2150}}, 3970, "brojac2", nullptr};
inline constexpr BonusResolverRow moveBulletBulletB2{"moveBulletBulletB2", {{2, 6}, {100, 30}, {100, 30}, {3340, 3374.75}, {2180, 2150}}, 7970, nullptr, nullptr};
inline constexpr BonusResolverRow moveBulletBulletB3{"moveBulletBulletB3", kickOf(KickSetId::A), 3970, "brojac2", &moveBulletBulletL10};
inline constexpr BonusResolverRow moveBulletBulletB4{"moveBulletBulletB4", {{2, 6}, {100, 30}, {60, 20}, {4500, 3872}, {3000, 2592}}, 3970, "brojac3", nullptr};
// clang-format on

inline constexpr std::array<BonusResolverRow, 4> kBonusResolvers = {
    moveBulletBulletB1, moveBulletBulletB2, moveBulletBulletB3, moveBulletBulletB4};
static_assert(kBonusResolvers.size() == 4, "one resolver per bonus level");

// One frame of a bonus level's shot resolution: the one behaviour of every bonus resolver.
void resolveBonus(GameRoot& root, const BonusResolverRow& row);
// Defines every bonus resolver in the root by its row's name.
void defineBonusResolvers(GameRoot& root);

}  // namespace range
}  // namespace tenring
