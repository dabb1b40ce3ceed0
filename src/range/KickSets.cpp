#include "range/KickSets.h"

#include <cmath>

#include "engine/Tween.h"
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
    // The shake tweens the scene's width and height; their second values are the scene's natural
    // size, at which it is drawn unscaled (the layout tests hold the art to it), so the same sizes
    // are tweened as the scales that give them, without measuring the scene's content each frame.
    Tweens& tweens = root.engine.tweens();
    tweens.start(scene, TweenProp::ScaleX, k.width.from / k.width.to, 1, kShakeSeconds,
                 Ease::BackOut);
    tweens.start(scene, TweenProp::ScaleY, k.height.from / k.height.to, 1, kShakeSeconds,
                 Ease::BackOut);
}

}  // namespace tenring::range
