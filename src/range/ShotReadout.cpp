#include "range/ShotReadout.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "range/Holes.h"
#include "range/Shot.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

// The HUD's plate colours, so the value reads as part of the game's own panels.
constexpr Color kPlate{26, 15, 28, 214};
constexpr Color kPlateEdge{214, 163, 62, 200};
constexpr Color kMarkBright{255, 207, 74, 255};
constexpr Color kMarkDark{26, 15, 28, 220};

constexpr double kValueSeconds = 0.9;
constexpr double kValueRise = 34;   // stage units over its life
constexpr double kValueAbove = 22;  // the value's centre above the hole when it appears

// Stage units per unit of the object's own coordinates.
double stageScale(const DisplayObject& o) {
    const Matrix m = o.stageMatrix();
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

Shape ring(double r, double r2, Color fill) {
    Shape s;
    s.kind = ShapeKind::Ring;
    s.r = r, s.r2 = r2;
    s.fill.from = fill;
    return s;
}

void markNewest(DisplayObject& owner, Point at, double holeSize) {
    DisplayObject& layer = readoutLayer(owner);
    if (DisplayObject* old = layer.child(kNewestMark)) layer.removeChild(old);
    if (holeSize <= 0) return;
    const double unit = stageScale(owner);
    if (unit <= 0) return;
    auto mark = std::make_shared<DisplayObject>(kNewestMark);
    mark->takesTaps = mark->childrenTakeTaps = false;
    // Sized on the screen, clear of the hole's own mark by two pixels, a bright band edged dark so
    // that it reads on the black rings and on the white ones.
    const double hole = std::max(holeSize * unit, kHoleLeastDrawn) / 2;
    const double inner = (hole + 3) / unit, bright = (hole + 5) / unit, outer = (hole + 6) / unit;
    mark->shapes = {ring(outer, bright, kMarkDark), ring(bright, inner, kMarkBright)};
    mark->x = at.x, mark->y = at.y;
    layer.addChild(mark);
}

void riseValue(GameRoot& root, DisplayObject& scene, Point at, const std::string& value) {
    DisplayObject& layer = readoutLayer(scene);
    // Values that have faded out are let go here, on the next shot.
    std::vector<DisplayObject*> faded;
    for (const auto& c : layer.children())
        if (c->name == kShotValue && c->alpha <= 0) faded.push_back(c.get());
    for (DisplayObject* c : faded) layer.removeChild(c);
    const double unit = stageScale(scene);
    if (unit <= 0) return;
    auto chip = std::make_shared<DisplayObject>(kShotValue);
    chip->takesTaps = chip->childrenTakeTaps = false;
    const double w = value.size() > 2 ? 76 : 44, h = 32;
    Shape plate;
    plate.kind = ShapeKind::RoundRect;
    plate.x = -w / 2, plate.y = -h / 2, plate.w = w, plate.h = h, plate.r = 10;
    plate.fill.from = kPlate;
    plate.stroke = Stroke{kPlateEdge, 2};
    chip->shapes = {plate};
    TextField t;
    t.text = value;
    t.size = 22;
    t.bold = true;
    t.align = TextAlign::Centre;
    t.x = -w / 2, t.y = -h / 2, t.w = w, t.h = h;
    t.color = value == "10"     ? Color{255, 214, 92, 255}
              : value == "MISS" ? Color{240, 128, 104, 255}
                                : Color{255, 244, 214, 255};
    chip->text = t;
    // Drawn the same size on the screen whatever the scene's scale.
    chip->scaleX = chip->scaleY = 1 / unit;
    chip->x = at.x;
    const double from = at.y - kValueAbove / unit;
    layer.addChild(chip);
    // Held opaque for the first half of its life, then faded.
    root.engine.tweens().start(chip, TweenProp::Y, from, from - kValueRise / unit, kValueSeconds,
                               Ease::Linear);
    root.engine.tweens().start(chip, TweenProp::Alpha, 2, 0, kValueSeconds, Ease::Linear);
}

}  // namespace

std::string shotValueText(bool onCard, const std::optional<uint32_t>& points) {
    if (!onCard) return "MISS";
    return std::to_string(points.value_or(0));
}

DisplayObject& readoutLayer(DisplayObject& owner) {
    if (!owner.adornment) {
        owner.adornment = std::make_shared<DisplayObject>(kReadoutLayer);
        owner.adornment->takesTaps = owner.adornment->childrenTakeTaps = false;
    }
    return *owner.adornment;
}

void showShot(GameRoot& root, Point at, bool madeHole, const std::string& value) {
    DisplayObject* scene = root.find(kScene);
    if (!scene) return;
    const double size = madeHole && !root.holes.empty() && !root.holes.back().expired()
                            ? root.holes.back().lock()->width()
                            : 0;
    markNewest(*scene, at, size);
    if (DisplayObject* closeUp = root.find(kCloseUp)) markNewest(*closeUp, at, size);
    riseValue(root, *scene, at, value);
}

}  // namespace tenring::range
