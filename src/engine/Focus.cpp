/*
 * Finds the display objects a tap can reach, keeps one of them as the keyboard focus and draws a
 * ring round it. What counts as a control is settled by the input dispatcher's own hit test, so
 * the focus agrees with what a pointer could press. settle() and move() pick the focused object,
 * and activate() sends a press and release to the point that reach() finds. These leave the ring
 * as it was, so updateRing() has to follow them. The focused object is held weakly, so a discarded
 * screen takes its focus with it.
 */
#include "engine/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/Color.h"

namespace tenring {
namespace {

// Samples a side when the centre is not reachable: a lock over part of a control leaves the rest.
constexpr int kSamples = 9;
// The ring stands this far outside the control's bounds, and at least this far inside the
// stage's edge (a panel tapped as a whole may cover the whole stage).
constexpr double kRingGap = 9, kRingMargin = 8;

// An object counts as inside itself, and a null inner object is inside nothing.
bool inside(const DisplayObject* inner, const DisplayObject* outer) {
    for (const DisplayObject* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

// The radius is capped at half the shorter side so that it fits small controls. A 20 by 10 control
// grown by 9 becomes 38 by 28 with radius 14.
Shape ringShape(const Rect& r, double grow, Color c, double width) {
    Shape s;
    s.kind = ShapeKind::RoundRect;
    s.x = r.x - grow, s.y = r.y - grow, s.w = r.w + 2 * grow, s.h = r.h + 2 * grow;
    s.r = std::min(18.0, std::min(s.w, s.h) / 2);
    s.fill.none = true;
    s.stroke = Stroke{c, width};
    return s;
}

}  // namespace

std::string screenPath(const DisplayObject& o) {
    std::vector<const DisplayObject*> chain;
    // Stops at the object whose parent is the root, which leaves out the stage and the layer. From
    // stage, layer, finish1, menuF1 the chain is menuF1, finish1, read backwards below.
    for (const DisplayObject* p = &o; p->parent() && p->parent()->parent(); p = p->parent())
        chain.push_back(p);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out += (out.empty() ? "" : ".") + (*it)->name;
    return out;
}

Focus::Focus(DisplayObject& stage, DisplayObject& above, InputDispatcher& input)
    : stage_(stage), input_(input), ring_(std::make_shared<DisplayObject>("focusRing")) {
    ring_->takesTaps = ring_->childrenTakeTaps = false;
    ring_->visible = false;
    above.addChild(ring_);
}

bool Focus::answers(const DisplayObject& o) const {
    return o.handlers(PointerEvent::Click).size() > 0 || o.handlers(PointerEvent::Tap).size() > 0;
}

std::optional<Point> Focus::reach(const DisplayObject& o) const {
    const Rect b = o.stageBounds();
    auto givesTo = [&](Point p) {
        const DisplayObject* hit = input_.pick(p);
        if (!hit || !inside(hit, &o)) return false;
        // An answering object between the hit and this one makes the point count as that inner
        // control's.
        for (const DisplayObject* h = hit; h != &o; h = h->parent())
            if (answers(*h)) return false;
        return true;
    };
    const Point c = b.centre();
    if (givesTo(c)) return c;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            // Samples cell middles, never the edges: a control 90 wide at x 0 is tried at 5, 15
            // and so on to 85.
            const Point p{b.x + b.w * (i + 0.5) / kSamples, b.y + b.h * (j + 0.5) / kSamples};
            if (givesTo(p)) return p;
        }
    return std::nullopt;
}

std::vector<DisplayObject*> Focus::controls(const DisplayObject& scope) const {
    std::vector<DisplayObject*> found;
    auto walk = [&](auto& self, DisplayObject& o) -> void {
        if (!o.visible || o.isMask) return;
        // reach() comes last because it may cost 82 hit tests, the centre and 81 samples.
        if (&o != &stage_ && o.takesTaps && answers(o) && o.shown() && reach(o))
            found.push_back(&o);
        if (o.childrenTakeTaps)
            for (const auto& c : o.children()) self(self, *c);
    };
    walk(walk, const_cast<DisplayObject&>(scope));
    // Reading order: by top, then gathered into rows, each row from the left.
    std::vector<std::pair<DisplayObject*, Rect>> items;
    for (DisplayObject* o : found) items.push_back({o, o->stageBounds()});
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    std::vector<DisplayObject*> out;
    for (size_t i = 0; i < items.size();) {
        const Rect first = items[i].second;
        size_t end = i + 1;
        while (end < items.size()) {
            // Compared with the row's first control, not the previous one, so a row cannot creep
            // down the screen. After a first control from y 100 to 150, a centre at 140 joins and
            // one at 160 starts a new row.
            const double cy = items[end].second.centre().y;
            if (cy < first.y || cy > first.bottom()) break;
            ++end;
        }
        std::stable_sort(items.begin() + long(i), items.begin() + long(end),
                         [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
        for (size_t k = i; k < end; ++k) out.push_back(items[k].first);
        i = end;
    }
    return out;
}

void Focus::settle(const DisplayObject& scope, const DisplayObject* start) {
    // The address alone is not enough: a new screen may be allocated where a discarded one was,
    // which the expired pointer reveals.
    if (scope_ != &scope || scopeAlive_.expired()) {
        current_.reset();
        scope_ = &scope;
        scopeAlive_ = scope.weak_from_this();
    }
    auto isControl = [&](const DisplayObject* o) {
        return o && inside(o, &scope) && o != &stage_ && o->takesTaps && answers(*o) &&
               o->shown() && reach(*o);
    };
    if (auto cur = current_.lock(); cur && isControl(cur.get())) return;
    if (isControl(start)) {
        current_ = const_cast<DisplayObject*>(start)->weak_from_this();
        return;
    }
    const auto all = controls(scope);
    current_ = all.empty() ? std::weak_ptr<DisplayObject>{} : all.front()->weak_from_this();
}

void Focus::move(const DisplayObject& scope, int step) {
    const auto all = controls(scope);
    if (all.empty()) {
        current_.reset();
        return;
    }
    const auto it = std::find(all.begin(), all.end(), focused());
    // With the focus lost, the first control is taken whatever the step, so nothing is skipped.
    if (it == all.end()) {
        current_ = all.front()->weak_from_this();
        return;
    }
    const long n = long(all.size());
    // The remainder of a negative number is negative, hence the added n. With 3 controls, a step
    // of -1 from 0 gives -1, then 2.
    const long at = ((long(it - all.begin()) + step) % n + n) % n;
    current_ = all[size_t(at)]->weak_from_this();
}

bool Focus::activate() {
    auto cur = current_.lock();
    if (!cur) return false;
    const auto p = reach(*cur);
    if (!p) return false;
    input_.pointerDown(p->x, p->y);
    input_.pointerUp(p->x, p->y);
    return true;
}

void Focus::clear() {
    current_.reset();
    scope_ = nullptr;
    scopeAlive_.reset();
}

void Focus::setRingShown(bool shown) {
    ringShown_ = shown;
    updateRing();
}

void Focus::updateRing() {
    auto cur = current_.lock();
    const bool on = ringShown_ && cur && cur->shown();
    ring_->visible = on;
    if (!on) return;
    Rect b = cur->stageBounds();
    const double inset = kRingGap + kRingMargin;
    const double left = std::max(b.x, inset), top = std::max(b.y, inset);
    const double right = std::min(b.right(), kStageWidth - inset);
    const double bottom = std::min(b.bottom(), kStageHeight - inset);
    // Bounds are held 17 inside the stage so that the ring, 9 further out, stays 8 inside. A
    // control covering the stage becomes 17, 17, 1300, 716 and its ring 8, 8, 1318, 734.
    b = {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
    if (b.x == ringAt_.x && b.y == ringAt_.y && b.w == ringAt_.w && b.h == ringAt_.h) return;
    ringAt_ = b;
    // A soft glow, a dark edge and a warm bright line: it reads on the dusk sky, on the wooden
    // frames and on pale paper alike.
    ring_->shapes = {ringShape(b, kRingGap, Color{255, 214, 110, 90}, 18),
                     ringShape(b, kRingGap, Color{34, 18, 10, 230}, 10),
                     ringShape(b, kRingGap, Color{255, 226, 140, 255}, 5)};
    ring_->touchContent();
}

}  // namespace tenring
