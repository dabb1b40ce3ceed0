#pragma once
#include <array>
#include <span>

#include "range/DrillResolvers.h"
#include "range/KickSets.h"

namespace tenring {

class DisplayObject;
class GameRoot;

namespace range {

// What a target hit does to the target before the shot is parked.
enum class BonusHit {
    PlayOn,     // the can tips, the bottle breaks, the scope target falls: played from where it is
    ThrownOff,  // the thrown bottle breaks in the air: sent to frame 3, past the frame that counts
                // it lost, and played on
};

// One resolver of the bonus range. Its kick matches neither kick set, so the row carries its own.
struct BonusResolverRow {
    const char* name;
    Kick kick;
    double parkX;                          // the shot point parks at (parkX, 3552)
    std::span<const char* const> targets;  // in the order tested
    BonusHit hit;
    const char* counter;   // advanced by a target hit; null: the score goes up instead
    const char* hitSound;  // played after the kick; null: the target's own frame plays it
    const DrillResolverRow* asDrill;  // resolves as this drill resolver (no hit notification)
};

// The plates on stands of "lev3e": the drill's, without the hit notification.
inline constexpr DrillResolverRow kYardPlates = [] {
    DrillResolverRow r = moveBulletBulletL10;
    r.hitNotification = false;
    return r;
}();

// The targets of each bonus scene, children of the scene's target holder.
// clang-format off
inline constexpr const char* kCansAndBottles[] = {
    "mc_rangeScene.in1.t1", "mc_rangeScene.in1.t2", "mc_rangeScene.in1.t3", "mc_rangeScene.in1.t4",
    "mc_rangeScene.in1.t5", "mc_rangeScene.in1.t6",
    "mc_rangeScene.in1.b1", "mc_rangeScene.in1.b2", "mc_rangeScene.in1.b3"};
inline constexpr const char* kThrownBottles[] = {"mc_rangeScene.in1.b1", "mc_rangeScene.in1.b2"};
inline constexpr const char* kScopeTargets[] = {
    "mc_rangeScene.in1.t1", "mc_rangeScene.in1.t2", "mc_rangeScene.in1.t3", "mc_rangeScene.in1.t4",
    "mc_rangeScene.in1.t5", "mc_rangeScene.in1.t6", "mc_rangeScene.in1.t7"};

// name, recoil x / y after a hit / y after a miss / width tween / height tween, park x, targets,
// what a hit does, counter, sound after the kick, drill resolver it runs as
inline constexpr BonusResolverRow moveBulletBulletB1{"moveBulletBulletB1", {{2, 6}, {100, 30}, {60, 20}, {3180, 3211.75}, {2180, 2150}}, 3970, kCansAndBottles, BonusHit::PlayOn, "brojac2", nullptr, nullptr};
inline constexpr BonusResolverRow moveBulletBulletB2{"moveBulletBulletB2", {{2, 6}, {100, 30}, {100, 30}, {3340, 3374.75}, {2180, 2150}}, 7970, kThrownBottles, BonusHit::ThrownOff, nullptr, "Bott1", nullptr};
inline constexpr BonusResolverRow moveBulletBulletB3{"moveBulletBulletB3", kickOf(KickSetId::A), 3970, {}, BonusHit::PlayOn, "brojac2", nullptr, &kYardPlates};
inline constexpr BonusResolverRow moveBulletBulletB4{"moveBulletBulletB4", {{2, 6}, {100, 30}, {60, 20}, {4500, 3872}, {3000, 2592}}, 3970, kScopeTargets, BonusHit::PlayOn, "brojac3", nullptr, nullptr};
// clang-format on

inline constexpr std::array<BonusResolverRow, 4> kBonusResolvers = {
    moveBulletBulletB1, moveBulletBulletB2, moveBulletBulletB3, moveBulletBulletB4};
static_assert(kBonusResolvers.size() == 4, "one resolver per bonus level");

// A bonus target takes a hit only while it stands: on the first frame of its animation. A target
// that is falling or breaking still shows its pieces, but a shot through them is a miss, so each
// target counts once (and after its fall it shows no shape at all).
bool standing(const DisplayObject& target);

// One frame of a bonus level's shot resolution: the one behaviour of every bonus resolver.
void resolveBonus(GameRoot& root, const BonusResolverRow& row);
// Defines every bonus resolver in the root by its row's name, and the bottle cycle's frames.
void defineBonusResolvers(GameRoot& root);

}  // namespace range
}  // namespace tenring
