#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace tenring {

class DisplayObject;

enum class TweenProp { Width, Height, X, Y, Alpha, ScaleX, ScaleY, Rotation };
enum class Ease { Linear, BackOut };

double easeValue(Ease e, double t);  // t in [0, 1]; 0 gives 0 and 1 gives 1

// Tweens of one property each. Starting a tween sets its first value at once and replaces a tween
// of the same object's same property that is still running (width and scaleX are one property, as
// are height and scaleY); a tween of an object that has been discarded ends quietly.
class Tweens {
  public:
    void start(const std::shared_ptr<DisplayObject>& obj, TweenProp prop, double from, double to,
               double seconds, Ease ease = Ease::BackOut);
    void advance(double seconds);
    size_t active() const { return tweens_.size(); }
    void clear() { tweens_.clear(); }

  private:
    struct Item {
        std::weak_ptr<DisplayObject> obj;
        TweenProp prop;
        double from, to, duration, elapsed;
        Ease ease;
    };
    std::vector<Item> tweens_;
};

void setTweenProp(DisplayObject& o, TweenProp p, double v);

}  // namespace tenring
