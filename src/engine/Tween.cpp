#include "engine/Tween.h"

#include <algorithm>

#include "engine/DisplayObject.h"

namespace tenring {

double easeValue(Ease e, double t) {
    if (t <= 0) return 0;  // exact ends: the curve's formula is a rounding error off at 0
    if (t >= 1) return 1;
    if (e == Ease::Linear) return t;
    constexpr double s = 1.70158;
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

namespace {
// The field a tween property writes: a width is a horizontal scale, a height a vertical one.
TweenProp drives(TweenProp p) {
    if (p == TweenProp::Width) return TweenProp::ScaleX;
    if (p == TweenProp::Height) return TweenProp::ScaleY;
    return p;
}
}  // namespace

void setTweenProp(DisplayObject& o, TweenProp p, double v) {
    switch (p) {
        case TweenProp::Width:
            o.setWidth(v);
            break;
        case TweenProp::Height:
            o.setHeight(v);
            break;
        case TweenProp::X:
            o.x = v;
            break;
        case TweenProp::Y:
            o.y = v;
            break;
        case TweenProp::Alpha:
            o.alpha = v;
            break;
        case TweenProp::ScaleX:
            o.scaleX = v;
            break;
        case TweenProp::ScaleY:
            o.scaleY = v;
            break;
        case TweenProp::Rotation:
            o.rotation = v;
            break;
    }
}

void Tweens::start(const std::shared_ptr<DisplayObject>& obj, TweenProp prop, double from,
                   double to, double seconds, Ease ease) {
    setTweenProp(*obj, prop, from);
    Item item{obj, prop, from, to, std::max(seconds, 0.0), 0.0, ease};
    // A new tween of a property that is already tweening takes its place: two tweens of one
    // property would fight over it frame by frame, and the older one's end would win.
    for (Item& t : tweens_) {
        if (t.obj.lock() == obj && drives(t.prop) == drives(prop)) {
            t = std::move(item);
            return;
        }
    }
    tweens_.push_back(std::move(item));
}

void Tweens::advance(double seconds) {
    for (auto& t : tweens_) {
        auto o = t.obj.lock();
        if (!o) continue;
        t.elapsed += seconds;
        const double k = t.duration > 0 ? t.elapsed / t.duration : 1.0;
        const double v = k >= 1 ? t.to : t.from + (t.to - t.from) * easeValue(t.ease, k);
        setTweenProp(*o, t.prop, v);
    }
    std::erase_if(tweens_,
                  [](const Item& t) { return t.obj.expired() || t.elapsed >= t.duration; });
}

}  // namespace tenring
