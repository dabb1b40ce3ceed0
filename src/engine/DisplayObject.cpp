/*
 * Keeps the tree of display objects and works out where they lie, how large they are and whether a
 * point hits them. Parents own children through shared pointers, while a child has only a plain
 * pointer back, so every change to a child list must also set or clear that pointer. Bounds and
 * hit tests walk down the tree, passing over invisible children and masks. Changes to child lists,
 * masks and text are reported to DisplayChanges.
 */
#include "engine/DisplayObject.h"

#include <algorithm>

#include "engine/Timeline.h"

namespace tenring {

const char* pointerEventName(PointerEvent e) {
    // Indexed by the enum's value, so the order must be that of PointerEvent.
    static constexpr const char* names[] = {"click", "tap", "down", "up", "outside"};
    return names[size_t(e)];
}

std::optional<PointerEvent> pointerEventFromName(std::string_view name) {
    for (size_t i = 0; i < kPointerEventCount; ++i)
        if (name == pointerEventName(PointerEvent(i))) return PointerEvent(i);
    return std::nullopt;
}

DisplayObject::DisplayObject(std::string n) : name(std::move(n)) {}

DisplayObject::~DisplayObject() {
    // A child held elsewhere can outlive its parent and must not keep a pointer to it.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject::Ptr DisplayObject::addChild(Ptr child) {
    return addChildAt(std::move(child), children_.size());
}

DisplayObject::Ptr DisplayObject::addChildAt(Ptr child, size_t index) {
    // Leaving the old parent comes first, so the index counts places after the removal: in A, B,
    // C, moving A to 2 gives B, C, A.
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    // Adding again a child of the same parent shrinks the list first: with three children addChild
    // passes 3, which is cut to 2 here.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + long(index), child);
    DisplayChanges::markStructure();
    return child;
}

DisplayObject::Ptr DisplayObject::removeChild(DisplayObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [c](const Ptr& p) { return p.get() == c; });
    if (it == children_.end()) return nullptr;
    // This copy keeps the child alive through the erase, so its parent pointer can still be
    // cleared.
    Ptr out = *it;
    children_.erase(it);
    out->parent_ = nullptr;
    DisplayChanges::markStructure();
    return out;
}

void DisplayObject::removeAllChildren() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
    if (!old.empty()) DisplayChanges::markStructure();
}

DisplayObject* DisplayObject::child(std::string_view n) const {
    for (const auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

DisplayObject* DisplayObject::find(std::string_view path) const {
    const DisplayObject* cur = this;
    while (cur) {
        // For "panel.button" the first round looks up "panel" and drops six characters, the second
        // looks up "button" and stops. A missing step makes cur null and ends the walk.
        const size_t dot = path.find('.');
        cur = cur->child(path.substr(0, dot));
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
    return const_cast<DisplayObject*>(cur);
}

size_t DisplayObject::indexOf(const DisplayObject* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return i;
    return size_t(-1);
}

void DisplayObject::setMask(const Ptr& m) {
    // The old mask is unmarked before the new one is marked, so setting the same mask twice leaves
    // it marked.
    if (auto old = mask_.lock()) old->isMask = false;
    mask_ = m;
    if (m) m->isMask = true;
    DisplayChanges::mark();
}

Matrix DisplayObject::stageMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor multiplies from the left, so a point goes through the object's own matrix
    // first and the root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

void DisplayObject::addBoundsInto(BoundsBuilder& bb, const Matrix& toTarget) const {
    for (const auto& s : shapes) {
        Rect r = s.bounds();
        // A flat line, with only one side at zero, still counts; a shape with no extent at all is
        // left out.
        if (r.w > 0 || r.h > 0) bb.add(toTarget.apply(r));
    }
    if (text && !text->text.empty()) bb.add(toTarget.apply(text->box()));
    for (const auto& c : children_) {
        if (!c->visible || c->isMask) continue;
        c->addBoundsInto(bb, toTarget * c->localMatrix());
    }
}

Rect DisplayObject::contentBounds() const {
    BoundsBuilder bb;
    addBoundsInto(bb, Matrix{});
    return bb.rect();
}

Rect DisplayObject::stageBounds() const {
    BoundsBuilder bb;
    addBoundsInto(bb, stageMatrix());
    // With nothing drawn, the bounds are an empty box at the object's origin on the stage.
    if (!bb.any()) {
        Point p = localToStage({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return bb.rect();
}

double DisplayObject::width() const {
    BoundsBuilder bb;
    addBoundsInto(bb, localMatrix());
    return bb.rect().w;
}

double DisplayObject::height() const {
    BoundsBuilder bb;
    addBoundsInto(bb, localMatrix());
    return bb.rect().h;
}

void DisplayObject::setWidth(double w) {
    // Measured without the object's own scale, so the result replaces the old scale: content 50
    // wide set to 100 gives scaleX 2 whatever it was before. Content without width keeps its
    // scale, as there is nothing to divide by.
    const double cw = contentBounds().w;
    if (cw > 0) scaleX = w / cw;
}

void DisplayObject::setHeight(double h) {
    const double ch = contentBounds().h;
    if (ch > 0) scaleY = h / ch;
}

namespace {
// An object scaled to nothing along an axis covers no area, and has no inverse to map points by.
bool collapsed(const Matrix& m) {
    // The determinant; a scaleX of 0 makes it 0.
    return m.a * m.d - m.b * m.c == 0;
}
}  // namespace

bool DisplayObject::hitLocal(Point local) const {
    for (const auto& s : shapes)
        if (s.contains(local)) return true;
    if (text && !text->text.empty() && text->box().contains(local)) return true;
    for (const auto& c : children_) {
        if (!c->visible || c->isMask) continue;
        const Matrix m = c->localMatrix();
        // The point is taken into the child's coordinates by the inverse, so the collapsed test
        // has to come first.
        if (!collapsed(m) && c->hitLocal(m.inverse().apply(local))) return true;
    }
    return false;
}

bool DisplayObject::hitTestPoint(Point stage) const {
    // Only this object's own flag is looked at; shown() is the one that checks the ancestors too.
    if (!visible) return false;
    const Matrix m = stageMatrix();
    return !collapsed(m) && hitLocal(m.inverse().apply(stage));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return stageBounds().overlaps(other.stageBounds());
}

bool DisplayObject::shown() const {
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (!p->visible || p->alpha <= 0) return false;
    Rect b = stageBounds();
    return b.overlaps({0, 0, kStageWidth, kStageHeight});
}

void DisplayObject::setText(const std::string& t) {
    if (!text) text.emplace();
    if (text->text != t) {
        text->text = t;
        touchContent();
    }
}

void forEachInTree(DisplayObject& root, const std::function<void(DisplayObject&)>& visit) {
    visit(root);
    // Copy: a visit may change the children.
    auto kids = root.children();
    // The copied pointers also keep the children alive, so one removed by an earlier visit is
    // still visited.
    for (auto& c : kids) forEachInTree(*c, visit);
}

}  // namespace tenring
