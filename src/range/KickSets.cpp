#include "range/KickSets.h"

#include <cmath>

#include "platform/Tween.h"
#include "range/Shot.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

constexpr double kShakeSeconds = 0.3;

double drawKick(GameRoot& root, const Draw& d) {
    return std::ceil(root.engine.random().uniform() * d.scale) + d.base;
}

}  // namespace

void kick(GameRoot& root, const Kick& k, bool hit) {
    DisplayObject& aim = root.obj(kAim);
    const auto scene = root.objPtr(kScene);
    // Two fresh draws, x first.
    const double x = drawKick(root, k.recoilX);
    const double y = drawKick(root, hit ? k.recoilYHit : k.recoilYMiss);
    aim.x += x;
    aim.y -= y;
    Tweens& tweens = root.engine.tweens();
    tweens.start(scene, TweenProp::Width, k.width.from, k.width.to, kShakeSeconds, Ease::BackOut);
    tweens.start(scene, TweenProp::Height, k.height.from, k.height.to, kShakeSeconds,
                 Ease::BackOut);
}

}  // namespace tenring::range
