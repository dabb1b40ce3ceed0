/*
 * Tabulates what sets one paper target apart from another, while a single function, resolvePaper,
 * does the work for every row. definePaperResolvers turns each table entry into a frame task that
 * keeps a reference to its row, so the rows must live as long as the tasks do, which static
 * storage gives them. Scoring has to come before resolving within a frame: resolvePaper shows and
 * then clears the points scoreRings left, and it parks the shot point, after which scoreRings
 * returns at once.
 */
#pragma once
#include <array>

#include "range/KickSets.h"

namespace tenring {

class GameRoot;

namespace range {

// One resolver of the paper targets: the hole it punches and the kick it gives.
struct PaperResolverRow {
    const char* name;
    // Must stay above zero, as showShot hands the hole's width to markNewest, which draws no ring
    // for zero or less. The ring keeps clear of tiny holes: at scale 1 a size of 0.6 counts as 7,
    // so the ring's inner radius is 7 / 2 + 3 = 6.5.
    double holeSize;  // H: each decal is H x H
    // With the aim at (-100, -50), offsets of 667 and 506 put the hole at (567, 456). Both decals
    // get that same point, each in its own parent's coordinates.
    double x, y;      // the decals at (aim.x + x, aim.y + y)
    // Applies to hits and misses alike; the recoil in y differs between them, 30 to 130 after a
    // hit and 20 to 80 after a miss in either set.
    KickSetId kickSet;
    int category;  // the category whose select screen ends it
};

// name, hole size H, X, Y, kick set, category
// clang-format off
inline constexpr PaperResolverRow moveBulletBullet{"moveBulletBullet", 7, 667, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet2{"moveBulletBullet2", 6, 667, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet3{"moveBulletBullet3", 4.5, 667, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet4{"moveBulletBullet4", 3, 667, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet5{"moveBulletBullet5", 2.5, 667, 506, KickSetId::A, 1};
// 663 is 667 - 4, the same shift as the dx of rpBClick, so a change to one calls for a look at the
// other.
inline constexpr PaperResolverRow moveBulletBullet6{"moveBulletBullet6", 2, 663, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet7{"moveBulletBullet7", 1.5, 667, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet8{"moveBulletBullet8", 2.5, 667, 506, KickSetId::A, 1};
// From here the offsets vary by row: 671 is 4 right of the usual 667, and 662 in the next row is 5
// left of it.
inline constexpr PaperResolverRow moveBulletBullet8L11{"moveBulletBullet8L11", 2.5, 671, 506, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet8L12{"moveBulletBullet8L12", 2.5, 662, 506, KickSetId::A, 1};
// Shifted on both axes, by +8 and +8 from (667, 506); the two rows after it shift by (+9, -9) and
// (-12, +12).
inline constexpr PaperResolverRow moveBulletBullet8L13{"moveBulletBullet8L13", 2.5, 675, 514, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet9L14{"moveBulletBullet9L14", 2, 676, 497, KickSetId::A, 1};
inline constexpr PaperResolverRow moveBulletBullet9L15{"moveBulletBullet9L15", 2, 655, 518, KickSetId::A, 1};
// Categories 2 and 3 change to y 375 and kick set B, whose sideways recoil is 10 to 60 against 6
// to 8 in set A.
inline constexpr PaperResolverRow moveBulletBulletSa1{"moveBulletBulletSa1", 4.1, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa2{"moveBulletBulletSa2", 3.9, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa3{"moveBulletBulletSa3", 3.7, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa4{"moveBulletBulletSa4", 3.5, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa5{"moveBulletBulletSa5", 3.2, 667, 375, KickSetId::B, 2};
// 675 is 667 + 8, matching the dx of rBClick.
inline constexpr PaperResolverRow moveBulletBulletSa6{"moveBulletBulletSa6", 3, 675, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa7{"moveBulletBulletSa7", 2.8, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa8{"moveBulletBulletSa8", 2.6, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletSa9{"moveBulletBulletSa9", 2.4, 667, 375, KickSetId::B, 2};
inline constexpr PaperResolverRow moveBulletBulletS1{"moveBulletBulletS1", 2.2, 667, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS2{"moveBulletBulletS2", 1.9, 675, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS3{"moveBulletBulletS3", 1.7, 667, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS4{"moveBulletBulletS4", 1.5, 667, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS5{"moveBulletBulletS5", 1.3, 667, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS6{"moveBulletBulletS6", 1.1, 667, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS7{"moveBulletBulletS7", 0.9, 667, 375, KickSetId::B, 3};
// 655 is 667 - 12, matching the dx of r2CClick.
inline constexpr PaperResolverRow moveBulletBulletS8{"moveBulletBulletS8", 0.7, 655, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS9{"moveBulletBulletS9", 0.6, 667, 375, KickSetId::B, 3};
inline constexpr PaperResolverRow moveBulletBulletS10{"moveBulletBulletS10", 1, 667, 375, KickSetId::B, 3};
// clang-format on

// In the order the launch screen registers them.
inline constexpr std::array<PaperResolverRow, 32> kPaperResolvers = {
    moveBulletBullet,     moveBulletBullet2,    moveBulletBullet3,    moveBulletBullet4,
    moveBulletBullet5,    moveBulletBullet6,    moveBulletBullet7,    moveBulletBullet8,
    moveBulletBullet8L11, moveBulletBullet8L12, moveBulletBullet8L13, moveBulletBullet9L14,
    moveBulletBullet9L15, moveBulletBulletSa1,  moveBulletBulletSa2,  moveBulletBulletSa3,
    moveBulletBulletSa4,  moveBulletBulletSa5,  moveBulletBulletSa6,  moveBulletBulletSa7,
    moveBulletBulletSa8,  moveBulletBulletSa9,  moveBulletBulletS1,   moveBulletBulletS2,
    moveBulletBulletS3,   moveBulletBulletS4,   moveBulletBulletS5,   moveBulletBulletS6,
    moveBulletBulletS7,   moveBulletBulletS8,   moveBulletBulletS9,   moveBulletBulletS10,
};
// A new resolver needs its constant listed in the array above and the count raised in both places,
// since tasks are defined from the array alone.
static_assert(kPaperResolvers.size() == 32, "one resolver per target size and hole position");

// One frame of a paper-target level's shot resolution: the one behaviour of every paper resolver.
void resolvePaper(GameRoot& root, const PaperResolverRow& row);
// Defines every paper resolver in the root by its row's name.
void definePaperResolvers(GameRoot& root);

}  // namespace range
}  // namespace tenring
